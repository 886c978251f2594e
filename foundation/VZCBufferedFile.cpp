#include "foundation/VZCBufferedFile.h"

#include "platform/kernel.h"

#include <cerrno>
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
    return MapFileError(error == 0 ? kErrorHandleEof : RuntimeErrorToWindows(error));
}

void VZCBufferedFile::OpenStream() {
    m_File = OpenRuntimeFile(m_Name.c_str(), m_Mode.c_str());
    if (m_File != nullptr)
        return;
    m_File = OpenRuntimeFile(m_Name.c_str(), "rb");
    if (m_File != nullptr) {
        m_Mode = "rb";
        return;
    }
    m_Error = MapFileError(GetLastError());
    m_Name.clear();
}

void VZCBufferedFile::SetBuffer(int32_t size) {
    if (size == 0 || m_File == nullptr)
        return;
    const int32_t bytes = size > 32767 ? 32768 : size <= 4096 ? 4096 : size;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(bytes)]);
    if (buffer == nullptr || std::setvbuf(m_File, buffer.get(), _IOFBF, static_cast<size_t>(bytes)) != 0)
        return; // the runtime's own buffer serves
    m_Buffer = std::move(buffer);
    m_BufferSize = bytes;
}

FileErrorCode VZCBufferedFile::Open(const char* name, const char* extension, int16_t modeType, int32_t bufferSize) {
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
        if (deleteFile)
            m_Error = RemoveRuntimeFile(m_Name.c_str()) == 0 ? 0 : MapFileError(GetLastError());
    }
    m_Buffer.reset();
    m_BufferSize = 0;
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
    const int32_t bufferSize = m_BufferSize;
    std::fclose(m_File);
    m_Buffer.reset();
    m_BufferSize = 0;
    m_File = OpenRuntimeFile(m_Name.c_str(), mode);
    if (m_File != nullptr) {
        m_Mode = mode;
        m_Error = 0;
    } else {
        m_Error = MapFileError(GetLastError());
        m_File = OpenRuntimeFile(m_Name.c_str(), m_Mode.c_str());
        if (m_File == nullptr) {
            m_Name.clear();
            m_Mode.clear();
            return m_Error;
        }
    }
    SetBuffer(bufferSize);
    return m_Error;
}

FileErrorCode VZCBufferedFile::Read(void* destination, size_t itemSize, size_t count) {
    if (m_File == nullptr)
        return m_Error;
    errno = 0;
    if (std::fread(destination, itemSize, count, m_File) == count)
        return Succeed();
    return m_Error = RuntimeFailure();
}

FileErrorCode VZCBufferedFile::Write(const void* source, size_t itemSize, size_t count) {
    if (m_File == nullptr)
        return m_Error;
    errno = 0;
    if (std::fwrite(source, itemSize, count, m_File) == count)
        return Succeed();
    return m_Error = RuntimeFailure();
}

FileErrorCode VZCBufferedFile::Seek(int64_t position) {
    if (m_File == nullptr)
        return m_Error;
    if (position < 0)
        return m_Error = MapFileError(kErrorNegativeSeek);
    errno = 0;
    if (std::fseek(m_File, static_cast<long>(position), SEEK_SET) == 0)
        return Succeed();
    return m_Error = RuntimeFailure();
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
    if (std::fflush(m_File) == 0)
        return Succeed();
    return m_Error = RuntimeFailure();
}

FileErrorCode VZCBufferedFile::GetLength(int64_t* length) {
    if (m_File == nullptr)
        return m_Error;
    errno = 0;
    const long at = std::ftell(m_File);
    long end = -1;
    if (at >= 0 && std::fseek(m_File, 0, SEEK_END) == 0) {
        end = std::ftell(m_File);
        std::fseek(m_File, at, SEEK_SET);
    }
    if (end < 0)
        return m_Error = RuntimeFailure();
    if (length != nullptr)
        *length = end;
    return Succeed();
}

FileErrorCode VZCBufferedFile::SetLength(int64_t length) {
    if (m_File == nullptr)
        return m_Error;
    if (length < 0)
        return m_Error = MapFileError(kErrorNegativeSeek);
    errno = 0;
    if (std::fflush(m_File) != 0 || _chsize(_fileno(m_File), static_cast<long>(length)) == -1)
        return m_Error = RuntimeFailure();
    return Succeed();
}

VZCBool TryOpenFile(const char* name, const char* extension) {
    VZCBufferedFile file;
    return file.Open(name, extension, VZCBufferedFile::kReadMode, 0) == 0 && file.IsOpen() ? 1 : 0;
}
