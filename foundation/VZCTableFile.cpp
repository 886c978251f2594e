/*
 * Keeps a table file of fixed-length records (extension "DBF") and, when any field has type 'M' or
 * 'G', a companion block file (extension "FPT"). The table file starts with a header that holds a
 * version byte, a year/month/day stamp, the record count at byte 4, the header length at 8 and the
 * record length at 10. Field descriptors follow, closed by 0x0D, and then the records, each led by
 * a ' ' or '*' byte. OpenOrCreate parses a "name:type|name:type" spec and goes to Open or Create.
 * Open rebuilds the field layout in TakeDescriptors and validates every record in CheckRecords
 * before stepping to record 1. Append and WriteCurrent set m_Changed so that Close rewrites the
 * header through WriteHeader and FillHeader.
 */
#include "foundation/VZCTableFile.h"

#include "foundation/VZCTableRecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <tuple>

namespace {

constexpr const char* kTableExtension = "DBF";
constexpr const char* kMemoExtension = "FPT";
// A spec longer than this many bytes is refused by ParseTableSpec.
constexpr int32_t kLongestSpec = 254;
constexpr int32_t kCreateBufferSize = 4096;
constexpr int32_t kMemoBufferSize = 2048;
// Bytes of the block-file header: a big-endian next-free-block number, then a big-endian block
// size, then zeros.
constexpr int32_t kMemoHeaderBytes = 2024;
constexpr uint32_t kMemoBlockSize = 2048;
// Open refuses a header length stored above this.
constexpr uint16_t kLongestHeader = 0x1FFF;
constexpr uint8_t kDescriptorsEnd = 0x0D;
// Written after each appended record.
constexpr uint8_t kFileEnd = 0x1A;
// Reads of whole records while a table is checked.
constexpr int64_t kCheckChunkBytes = 65535;

// Descriptor fields.
constexpr int kNameBytes = 11;
// Byte positions inside one descriptor, which is kDescriptorBytes long; the name fills the first
// kNameBytes, zero-padded.
constexpr int kTypeAt = 11;
constexpr int kOffsetAt = 12;
constexpr int kLengthAt = 16;
constexpr int kDecimalsAt = 17;

// Little-endian, the byte order of the table header and descriptors.
void PutU16(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* at, uint32_t v) {
    PutU16(at, v);
    PutU16(at + 2, v >> 16);
}
uint32_t GetU16(const uint8_t* at) { return static_cast<uint32_t>(at[0] | at[1] << 8); }
uint32_t GetU32(const uint8_t* at) { return GetU16(at) | GetU16(at + 2) << 16; }
// Big-endian, used only for the block-file header.
uint32_t GetU32BE(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | at[3];
}
void PutU32BE(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
}

// ASCII-only fold: bytes with the top bit set are left as they are.
uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

bool IsMemoType(char type) { return type == 'M' || type == 'G'; }

// Today as the header keeps it: year from 1900, month, day.
void Today(uint8_t& year, uint8_t& month, uint8_t& day) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year already counts from 1900; the clamp keeps it within one byte.
    year = static_cast<uint8_t>(std::clamp(local.tm_year, 0, 255));
    month = static_cast<uint8_t>(local.tm_mon + 1);
    day = static_cast<uint8_t>(local.tm_mday);
}

// The leading number of a type spec after its letter, as the runtime's atoi reads it.
long SpecNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

} // namespace

// Splits the spec on '|' and each entry at its first ':'. For example, "ID:C20|AMT:N8.2" gives
// names {ID, AMT} and types {C20, N8.2}.
FileErrorCode ParseTableSpec(const char* spec, VZCTableSpec& out) {
    out = VZCTableSpec{};
    if (spec == nullptr || *spec == 0 || std::strlen(spec) > static_cast<size_t>(kLongestSpec))
        return FileErrors::kBadArgument;
    const std::string text(spec);
    size_t start = 0;
    // With "<=", a trailing '|' yields one last empty entry ("A|" gives names {"A", ""}), and the
    // loop ends once start steps past the end.
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos)
            bar = text.size();
        const std::string entry = text.substr(start, bar - start);
        const size_t colon = entry.find(':');
        out.names.push_back(entry.substr(0, colon));
        // An entry without ':' is taken whole as the name, with an empty type.
        out.types.push_back(colon == std::string::npos ? std::string() : entry.substr(colon + 1));
        start = bar + 1;
    }
    return out.names.empty() ? FileErrors::kBadArgument : FileErrors::kNone;
}

