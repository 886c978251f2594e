// The byte source of one PICS animation: a file, a "WINPICS" resource or a
// member of the title's data store, read strictly in sequence. A read that
// cannot deliver every byte asked for fails the source for good, so that no
// later read takes sound or picture bytes for a record header.
#pragma once

#include "foundation/VZCTypes.h"
#include "media/WQ.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class PicsResource;
class VZCDataStore;
class VZCStoreStream;

class VZCBuffer : public VZCWaveSliceSource {
public:
    enum Mode : int16_t {
        kFile = 0,
        kResource = 1,
        kStoreMember = 2,
    };

    // Each answers a source, ready when it opened; null without memory.
    static VZCBuffer* OpenFile(const char* path);
    // The "WINPICS" resource of the name (PicsResource).
    static VZCBuffer* OpenResource(const char* name);
    // The member of the store that the path names (StoreMemberName).
    static VZCBuffer* OpenStoreMember(const char* path, VZCDataStore* store);
    // Bytes in memory, read as a resource's; they must outlive the source.
    static VZCBuffer* OverBytes(const uint8_t* bytes, size_t size);

    // Closes the file, frees the resource or closes the member.
    ~VZCBuffer() override;
    VZCBuffer(const VZCBuffer&) = delete;
    VZCBuffer& operator=(const VZCBuffer&) = delete;

    VZCBool IsReady() override { return m_Ready; }
    // True only when all the bytes arrive.
    VZCBool Read(void* into, uint32_t bytes) override;
    // The bytes not yet read; 0 once the source failed.
    uint64_t Remaining() const;
    // No read succeeds from now on.
    void Fail() { m_Ready = 0; }
    Mode GetMode() const { return m_Mode; }

private:
    explicit VZCBuffer(Mode mode);

    Mode m_Mode;
    VZCBool m_Ready = 0;
    HFILE m_File = -1;
    std::unique_ptr<VZCStoreStream> m_Member;
    std::unique_ptr<PicsResource> m_Resource;
    const uint8_t* m_Start = nullptr;
    const uint8_t* m_End = nullptr;
    const uint8_t* m_Current = nullptr;
    // A file's or member's size and the bytes read of it.
    uint64_t m_Size = 0;
    uint64_t m_Position = 0;
};
