// Table files in the dBASE III form: a .DBF file of fixed-length records
// after a header and one 32-byte descriptor per field, and a memo file
// (.FPT) for tables with memo fields, of which only the header and one
// block buffer are kept. The page-visit tables are tables of this kind,
// made from a short spec such as "PAGE:C8|ACCESSED:N10"; a record is found
// by its key and a number in it updated.
//
// The file (integers little-endian): version (3 when written), the date of
// the last update (year from 1900, month, day), the record count (32-bit),
// the header length (16-bit, 32 + 32 per field + 1), the record length
// (16-bit, 1 + the field lengths), 20 bytes kept as found, the descriptors
// (name of 11 bytes, type, offset in the record, length, decimals, 14 zero
// bytes), 0x0D, the records (a flag byte, then each field as text of its
// length) and 0x1A after the last record.
//
// A file from elsewhere is outside input: a header whose sizes do not agree
// with its descriptors or with the file, a record cut short and a field whose
// text is not of its type make the table refuse to open (6), and nothing of
// such a file is written.
//
// Writing keeps the file readable at every moment: a new record is written
// and handed to the system before the header counts it, and every changed
// record and header is handed to the system at once, so a program killed at
// any point leaves the table as it was after its last completed change, or
// with that change's record beyond the count.
#pragma once

#include "foundation/VZCBufferedFile.h"
#include "foundation/VZCTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VZCTableRecord;

// A table spec parsed: "NAME:TYPE|NAME:TYPE...".
struct VZCTableSpec {
    std::vector<std::string> names;
    std::vector<std::string> types;
};
// 33 for a spec longer than 254 characters or without a field.
FileErrorCode ParseTableSpec(const char* spec, VZCTableSpec& out);

class VZCTableFile {
public:
    // The engine's tables never have more.
    static constexpr int32_t kMostFields = 254;
    static constexpr int32_t kDescriptorBytes = 32;
    static constexpr int32_t kHeaderBytes = 32;

    VZCTableFile() = default;
    ~VZCTableFile();
    VZCTableFile(const VZCTableFile&) = delete;
    VZCTableFile& operator=(const VZCTableFile&) = delete;

    // Mode 1: the table of that name when it can be read, else a new one
    // made from the spec; any other mode always makes a new one. An empty
    // file is what an interrupted creation leaves: a new table takes its place.
    FileErrorCode OpenOrCreate(const char* name, const char* spec, int32_t bufferSize, int16_t mode);
    // Opens the table for update, or for reading when that is all the file allows.
    FileErrorCode Open(const char* name, int32_t bufferSize);
    // A new table of count fields (2 to 254), named and typed by the lists
    // (either may be shorter): a name of up to 11 characters, a type spec of
    // a letter and, for C and N, a length and, for N, ".decimals" (at most 5).
    // Mode 1 opens a readable table of that name instead.
    FileErrorCode Create(const char* name, const std::vector<std::string>& names,
                         const std::vector<std::string>& types, int32_t count, int16_t mode, int32_t bufferSize);
    // Writes the header back when the table changed and closes (removing the
    // file when asked).
    FileErrorCode Close(VZCBool deleteFile);

    // Record n (from 1) becomes current.
    FileErrorCode GoTo(uint32_t n);
    FileErrorCode Skip(int32_t k);
    // Appends the record's buffer as a new last record, which becomes current.
    FileErrorCode Append(VZCTableRecord& record);
    // From or to the current record on, as many records as the buffer holds.
    FileErrorCode ReadCurrent(VZCTableRecord& record);
    FileErrorCode WriteCurrent(VZCTableRecord& record);
    // The count, the lengths and (unless the stored date is later) today's date.
    FileErrorCode WriteHeader();

    // Field 1 of the record whose field 0 holds the key becomes the value;
    // a record with that key is appended when there is none.
    FileErrorCode SetNumber(const char* key, int32_t value);
    // The same, adding to field 1's number.
    FileErrorCode AddToNumber(const char* key, int32_t amount);

