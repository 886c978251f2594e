// What the display objects need of the quiz: the more-information object reads
// one flag of the user's quiz record. The quiz installs it at start-up.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCQuizRecord;

class ObjectsQuizServices {
public:
    virtual ~ObjectsQuizServices() = default;

    // Nonzero when the record's answer flag of that index is set.
    virtual VZCBool IsFlagSet(const VZCQuizRecord& record, int32_t index) = 0;
};

// The quiz's services, or null before they are installed.
ObjectsQuizServices* GetObjectsQuizServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetObjectsQuizServices(ObjectsQuizServices* services);