VZCTableFile::~VZCTableFile() {
    Close(0);
    // Close leaves the block file open, so it is closed here.
    m_Fpt.Close(0);
}

// Clears the in-memory layout and position only; the date, the version, m_Error and the file
// handles are untouched.
void VZCTableFile::Reset() {
    m_Descriptors.clear();
    m_MemoBuffer.reset();
    m_BlockSize = 0;
    m_NextFreeBlock = 0;
    m_Current = 0;
    m_RecordCount = 0;
    m_HeaderLength = 0;
    m_RecordLength = 0;
    m_FieldCount = 0;
    m_Changed = 0;
}

void VZCTableFile::GetDate(uint8_t& year, uint8_t& month, uint8_t& day) const {
    year = m_Year;
    month = m_Month;
    day = m_Day;
}

std::string VZCTableFile::FieldName(int32_t i) const {
    if (i < 0 || i >= m_FieldCount)
        return std::string();
    const char* name = reinterpret_cast<const char*>(Descriptor(i));
    // strnlen stops at kNameBytes, so a name that fills all 11 bytes has no terminator and is
    // still read correctly.
    return std::string(name, strnlen(name, kNameBytes));
}
char VZCTableFile::FieldType(int32_t i) const {
    return i >= 0 && i < m_FieldCount ? static_cast<char>(Descriptor(i)[kTypeAt]) : 0;
}
int32_t VZCTableFile::FieldOffset(int32_t i) const {
    // Offsets are recomputed by Create and TakeDescriptors; the first field sits at 1, after the
    // record's leading flag byte.
    return i >= 0 && i < m_FieldCount ? static_cast<int32_t>(GetU32(Descriptor(i) + kOffsetAt)) : 0;
}
int32_t VZCTableFile::FieldLength(int32_t i) const {
    return i >= 0 && i < m_FieldCount ? Descriptor(i)[kLengthAt] : 0;
}
int32_t VZCTableFile::FieldDecimals(int32_t i) const {
    return i >= 0 && i < m_FieldCount ? Descriptor(i)[kDecimalsAt] : 0;
}

int32_t VZCTableFile::FindFieldIndex(const char* name) const {
    if (name == nullptr)
        return -1;
    // Reading stops at 256 bytes, so a result of 256 means the name is longer than 255 and is
    // refused.
    size_t length = strnlen(name, 256);
    if (length == 0 || length > 255)
        return -1;
    while (length > 0 && name[length - 1] == ' ')
        --length;
    if (length == 0 || length > static_cast<size_t>(kNameBytes))
        return -1;
    // Built to match the stored form: ASCII upper case, zero-padded to 11 bytes. For example, "id
    // " becomes "ID" followed by 9 zeros, because memcmp compares all 11 bytes.
    char wanted[kNameBytes] = {};
    for (size_t i = 0; i < length; ++i)
        wanted[i] = static_cast<char>(Upper(static_cast<uint8_t>(name[i])));
    for (int32_t i = 0; i < m_FieldCount; ++i)
        if (std::memcmp(Descriptor(i), wanted, kNameBytes) == 0)
            return i;
    return -1;
}

