// The file under the table engine: one C runtime stream opened in one of
// three fixed modes, with a buffer of its own between 4096 and 32768 bytes,
// read and written in whole items at explicit positions. Every failure
// becomes a small 16-bit code kept in the object, in the code space the
// table engine reports its own failures in.
//
// Writes reach the system as they are made, in the order made, so that a
// program killed at any moment leaves every completed write in the file.
// The buffer holds the part of the file read last (kept up to date by the
// writes through the same object), so that the repeated reads of a small
// table cost no call to the system; the stream moves only when it must.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

using FileErrorCode = int16_t;

// The codes the buffered file and the table engine answer themselves;
// MapFileError gives the others.
namespace FileErrors {
constexpr FileErrorCode kNone = 0;
constexpr FileErrorCode kBadTable = 6;        // header, descriptors or records unreadable or invalid
constexpr FileErrorCode kWriteFailed = 22;    // a record or header could not be written
constexpr FileErrorCode kOutOfRange = 31;     // record number, value or number out of range
constexpr FileErrorCode kBadArgument = 33;    // a missing key or spec, an unknown mode
constexpr FileErrorCode kNoMemory = 40;
constexpr FileErrorCode kBadFieldName = 74;
constexpr FileErrorCode kBadFieldIndex = 75;
constexpr FileErrorCode kNoTable = 76;
constexpr FileErrorCode kNoKeyField = 81;
constexpr FileErrorCode kNotFound = 89;
constexpr FileErrorCode kPastEnd = 101;       // also a read that met the end of the file
constexpr FileErrorCode kBeforeStart = 102;
constexpr FileErrorCode kNotOpen = 105;       // not open, or without records
constexpr FileErrorCode kSearchReadFailed = 118;
} // namespace FileErrors

// The code of a Windows error (GetLastError); 126 for any code not listed, 0 included.
FileErrorCode MapFileError(DWORD windowsError);

// The stream interface the table engine works through; every operation of
// the base answers 0 until a file kind gives it a meaning.
class VZCStreamBase {
public:
    VZCStreamBase() = default;
    VZCStreamBase(const VZCStreamBase&) = delete;
    VZCStreamBase& operator=(const VZCStreamBase&) = delete;
    virtual ~VZCStreamBase() = default;

    virtual FileErrorCode Open(const char*, const char*, int16_t, int32_t) { return 0; }
    virtual FileErrorCode Read(void*, size_t, size_t) { return 0; }
    virtual FileErrorCode Write(const void*, size_t, size_t) { return 0; }
    virtual FileErrorCode Seek(int64_t) { return 0; }
    // Before the file is changed; nonzero refuses the change.
    virtual FileErrorCode BeginChange() { return 0; }
    // After a change is written, so that it reaches the file.
    virtual FileErrorCode EndChange() { return 0; }
    virtual FileErrorCode Flush() { return 0; }
    virtual FileErrorCode GetLength(int64_t*) { return 0; }
    virtual FileErrorCode SetLength(int64_t) { return 0; }
    virtual void Idle() {}
};

class VZCBufferedFile : public VZCStreamBase {
public:
    // Mode types: "rb", "wb" and "rb+".
    static constexpr int16_t kReadMode = 0;
    static constexpr int16_t kCreateMode = 1;
    static constexpr int16_t kUpdateMode = 2;

    VZCBufferedFile() = default;
    // Closes without deleting.
    ~VZCBufferedFile() override;

    // Closes what is open, then opens the name (cut to 255 characters) with
    // the extension given, if any, in place of the name's own or added with a
    // dot. A file that cannot be opened with the mode but can be read opens
    // read-only ("rb") without an error. A buffer size of 1 to 4096 gives
    // 4096 bytes, one above 32767 gives 32768, 0 none.
    FileErrorCode Open(const char* name, const char* extension, int16_t modeType, int32_t bufferSize) override;
    // Flushes and closes; with deleteFile set, removes the file.
    FileErrorCode Close(VZCBool deleteFile);
    // The same file with another mode; when that fails the previous mode
    // again, and when that fails too the file is closed.
    FileErrorCode Reopen(int16_t modeType);

    // Exactly count items, or a failure.
    FileErrorCode Read(void* destination, size_t itemSize, size_t count) override;
    FileErrorCode Write(const void* source, size_t itemSize, size_t count) override;
    // To the position from the start.
    FileErrorCode Seek(int64_t position) override;
    FileErrorCode ReadAt(int64_t position, void* destination, size_t itemSize, size_t count);
    FileErrorCode WriteAt(int64_t position, const void* source, size_t itemSize, size_t count);
    // Hands what is written to the system, so that it outlives the program.
    FileErrorCode EndChange() override { return Flush(); }
    FileErrorCode Flush() override;
    FileErrorCode GetLength(int64_t* length) override;
    FileErrorCode SetLength(int64_t length) override;

    FileErrorCode GetError() const { return m_Error; }
    VZCBool IsOpen() const { return m_File != nullptr; }
    VZCBool IsReadOnly() const { return m_Mode == "rb"; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetMode() const { return m_Mode; }
    int32_t GetBufferSize() const { return m_BufferSize; }

private:
    enum class Operation { None, Read, Write };

    // Opens m_Name with the mode, or answers false.
    bool OpenWith(const char* mode);
    // Opens m_Name with m_Mode, falling back to "rb"; sets the error.
    void OpenStream();
    void SetBuffer(int32_t size);
    void DropBuffer();
    // Moves the stream to the position unless it is there and may go on
    // with the operation; false with the error set when it cannot.
    bool PlaceStream(int64_t position, Operation next);
    // Up to bytes from the stream at the position: how many came (fewer at
    // the end of the file or on a failure, whose errno stays).
    size_t ReadStream(int64_t position, void* destination, size_t bytes);
    // The bytes of count items; false with the error set when they overflow.
    bool ItemBytes(size_t itemSize, size_t count, size_t& bytes);
    // 0 for a position the file can have, else the error (also kept).
    FileErrorCode CheckPosition(int64_t position);
    // The code of the runtime's last failure: its error number, or the end of the file.
    FileErrorCode RuntimeFailure() const;
    FileErrorCode Succeed() { return m_Error = 0; }

    FileErrorCode m_Error = 0;
    std::string m_Name;
    std::string m_Mode;
    FILE* m_File = nullptr;
    // The buffer holds m_CacheLength bytes of the file from m_CacheStart.
    std::unique_ptr<uint8_t[]> m_Buffer;
    int32_t m_BufferSize = 0;
    int64_t m_CacheStart = 0;
    int32_t m_CacheLength = 0;
    // Where the next read or write goes, and where the stream is (-1: not known).
    int64_t m_Target = 0;
    int64_t m_Position = 0;
    Operation m_LastOperation = Operation::None;
};

// Whether the name with the extension opens for reading (the file is closed again).
VZCBool TryOpenFile(const char* name, const char* extension);
