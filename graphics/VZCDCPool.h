// The memory device contexts that off-screen canvases draw with. Under WinG a
// fixed number of WinG DCs is made when the title opens and lent out one at a
// time; otherwise every request makes a new memory DC and its return deletes it.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/gdi.h"

#include <cstdint>

class VZCDCPool {
public:
    VZCDCPool() = default;
    ~VZCDCPool() = default;
    VZCDCPool(const VZCDCPool&) = delete;
    VZCDCPool& operator=(const VZCDCPool&) = delete;

    // Makes count entries; under WinG each holds a new WinG DC. 0 when the
    // pool exists already or memory runs out.
    VZCBool Create(int32_t count);
    // A DC to draw with, or null (reported, 1135) when every pooled DC is lent out.
    HDC Acquire();
    void Release(HDC dc);
    // Deletes every pooled DC; the pool is empty again.
    void Destroy();

    int32_t Count() const { return m_Count; }
    int32_t InUse() const;

private:
    struct Entry {
        HDC dc = nullptr;
        int16_t inUse = 0;
    };
    Entry* m_Entries = nullptr;
    int16_t m_Count = 0;
};

// The one pool.
VZCDCPool& GetDCPool();
