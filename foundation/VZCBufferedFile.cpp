/*
 * Wraps a C runtime file opened without stream buffering and adds a read cache of its own. Two
 * positions are kept: m_Target is where the next Read or Write applies and is moved by Seek, while
 * m_Position is where the stream really stands, or -1 when that is unknown. PlaceStream seeks only
 * when these differ or the direction changes. Writes reach the system at once and patch the cache
 * where they overlap it, so cached reads match the file; failures pass through MapFileError into
 * m_Error, which the calls return.
 */
#include "foundation/VZCBufferedFile.h"

#include "platform/kernel.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t kLongestName = 255;
constexpr DWORD kErrorHandleEof = 38;
constexpr DWORD kErrorNegativeSeek = 131;

struct ErrorRow {
    FileErrorCode code;
    std::initializer_list<DWORD> windows;
};

// Each row lists the system error numbers that map to one program code; MapFileError takes the
// first row that lists the number.
const ErrorRow kErrorRows[] = {
    {1, {21}},
    {2, {3, 15, 20, 144, 267}},
    {3, {170}},
    {4, {80}},
    {5, {2}},
    {6, {276}},
    {10, {32, 148}},
    {11, {19, 33, 108}},
    {12, {12, 82, 110, 1005}},
    {14, {146, 147}},
    {21, {65, 86, 994}},
    {31, {111}},
    {33, {6, 24, 55, 87, 122, 132, 161, 183, 186, 254}},
    {40, {8}},
    {41, {14, 39, 112}},
    {70, {4, 18, 36, 113}},
    {101, {38}},
    {102, {131}},
    {106, {167, 173, 174}},
    {108, {123}},
    {119, {5}},
    {124, {29}},
    {127, {1001}},
};

const char* ModeString(int16_t modeType) {
    switch (modeType) {
    case VZCBufferedFile::kReadMode: return "rb";
    case VZCBufferedFile::kCreateMode: return "wb";
    case VZCBufferedFile::kUpdateMode: return "rb+";
    default: return nullptr;
    }
}

// The name with the extension in place of its own, or added with a dot; a
// dot before the last separator belongs to a folder.
std::string WithExtension(const char* name, const char* extension) {
    std::string out(name, strnlen(name, kLongestName));
    if (extension == nullptr)
        return out;
    // The last dot, slash or backslash decides: "a.txt" with "dat" finds a dot and gives "a.dat",
    // while "v.d/file" ends in a separator part, so ".dat" is appended.
    const size_t mark = out.find_last_of("\\/.");
    if (mark != std::string::npos && out[mark] == '.')
        out.resize(mark + 1);
    else
        out += '.';
    return out + extension;
}

} // namespace

FileErrorCode MapFileError(DWORD windowsError) {
    for (const ErrorRow& row : kErrorRows)
        for (DWORD w : row.windows)
            if (w == windowsError)
                return row.code;
    return 126;
}

VZCBufferedFile::~VZCBufferedFile() { Close(0); }

FileErrorCode VZCBufferedFile::RuntimeFailure() const {
    const int error = errno;
    // An errno of 0 after a failing call is taken as reaching the end of the file; otherwise errno
    // is first turned into a system error.
    return MapFileError(error == 0 ? kErrorHandleEof : RuntimeErrorToWindows(error));
}

bool VZCBufferedFile::OpenWith(const char* mode) {
    m_File = OpenRuntimeFile(m_Name.c_str(), mode);
    if (m_File == nullptr)
        return false;
    // Every write goes to the system as it is made; the buffer serves reads.
    std::setvbuf(m_File, nullptr, _IONBF, 0);
    m_Mode = mode;
    m_Position = 0;
    // A fresh stream stands at 0 with no direction, so the first read or write needs no seek.
    m_Target = 0;
    m_LastOperation = Operation::None;
    return true;
}

void VZCBufferedFile::OpenStream() {
    // m_Mode is copied because OpenWith assigns m_Mode from the pointer it is given.
    const std::string mode = m_Mode;
    // When the requested mode cannot be opened the file is tried read-only; when that fails too,
    // the error is kept and the name forgotten.
    if (OpenWith(mode.c_str()) || OpenWith("rb"))
        return;
    m_Error = MapFileError(GetLastError());
    m_Name.clear();
}

void VZCBufferedFile::SetBuffer(int32_t size) {
    m_CacheLength = 0;
    if (size == 0 || m_File == nullptr)
        return;
    // Sizes are kept between 4096 and 32768: 100 becomes 4096, 10000 stays, and 40000 becomes
    // 32768.
    const int32_t bytes = size > 32767 ? 32768 : size <= 4096 ? 4096 : size;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]);
    if (buffer == nullptr)
        return; // reads go to the file each time
    m_Buffer = std::move(buffer);
    m_BufferSize = bytes;
}

