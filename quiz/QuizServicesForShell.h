// The quiz's answers to what the shell asks of it.
#pragma once

#include "shell/ShellQuizServices.h"

class QuizServicesForShell : public ShellQuizServices {
public:
    VZCQuizRecord* NewQuizRecord() override;
    void DeleteQuizRecord(VZCQuizRecord* record) override;
    void ResetQuizRecord(VZCQuizRecord* record, VZCBool deleteItems) override;
    VZCBool LoadQuizRecord(VZCQuizRecord* record, VZCBinaryStream& stream) override;
    void UpdateScoreBoards(VZCPageBase* page) override;
};