FileErrorCode VZCTableFile::OpenOrCreate(const char* name, const char* spec, int32_t bufferSize, int16_t mode) {
    // Mode 1 opens an existing non-empty table. If the probe cannot open the file, mode stays 1
    // and Create checks for the file again.
    if (mode == 1) {
        VZCBufferedFile probe;
        int64_t length = -1;
        if (probe.Open(name, kTableExtension, VZCBufferedFile::kReadMode, 0) == 0 && probe.IsOpen()) {
            probe.GetLength(&length);
            probe.Close(0);
            if (length != 0)
                return Open(name, bufferSize);
            mode = 0; // an empty file: its creation was cut short
        }
    }
    VZCTableSpec parsed;
    if (const FileErrorCode error = ParseTableSpec(spec, parsed))
        return Fail(error);
    // The field count is taken from the parsed names.
    return Create(name, parsed.names, parsed.types, static_cast<int32_t>(parsed.names.size()), mode, bufferSize);
}

FileErrorCode VZCTableFile::OpenMemoFile(const char* name, int16_t modeType) {
    if (m_Fpt.Open(name, kMemoExtension, modeType, kMemoBufferSize) != 0)
        return m_Fpt.GetError();
    uint8_t header[kMemoHeaderBytes] = {};
    // A new block file records next free block 1 and a block size of kMemoBlockSize. It is flushed
    // so the header is on disk before any block is used.
    if (modeType == VZCBufferedFile::kCreateMode) {
        PutU32BE(header, 1);
        PutU32BE(header + 4, kMemoBlockSize);
        if (m_Fpt.Write(header, 1, sizeof header) != 0 || m_Fpt.Flush() != 0)
            return m_Fpt.GetError();
    } else if (m_Fpt.ReadAt(0, header, 1, sizeof header) != 0) {
        return m_Fpt.GetError();
    }
    const uint32_t blockSize = GetU32BE(header + 4);
    // Block sizes of 1 to 65536 are accepted. One block's worth of buffer is allocated, and the
    // members change only after the allocation succeeds.
    if (blockSize == 0 || blockSize > 65536)
        return FileErrors::kBadTable;
    m_MemoBuffer.reset(new (std::nothrow) uint8_t[blockSize]);
    if (m_MemoBuffer == nullptr)
        return FileErrors::kNoMemory;
    m_NextFreeBlock = GetU32BE(header);
    m_BlockSize = blockSize;
    return 0;
}

