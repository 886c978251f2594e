// Byte sources: the small reading interface through which a decoder takes its
// input, so that one decoder reads loose files and data-store members alike.
// A memory source holds the whole file or member (the fastest for reading
// byte by byte); a stream source reads a file through the runtime's buffered
// stream; a store source forwards to a data-store member stream.
//
// Every source answers -1 from ReadByte at its end, so that a decoder reading
// a cut file stops there; reads never pass the end of the data.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>
#include <cstdio>

class VZCStoreStream;

class VZCByteSource : public VZCObject {
public:
    // 1 when the source is ready to read the file.
    virtual VZCBool Open(const char* fileName) = 0;
    // The next byte (0 to 255), or -1 at the end or on failure.
    virtual int32_t ReadByte() = 0;
    // Reads count bytes and answers count; bytes past the end read as zeros.
    virtual int32_t ReadBlock(void* buffer, int32_t count) = 0;
    // Reads up to count bytes and answers how many came.
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    // Origin 0 from the start, 1 from the position, 2 from the end.
    virtual int32_t Seek(int32_t offset, int32_t origin) = 0;
};

class VZCMemoryByteSource : public VZCByteSource {
public:
    VZCMemoryByteSource() = default;
    ~VZCMemoryByteSource() override;
    VZCMemoryByteSource(const VZCMemoryByteSource&) = delete;
    VZCMemoryByteSource& operator=(const VZCMemoryByteSource&) = delete;

    // Opens the file (asking the user about failures) and loads it whole.
    VZCBool Open(const char* fileName) override;
    int32_t ReadByte() override;
    int32_t ReadBlock(void* buffer, int32_t count) override;
    int32_t Read(void* buffer, int32_t count) override;
    // Answers 0; a place outside the data answers -1 and leaves the cursor.
    int32_t Seek(int32_t offset, int32_t origin) override;

    // Loads a whole open file, closing it when asked; 0 (and no memory held)
    // when it cannot all be read or is too large to hold.
    VZCBool LoadFromFile(HFILE file, VZCBool close);
    // Loads a whole data-store member; 0 as above.
    VZCBool LoadFromStream(VZCStoreStream* stream);

    int32_t GetSize() const { return m_Size; }
    VZCBool IsLoaded() const { return m_Base != nullptr; }

private:
    // Allocates and locks size zeroed bytes; false (nothing held) when it cannot.
    bool Allocate(int64_t size);
    void Release();

    HGLOBAL m_Memory = nullptr;
    uint8_t* m_Base = nullptr;
    uint8_t* m_End = nullptr;
    uint8_t* m_Cursor = nullptr;
    int32_t m_Size = 0;
};

class VZCStreamByteSource : public VZCByteSource {
public:
    VZCStreamByteSource() = default;
    ~VZCStreamByteSource() override;
    VZCStreamByteSource(const VZCStreamByteSource&) = delete;
    VZCStreamByteSource& operator=(const VZCStreamByteSource&) = delete;

    // Opens an existing file for binary input.
    VZCBool Open(const char* fileName) override;
    int32_t ReadByte() override;
    int32_t ReadBlock(void* buffer, int32_t count) override;
    int32_t Read(void* buffer, int32_t count) override;
    // The position after the seek, or -1.
    int32_t Seek(int32_t offset, int32_t origin) override;

private:
    FILE* m_File = nullptr;
};

class VZCStoreByteSource : public VZCByteSource {
public:
    // A store source is attached to a member stream, never opened: answers 0.
    VZCBool Open(const char* fileName) override;
    int32_t ReadByte() override;
    // Both are the member stream's Read: fewer bytes at the member's end.
    int32_t ReadBlock(void* buffer, int32_t count) override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Seek(int32_t offset, int32_t origin) override;

    // Keeps the stream (which stays its holder's); 0 for none.
    VZCBool Attach(VZCStoreStream* stream);

private:
    VZCStoreStream* m_Stream = nullptr;
};
