/*
 * Reads a store's directory from the end of its file into a list of entries and a name-sorted
 * index, then serves member reads through streams that map positions inside a member to offsets in
 * the file. The constructor reads the directory through a handle of its own, then opens the file
 * for member reads. Each VZCStoreStream registers in the store's open-stream list and takes an id
 * from a global counter; the store's Open, Read, Seek and Close reach streams by that id. All
 * streams share the store's one file handle, so each Read seeks before it reads. The store and its
 * streams unlink each other when either is destroyed.
 */
#include "foundation/VZCDataStore.h"

#include "foundation/FileAccess.h"
#include "foundation/TitleServices.h"
#include "foundation/VZCBinaryStream.h"
#include "platform/kernel.h"
#include "platform/winmm.h"

#include <new>

namespace {

// Names are kept up to this many bytes; longer ones are read whole and cut.
constexpr int32_t kLongestName = 511;
// A name length with the top bit set cannot be a name: the directory is corrupt there.
constexpr uint32_t kCorruptNameLength = 0x8000;

// Shared by every store and pre-incremented, so the first id is 1 and 0 stays free to mean "not
// registered".
int32_t g_LastStreamId = 0;

// One directory entry; false when the stream ended or the entry is corrupt.
bool ReadEntry(VZCBinaryStream& stream, VZCStoreEntry& entry) {
    uint16_t length = 0;
    // A length of 12 with 10 bytes left is refused here before anything is read.
    if (!ReadUInt16BE(stream, length) || length >= kCorruptNameLength || length > stream.Remaining())
        return false;
    char name[kLongestName + 1] = {};
    // The name buffer is zeroed, so the kept bytes are always terminated. A length of 600 keeps
    // 511 bytes and skips 89, as 64 and then 25.
    const int32_t kept = length < kLongestName ? length : kLongestName;
    stream.ReadBytes(name, kept);
    for (int32_t rest = length - kept; rest > 0;) {
        char skipped[64];
        const int32_t n = rest < int32_t(sizeof skipped) ? rest : int32_t(sizeof skipped);
        stream.ReadBytes(skipped, n);
        rest -= n;
    }
    // The innermost call runs first, so the fields are read in file order: Extra1, Extra2, Size,
    // Offset. A short read is caught by the stream test below.
    ReadUInt32BE(ReadUInt32BE(ReadUInt32BE(ReadUInt32BE(stream, entry.m_Extra1), entry.m_Extra2), entry.m_Size),
                 entry.m_Offset);
    if (!stream)
        return false;
    // The entry gets its name only after all its fields were read.
    entry.m_Name = name;
    return true;
}

} // namespace

// ---- VZCStream ---------------------------------------------------------------------

int32_t VZCStream::Read(void*, int32_t) { return 0; }
int32_t VZCStream::Seek(int32_t, int32_t) { return 0; }
int32_t VZCStream::Descend(MMCKINFO*, const MMCKINFO*, UINT) { return 0; }
void VZCStream::Ascend(MMCKINFO*) {}
HMMIO VZCStream::MmioHandle() { return nullptr; }

// ---- VZCStoreDirectory ----------------------------------------------------------------

VZCStoreDirectory::~VZCStoreDirectory() { delete[] m_Index; }

// ---- VZCStoreStream -------------------------------------------------------------------

VZCStoreStream::VZCStoreStream(const char* name, VZCDataStore* store) : m_Store(store) {
    // The lookup uses the member name, with the data root cut off the path.
    m_Name = StoreMemberName(name);
    // The stream keeps id 0 and m_Ok 0, so Seek and Read refuse it.
    if (store == nullptr || store->m_File == HFILE_ERROR)
        return;
    m_Entry = store->FindEntry(m_Name);
    // The entry is cleared when registration fails, so a stream that is not in the list cannot
    // read.
    if (m_Entry == nullptr || !store->m_OpenStreams.Append(this)) {
        m_Entry = nullptr;
        return;
    }
    // Only registered streams get an id; the destructor uses a nonzero id as the sign that it is
    // in the list.
    m_Handle = ++g_LastStreamId;
    m_Ok = 1;
}

VZCStoreStream::~VZCStoreStream() {
    // m_Store is null once the store has detached this stream.
    if (m_Store != nullptr && m_Handle != 0)
        m_Store->m_OpenStreams.Remove(this);
}

int32_t VZCStoreStream::Seek(int32_t offset, int32_t origin) {
    // Cleared first, so every early return reports failure.
    m_Ok = 0;
    if (m_Store == nullptr || m_Entry == nullptr || m_Store->m_File == HFILE_ERROR)
        return -1;
    const int64_t size = m_Entry->GetSize();
    // Any origin other than 0 or 1 counts from the end. For example, with size 100 and position
    // 40, Seek(-10, 1) gives target 30.
    const int64_t from = origin == 0 ? 0 : origin == 1 ? m_Position : size;
    const int64_t target = from + offset;
    // A target equal to the size is allowed and lands just past the last byte.
    if (target < 0 || target > size)
        return -1;
    const int64_t at = m_Entry->GetOffset() + target;
    // SeekFile takes a 32-bit offset, so a member placed past that range cannot be reached.
    if (at > INT32_MAX)
        return -1;
    const int32_t landed = SeekFile(m_Store->m_File, static_cast<int32_t>(at), 0);
    if (landed != at)
        return landed;
    m_Position = target;
    m_Ok = 1;
    return static_cast<int32_t>(target);
}

