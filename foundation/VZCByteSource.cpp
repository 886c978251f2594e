/*
 * Three byte sources behind one reading interface. The memory source copies a whole file or store
 * member into one movable global block, kept locked while held, and reads through a cursor that
 * runs from m_Base to m_End. The stream source wraps a runtime stream opened "rb". The store
 * source forwards to a member stream that it is given but does not own. Both the memory and stream
 * sources pad short ReadBlock calls with zeros.
 */
#include "foundation/VZCByteSource.h"

#include "foundation/FileAccess.h"
#include "foundation/VZCDataStore.h"
#include "platform/kernel.h"

#include <cstring>

namespace {

// The largest input held in memory; a larger one is read through its
// stream or store source instead.
constexpr int64_t kLargestMemorySource = 64 * 1024 * 1024;

} // namespace

// ---- VZCMemoryByteSource ---------------------------------------------------------------

VZCMemoryByteSource::~VZCMemoryByteSource() { Release(); }

// Unlocks before freeing, then clears every pointer and the size, so ReadByte, Read and Seek all
// see an empty source. Each failed load ends here, so a failed load holds no memory.
void VZCMemoryByteSource::Release() {
    if (m_Memory != nullptr) {
        GlobalUnlock(m_Memory);
        GlobalFree(m_Memory);
    }
    m_Memory = nullptr;
    m_Base = m_End = m_Cursor = nullptr;
    m_Size = 0;
}

// Releases first, so a reload drops the old contents even when the new allocation fails. A size of
// 0 is refused, so an empty file never loads; 65 MiB is refused too.
bool VZCMemoryByteSource::Allocate(int64_t size) {
    Release();
    if (size <= 0 || size > kLargestMemorySource)
        return false;
    m_Memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(size));
    m_Base = m_Memory != nullptr ? static_cast<uint8_t*>(GlobalLock(m_Memory)) : nullptr;
    if (m_Base == nullptr) {
        Release();
        return false;
    }
    // The size fits in 32 bits because it is at most 64 MiB.
    m_Size = static_cast<int32_t>(size);
    m_Cursor = m_Base;
    m_End = m_Base + size;
    return true;
}

// The error code from the open is discarded; this only answers whether the file loaded.
VZCBool VZCMemoryByteSource::Open(const char* fileName) {
    int32_t error = 0;
    const HFILE file = OpenFileWithRetry(fileName, OF_READ, &error);
    if (file == HFILE_ERROR)
        return 0;
    return LoadFromFile(file, 1);
}

// The offset from seeking to the end (origin 2) is the length, and a negative answer stops the
// load. The file is rewound before the read, and a short read frees the block. With close set, the
// file is closed whether or not the load worked.
VZCBool VZCMemoryByteSource::LoadFromFile(HFILE file, VZCBool close) {
    const int32_t size = SeekFile(file, 0, 2);
    bool loaded = size >= 0 && Allocate(size);
    if (loaded) {
        SeekFile(file, 0, 0);
        loaded = ReadFileHugeChecked(file, m_Base, m_Size) == m_Size;
        if (!loaded)
            Release();
    }
    if (close)
        CloseFile(file);
    return loaded ? 1 : 0;
}

VZCBool VZCMemoryByteSource::LoadFromStream(VZCStoreStream* stream) {
    if (stream == nullptr || stream->GetEntry() == nullptr || !Allocate(stream->GetEntry()->GetSize()))
        return 0;
    // Rewinds first, because the member stream may already have been read from.
    if (stream->Seek(0, 0) != 0 || stream->Read(m_Base, m_Size) != m_Size) {
        Release();
        return 0;
    }
    return 1;
}

// The cursor points to unsigned bytes, so a byte reads as 0 to 255 and never collides with -1.
int32_t VZCMemoryByteSource::ReadByte() {
    if (m_Cursor == nullptr || m_Cursor >= m_End)
        return -1;
    return *m_Cursor++;
}

// Clamps to what is left: with 10 bytes left, a count of 16 copies 10. At the end it copies 0.
int32_t VZCMemoryByteSource::Read(void* buffer, int32_t count) {
    if (count <= 0 || buffer == nullptr || m_Cursor == nullptr)
        return 0;
    const int64_t left = m_End - m_Cursor;
    const int32_t n = count < left ? count : static_cast<int32_t>(left);
    std::memcpy(buffer, m_Cursor, static_cast<size_t>(n));
    m_Cursor += n;
    return n;
}