    FileErrorCode GetError() const { return m_Error; }
    // Open: a file with its descriptors.
    VZCBool IsOpen() const { return m_Dbf.IsOpen() && m_FieldCount > 0; }
    VZCBool IsReadOnly() const { return m_Dbf.IsReadOnly(); }
    uint32_t GetRecordCount() const { return m_RecordCount; }
    uint32_t GetCurrent() const { return m_Current; }
    int32_t GetFieldCount() const { return m_FieldCount; }
    int32_t GetRecordLength() const { return m_RecordLength; }
    int32_t GetHeaderLength() const { return m_HeaderLength; }
    uint8_t GetVersion() const { return m_Version; }
    // Year from 1900, month and day of the last update as read or written.
    void GetDate(uint8_t& year, uint8_t& month, uint8_t& day) const;
    // Searches by SetNumber and AddToNumber ignore case when this is 0.
    void SetExactCase(VZCBool exact) { m_ExactCase = exact; }
    VZCBool IsExactCase() const { return m_ExactCase; }
    // The memo file's next free block and block size (0 without memo fields).
    uint32_t GetMemoNextBlock() const { return m_NextFreeBlock; }
    uint32_t GetMemoBlockSize() const { return m_BlockSize; }

    // Field i (from 0): its name (up to 11 characters), type letter, offset
    // in the record, length and decimals.
    std::string FieldName(int32_t i) const;
    char FieldType(int32_t i) const;
    int32_t FieldOffset(int32_t i) const;
    int32_t FieldLength(int32_t i) const;
    int32_t FieldDecimals(int32_t i) const;
    // The field whose name is the text (cut of trailing blanks, in upper case), or -1.
    int32_t FindFieldIndex(const char* name) const;

private:
    FileErrorCode Fail(FileErrorCode code) { return m_Error = code; }
    uint8_t* Descriptor(int32_t i) { return m_Descriptors.data() + static_cast<size_t>(i) * kDescriptorBytes; }
    const uint8_t* Descriptor(int32_t i) const {
        return m_Descriptors.data() + static_cast<size_t>(i) * kDescriptorBytes;
    }
    // Descriptors read: their count, offsets and the record length.
    FileErrorCode TakeDescriptors(uint16_t headerLength, uint16_t storedRecordLength);
    // Every record's fields read as their types say; 6 at the first that is not.
    FileErrorCode CheckRecords();
    FileErrorCode OpenMemoFile(const char* name, int16_t modeType);
    // The 32 header bytes with the count, lengths and, when allowed, today's date.
    void FillHeader(uint8_t* header);
    int64_t RecordPosition(uint32_t n) const {
        return m_HeaderLength + static_cast<int64_t>(n - 1) * m_RecordLength;
    }
    // 0 when the record object can be read or written at the current record, else the error.
    FileErrorCode CheckCurrent(const VZCTableRecord& record);
    // Makes the change reach the file; 22 when it cannot.
    FileErrorCode Commit();
    void Reset();
    FileErrorCode UpdateNumber(const char* key, int32_t value, bool add);

    FileErrorCode m_Error = FileErrors::kNotOpen;
    VZCBufferedFile m_Dbf;
    VZCBufferedFile m_Fpt;
    std::unique_ptr<uint8_t[]> m_MemoBuffer;
    uint32_t m_BlockSize = 0;
    uint32_t m_NextFreeBlock = 0;
    uint8_t m_Version = 0;
    uint8_t m_Year = 0;
    uint8_t m_Month = 0;
    uint8_t m_Day = 0;
    uint32_t m_Current = 0;
    uint32_t m_RecordCount = 0;
    uint16_t m_HeaderLength = 0;
    uint16_t m_RecordLength = 0;
    uint16_t m_FieldCount = 0;
    std::vector<uint8_t> m_Descriptors;
    VZCBool m_ExactCase = 1;
    // A record or the count changed since the table was opened or made.
    VZCBool m_Changed = 0;
};