FileErrorCode VZCTableFile::Create(const char* name, const std::vector<std::string>& names,
                                   const std::vector<std::string>& types, int32_t count, int16_t mode,
                                   int32_t bufferSize) {
    if (mode == 1 && TryOpenFile(name, kTableExtension))
        return Open(name, bufferSize);
    Close(0);
    m_Fpt.Close(0);
    // A table always has at least two fields. With a one-name spec such as {"ID"}, the second
    // field gets a made-up name ("B") and the default type C of length 10.
    const int32_t n = std::clamp(count, 2, kMostFields);
    // Header length = header, plus n descriptors, plus one byte for the end mark.
    const auto headerLength = static_cast<uint16_t>(kDescriptorBytes * n + kHeaderBytes + 1);

    std::vector<uint8_t> descriptors(static_cast<size_t>(headerLength - kHeaderBytes), 0);
    // Record length starts at 1 for the leading flag byte.
    uint32_t recordLength = 1;
    bool memo = false;
    for (int32_t i = 0; i < n; ++i) {
        uint8_t* d = descriptors.data() + static_cast<size_t>(i) * kDescriptorBytes;
        d[kTypeAt] = 'C';
        d[kLengthAt] = 10;
        const std::string fieldName = i < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(i)] : "";
        const std::string typeSpec = i < static_cast<int32_t>(types.size()) ? types[static_cast<size_t>(i)] : "";
        std::memcpy(d, fieldName.data(), std::min<size_t>(fieldName.size(), kNameBytes));
        if (!typeSpec.empty()) {
            const char type = static_cast<char>(Upper(static_cast<uint8_t>(typeSpec[0])));
            d[kTypeAt] = static_cast<uint8_t>(type);
            if (type == 'C' || type == 'N') {
                // Only the first 15 characters are used, cut at the first space; when there is no
                // space, find gives npos and min keeps the whole text.
                std::string text = typeSpec.substr(0, 15);
                text = text.substr(0, std::min(text.find(' '), text.size()));
                const size_t point = text.find('.');
                if (type == 'N' && point != std::string::npos) {
                    // Decimals are clamped to 0..5, and the text is cut at the point. For example,
                    // "N8.2" gives 2 decimals and leaves "N8", so the length is 8.
                    d[kDecimalsAt] = static_cast<uint8_t>(std::clamp<long>(SpecNumber(text.substr(point + 1)), 0, 5));
                    text.resize(point);
                }
                const long length = SpecNumber(text.substr(1));
                if (length > 255)
                    return Fail(FileErrors::kBadArgument); // a field cannot be that long
                // A missing, zero or negative length becomes 1, so a bare "C" gives a 1-byte
                // field.
                d[kLengthAt] = static_cast<uint8_t>(length > 1 ? length : 1);
            } else if (type == 'L') {
                d[kLengthAt] = 1;
            } else if (type == 'D') {
                d[kLengthAt] = 8;
            } else if (IsMemoType(type)) {
                memo = true;
            }
        }
        for (int k = 0; k < kNameBytes; ++k)
            d[k] = d[k] == ' ' ? 0 : Upper(d[k]);
        // A name that ends before it begins would end the descriptors when
        // the table is read again: it takes the made-up name of a missing one.
        if (d[0] == 0) {
            std::memset(d, 0, kNameBytes);
            // For example, index 0 gives "A", and index 90 gives d[0] = 65 and d[1] = Upper('s'),
            // that is "AS".
            if (i <= 89) {
                d[0] = static_cast<uint8_t>('A' + i);
            } else {
                d[0] = static_cast<uint8_t>(i - 25);
                d[1] = static_cast<uint8_t>(Upper(static_cast<uint8_t>(i + 25)));
            }
        }
        // The offset is stored now so that FieldOffset is right without reopening the table.
        PutU32(d + kOffsetAt, recordLength);
        recordLength += d[kLengthAt];
    }
    descriptors[static_cast<size_t>(n) * kDescriptorBytes] = kDescriptorsEnd;

    if (m_Dbf.Open(name, kTableExtension, VZCBufferedFile::kCreateMode, kCreateBufferSize) != 0)
        return Fail(m_Dbf.GetError());
    if (!m_Dbf.IsOpen())
        return Fail(FileErrors::kBadArgument);
    if (memo && OpenMemoFile(name, VZCBufferedFile::kCreateMode) != 0)
        m_Fpt.Close(0);

    // m_Descriptors keeps the descriptors without the end mark.
    m_Descriptors.assign(descriptors.begin(), descriptors.end() - 1);
    m_FieldCount = static_cast<uint16_t>(n);
    m_HeaderLength = headerLength;
    m_RecordLength = static_cast<uint16_t>(recordLength);
    m_RecordCount = 0;
    m_Current = 0;
    // A zeroed date is never later than today, so FillHeader stamps today's date and version 3.
    m_Year = m_Month = m_Day = 0;
    // Reopened for update so that later reads and writes work on the new file; on failure the
    // layout is cleared and the file closed.
    if (m_Dbf.Reopen(VZCBufferedFile::kUpdateMode) != 0 || !m_Dbf.IsOpen()) {
        const FileErrorCode error = m_Dbf.GetError();
        Reset();
        m_Dbf.Close(0);
        return Fail(error != 0 ? error : FileErrors::kNotOpen);
    }
    // One write for the header and the descriptors: a table is never seen
    // with one and not the other.
    std::vector<uint8_t> head(static_cast<size_t>(kHeaderBytes), 0);
    FillHeader(head.data());
    head.insert(head.end(), descriptors.begin(), descriptors.end());
    // Nothing needs rewriting on close until a record is written.
    m_Changed = 0;
    if (m_Dbf.WriteAt(0, head.data(), 1, head.size()) != 0 || m_Dbf.Flush() != 0) {
        Reset();
        m_Dbf.Close(0);
        return Fail(FileErrors::kBadTable);
    }
    return Fail(0);
}

