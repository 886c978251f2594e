/*
 * Four factories build a byte source in one of three modes. Resource and in-memory sources walk a
 * pointer range. File and store-member sources count a position against a size taken when they
 * open. Each factory answers a source even when opening failed, left not ready, and answers null
 * only when allocation fails. Read checks Remaining before touching any bytes.
 */
#include "media/VZCBuffer.h"

#include "foundation/VZCDataStore.h"
#include "media/WaveResource.h"
#include "platform/win.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Reads of a file or member go in pieces no larger than this.
constexpr uint32_t kReadPiece = 1u << 30;

} // namespace

VZCBuffer::VZCBuffer(Mode mode) : m_Mode(mode) {}

VZCBuffer* VZCBuffer::OpenFile(const char* path) {
    auto* source = new (std::nothrow) VZCBuffer(kFile);
    if (source == nullptr || path == nullptr)
        return source;
    OFSTRUCT of{};
    // m_File starts at -1, so a file that never opened is not closed by the destructor.
    source->m_File = ::OpenFile(path, &of, OF_READ);
    if (source->m_File == HFILE_ERROR)
        return source;
    // Origin 2 seeks to the end and gives the size, and origin 0 goes back to the start for
    // reading. When either seek fails the source stays not ready, though the file stays open until
    // destruction.
    const LONG size = _llseek(source->m_File, 0, 2);
    if (size >= 0 && _llseek(source->m_File, 0, 0) == 0) {
        source->m_Size = static_cast<uint64_t>(size);
        source->m_Ready = 1;
    }
    return source;
}

VZCBuffer* VZCBuffer::OpenResource(const char* name) {
    auto* source = new (std::nothrow) VZCBuffer(kResource);
    if (source == nullptr || name == nullptr)
        return source;
    source->m_Resource.reset(new (std::nothrow) PicsResource(name));
    if (source->m_Resource != nullptr && source->m_Resource->Data() != nullptr) {
        source->m_Start = source->m_Current = source->m_Resource->Data();
        source->m_End = source->m_Start + source->m_Resource->Size();
        source->m_Ready = 1;
    }
    return source;
}

VZCBuffer* VZCBuffer::OpenStoreMember(const char* path, VZCDataStore* store) {
    auto* source = new (std::nothrow) VZCBuffer(kStoreMember);
    if (source == nullptr || path == nullptr || store == nullptr)
        return source;
    source->m_Member.reset(new (std::nothrow) VZCStoreStream(path, store));
    if (source->m_Member != nullptr && source->m_Member->GetId() != 0 && source->m_Member->GetEntry() != nullptr) {
        source->m_Size = static_cast<uint64_t>(source->m_Member->GetEntry()->GetSize());
        source->m_Ready = 1;
    }
    return source;
}

VZCBuffer* VZCBuffer::OverBytes(const uint8_t* bytes, size_t size) {
    // The resource mode is used so that Read and Remaining take the pointer path.
    auto* source = new (std::nothrow) VZCBuffer(kResource);
    if (source == nullptr)
        return nullptr;
    source->m_Start = source->m_Current = bytes;
    // Null bytes give an empty range and a source that is not ready.
    source->m_End = bytes != nullptr ? bytes + size : bytes;
    source->m_Ready = bytes != nullptr ? 1 : 0;
    return source;
}

VZCBuffer::~VZCBuffer() {
    if (m_File != HFILE_ERROR)
        _lclose(m_File);
}

uint64_t VZCBuffer::Remaining() const {
    if (!m_Ready)
        return 0;
    if (m_Mode == kResource)
        return static_cast<uint64_t>(m_End - m_Current);
    return m_Size - m_Position;
}

VZCBool VZCBuffer::Read(void* into, uint32_t bytes) {
    if (!m_Ready || (into == nullptr && bytes > 0))
        return 0;
    // For example, with 10 bytes left a read of 12 fails the source, so this read and every later
    // one answer 0.
    if (bytes > Remaining()) {
        Fail();
        return 0;
    }
    // A zero-byte read with a null target succeeds and moves nothing.
    if (m_Mode == kResource) {
        if (bytes > 0)
            std::memcpy(into, m_Current, bytes);
        m_Current += bytes;
        return 1;
    }
    auto* out = static_cast<uint8_t*>(into);
    // A read of 0xFFFFFFFF bytes goes as three pieces of 2^30 bytes and a last piece of 2^30-1
    // bytes. Each piece fits the int32_t that a member read takes.
    for (uint32_t done = 0; done < bytes;) {
        const uint32_t piece = std::min(bytes - done, kReadPiece);
        const int64_t got = m_Mode == kFile ? static_cast<int64_t>(_lread(m_File, out + done, piece))
                                            : m_Member->Read(out + done, static_cast<int32_t>(piece));
        // A short piece fails the source, and m_Position does not count that piece.
        if (got != static_cast<int64_t>(piece)) {
            Fail();
            return 0;
        }
        done += piece;
        m_Position += piece;
    }
    return 1;
}
