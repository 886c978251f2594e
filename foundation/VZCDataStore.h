// The data store: one container file that holds many member files under
// their path names, with a directory sorted by name at its end. Members are
// found by name without regard to case and read as streams whose positions
// are relative to the member. The program only reads stores.
//
// Layout, big-endian: the members' bytes; the directory (a 16-bit entry
// count, then per entry a 16-bit name length, the name, two 32-bit values
// kept for the writer, the member's 32-bit size and offset); and, in the
// last 4 bytes, the directory's offset. Entries are sorted by StringLess.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

struct MMCKINFO;
class VZCDataStore;

// The stream of this layer: a named source of bytes that may be walked as RIFF chunks.
class VZCStream : public VZCObject {
public:
    // Bytes read; 0 by default.
    virtual int32_t Read(void* buffer, int32_t count);
    // The new position; 0 by default.
    virtual int32_t Seek(int32_t offset, int32_t origin);
    // The mmio descend's result; 0 by default.
    virtual int32_t Descend(MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);
    virtual void Ascend(MMCKINFO* chunk);
    // The mmio handle to walk the stream's chunks with; none by default.
    virtual HMMIO MmioHandle();

    VZCString m_Name;
    // 1 when the last operation did all that was asked.
    VZCBool m_Ok = 0;
    int32_t m_LastError = 0;
    int32_t m_Handle = 0;
};

class VZCStoreEntry : public VZCObject {
public:
    int64_t GetSize() const { return m_Size; }
    int64_t GetOffset() const { return m_Offset; }

    VZCString m_Name;
    uint32_t m_Extra1 = 0;
    uint32_t m_Extra2 = 0;
    uint32_t m_Size = 0;
    uint32_t m_Offset = 0;
    VZCBool m_Valid = 1;
};

// The entries in file order, and an index over the entries read.
class VZCStoreDirectory : public VZCObject {
public:
    VZCStoreDirectory() = default;
    ~VZCStoreDirectory() override;
    VZCStoreDirectory(const VZCStoreDirectory&) = delete;
    VZCStoreDirectory& operator=(const VZCStoreDirectory&) = delete;

    VZCListOf<VZCStoreEntry> m_Entries;
    VZCStoreEntry** m_Index = nullptr;
    int32_t m_IndexRoom = 0;
    int32_t m_IndexCount = 0;
    int64_t m_TotalSize = 0;
    VZCBool m_Valid = 1;
};

// One open member. Made by VZCDataStore::Open, or directly by a reader that
// holds the store; it registers with the store when its member exists (then
// its id is nonzero) and unregisters when destroyed. Positions are relative
// to the member; reads stop at its end and seeks outside it are refused.
class VZCStoreStream : public VZCStream {
public:
    VZCStoreStream(const char* name, VZCDataStore* store);
    ~VZCStoreStream() override;
    VZCStoreStream(const VZCStoreStream&) = delete;
    VZCStoreStream& operator=(const VZCStoreStream&) = delete;

    // Bytes read (fewer at the member's end), or -1 when the file read failed;
    // the ok flag says whether all that was asked came.
    int32_t Read(void* buffer, int32_t count) override;
    // Origin 0 from the member's start, 1 from the position, 2 from its end:
    // the new position, or -1 for a place before the start or after the end.
    int32_t Seek(int32_t offset, int32_t origin) override;
    HMMIO MmioHandle() override;

    int32_t GetId() const { return m_Handle; }
    int64_t GetPosition() const { return m_Position; }
    const VZCStoreEntry* GetEntry() const { return m_Entry; }

private:
    friend class VZCDataStore;

    VZCStoreEntry* m_Entry = nullptr;
    int64_t m_Position = 0;
    VZCDataStore* m_Store = nullptr;
    // Made by VZCDataStore::Open: the store deletes it.
    bool m_MadeByStore = false;
};

class VZCDataStore : public VZCObject {
public:
    // Reads the directory, then opens the file for member reads. The store
    // is open only when both succeed: a file too short for a directory, an
    // offset or count that leads nowhere, or announced entries of which none
    // reads whole leave it closed. A directory of no entries is an empty store.
    explicit VZCDataStore(const char* path);
    // Closes the file; streams still open are detached (and those that Open
    // made deleted), so that none reads through a store that is gone.
    ~VZCDataStore() override;
    VZCDataStore(const VZCDataStore&) = delete;
    VZCDataStore& operator=(const VZCDataStore&) = delete;

    // A new member stream: its id, 0 when the store has no such member.
    virtual int32_t Open(const char* name);
    // The stream's Read; 0 for an unknown id.
    virtual int32_t Read(int32_t id, void* buffer, int32_t count);
    // The stream's Seek; -1 for an unknown id.
    virtual int32_t Seek(int32_t id, int32_t offset, int32_t origin);
    virtual VZCStoreStream* FindStream(int32_t id);
    // Destroys a stream that Open made: 1, or 0 for any other id.
    virtual VZCBool Close(int32_t id);

    // The entry of a member name (without regard to case), or null.
    VZCStoreEntry* FindEntry(const VZCStringView& name);
    VZCBool IsOpen() const { return m_IsOpen; }
    HFILE GetFile() const { return m_File; }
    HMMIO GetMmioHandle() const { return m_Mmio; }
    const VZCStoreDirectory& GetDirectory() const { return m_Directory; }
    const VZCString& GetPath() const { return m_Path; }

private:
    friend class VZCStoreStream;

    // False when the file holds no directory that can be read.
    bool ReadDirectory(const char* path);

    VZCString m_Path;
    HFILE m_File = -1;
    HMMIO m_Mmio = nullptr;
    int32_t m_OpenError = 0;
    VZCStoreDirectory m_Directory;
    VZCList m_OpenStreams;
    VZCBool m_IsOpen = 0;
};

// The member name of a path: the path with the data root cut off its front
// (the "MungeListPath" setting, else the title's data root), when it begins
// with the root followed by a backslash or nothing more; else the whole path.
VZCString StoreMemberName(const char* path);

// The stream ids start again from 1 (tests).
void ResetStoreStreamIdsForTesting();