FileErrorCode VZCTableFile::TakeDescriptors(uint16_t headerLength, uint16_t storedRecordLength) {
    // Everything between the fixed header and the records; it holds the descriptors and their end
    // mark.
    const size_t bytes = static_cast<size_t>(headerLength - kHeaderBytes);
    std::vector<uint8_t> descriptors(bytes, 0);
    if (m_Dbf.ReadAt(kHeaderBytes, descriptors.data(), 1, bytes) != 0)
        return FileErrors::kBadTable;
    int32_t count = 0;
    // Descriptors are counted until one begins with 0 or the end mark, never beyond what the bytes
    // can hold or kMostFields.
    const int32_t most = std::min<int32_t>(static_cast<int32_t>(bytes / kDescriptorBytes), kMostFields);
    while (count < most) {
        const uint8_t first = descriptors[static_cast<size_t>(count) * kDescriptorBytes];
        if (first == 0 || first == kDescriptorsEnd)
            break;
        ++count;
    }
    // The descriptors end with their mark inside the header.
    const size_t end = static_cast<size_t>(count) * kDescriptorBytes;
    if (count == 0 || end >= bytes || descriptors[end] != kDescriptorsEnd)
        return FileErrors::kBadTable;
    uint32_t recordLength = 1;
    // Offsets stored in the file are ignored and recomputed from the lengths. For example, lengths
    // 10 and 8 give offsets 1 and 11 and a record length of 19, which must equal the header's
    // stored value.
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* d = descriptors.data() + static_cast<size_t>(i) * kDescriptorBytes;
        if (d[kLengthAt] == 0)
            return FileErrors::kBadTable;
        PutU32(d + kOffsetAt, recordLength);
        std::memset(d + 28, 0, 4); // the memo value of the record in hand
        recordLength += d[kLengthAt];
    }
    if (recordLength != storedRecordLength)
        return FileErrors::kBadTable;
    // Drops the end mark and any bytes after it.
    descriptors.resize(end);
    m_Descriptors = std::move(descriptors);
    m_FieldCount = static_cast<uint16_t>(count);
    m_RecordLength = static_cast<uint16_t>(recordLength);
    return 0;
}

FileErrorCode VZCTableFile::Open(const char* name, int32_t bufferSize) {
    Close(0);
    m_Fpt.Close(0);
    if (m_Dbf.Open(name, kTableExtension, VZCBufferedFile::kUpdateMode, bufferSize) != 0)
        return Fail(m_Dbf.GetError());
    if (!m_Dbf.IsOpen())
        return Fail(FileErrors::kBadArgument);
    const auto refuse = [this](FileErrorCode error) {
        Reset();
        m_Dbf.Close(0);
        return Fail(error);
    };
    uint8_t header[kHeaderBytes];
    if (m_Dbf.ReadAt(0, header, 1, sizeof header) != 0)
        return refuse(FileErrors::kBadTable);
    const auto headerLength = static_cast<uint16_t>(GetU16(header + 8));
    // A header no longer than the fixed part cannot hold any descriptor.
    if (headerLength <= kHeaderBytes || headerLength > kLongestHeader)
        return refuse(FileErrors::kBadTable);
    // The stored date is kept so that FillHeader leaves a date later than today unchanged.
    m_Version = header[0];
    m_Year = header[1];
    m_Month = header[2];
    m_Day = header[3];
    m_RecordCount = GetU32(header + 4);
    m_HeaderLength = headerLength;
    if (TakeDescriptors(headerLength, static_cast<uint16_t>(GetU16(header + 10))) != 0)
        return refuse(FileErrors::kBadTable);
    int64_t length = 0;
    // The file must hold every counted record. For example, a header length of 97 and 3 records of
    // 19 bytes need at least 154 bytes.
    if (m_Dbf.GetLength(&length) != 0 ||
        length < headerLength + static_cast<int64_t>(m_RecordCount) * m_RecordLength)
        return refuse(FileErrors::kBadTable); // records cut short
    if (const FileErrorCode error = CheckRecords())
        return refuse(error);
    // The block file is opened once, at the first field of type 'M' or 'G'; failing to open it
    // refuses the whole table.
    for (int32_t i = 0; i < m_FieldCount; ++i)
        if (IsMemoType(FieldType(i))) {
            if (const FileErrorCode error = OpenMemoFile(name, VZCBufferedFile::kUpdateMode)) {
                m_Fpt.Close(0);
                return refuse(error);
            }
            break;
        }
    m_Current = 0;
    // Cleared so that an empty table opens with 0.
    m_Error = 0;
    if (m_RecordCount > 0)
        GoTo(1);
    return m_Error;
}

