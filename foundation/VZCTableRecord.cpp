/*
 * Provides the record buffer that moves field values between a caller and a VZCTableFile, plus a
 * key search over the table's records. Setters turn typed values into fixed-width field text, and
 * getters read that text back. Each field that is set is added to the record's key-field list.
 * Search compares a key record's listed fields against every record of the table. It reads the
 * records a chunk at a time by swapping the record's buffer for a larger one and raising m_Held,
 * so that one ReadCurrent fills the whole chunk. VZCTableFieldRef binds a record to one field
 * index, checks it once when made, and forwards its calls to the record.
 */
#include "foundation/VZCTableRecord.h"

#include "foundation/VZCTableFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A chunk of a search takes at most one 64 KB block, counting a pointer per
// record, as the chunks that were sorted in place of being scanned did.
constexpr int64_t kChunkBytes = 65535;
// Each record in a chunk is counted with four extra bytes. For a 19-byte record, 65535 / (19 + 4)
// gives 2849 records per chunk.
constexpr int64_t kPointerBytes = 4;
// GetInt reads no further into a field.
constexpr int32_t kLongestNumberText = 33;

bool IsMemoType(char type) { return type == 'M' || type == 'G'; }
bool IsNumberType(char type) { return type == 'N' || type == 'F'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// The runtime's toupper in the "C" locale.
int Fold(uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// snprintf returns the length it wanted to write, so any text longer than 399 characters is cut to
// what the buffer holds. An encoding error gives the empty string.
std::string Format(const char* format, auto... values) {
    char text[400];
    const int n = std::snprintf(text, sizeof text, format, values...);
    return n < 0 ? std::string() : std::string(text, std::min<size_t>(static_cast<size_t>(n), sizeof text - 1));
}

} // namespace

// Accepts blanks, an optional sign, digits, an optional point with digits, then blanks. An
// all-blank field is valid with value 0. Only the whole part is returned: "  -12.5 " gives -12.
// Text such as "1 2" fails because parsing stops before the end.
bool ParseNumberField(const uint8_t* text, int32_t length, int64_t& value) {
    value = 0;
    int32_t i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    if (i == length)
        return true; // the empty number
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    int digits = 0;
    int64_t whole = 0;
    // Saturates at INT64_MAX instead of overflowing. Digits after that point are still read.
    for (; i < length && IsDigit(text[i]); ++i, ++digits)
        whole = whole > (INT64_MAX - 9) / 10 ? INT64_MAX : whole * 10 + (text[i] - '0');
    if (i < length && text[i] == '.')
        for (++i; i < length && IsDigit(text[i]); ++i)
            ++digits;
    while (i < length && text[i] == ' ')
        ++i;
    // A sign or a point with no digit at all, such as "-" or ".", is refused.
    if (digits == 0 || i != length)
        return false;
    value = negative ? -whole : whole;
    return true;
}

// Types other than N, F, D and L accept any bytes. A date must be all blanks or all digits,
// whatever its length.
bool IsFieldTextValid(char type, const uint8_t* text, int32_t length) {
    if (IsNumberType(type)) {
        int64_t ignored = 0;
        return ParseNumberField(text, length, ignored);
    }
    if (type == 'D') {
        const bool blank = std::all_of(text, text + length, [](uint8_t c) { return c == ' '; });
        return blank || std::all_of(text, text + length, IsDigit);
    }
    // strchr also matches the string's terminator, so the extra test keeps a zero byte from
    // passing as a logical value.
    if (type == 'L')
        return length >= 1 && std::strchr("TtFfYyNn? ", text[0]) != nullptr && text[0] != 0 &&
               std::all_of(text + 1, text + length, [](uint8_t c) { return c == ' '; });
    return true;
}

// ---- the field of a record ------------------------------------------------------

VZCTableFieldRef::VZCTableFieldRef(VZCTableRecord* record, int32_t index) : m_Record(record), m_Index(index) {
    // The error is fixed when the reference is made. A table that is merely not yet opened is not
    // an error here, but a table that failed and stayed closed passes its code on.
    VZCTableFile* table = record != nullptr ? record->GetTable() : nullptr;
    if (table == nullptr)
        m_Error = FileErrors::kNoTable;
    else if (table->GetError() != 0 && table->GetError() != FileErrors::kNotOpen && !table->IsOpen())
        m_Error = table->GetError();
    else if (index < 0 || index >= table->GetFieldCount())
        m_Error = FileErrors::kBadFieldIndex;
    else
        m_Error = 0;
}

// After a failed construction, every call repeats the stored error and the getters give 0, without
// touching the record.
FileErrorCode VZCTableFieldRef::SetText(const char* text) {
    return m_Error != 0 ? m_Error : m_Record->SetText(m_Index, text);
}
FileErrorCode VZCTableFieldRef::SetInt(int32_t value) {
    return m_Error != 0 ? m_Error : m_Record->SetInt(m_Index, value);
}
int32_t VZCTableFieldRef::GetInt() const { return m_Error != 0 ? 0 : m_Record->GetInt(m_Index); }
int32_t VZCTableFieldRef::GetLong() const { return m_Error != 0 ? 0 : m_Record->GetLong(m_Index); }

// ---- the record -------------------------------------------------------------------

VZCTableRecord::VZCTableRecord(VZCTableFile* table) : m_Table(table) {
    // The buffer takes the table's record length at this moment. A table with record length 0
    // leaves the record without a buffer and in error kNotOpen.
    if (table == nullptr) {
        m_Error = FileErrors::kNoTable;
        return;
    }
    m_RecordLength = table->GetRecordLength();
    if (m_RecordLength == 0) {
        m_Error = FileErrors::kNotOpen;
        return;
    }
    m_Buffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(m_RecordLength)]);
    if (m_Buffer == nullptr) {
        m_Error = FileErrors::kNoMemory;
        return;
    }
    // Blanks make untouched fields read as empty text and as 0 from GetInt.
    std::memset(m_Buffer.get(), ' ', static_cast<size_t>(m_RecordLength));
}

