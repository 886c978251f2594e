// What the readers of the title's data need of the running title, and no
// more: the data store that members are read from, the folder that member
// names are given relative to, and the title data file's string pool. The
// title installs them when it becomes the running title; without them the
// readers find no store, no root and no pool, as before a title opens.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCDataStore;

class TitleServices {
public:
    virtual ~TitleServices() = default;

    // The data store that pictures are read from as members, or null.
    virtual VZCDataStore* GetMemberStore() = 0;
    // The folder that data-store member names are relative to; empty when
    // there is none.
    virtual VZCString GetMemberRoot() = 0;
    // The number of entries in the title data file's string pool.
    virtual int32_t GetPoolCount() = 0;
    // Pool entry n (0-based); empty outside the pool.
    virtual VZCStringView GetPoolEntry(int32_t n) = 0;
    // The title data file's path, for messages.
    virtual VZCString GetTitleDataPath() = 0;
};

// The services of the running title, or null while there is none.
TitleServices* GetTitleServices();
// Installs the services (null removes them); the caller keeps them alive
// until it removes them.
void SetTitleServices(TitleServices* services);