FileErrorCode VZCTableFile::CheckRecords() {
    if (m_RecordCount == 0)
        return 0;
    // Reads as many whole records as fit in 65535 bytes, and at least one. For example, a record
    // length of 19 gives 3449 records per read.
    const uint32_t perChunk = static_cast<uint32_t>(std::max<int64_t>(1, kCheckChunkBytes / m_RecordLength));
    std::unique_ptr<uint8_t[]> chunk(new (std::nothrow) uint8_t[static_cast<size_t>(perChunk) * m_RecordLength]);
    if (chunk == nullptr)
        return FileErrors::kNoMemory;
    for (uint32_t first = 1; first <= m_RecordCount; first += perChunk) {
        // The last read may be short: for 10000 records, the third read starts at 6899 and takes
        // 3102.
        const uint32_t n = std::min(perChunk, m_RecordCount - first + 1);
        if (m_Dbf.ReadAt(RecordPosition(first), chunk.get(), m_RecordLength, n) != 0)
            return FileErrors::kBadTable;
        for (uint32_t r = 0; r < n; ++r) {
            const uint8_t* record = chunk.get() + static_cast<size_t>(r) * m_RecordLength;
            // Each record must lead with ' ' or '*', and every field's bytes must pass
            // IsFieldTextValid for the field's type.
            if (record[0] != ' ' && record[0] != '*')
                return FileErrors::kBadTable;
            for (int32_t i = 0; i < m_FieldCount; ++i)
                if (!IsFieldTextValid(FieldType(i), record + FieldOffset(i), FieldLength(i)))
                    return FileErrors::kBadTable;
        }
    }
    return 0;
}

void VZCTableFile::FillHeader(uint8_t* header) {
    uint8_t year = 0, month = 0, day = 0;
    Today(year, month, day);
    // Tuples compare year, then month, then day. When the held date is later than today, header
    // bytes 0-3 are left as the caller's buffer has them.
    const bool later = std::tie(m_Year, m_Month, m_Day) > std::tie(year, month, day);
    if (!later) {
        header[0] = 3;
        header[1] = m_Year = year;
        header[2] = m_Month = month;
        header[3] = m_Day = day;
        m_Version = 3;
    }
    // The count and both lengths are always written.
    PutU32(header + 4, m_RecordCount);
    PutU16(header + 8, m_HeaderLength);
    PutU16(header + 10, m_RecordLength);
}

FileErrorCode VZCTableFile::WriteHeader() {
    if (!m_Dbf.IsOpen())
        return m_Error;
    if (m_Dbf.IsReadOnly())
        return m_Error;
    uint8_t header[kHeaderBytes] = {};
    // The header already on disk is read first so that bytes FillHeader does not set are
    // preserved; they become zeros when it cannot be read.
    if (m_Dbf.ReadAt(0, header, 1, sizeof header) != 0)
        std::memset(header, 0, sizeof header);
    FillHeader(header);
    if (m_Dbf.WriteAt(0, header, 1, sizeof header) != 0)
        return Fail(FileErrors::kBadTable);
    return Fail(0);
}

// Any EndChange failure is reported as kWriteFailed.
FileErrorCode VZCTableFile::Commit() { return m_Dbf.EndChange() == 0 ? 0 : FileErrors::kWriteFailed; }