void VZCBufferedFile::DropBuffer() {
    m_Buffer.reset();
    m_BufferSize = 0;
    m_CacheLength = 0;
}

FileErrorCode VZCBufferedFile::Open(const char* name, const char* extension, int16_t modeType, int32_t bufferSize) {
    // Any earlier file is closed first and its error cleared; with no name and a valid mode
    // nothing is opened and 0 is returned.
    Close(0);
    m_Error = 0;
    if (name != nullptr && *name != 0)
        m_Name = WithExtension(name, extension);
    const char* mode = ModeString(modeType);
    if (mode == nullptr)
        m_Error = FileErrors::kBadArgument;
    else
        m_Mode = mode;
    if (m_Error == 0 && !m_Name.empty())
        OpenStream();
    if (m_Error == 0)
        SetBuffer(bufferSize);
    return m_Error;
}

FileErrorCode VZCBufferedFile::Close(VZCBool deleteFile) {
    if (m_File != nullptr) {
        std::fclose(m_File);
        m_File = nullptr;
        // The file is deleted only when one was open; otherwise the last error is returned
        // unchanged.
        if (deleteFile)
            m_Error = RemoveRuntimeFile(m_Name.c_str()) == 0 ? 0 : MapFileError(GetLastError());
    }
    DropBuffer();
    m_Name.clear();
    m_Mode.clear();
    return m_Error;
}

FileErrorCode VZCBufferedFile::Reopen(int16_t modeType) {
    const char* mode = ModeString(modeType);
    if (m_File == nullptr)
        return m_Error;
    if (mode == nullptr)
        return m_Error = FileErrors::kBadArgument;
    // The buffer size and mode are saved before DropBuffer and OpenWith overwrite them.
    const int32_t bufferSize = m_BufferSize;
    const std::string previous = m_Mode;
    std::fclose(m_File);
    m_File = nullptr;
    DropBuffer();
    if (OpenWith(mode)) {
        m_Error = 0;
    } else {
        m_Error = MapFileError(GetLastError());
        // When the new mode fails, the previous mode is reopened and m_Error still reports the
        // failure; if both fail, the object is left with no file, name or mode.
        if (!OpenWith(previous.c_str())) {
            m_Name.clear();
            m_Mode.clear();
            return m_Error;
        }
    }
    SetBuffer(bufferSize);
    return m_Error;
}

bool VZCBufferedFile::PlaceStream(int64_t position, Operation next) {
    // The C runtime needs a positioning call between reading and writing on one stream, so only a
    // same-direction access at the current position skips fseek.
    if (position == m_Position && (m_LastOperation == next || m_LastOperation == Operation::None))
        return true;
    errno = 0;
    if (std::fseek(m_File, static_cast<long>(position), SEEK_SET) != 0) {
        m_Position = -1;
        m_Error = RuntimeFailure();
        return false;
    }
    m_Position = position;
    m_LastOperation = Operation::None;
    return true;
}

size_t VZCBufferedFile::ReadStream(int64_t position, void* destination, size_t bytes) {
    if (!PlaceStream(position, Operation::Read))
        return 0;
    errno = 0;
    const size_t got = std::fread(destination, 1, bytes, m_File);
    m_LastOperation = Operation::Read;
    // A stream error makes the position unknown; clearerr drops the error and end flags so they do
    // not carry over to the next call.
    m_Position = std::ferror(m_File) ? -1 : position + static_cast<int64_t>(got);
    std::clearerr(m_File);
    return got;
}

bool VZCBufferedFile::ItemBytes(size_t itemSize, size_t count, size_t& bytes) {
    bytes = itemSize * count;
    // Rejects a byte count that overflows, tested by dividing back; with count 0, any item size
    // gives 0 bytes.
    if (count == 0 || bytes / count == itemSize)
        return true;
    m_Error = FileErrors::kBadArgument;
    return false;
}

FileErrorCode VZCBufferedFile::Read(void* destination, size_t itemSize, size_t count) {
    size_t bytes = 0;
    if (m_File == nullptr || !ItemBytes(itemSize, count, bytes))
        return m_Error;
    const int64_t at = m_Target;
    // Whole read inside the cache: with the cache at 1000 holding 4096 bytes, 100 bytes at 2000
    // are copied from cache offset 1000.
    if (m_CacheLength > 0 && at >= m_CacheStart &&
        static_cast<uint64_t>(at - m_CacheStart) + bytes <= static_cast<uint64_t>(m_CacheLength)) {
        std::memcpy(destination, m_Buffer.get() + (at - m_CacheStart), bytes);
    } else if (m_Buffer != nullptr && bytes < static_cast<size_t>(m_BufferSize)) {
        // The buffer takes what the file holds from here on, and the read from it.
        m_CacheLength = 0;
        const size_t got = ReadStream(at, m_Buffer.get(), static_cast<size_t>(m_BufferSize));
        // Fewer bytes than asked means the end or an error; the cache stays empty and the target
        // does not move.
        if (got < bytes)
            return m_Error = RuntimeFailure();
        m_CacheStart = at;
        m_CacheLength = static_cast<int32_t>(got);
        std::memcpy(destination, m_Buffer.get(), bytes);
    } else if (ReadStream(at, destination, bytes) != bytes) {
        return m_Error = RuntimeFailure();
    }
    m_Target = at + static_cast<int64_t>(bytes);
    return Succeed();
}