// Always answers count. With 10 bytes left and a count of 16, it copies 10 bytes and zeros 6. With
// nothing loaded, it zeros the whole buffer.
int32_t VZCMemoryByteSource::ReadBlock(void* buffer, int32_t count) {
    if (count <= 0 || buffer == nullptr)
        return 0;
    const int32_t n = Read(buffer, count);
    std::memset(static_cast<uint8_t*>(buffer) + n, 0, static_cast<size_t>(count - n));
    return count;
}

// Any origin other than 0 or 1 counts from the end. Example: with 100 bytes, Seek(-10, 2) puts the
// cursor at 90. A target equal to the size is allowed, and ReadByte then answers -1.
int32_t VZCMemoryByteSource::Seek(int32_t offset, int32_t origin) {
    if (m_Base == nullptr)
        return -1;
    const int64_t from = origin == 0 ? 0 : origin == 1 ? m_Cursor - m_Base : m_Size;
    const int64_t target = from + offset;
    if (target < 0 || target > m_Size)
        return -1;
    m_Cursor = m_Base + target;
    return 0;
}

// ---- VZCStreamByteSource ---------------------------------------------------------------

VZCStreamByteSource::~VZCStreamByteSource() {
    if (m_File != nullptr)
        std::fclose(m_File);
}

// Closes any earlier stream first. A null name leaves no stream open.
VZCBool VZCStreamByteSource::Open(const char* fileName) {
    if (m_File != nullptr)
        std::fclose(m_File);
    m_File = fileName != nullptr ? OpenRuntimeFile(fileName, "rb") : nullptr;
    return m_File != nullptr ? 1 : 0;
}

int32_t VZCStreamByteSource::ReadByte() {
    if (m_File == nullptr)
        return -1;
    // fgetc gives an unsigned char value or EOF, which becomes -1.
    const int c = std::fgetc(m_File);
    return c == EOF ? -1 : c;
}

// With an item size of 1, fread's count is the number of bytes read.
int32_t VZCStreamByteSource::Read(void* buffer, int32_t count) {
    if (m_File == nullptr || count <= 0 || buffer == nullptr)
        return 0;
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), m_File));
}

int32_t VZCStreamByteSource::ReadBlock(void* buffer, int32_t count) {
    if (count <= 0 || buffer == nullptr)
        return 0;
    const int32_t n = Read(buffer, count);
    std::memset(static_cast<uint8_t*>(buffer) + n, 0, static_cast<size_t>(count - n));
    return count;
}

// Unlike the memory source, success answers the new position from ftell and not 0. Any origin
// other than 1 or 2 is taken as the start.
int32_t VZCStreamByteSource::Seek(int32_t offset, int32_t origin) {
    if (m_File == nullptr)
        return -1;
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    if (std::fseek(m_File, offset, whence) != 0)
        return -1;
    return static_cast<int32_t>(std::ftell(m_File));
}

// ---- VZCStoreByteSource ------------------------------------------------------------------

VZCBool VZCStoreByteSource::Open(const char*) { return 0; }

// A null stream is refused, and the source keeps whatever stream it had before.
VZCBool VZCStoreByteSource::Attach(VZCStoreStream* stream) {
    if (stream == nullptr)
        return 0;
    m_Stream = stream;
    return 1;
}

int32_t VZCStoreByteSource::ReadByte() {
    uint8_t byte = 0;
    // At the member's end the read answers 0: that is the end, not a zero byte.
    if (m_Stream == nullptr || m_Stream->Read(&byte, 1) != 1)
        return -1;
    return byte;
}

// No zero padding here: this answers only what the member stream delivered.
int32_t VZCStoreByteSource::ReadBlock(void* buffer, int32_t count) { return Read(buffer, count); }

int32_t VZCStoreByteSource::Read(void* buffer, int32_t count) {
    return m_Stream != nullptr ? m_Stream->Read(buffer, count) : 0;
}

int32_t VZCStoreByteSource::Seek(int32_t offset, int32_t origin) {
    return m_Stream != nullptr ? m_Stream->Seek(offset, origin) : -1;
}