FileErrorCode VZCTableFile::Close(VZCBool deleteFile) {
    // The table can count as closed while its file is still open, for example after a failed open;
    // that file is then closed without a header write.
    if (IsOpen()) {
        // A table that was only read is left as it was, date and all.
        const FileErrorCode header = m_Changed ? WriteHeader() : m_Error;
        const FileErrorCode closed = m_Dbf.Close(deleteFile);
        // An error from closing the file takes precedence over one from writing the header.
        m_Error = closed != 0 ? closed : header;
    } else if (m_Dbf.IsOpen()) {
        m_Dbf.Close(deleteFile);
    }
    Reset();
    return m_Error;
}

// Records are numbered from 1, and m_Current changes only after a successful seek.
FileErrorCode VZCTableFile::GoTo(uint32_t n) {
    if (!IsOpen())
        return m_Error;
    if (m_RecordCount == 0)
        return Fail(FileErrors::kNotOpen);
    if (n < 1 || n > m_RecordCount)
        return Fail(FileErrors::kOutOfRange);
    if (m_Dbf.Seek(RecordPosition(n)) != 0)
        return Fail(m_Dbf.GetError());
    m_Current = n;
    return Fail(0);
}

// With 5 records: from record 5, k=+1 gives kPastEnd; from record 3, k=+4 aims at 7 and gives
// kOutOfRange. The target is computed in 64 bits so that it cannot overflow.
FileErrorCode VZCTableFile::Skip(int32_t k) {
    if (!IsOpen())
        return m_Error;
    if (k == 0)
        return Fail(0);
    if (m_RecordCount == 0)
        return Fail(FileErrors::kNotOpen);
    if (m_RecordCount == 1)
        return Fail(k < 0 ? FileErrors::kBeforeStart : FileErrors::kPastEnd);
    const int64_t target = static_cast<int64_t>(m_Current) + k;
    if (k < 0 && m_Current == 1)
        return Fail(FileErrors::kBeforeStart);
    if (k > 0 && m_Current == m_RecordCount)
        return Fail(FileErrors::kPastEnd);
    if (target < 1 || target > m_RecordCount)
        return Fail(FileErrors::kOutOfRange);
    return GoTo(static_cast<uint32_t>(target));
}

FileErrorCode VZCTableFile::Append(VZCTableRecord& record) {
    if (!IsOpen())
        return m_Error;
    // A count of UINT32_MAX is refused so that count + 1 cannot wrap.
    if (record.m_Table != this || record.m_Buffer == nullptr || m_RecordCount == UINT32_MAX)
        return Fail(FileErrors::kWriteFailed);
    if (m_Dbf.IsReadOnly() || m_Dbf.BeginChange() != 0)
        return Fail(FileErrors::kWriteFailed);
    // The record and the end mark first: until the header counts it, a
    // reader sees the table as it was.
    const int64_t at = RecordPosition(m_RecordCount + 1);
    if (m_Dbf.WriteAt(at, record.m_Buffer.get(), m_RecordLength, 1) != 0 ||
        m_Dbf.Write(&kFileEnd, 1, 1) != 0 || Commit() != 0)
        return Fail(FileErrors::kWriteFailed);
    // Only once the record is committed do the count, the position and the header take it. The
    // first error among the header write, the second commit and the seek back to the record is the
    // one returned.
    ++m_RecordCount;
    m_Current = m_RecordCount;
    m_Changed = 1;
    FileErrorCode first = WriteHeader();
    if (first == 0 && Commit() != 0)
        first = FileErrors::kWriteFailed;
    if (m_Dbf.Seek(at) != 0 && first == 0)
        first = m_Dbf.GetError();
    return Fail(first);
}

