// The title data file ("vesk2.png" beside the program): every content
// definition of the title. It begins with the data-set version record, then
// three big-endian 32-bit values: A, the offset of the data area; B, the size
// of the string pool; C, the offset of the end of the directory block. Then,
// from H (the position after C): the string pool (B bytes: a 16-bit count,
// then per string a 16-bit length and its bytes), the directory block (the
// page-template set and the user-state record) up to C, the record offset
// table (a 32-bit count N and N 32-bit offsets relative to A, -1 for none) up
// to A, and the data area with the page and panel records.
//
// The file is outside input: every offset, size, count and index is checked
// against the file, and a file that does not hold together does not open.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTableString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCBinaryStream;
class VZCTemplateSet;
class VZCUserState;

class VZCTitleData {
public:
    VZCTitleData() = default;
    ~VZCTitleData();
    VZCTitleData(const VZCTitleData&) = delete;
    VZCTitleData& operator=(const VZCTitleData&) = delete;

    // Opens the file and reads it: the version check, the string pool, the
    // template set and the user state's record (when there is a user state),
    // and the record offset table; the data area stays open for the records.
    // With pooled strings the string table's entries are the pool's. A file
    // that cannot be opened or does not hold together shows message 1134, no
    // memory message 1019; a refused version check fails without more. On
    // failure nothing of the file is kept.
    VZCBool Load(const char* path, VZCUserState* userState, VZCBool pooledStrings);
    // Frees everything the load kept.
    void Close();

    // The data-area stream at record n; null for a number without a record
    // (offset -1) or outside the table (logged), or an offset outside the data area.
    VZCBinaryStream* SeekRecord(int32_t n);
    // Entry n of the string table (the pool's entries first); empty outside it (logged).
    VZCStringView GetPooledString(int32_t n);
    // Pool entry n (0-based); empty outside the pool.
    VZCStringView GetPoolEntry(int32_t n) const;
    // The table's entry for the text, added after the pool's entries when
    // absent; its index through index when asked.
    VZCStringView InternString(const char* text, int32_t* index = nullptr);

    VZCBool IsLoaded() const { return m_DataStream != nullptr; }
    int32_t GetPoolCount() const { return m_PoolCount; }
    int32_t GetRecordCount() const { return m_RecordCount; }
    int32_t GetRecordOffset(int32_t n) const;
    VZCTemplateSet* GetTemplateSet() const { return m_TemplateSet; }
    VZCTableString& GetStringTable() { return m_StringTable; }
    VZCBinaryStream* GetDataStream() const { return m_DataStream; }
    const VZCString& GetPath() const { return m_Path; }

private:
    VZCBool ReadPool(HFILE file, int32_t size);
    VZCBool ReadDirectory(HFILE file, int32_t size, VZCUserState* userState);
    VZCBool ReadRecordTable(HFILE file, int64_t size);
    VZCBool Fail(int32_t messageId);

    VZCString m_Path;
    HGLOBAL m_PoolBuffer = nullptr;
    VZCStringView* m_PoolTable = nullptr;
    int32_t m_PoolCount = 0;
    VZCTableString m_StringTable;
    VZCTemplateSet* m_TemplateSet = nullptr;
    HGLOBAL m_RecordTable = nullptr;
    int32_t m_RecordCount = 0;
    VZCBinaryStream* m_DataStream = nullptr;
};

// Reads a 16-bit string index of page data: 0 gives the empty string, n a
// copy of the running title's pool entry n - 1. An index outside the pool
// gives the empty string, is logged and fails the stream, so that the record
// that holds it fails.
VZCBinaryStream& ReadPooledString(VZCBinaryStream& stream, VZCString& value);
// The program's folder and the title data file's name (string 5402).
void BuildTitleDataPath(VZCString& path);
// Message 1134: a file of the title cannot be opened or does not hold
// together, and the program will end; with the path and the title's name.
void ReportUnopenableTitleFile(const char* path);
