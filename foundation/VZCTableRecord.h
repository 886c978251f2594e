// A record object over one table: a buffer of one record (or, while it
// searches, of a chunk of records), the fields set on it as its key, and the
// field operations that turn values into a field's text and back.
#pragma once

#include "foundation/VZCBufferedFile.h"
#include "foundation/VZCTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class VZCTableFile;
class VZCTableRecord;

// Option of Search: compare without regard to case.
constexpr uint32_t kSearchIgnoreCase = 0x100;

// One field of a record object; does nothing (gets answer 0) once its error is set.
class VZCTableFieldRef {
public:
    VZCTableFieldRef(VZCTableRecord* record, int32_t index);

    FileErrorCode SetText(const char* text);
    FileErrorCode SetInt(int32_t value);
    int32_t GetInt() const;
    int32_t GetLong() const;
    FileErrorCode GetError() const { return m_Error; }

private:
    VZCTableRecord* m_Record;
    int32_t m_Index;
    FileErrorCode m_Error;
};

class VZCTableRecord {
public:
    static constexpr int32_t kMostKeyFields = 16;

    // A buffer of one record filled with spaces; error 40 without memory,
    // 105 when the table has no records length, 76 without a table.
    explicit VZCTableRecord(VZCTableFile* table);
    VZCTableRecord(const VZCTableRecord&) = delete;
    VZCTableRecord& operator=(const VZCTableRecord&) = delete;

    FileErrorCode GetError() const { return m_Error; }
    VZCTableFile* GetTable() const { return m_Table; }
    VZCTableFieldRef Field(int32_t index) { return VZCTableFieldRef(this, index); }

    // Each Set answers the record's error; a successful one makes the field
    // a key field of the record.
    // Spaces, then the type's empty value: 0 (N), "19000101" (D), "F" (L),
    // "0000000000" (M, G); C stays blank.
    FileErrorCode SetBlank(int32_t index);
    // The text cut to the field (33 when missing; an empty text changes
    // nothing); an N field takes the number the text is (31 when it is none
    // or out of range).
    FileErrorCode SetText(int32_t index, const char* text);
    // 0 is SetBlank. D: (year << 16 | month << 8 | day); N right-aligned as
    // printf writes it; L 'T'; C the number's text. 31 when the text does not fit.
    FileErrorCode SetInt(int32_t index, int32_t value);
    // 0.0 is SetBlank; N with decimals takes the value, without them its integer part.
    FileErrorCode SetDouble(int32_t index, double value);
    // The field's leading decimal integer (blanks skipped, a sign allowed),
    // held to 32 bits; an L field answers 1 unless it holds 'F'. 0 on error.
    int32_t GetInt(int32_t index);
    int32_t GetLong(int32_t index) { return GetInt(index); }
    // The field's text without its trailing blanks; empty on error.
    std::string GetText(int32_t index);
    // The index of the field of that name, or -1 with error 74.
    int32_t FindField(const char* name);
    // Reads the table's current record; the key fields become the table's first fields.
    FileErrorCode LoadCurrent();

    // Finds the record whose key fields equal the key record's (the table,
    // unsorted, is read in chunks of at most 64 KB after its first record).
    // 0: the match is current and in the buffer; 89: none, and the record
    // current before is current and in the buffer again; else an error.
    FileErrorCode Search(VZCTableRecord& key, uint32_t options);

    // The buffer: one record, its flag byte first.
    const uint8_t* GetBuffer() const { return m_Buffer.get(); }
    int32_t GetRecordLength() const { return m_RecordLength; }
    uint32_t GetRecordsHeld() const { return m_Held; }
    int32_t GetKeyFieldCount() const { return m_KeyCount; }
    int32_t GetKeyField(int32_t i) const { return i >= 0 && i < m_KeyCount ? m_KeyFields[static_cast<size_t>(i)] : -1; }

private:
    friend class VZCTableFile;
    struct Comparer;

    // 0 when the field can be set or read, else the error (also kept).
    FileErrorCode CheckField(int32_t index);
    uint8_t* FieldBytes(int32_t index);
    // Copies the text (cut to the field, padded with spaces) into the field.
    void PutField(int32_t index, const char* text, size_t length);
    FileErrorCode PutFitting(int32_t index, const char* text);
    void AddKeyField(int32_t index);
    void UseTableFields();
    FileErrorCode Finish(FileErrorCode code) { return m_Error = code; }

    VZCTableFile* m_Table;
    int32_t m_RecordLength = 0;
    std::unique_ptr<uint8_t[]> m_Buffer;
    uint32_t m_Held = 1;
    FileErrorCode m_Error = 0;
    std::array<int16_t, kMostKeyFields> m_KeyFields{};
    int32_t m_KeyCount = 0;
};

// The text of an N field as a number: blanks, an optional sign, digits with
// at most one decimal point, blanks. All blanks is the empty number 0.
// False for anything else; the value keeps its integer part, held to 64 bits.
bool ParseNumberField(const uint8_t* text, int32_t length, int64_t& value);
// Whether a field's text is of the field's type: N as above, D eight digits
// or blanks, L one of "TtFfYyNn?" or a blank; C, M, G and other types any text.
bool IsFieldTextValid(char type, const uint8_t* text, int32_t length);