FileErrorCode VZCTableFile::CheckCurrent(const VZCTableRecord& record) {
    if (!IsOpen())
        return m_Error;
    if (m_RecordCount == 0 || m_Current == 0)
        return Fail(FileErrors::kNotOpen);
    // All m_Held records from the current one must exist. For example, with 10 records, current 9
    // and 2 held reaches 10 and is accepted, while 3 held reaches 11 and is refused; the 64-bit
    // sum cannot overflow.
    if (record.m_Buffer == nullptr || record.m_RecordLength != m_RecordLength ||
        m_Current - 1 + static_cast<uint64_t>(record.m_Held) > m_RecordCount)
        return Fail(FileErrors::kOutOfRange);
    return 0;
}

FileErrorCode VZCTableFile::ReadCurrent(VZCTableRecord& record) {
    if (CheckCurrent(record) != 0)
        return m_Error;
    // Reads m_Held consecutive records, starting at the current one, into the record's buffer.
    return Fail(m_Dbf.ReadAt(RecordPosition(m_Current), record.m_Buffer.get(), m_RecordLength, record.m_Held));
}

FileErrorCode VZCTableFile::WriteCurrent(VZCTableRecord& record) {
    if (CheckCurrent(record) != 0)
        return m_Error;
    if (m_Dbf.IsReadOnly() || m_Dbf.BeginChange() != 0)
        return Fail(FileErrors::kWriteFailed);
    // Set before the write, so Close rewrites the header even when the write fails.
    m_Changed = 1;
    if (m_Dbf.WriteAt(RecordPosition(m_Current), record.m_Buffer.get(), m_RecordLength, record.m_Held) != 0)
        return Fail(m_Dbf.GetError());
    return Fail(Commit());
}

// Field 0 holds the key and field 1 the number, so at least two fields are needed. The key is
// searched with or without case according to m_ExactCase.
FileErrorCode VZCTableFile::UpdateNumber(const char* key, int32_t value, bool add) {
    if (key == nullptr)
        return Fail(FileErrors::kBadArgument);
    if (!IsOpen())
        return m_Error;
    if (m_FieldCount < 2)
        return Fail(FileErrors::kBadFieldIndex);
    VZCTableRecord record(this);
    VZCTableRecord keyRecord(this);
    if (record.GetError() != 0 || keyRecord.GetError() != 0)
        return Fail(record.GetError() != 0 ? record.GetError() : keyRecord.GetError());
    if (const FileErrorCode error = keyRecord.SetText(0, key))
        return Fail(error);
    FileErrorCode found = m_RecordCount == 0 ? FileErrors::kNotFound
                                             : record.Search(keyRecord, m_ExactCase ? 0 : kSearchIgnoreCase);
    if (found != 0 && found != FileErrors::kNotFound)
        return Fail(found);
    if (found == FileErrors::kNotFound) {
        // A new record starts from every field's empty value.
        for (int32_t i = 0; i < m_FieldCount; ++i)
            record.SetBlank(i);
        record.SetText(0, key);
        // Append leaves the new record current, so WriteCurrent below rewrites that record.
        if (const FileErrorCode error = Append(record))
            return error;
    }
    int64_t number = value;
    if (add) {
        int64_t current = 0;
        if (!ParseNumberField(record.FieldBytes(1), FieldLength(1), current))
            return Fail(FileErrors::kBadTable);
        // The sum is taken in 64 bits and refused outside the 32-bit range; for example,
        // 2147483000 plus 1000 gives kOutOfRange.
        number = current + value;
        if (number < INT32_MIN || number > INT32_MAX)
            return Fail(FileErrors::kOutOfRange);
    }
    if (const FileErrorCode error = record.SetInt(1, static_cast<int32_t>(number)))
        return Fail(error);
    return WriteCurrent(record);
}

// Replaces the number stored under the key, adding a record when the key is absent.
FileErrorCode VZCTableFile::SetNumber(const char* key, int32_t value) { return UpdateNumber(key, value, false); }

// Adds to the number stored under the key; a new key starts from its blank field 1.
FileErrorCode VZCTableFile::AddToNumber(const char* key, int32_t amount) { return UpdateNumber(key, amount, true); }