int32_t VZCStoreStream::Read(void* buffer, int32_t count) {
    m_Ok = 0;
    if (m_Store == nullptr || m_Entry == nullptr || m_Store->m_File == HFILE_ERROR || count < 0 ||
        (buffer == nullptr && count > 0))
        return 0;
    const int64_t position = m_Position;
    // Other streams may have moved the shared file handle, so the stream seeks back to its own
    // position first.
    if (Seek(static_cast<int32_t>(position), 0) != position)
        return 0;
    // The Seek above set m_Ok to 1; it is cleared again until the read is judged.
    m_Ok = 0;
    const int64_t left = m_Entry->GetSize() - position;
    const int32_t asked = count;
    // With size 100, position 90 and count 25, only 10 bytes are read, and m_Ok ends as 0 because
    // 10 is not 25.
    if (count > left)
        count = static_cast<int32_t>(left);
    const int32_t n = ReadFileHuge(m_Store->m_File, buffer, count);
    // A result of zero or less leaves the position unchanged.
    if (n > 0)
        m_Position += n;
    m_Ok = n == asked ? 1 : 0;
    return n;
}

// Null after the store has detached this stream.
HMMIO VZCStoreStream::MmioHandle() { return m_Store != nullptr ? m_Store->m_Mmio : nullptr; }

// ---- VZCDataStore ---------------------------------------------------------------------

VZCDataStore::VZCDataStore(const char* path) : m_Path(path) {
    // Streams are deleted by Close or by the store's destructor, not by the list.
    m_OpenStreams.SetOwnsElements(0);
    // ReadDirectory opens and closes its own handle before m_File is opened.
    const bool readable = ReadDirectory(m_Path.Text());
    m_File = OpenFileWithRetry(m_Path.Text(), OF_READ, &m_OpenError);
    // A store whose directory cannot be read (a file cut short or empty, an
    // offset or count that leads nowhere) is as good as one that is not there.
    if (readable && m_File != HFILE_ERROR && m_OpenError == 0) {
        // A second view of the file for readers that walk a member's RIFF chunks.
        VZCString name = m_Path;
        // mmioOpenA takes a non-const name, so a copy of the path is passed.
        m_Mmio = mmioOpenA(const_cast<char*>(name.Text()), nullptr, MMIO_ALLOCBUF);
        m_IsOpen = 1;
    }
}

VZCDataStore::~VZCDataStore() {
    // Streams still open must not reach through the store once it is gone.
    while (auto* stream = static_cast<VZCStoreStream*>(m_OpenStreams.First())) {
        m_OpenStreams.Remove(stream);
        stream->m_Store = nullptr;
        if (stream->m_MadeByStore)
            delete stream;
    }
    if (m_Mmio != nullptr)
        mmioClose(m_Mmio, 0);
    if (m_File != HFILE_ERROR)
        CloseFile(m_File);
}

bool VZCDataStore::ReadDirectory(const char* path) {
    int32_t error = 0;
    const HFILE file = OpenFileWithRetry(path, OF_READ, &error);
    // A handle that came with an error is closed and treated as a failure.
    if (file == HFILE_ERROR || error != 0) {
        if (file != HFILE_ERROR)
            CloseFile(file);
        return false;
    }
    bool readable = false;
    {
        const int32_t size = FileSizeOf(file);
        VZCBinaryStream stream(file, 0);
        uint32_t directoryOffset = 0;
        int16_t count = 0;
        // The last 4 bytes hold the directory offset, and the directory's 2-byte count must end
        // before them. For a 100-byte file the offset may be at most 94. The sums are done in 64
        // bits so they cannot overflow.
        const bool found = size >= 4 && stream.Seek(size - 4) && ReadUInt32BE(stream, directoryOffset) &&
                           int64_t{directoryOffset} + 2 <= int64_t{size} - 4 &&
                           stream.Seek(static_cast<int32_t>(directoryOffset)) && ReadInt16BE(stream, count);
        // A count of zero or below, which a 16-bit value read past 32767 can give, is an empty
        // store.
        if (found && count <= 0) {
            readable = true; // a store without members
        } else if (found) {
            // When this allocation fails, m_IndexRoom is 0 and FindEntry falls back to a linear
            // search.
            m_Directory.m_Index = new (std::nothrow) VZCStoreEntry*[count];
            m_Directory.m_IndexRoom = m_Directory.m_Index != nullptr ? count : 0;
            for (int32_t i = 0; i < count && !stream.IsEof(); ++i) {
                auto* entry = new (std::nothrow) VZCStoreEntry;
                if (entry == nullptr)
                    break;
                // The first entry that fails to read ends the loop; the entries read before it are
                // kept.
                if (!ReadEntry(stream, *entry) || !m_Directory.m_Entries.Append(entry)) {
                    delete entry;
                    break;
                }
                // The index is filled in file order, and the binary search in FindEntry depends on
                // the file being sorted by StringLess.
                if (m_Directory.m_IndexCount < m_Directory.m_IndexRoom)
                    m_Directory.m_Index[m_Directory.m_IndexCount++] = entry;
                m_Directory.m_TotalSize += entry->GetSize();
            }
            // A directory cut short keeps the entries it gave; one that
            // gives none was not read at all.
            readable = !m_Directory.m_Entries.IsEmpty();
        }
    }
    CloseFile(file);
    return readable;
}

