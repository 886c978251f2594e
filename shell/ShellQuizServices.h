// What the shell needs of the quiz: the quiz record that the user state
// reads with the title data and keeps, and the score boards of the page on
// show, told to show the current score. The quiz installs them before the
// program starts.
#pragma once

#include "foundation/VZCTypes.h"

class VZCBinaryStream;
class VZCPageBase;
class VZCQuizRecord;

class ShellQuizServices {
public:
    virtual ~ShellQuizServices() = default;

    // A new, empty quiz record (the caller deletes it through
    // DeleteQuizRecord), or null when it cannot be made.
    virtual VZCQuizRecord* NewQuizRecord() = 0;
    virtual void DeleteQuizRecord(VZCQuizRecord* record) = 0;
    // Ends a started quiz; with deleteItems 1 its questions go too.
    virtual void ResetQuizRecord(VZCQuizRecord* record, VZCBool deleteItems) = 0;
    // Reads the quiz record from the user-state record; 0 when it cannot.
    virtual VZCBool LoadQuizRecord(VZCQuizRecord* record, VZCBinaryStream& stream) = 0;
    // The first score board of each panel of the page shows the current score.
    virtual void UpdateScoreBoards(VZCPageBase* page) = 0;
};

// The quiz's services, or null before they are installed.
ShellQuizServices* GetShellQuizServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetShellQuizServices(ShellQuizServices* services);