// The checks run in this order: no table, then a failed table, then the index range, then the
// buffer. A record made before the table took another record length is refused.
FileErrorCode VZCTableRecord::CheckField(int32_t index) {
    if (m_Table == nullptr)
        return Finish(FileErrors::kNoTable);
    if (!m_Table->IsOpen() && m_Table->GetError() != 0 && m_Table->GetError() != FileErrors::kNotOpen)
        return Finish(m_Table->GetError());
    if (index < 0 || index >= m_Table->GetFieldCount())
        return Finish(FileErrors::kBadFieldIndex);
    if (m_Buffer == nullptr || m_RecordLength != m_Table->GetRecordLength())
        return Finish(m_Buffer == nullptr && m_Error != 0 ? m_Error : FileErrors::kNotOpen);
    return 0;
}

uint8_t* VZCTableRecord::FieldBytes(int32_t index) { return m_Buffer.get() + m_Table->FieldOffset(index); }

// Clears the whole field to blanks, then copies at most its width, so text is left-aligned and
// longer text is cut. No terminator is stored.
void VZCTableRecord::PutField(int32_t index, const char* text, size_t length) {
    uint8_t* field = FieldBytes(index);
    const auto width = static_cast<size_t>(m_Table->FieldLength(index));
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min(length, width));
}

// Unlike PutField, text longer than the field is refused with kOutOfRange instead of being cut.
FileErrorCode VZCTableRecord::PutFitting(int32_t index, const char* text) {
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(m_Table->FieldLength(index)))
        return Finish(FileErrors::kOutOfRange);
    PutField(index, text, length);
    AddKeyField(index);
    return Finish(0);
}

// Records a set field once. Once kMostKeyFields are listed, further fields are set but not listed,
// so Search does not compare them.
void VZCTableRecord::AddKeyField(int32_t index) {
    for (int32_t i = 0; i < m_KeyCount; ++i)
        if (m_KeyFields[static_cast<size_t>(i)] == index)
            return;
    if (m_KeyCount < kMostKeyFields)
        m_KeyFields[static_cast<size_t>(m_KeyCount++)] = static_cast<int16_t>(index);
}

