// The quiz's side of what the display objects ask of it.
#pragma once

#include "objects/ObjectsQuizServices.h"

class QuizServicesForObjects : public ObjectsQuizServices {
public:
    VZCBool IsFlagSet(const VZCQuizRecord& record, int32_t index) override;
};
