/*
 * Loads the title data file in one pass, reading the header, string pool, directory block and
 * record offset table, and checks every size against the file. The data area stays open as a
 * stream for later record reads. Each reader fills a holder that frees its block on failure and
 * hands it to a member only on success. Every failure goes through Fail, which runs Close and then
 * reports, so a failed load keeps nothing.
 */
#include "shell/VZCTitleData.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/TitleGlobals.h"
#include "foundation/TitleServices.h"
#include "foundation/VZCBinaryStream.h"
#include "platform/kernel.h"
#include "shell/ShellPageServices.h"
#include "shell/VZCUserState.h"
#include "shell/VZCVersionRecord.h"

#include <new>

namespace {

// The message of a file that cannot be opened or does not hold together.
constexpr int32_t kUnableToOpen = 1134;
// Shown when an allocation fails.
constexpr int32_t kOutOfResources = 1019;
// Logged when page data names a string or record the file does not hold.
constexpr int32_t kReadError = 1003;

// A locked block of moveable global memory, freed with its holder. A block
// of 0 bytes takes 1, so that it can be locked like any other.
class GlobalBlock {
public:
    GlobalBlock() = default;
    ~GlobalBlock() { Free(); }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    // Any earlier block is freed first, and a block that cannot be locked is freed at once, so the
    // holder either has usable bytes or nothing.
    bool Allocate(int64_t size, UINT flags) {
        Free();
        m_Handle = GlobalAlloc(flags, static_cast<size_t>(size > 0 ? size : 1));
        m_Bytes = m_Handle != nullptr ? static_cast<uint8_t*>(GlobalLock(m_Handle)) : nullptr;
        if (m_Bytes == nullptr)
            Free();
        return m_Bytes != nullptr;
    }
    void Free() {
        if (m_Handle != nullptr) {
            GlobalUnlock(m_Handle);
            GlobalFree(m_Handle);
        }
        m_Handle = nullptr;
        m_Bytes = nullptr;
    }
    // Hands the block over; the holder no longer frees it.
    HGLOBAL Release() {
        HGLOBAL handle = m_Handle;
        m_Handle = nullptr;
        m_Bytes = nullptr;
        return handle;
    }
    uint8_t* Bytes() const { return m_Bytes; }

private:
    HGLOBAL m_Handle = nullptr;
    uint8_t* m_Bytes = nullptr;
};

// Closes the file on every return from Load, the failing ones included.
class FileCloser {
public:
    explicit FileCloser(HFILE file) : m_File(file) {}
    ~FileCloser() { CloseFile(m_File); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    HFILE m_File;
};

// A size of 0 succeeds without a read; otherwise a short read fails.
bool ReadWhole(HFILE file, void* buffer, int32_t size) {
    return size == 0 || ReadFileHugeChecked(file, buffer, size) == size;
}

// High byte first: bytes 0x01 0x02 give 258.
int16_t BigEndian16(const uint8_t* p) { return static_cast<int16_t>((p[0] << 8) | p[1]); }

// Nulls the handle, so a second Close frees nothing twice.
void FreeLocked(HGLOBAL& memory) {
    if (memory != nullptr) {
        GlobalUnlock(memory);
        GlobalFree(memory);
    }
    memory = nullptr;
}

} // namespace

VZCTitleData::~VZCTitleData() { Close(); }

void VZCTitleData::Close() {
    // The string table lets go of the pool views before the pool table and buffer they point into
    // are freed.
    m_StringTable.SetPool(nullptr, 0);
    m_StringTable.RemoveAll();
    delete m_DataStream;
    m_DataStream = nullptr;
    GetShellPageServices()->DeleteTemplateSet(m_TemplateSet);
    m_TemplateSet = nullptr;
    FreeLocked(m_RecordTable);
    m_RecordCount = 0;
    delete[] m_PoolTable;
    m_PoolTable = nullptr;
    m_PoolCount = 0;
    FreeLocked(m_PoolBuffer);
}

// Message 0 reports nothing, 1134 names the file, and any other id is shown plainly. The result is
// always 0, so callers can return it directly.
VZCBool VZCTitleData::Fail(int32_t messageId) {
    const VZCString path = m_Path;
    Close();
    if (messageId == kUnableToOpen) {
        ReportUnopenableTitleFile(path.Text());
    } else if (messageId != 0) {
        ReportMessage(messageId);
    }
    return 0;
}

VZCBool VZCTitleData::Load(const char* path, VZCUserState* userState, VZCBool pooledStrings) {
    Close();
    m_Path = path != nullptr ? path : "";
    int32_t error = 0;
    const HFILE file = OpenFileWithRetry(m_Path.Text(), OF_READ, &error);
    if (file == HFILE_ERROR)
        return Fail(kUnableToOpen);
    const FileCloser closer(file);

    VZCBinaryStream header(0, m_Path.Text());
    VZCVersionFileRecord record;
    if (!ReadVersionRecord(header, record))
        return Fail(kUnableToOpen);
    // A refused version check fails with no message of its own.
    if (!CheckVersionRecord(record))
        return Fail(0);
    int32_t a = 0, b = 0, c = 0;
    // A, B and C are read in that order, and the first failed read ends the load.
    if (!ReadInt32BE(ReadInt32BE(ReadInt32BE(header, a), b), c))
        return Fail(kUnableToOpen);
    const int64_t h = header.Tell();
    // For example, with H=20, B=100, C=400, A=1000 and a file of at least 1000 bytes, the pool is
    // 20..120, the directory 120..400 and the offset table 400..1000.
    const int64_t fileSize = FileSizeOf(file);
    // The parts follow one another inside the file, and the pool holds at
    // least its count.
    if (!(0 <= h && b >= 2 && h + b <= c && c <= a && a <= fileSize))
        return Fail(kUnableToOpen);
    // The readers below read the parts in sequence from H, with no further seeks.
    if (SeekFile(file, static_cast<int32_t>(h), 0) != h)
        return Fail(kUnableToOpen);

    // Each reader reports its own failure and releases what the load kept.
    if (!ReadPool(file, b) || !ReadDirectory(file, static_cast<int32_t>(c - (h + b)), userState) ||
        !ReadRecordTable(file, int64_t(a) - c))
        return 0;

    // The stream is based at A, the point the record offsets count from.
    m_DataStream = new (std::nothrow) VZCBinaryStream(a, m_Path.Text());
    if (m_DataStream == nullptr)
        return Fail(kOutOfResources);
    if (!m_DataStream->IsOpen())
        return Fail(kUnableToOpen);
    if (pooledStrings)
        m_StringTable.SetPool(m_PoolTable, m_PoolCount);
    return 1;
}

// The buffer gets one extra byte for a terminating zero. Each length is checked so that every view
// stays inside the B bytes read. For example, with B=9, the bytes 00 01 00 05 and then 5 text
// bytes hold one string.
VZCBool VZCTitleData::ReadPool(HFILE file, int32_t size) {
    GlobalBlock buffer;
    if (!buffer.Allocate(int64_t(size) + 1, GMEM_MOVEABLE))
        return Fail(kOutOfResources);
    uint8_t* bytes = buffer.Bytes();
    if (!ReadWhole(file, bytes, size))
        return Fail(kUnableToOpen);
    bytes[size] = 0;
    const int16_t count = BigEndian16(bytes);
    if (count < 0)
        return Fail(kUnableToOpen);
    // A count of 0 still allocates one element, so a loaded pool never has a null table.
    m_PoolTable = new (std::nothrow) VZCStringView[count > 0 ? count : 1];
    if (m_PoolTable == nullptr)
        return Fail(kOutOfResources);
    int32_t at = 2;
    for (int32_t i = 0; i < count; ++i) {
        // The header check ensures B is at least 2, so the count itself is always inside the
        // buffer.
        if (at + 2 > size)
            return Fail(kUnableToOpen);
        const int16_t length = BigEndian16(bytes + at);
        at += 2;
        if (length < 0 || at + length > size)
            return Fail(kUnableToOpen);
        m_PoolTable[i] = VZCStringView(reinterpret_cast<const char*>(bytes + at), length);
        at += length;
    }
    m_PoolCount = count;
    m_PoolBuffer = buffer.Release();
    return 1;
}

VZCBool VZCTitleData::ReadDirectory(HFILE file, int32_t size, VZCUserState* userState) {
    GlobalBlock block;
    if (!block.Allocate(size, GMEM_MOVEABLE))
        return Fail(kOutOfResources);
    if (!ReadWhole(file, block.Bytes(), size))
        return Fail(kUnableToOpen);
    // The template set and then the user-state record are read one after the other from this one
    // stream. The block is freed on return.
    VZCBinaryStream stream(block.Bytes(), static_cast<size_t>(size));
    // The set is kept at once, so a later failure frees it through Close.
    m_TemplateSet = GetShellPageServices()->NewTemplateSet();
    if (m_TemplateSet == nullptr)
        return Fail(kOutOfResources);
    if (!GetShellPageServices()->LoadTemplateSet(m_TemplateSet, stream))
        return Fail(kUnableToOpen);
    // A user-state record cut short or holding bad counts leaves the title
    // without its quiz and navigation data: the title does not open.
    if (userState != nullptr && !userState->Read(stream))
        return Fail(kUnableToOpen);
    return 1;
}

// The size is A minus C. An empty table leaves the record count at 0, so every SeekRecord call is
// refused.
VZCBool VZCTitleData::ReadRecordTable(HFILE file, int64_t size) {
    if (size == 0)
        return 1; // no records at all
    if (size < 4)
        return Fail(kUnableToOpen);
    GlobalBlock block;
    if (!block.Allocate(size, GMEM_MOVEABLE))
        return Fail(kOutOfResources);
    if (!ReadWhole(file, block.Bytes(), static_cast<int32_t>(size)))
        return Fail(kUnableToOpen);
    VZCBinaryStream stream(block.Bytes(), static_cast<size_t>(size));
    uint32_t count = 0;
    ReadUInt32BE(stream, count);
    // The count must fit in the bytes after it: 20 bytes allow at most 4 offsets.
    if (count > (size - 4) / 4)
        return Fail(kUnableToOpen);
    GlobalBlock table;
    // GHND zero-fills the table. Its size is at least 4 times the count, so the table is large
    // enough.
    if (!table.Allocate(size, GHND))
        return Fail(kOutOfResources);
    auto* offsets = reinterpret_cast<int32_t*>(table.Bytes());
    for (uint32_t i = 0; i < count; ++i)
        ReadInt32BE(stream, offsets[i]);
    // A failed read in the loop fails the load here.
    if (!stream)
        return Fail(kUnableToOpen);
    m_RecordCount = static_cast<int32_t>(count);
    m_RecordTable = table.Release();
    return 1;
}

// Out-of-range numbers give -1, the same value the file uses for "no record".
int32_t VZCTitleData::GetRecordOffset(int32_t n) const {
    if (n < 0 || n >= m_RecordCount || m_RecordTable == nullptr)
        return -1;
    return static_cast<const int32_t*>(m_RecordTable)[n];
}

VZCBinaryStream* VZCTitleData::SeekRecord(int32_t n) {
    // Only numbers outside the table are logged; a -1 offset gives null without a log entry.
    if (m_DataStream == nullptr || n < 0 || n >= m_RecordCount) {
        OhNoItsAnError(kReadError, m_Path.Text());
        return nullptr;
    }
    const int32_t offset = GetRecordOffset(n);
    if (offset == -1)
        return nullptr;
    // Each record is read afresh, whatever happened to the one before.
    m_DataStream->Clear();
    if (!m_DataStream->Seek(offset)) {
        OhNoItsAnError(kReadError, m_Path.Text());
        return nullptr;
    }
    return m_DataStream;
}

VZCStringView VZCTitleData::GetPoolEntry(int32_t n) const {
    if (n < 0 || n >= m_PoolCount)
        return VZCStringView();
    return m_PoolTable[n];
}

VZCStringView VZCTitleData::GetPooledString(int32_t n) {
    // Valid indices cover the pool's entries and then the table's own entries.
    if (n < 0 || n >= m_StringTable.PoolCount() + m_StringTable.Count()) {
        OhNoItsAnError(kReadError, m_Path.Text());
        return VZCStringView();
    }
    return m_StringTable.GetAt(n);
}

// With 10 pool entries and 3 table strings after adding, the new string's index is 12. A failed
// add gives an empty view and leaves index unchanged.
VZCStringView VZCTitleData::InternString(const char* text, int32_t* index) {
    int32_t at = -1;
    m_StringTable.Find(text, &at);
    if (at < 0) {
        if (!m_StringTable.add(VZCStringView(text)))
            return VZCStringView();
        // The table's own strings follow the pool's entries.
        at = m_StringTable.PoolCount() + m_StringTable.Count() - 1;
    }
    if (index != nullptr)
        *index = at;
    return m_StringTable.GetAt(at);
}

VZCBinaryStream& ReadPooledString(VZCBinaryStream& stream, VZCString& value) {
    value = "";
    int16_t index = 0;
    // A failed read or an index of 0 leaves the value empty and the stream unchanged.
    if (!ReadInt16BE(stream, index) || index == 0)
        return stream;
    TitleServices* services = GetTitleServices();
    // The file's index counts from 1, so an index equal to the pool count is the last entry: index
    // 3 gives pool entry 2.
    if (services == nullptr || index < 0 || index > services->GetPoolCount()) {
        OhNoItsAnError(kReadError, services != nullptr ? services->GetTitleDataPath().Text() : "");
        stream.Fail();
        return stream;
    }
    value.Assign(services->GetPoolEntry(index - 1));
    return stream;
}

void ReportUnopenableTitleFile(const char* path) {
    VZCString caption;
    // A missing caption resource gives an empty caption.
    if (!caption.LoadResource(1200))
        caption = "";
    ReportMessage(kUnableToOpen, path != nullptr ? path : "", caption.Text());
}

void BuildTitleDataPath(VZCString& path) {
    VZCString name;
    if (!name.LoadResource(5402))
        name = "";
    path = ConcatStrings(GetProgramDirectory(), name);
}