// After a load, every field up to kMostKeyFields is listed, so a loaded record used as a key
// matches on all of them.
void VZCTableRecord::UseTableFields() {
    m_KeyCount = m_Table != nullptr ? std::min(m_Table->GetFieldCount(), kMostKeyFields) : 0;
    for (int32_t i = 0; i < m_KeyCount; ++i)
        m_KeyFields[static_cast<size_t>(i)] = static_cast<int16_t>(i);
}

FileErrorCode VZCTableRecord::SetBlank(int32_t index) {
    if (const FileErrorCode error = CheckField(index))
        return error;
    const char type = m_Table->FieldType(index);
    const int32_t width = m_Table->FieldLength(index);
    std::string text;
    // Width 10 with 2 decimals gives "      0.00". Width 2 with 1 decimal gives "0.0", which is
    // too long, so that field is left all blank.
    if (IsNumberType(type)) {
        const int32_t decimals = m_Table->FieldDecimals(index);
        text = decimals > 0 ? Format("%*.*f", width, decimals, 0.0) : Format("%*d", width, 0);
        if (text.size() > static_cast<size_t>(width))
            text.clear();
    } else if (type == 'D') {
        text = "19000101";
    } else if (type == 'L') {
        text = "F";
    } else if (IsMemoType(type)) {
        text = "0000000000";
    }
    // Character fields get empty text here and so end up all blanks.
    PutField(index, text.data(), text.size());
    AddKeyField(index);
    return Finish(0);
}

// Empty text leaves the field and the key list unchanged and returns 0.
FileErrorCode VZCTableRecord::SetText(int32_t index, const char* text) {
    if (const FileErrorCode error = CheckField(index))
        return error;
    if (text == nullptr)
        return Finish(FileErrors::kBadArgument);
    if (*text == 0)
        return Finish(0);
    // Number text goes through strtod and SetDouble so it is stored right-aligned. Characters
    // after the number are ignored: "12abc" stores 12.
    if (IsNumberType(m_Table->FieldType(index))) {
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(text, &end);
        if (end == text || errno == ERANGE)
            return Finish(FileErrors::kOutOfRange);
        return SetDouble(index, value);
    }
    PutField(index, text, std::strlen(text));
    AddKeyField(index);
    return Finish(0);
}

FileErrorCode VZCTableRecord::SetInt(int32_t index, int32_t value) {
    if (const FileErrorCode error = CheckField(index))
        return error;
    // Zero blanks the field, so a logical field gets "F" and a date gets "19000101".
    if (value == 0)
        return SetBlank(index);
    const char type = m_Table->FieldType(index);
    const int32_t width = m_Table->FieldLength(index);
    const int32_t decimals = m_Table->FieldDecimals(index);
    if (IsMemoType(type))
        return Finish(FileErrors::kBadArgument);
    if (type == 'D')
        return PutFitting(index, Format("%04d%02d%02d", value >> 16, (value >> 8) & 0xFF, value & 0xFF).c_str());
    if (type == 'L')
        return PutFitting(index, "T");
    // A number wider than the field is refused: 12345 in a 3-wide field gives kOutOfRange.
    if (IsNumberType(type))
        return PutFitting(index, (decimals > 0 ? Format("%*.*f", width, decimals, static_cast<double>(value))
                                               : Format("%*d", width, value))
                                     .c_str());
    // Character fields get the plain decimal text, which must fit the field.
    return PutFitting(index, Format("%d", value).c_str());
}

FileErrorCode VZCTableRecord::SetDouble(int32_t index, double value) {
    if (const FileErrorCode error = CheckField(index))
        return error;
    if (value == 0.0)
        return SetBlank(index);
    if (!std::isfinite(value))
        return Finish(FileErrors::kOutOfRange);
    const char type = m_Table->FieldType(index);
    if (IsNumberType(type)) {
        const int32_t width = m_Table->FieldLength(index);
        const int32_t decimals = m_Table->FieldDecimals(index);
        // Without decimals the value is cut toward zero, so 12.9 stores "12". The 1e18 bound keeps
        // the cast to long long in range.
        const double whole = std::trunc(value);
        if (decimals == 0 && std::fabs(whole) >= 1e18)
            return Finish(FileErrors::kOutOfRange);
        return PutFitting(index, (decimals > 0 ? Format("%*.*f", width, decimals, value)
                                               : Format("%*lld", width, static_cast<long long>(whole)))
                                     .c_str());
    }
    if (type == 'L')
        return PutFitting(index, "T");
    // Dates and character fields take the truncated value through SetInt. A value such as 0.4
    // becomes 0 there and blanks the field.
    const double whole = std::trunc(value);
    if (whole < INT32_MIN || whole > INT32_MAX)
        return Finish(FileErrors::kOutOfRange);
    return SetInt(index, static_cast<int32_t>(whole));
}