FileErrorCode VZCBufferedFile::Write(const void* source, size_t itemSize, size_t count) {
    size_t bytes = 0;
    if (m_File == nullptr || !ItemBytes(itemSize, count, bytes))
        return m_Error;
    const int64_t at = m_Target;
    if (!PlaceStream(at, Operation::Write))
        return m_Error;
    errno = 0;
    const size_t put = std::fwrite(source, 1, bytes, m_File);
    m_LastOperation = Operation::Write;
    // The buffer keeps what the file now holds where the two meet.
    if (m_CacheLength > 0) {
        // Only the overlap is copied: with the cache at 0 holding 4096 bytes, 10 bytes written at
        // 4090 patch its last 6.
        const int64_t from = std::max(at, m_CacheStart);
        const int64_t to = std::min(at + static_cast<int64_t>(put), m_CacheStart + m_CacheLength);
        if (from < to)
            std::memcpy(m_Buffer.get() + (from - m_CacheStart), static_cast<const uint8_t*>(source) + (from - at),
                        static_cast<size_t>(to - from));
    }
    if (put != bytes) {
        // A short write leaves the stream position unknown and the cache untrusted, so both are
        // dropped.
        m_Position = -1;
        m_CacheLength = 0;
        std::clearerr(m_File);
        return m_Error = RuntimeFailure();
    }
    m_Position = at + static_cast<int64_t>(bytes);
    m_Target = m_Position;
    return Succeed();
}

FileErrorCode VZCBufferedFile::CheckPosition(int64_t position) {
    if (m_File == nullptr)
        return m_Error;
    return position < 0 ? m_Error = MapFileError(kErrorNegativeSeek) : 0;
}

FileErrorCode VZCBufferedFile::Seek(int64_t position) {
    if (m_File == nullptr || CheckPosition(position) != 0)
        return m_Error;
    // The stream itself moves when it is read or written there.
    m_Target = position;
    return Succeed();
}

FileErrorCode VZCBufferedFile::ReadAt(int64_t position, void* destination, size_t itemSize, size_t count) {
    if (Seek(position) != 0)
        return m_Error;
    return Read(destination, itemSize, count);
}

FileErrorCode VZCBufferedFile::WriteAt(int64_t position, const void* source, size_t itemSize, size_t count) {
    if (Seek(position) != 0)
        return m_Error;
    return Write(source, itemSize, count);
}

FileErrorCode VZCBufferedFile::Flush() {
    if (m_File == nullptr)
        return m_Error;
    errno = 0;
    if (std::fflush(m_File) != 0)
        return m_Error = RuntimeFailure();
    // After a flush the C runtime allows a switch to reading without a seek, so a write no longer
    // forces one.
    if (m_LastOperation == Operation::Write)
        m_LastOperation = Operation::None;
    return Succeed();
}

FileErrorCode VZCBufferedFile::GetLength(int64_t* length) {
    if (m_File == nullptr)
        return m_Error;
    errno = 0;
    // The position is marked unknown before the seek to the end, so a failure still makes the next
    // access seek; m_Target stays where it was.
    m_Position = -1;
    m_LastOperation = Operation::None;
    if (std::fseek(m_File, 0, SEEK_END) != 0)
        return m_Error = RuntimeFailure();
    const long end = std::ftell(m_File);
    if (end < 0)
        return m_Error = RuntimeFailure();
    m_Position = end;
    if (length != nullptr)
        *length = end;
    return Succeed();
}

FileErrorCode VZCBufferedFile::SetLength(int64_t length) {
    if (m_File == nullptr || CheckPosition(length) != 0)
        return m_Error;
    errno = 0;
    // The cache is dropped because bytes past the new length may no longer exist.
    m_CacheLength = 0;
    if (std::fflush(m_File) != 0 || _chsize(_fileno(m_File), static_cast<long>(length)) == -1)
        return m_Error = RuntimeFailure();
    return Succeed();
}

VZCBool TryOpenFile(const char* name, const char* extension) {
    VZCBufferedFile file;
    // Opens read-only with no buffer, and the file closes when the local object goes out of scope.
    return file.Open(name, extension, VZCBufferedFile::kReadMode, 0) == 0 && file.IsOpen() ? 1 : 0;
}