// Searches the index by bisection with low = 0 and high = m_IndexCount - 1; without an index it
// walks the list.
VZCStoreEntry* VZCDataStore::FindEntry(const VZCStringView& name) {
    if (m_Directory.m_Index != nullptr) {
        // Only the entries that were read take part: a directory cut short
        // leaves the rest of the index empty.
        int32_t low = 0, high = m_Directory.m_IndexCount - 1;
        while (high >= low) {
            const int32_t middle = (low + high) / 2;
            VZCStoreEntry* entry = m_Directory.m_Index[middle];
            if (StringsEqual(name, entry->m_Name))
                return entry;
            if (StringLess(name, entry->m_Name))
                high = middle - 1;
            else
                low = middle + 1;
        }
        return nullptr;
    }
    for (VZCStoreEntry* entry = m_Directory.m_Entries.First(); entry != nullptr;
         entry = m_Directory.m_Entries.Next(entry))
        if (StringsEqual(name, entry->m_Name))
            return entry;
    return nullptr;
}

// A stream whose id is 0 found no member or could not register. Deleting it leaves the list alone,
// because its destructor only removes streams with a nonzero id.
int32_t VZCDataStore::Open(const char* name) {
    auto* stream = new (std::nothrow) VZCStoreStream(name, this);
    if (stream == nullptr)
        return 0;
    if (stream->GetId() == 0) {
        delete stream;
        return 0;
    }
    // Marks the stream for deletion by Close or by the store's destructor.
    stream->m_MadeByStore = true;
    return stream->GetId();
}

VZCStoreStream* VZCDataStore::FindStream(int32_t id) {
    if (id == 0)
        return nullptr;
    // A linear walk over the open streams; id 0 was turned away above.
    for (VZCListNode* node = m_OpenStreams.Head(); node != nullptr; node = node->m_Next) {
        auto* stream = static_cast<VZCStoreStream*>(node->m_Element);
        if (stream->GetId() == id)
            return stream;
    }
    return nullptr;
}

int32_t VZCDataStore::Read(int32_t id, void* buffer, int32_t count) {
    VZCStoreStream* stream = FindStream(id);
    return stream != nullptr ? stream->Read(buffer, count) : 0;
}

int32_t VZCDataStore::Seek(int32_t id, int32_t offset, int32_t origin) {
    VZCStoreStream* stream = FindStream(id);
    return stream != nullptr ? stream->Seek(offset, origin) : -1;
}

VZCBool VZCDataStore::Close(int32_t id) {
    VZCStoreStream* stream = FindStream(id);
    // A stream that a reader made itself is the reader's to destroy.
    if (stream == nullptr || !stream->m_MadeByStore)
        return 0;
    // The stream is removed and detached before it is deleted, so its destructor does not remove
    // it a second time.
    m_OpenStreams.Remove(stream);
    stream->m_Store = nullptr;
    delete stream;
    return 1;
}

// With root "D:\data", "D:\DATA\pics\a.bmp" gives "pics\a.bmp". A root ending in ':' or '\' is cut
// with no separator needed after it.
VZCString StoreMemberName(const char* path) {
    TitleServices* services = GetTitleServices();
    const VZCString root = services != nullptr ? services->GetMemberRoot() : VZCString();
    const char* text = path != nullptr ? path : "";
    const int32_t rootLength = root.Length();
    if (rootLength > 0 && TextLength(text) >= rootLength && TextStartsWithNoCase(root.Text(), text)) {
        const char* rest = text + rootLength;
        const char last = root.Text()[rootLength - 1];
        // "D:\data" is not the root of "D:\database\x".
        if (*rest == 0 || *rest == '\\' || last == '\\' || last == ':') {
            // The separator between the root and the rest is dropped.
            if (*rest == '\\')
                ++rest;
            return VZCString(rest);
        }
    }
    return VZCString(text);
}

void ResetStoreStreamIdsForTesting() { g_LastStreamId = 0; }