// A logical field gives 1 for anything but 'F', including 'f' and blank. For other types, leading
// blanks and tabs and a sign are read, then digits up to the first non-digit within 33 bytes:
// "12.7" gives 12.
int32_t VZCTableRecord::GetInt(int32_t index) {
    if (CheckField(index) != 0)
        return 0;
    // Clears any earlier error, so a successful read leaves the record without one.
    Finish(0);
    const uint8_t* field = FieldBytes(index);
    const int32_t length = std::min(m_Table->FieldLength(index), kLongestNumberText);
    if (m_Table->FieldType(index) == 'L')
        return field[0] != 'F' ? 1 : 0;
    int32_t i = 0;
    while (i < length && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < length && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    int64_t value = 0;
    for (; i < length && IsDigit(field[i]); ++i)
        value = std::min<int64_t>(value * 10 + (field[i] - '0'), int64_t(INT32_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Only trailing blanks are dropped, so a right-aligned number keeps its leading blanks.
std::string VZCTableRecord::GetText(int32_t index) {
    if (CheckField(index) != 0)
        return std::string();
    Finish(0);
    const char* field = reinterpret_cast<const char*>(FieldBytes(index));
    size_t length = static_cast<size_t>(m_Table->FieldLength(index));
    while (length > 0 && field[length - 1] == ' ')
        --length;
    return std::string(field, length);
}

int32_t VZCTableRecord::FindField(const char* name) {
    if (m_Table == nullptr) {
        Finish(FileErrors::kNoTable);
        return -1;
    }
    const int32_t index = m_Table->FindFieldIndex(name);
    Finish(index < 0 ? FileErrors::kBadFieldName : 0);
    return index;
}

// The key list is reset to all fields even when the read fails.
FileErrorCode VZCTableRecord::LoadCurrent() {
    if (m_Table == nullptr)
        return Finish(FileErrors::kNoTable);
    const FileErrorCode error = m_Table->ReadCurrent(*this);
    UseTableFields();
    return Finish(error);
}

// ---- search ----------------------------------------------------------------------

// The key fields of one search: where each lies in a record and the key's bytes.
struct VZCTableRecord::Comparer {
    int32_t count = 0;
    int32_t offsets[kMostKeyFields] = {};
    int32_t lengths[kMostKeyFields] = {};
    const uint8_t* keys[kMostKeyFields] = {};
    bool ignoreCase = false;

    // Only ASCII letters fold when case is ignored. Search uses only whether the result is 0.
    int CompareBytes(const uint8_t* a, const uint8_t* b, int32_t length) const {
        if (!ignoreCase)
            return std::memcmp(a, b, static_cast<size_t>(length));
        for (int32_t j = 0; j < length; ++j)
            if (const int d = Fold(a[j]) - Fold(b[j]))
                return d;
        return 0;
    }
    // The key against a record.
    int CompareKeyToRecord(const uint8_t* record) const {
        // The first key field that differs decides. When all are equal the key matches.
        for (int32_t i = 0; i < count; ++i)
            if (const int d = CompareBytes(keys[i], record + offsets[i], lengths[i]))
                return d;
        return 0;
    }
};

// Scans records from 1 and stops at the first match, which becomes current and is loaded into this
// record. Without a match the table goes back to the record that was current before.
FileErrorCode VZCTableRecord::Search(VZCTableRecord& key, uint32_t options) {
    if (m_Table == nullptr)
        return Finish(FileErrors::kNoTable);
    VZCTableFile& table = *m_Table;
    if (!table.IsOpen())
        return Finish(table.GetError());
    if (m_Buffer == nullptr)
        return m_Error;
    const uint32_t count = table.GetRecordCount();
    // A current record is required, since a failed search returns to it.
    if (count == 0 || table.GetCurrent() == 0)
        return Finish(FileErrors::kNotOpen);
    const uint32_t start = table.GetCurrent();
    Comparer comparer;
    comparer.ignoreCase = (options & kSearchIgnoreCase) != 0;
    // Reading into this record would overwrite the key bytes, so a record cannot be its own key. A
    // key with no fields set cannot match anything.
    if (&key == this || key.m_KeyCount == 0)
        return Finish(FileErrors::kNotFound);

    // The key's fields, found by name in this table; memo fields and fields
    // of another length than the key's cannot be compared.
    const auto savedFields = m_KeyFields;
    const int32_t savedCount = m_KeyCount;
    m_KeyCount = 0;
    // Key fields are found by name, so the key may belong to another table. Fields that are
    // missing, are memos, or differ in length are skipped without error.
    for (int32_t k = 0; k < key.m_KeyCount && key.m_Table != nullptr && key.m_Buffer != nullptr; ++k) {
        const int32_t keyField = key.m_KeyFields[static_cast<size_t>(k)];
        const int32_t field = table.FindFieldIndex(key.m_Table->FieldName(keyField).c_str());
        if (field < 0 || IsMemoType(table.FieldType(field)) ||
            table.FieldLength(field) != key.m_Table->FieldLength(keyField))
            continue;
        m_KeyFields[static_cast<size_t>(m_KeyCount++)] = static_cast<int16_t>(field);
        comparer.offsets[comparer.count] = table.FieldOffset(field);
        comparer.lengths[comparer.count] = table.FieldLength(field);
        comparer.keys[comparer.count++] = key.m_Buffer.get() + key.m_Table->FieldOffset(keyField);
    }
    const auto restore = [&](FileErrorCode code) {
        m_KeyFields = savedFields;
        m_KeyCount = savedCount;
        return Finish(code);
    };
    if (comparer.count == 0)
        return restore(FileErrors::kNoKeyField);

    uint32_t matched = 0;
    // Record 1 is tried on its own first, so a match there needs no chunk allocation.
    bool readFailed = table.GoTo(1) != 0 || table.ReadCurrent(*this) != 0;
    if (!readFailed && comparer.CompareKeyToRecord(m_Buffer.get()) == 0)
        matched = 1;
    if (matched == 0 && !readFailed) {
        const int64_t recordLength = m_RecordLength;
        const auto perChunk = static_cast<uint32_t>(std::min<int64_t>(kChunkBytes / (recordLength + kPointerBytes), count));
        std::unique_ptr<uint8_t[]> chunk(new (std::nothrow) uint8_t[static_cast<size_t>(perChunk * recordLength)]);
        if (chunk == nullptr) {
            table.GoTo(start);
            LoadCurrent();
            return restore(FileErrors::kNoMemory);
        }
        // The record's own buffer is set aside while the chunk takes its place. m_Held tells
        // ReadCurrent how many records to fill. Both are put back afterwards so later reads fill
        // one record again.
        std::unique_ptr<uint8_t[]> own = std::move(m_Buffer);
        m_Buffer = std::move(chunk);
        for (uint32_t c = 1; c <= count && matched == 0;) {
            const uint32_t size = std::min(perChunk, count - c + 1);
            m_Held = size;
            if (table.GoTo(c) != 0 || table.ReadCurrent(*this) != 0) {
                readFailed = true;
                break;
            }
            // One key is looked up in a chunk read whole: a pass over it finds
            // what sorting it and halving would, in fewer steps.
            const uint8_t* record = m_Buffer.get();
            for (uint32_t i = 0; i < size; ++i, record += m_RecordLength)
                if (comparer.CompareKeyToRecord(record) == 0) {
                    matched = c + i;
                    break;
                }
            c += size;
        }
        m_Buffer = std::move(own);
        m_Held = 1;
    }
    // Loading here also resets the key list to all fields, replacing the fields matched for the
    // search.
    table.GoTo(matched != 0 ? matched : start);
    LoadCurrent();
    if (readFailed)
        return Finish(FileErrors::kSearchReadFailed);
    // An error from that final load takes precedence over the search result.
    return m_Error != 0 ? m_Error : Finish(matched != 0 ? 0 : FileErrors::kNotFound);
}
