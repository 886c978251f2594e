// mmio: reading RIFF files, from disk through the drive map or from bytes in
// memory. Positions are 32-bit, as the files' own sizes are. A chunk's size is
// reported as stored; reads never go past the end of the file, so a file cut
// short reads short instead of failing outright.
#include "platform/winmm/Mmio.h"

#include "platform/kernel/Drives.h"
#include "platform/winmm.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace platform::mmio {
namespace {

class Source {
public:
    virtual ~Source() = default;
    virtual int64_t Size() const = 0;
    // Reads up to `count` bytes at `offset` (within Size()); answers how many, -1 on error.
    virtual int64_t ReadAt(int64_t offset, uint8_t* out, int64_t count) = 0;
};

class MemorySource final : public Source {
public:
    MemorySource(const uint8_t* bytes, int64_t size) : m_Bytes(bytes), m_Size(size) {}
    int64_t Size() const override { return m_Size; }
    int64_t ReadAt(int64_t offset, uint8_t* out, int64_t count) override {
        std::memcpy(out, m_Bytes + offset, static_cast<size_t>(count));
        return count;
    }

private:
    const uint8_t* m_Bytes;
    int64_t m_Size;
};

class FileSource final : public Source {
public:
    static std::unique_ptr<FileSource> Open(const std::string& hostPath, UINT& error) {
        std::FILE* f = std::fopen(hostPath.c_str(), "rb");
        if (f == nullptr) {
            error = MMIOERR_FILENOTFOUND;
            return nullptr;
        }
        std::unique_ptr<FileSource> s(new FileSource(f));
        if (std::fseek(f, 0, SEEK_END) != 0 || (s->m_Size = std::ftell(f)) < 0) {
            error = MMIOERR_CANNOTOPEN;
            return nullptr;
        }
        s->m_Size = std::min<int64_t>(s->m_Size, LONG_MAX);
        s->m_Position = -1;
        return s;
    }
    ~FileSource() override { std::fclose(m_File); }
    int64_t Size() const override { return m_Size; }
    int64_t ReadAt(int64_t offset, uint8_t* out, int64_t count) override {
        if (offset != m_Position && std::fseek(m_File, static_cast<long>(offset), SEEK_SET) != 0) {
            m_Position = -1;
            return -1;
        }
        const size_t got = std::fread(out, 1, static_cast<size_t>(count), m_File);
        m_Position = offset + static_cast<int64_t>(got);
        return static_cast<int64_t>(got);
    }

private:
    explicit FileSource(std::FILE* f) : m_File(f) {}
    std::FILE* m_File;
    int64_t m_Size = 0;
    int64_t m_Position = -1; // where the stdio stream stands, -1 when unknown
};

struct File {
    std::unique_ptr<Source> source;
    int64_t position = 0; // may lie past the end after a seek or an ascent; reads there give nothing
};

struct State {
    std::map<uintptr_t, File> files;
    uintptr_t nextHandle = 0x20000;
};

State& S() {
    static State state;
    return state;
}

File* Find(HMMIO h) {
    auto it = S().files.find(reinterpret_cast<uintptr_t>(h));
    return it == S().files.end() ? nullptr : &it->second;
}

// The host file a Windows path names, through the drive map; "" when there is none.
std::string HostPathForReading(const char* windowsPath, UINT& error) {
    const drives::HostPath p = drives::Resolve(windowsPath, drives::Access::Read);
    if (p.error != 0 || !p.exists || p.isFolder) {
        error = p.error == 0 && p.isFolder ? MMIOERR_CANNOTOPEN : MMIOERR_FILENOTFOUND;
        return {};
    }
    return p.path;
}

int64_t Read(File& f, uint8_t* out, int64_t count) {
    const int64_t size = f.source->Size();
    if (count <= 0 || f.position >= size)
        return 0;
    const int64_t n = f.source->ReadAt(f.position, out, std::min(count, size - f.position));
    if (n > 0)
        f.position += n;
    return n;
}

bool ReadU32(File& f, uint32_t& value) {
    uint8_t b[4];
    if (Read(f, b, 4) != 4)
        return false;
    value = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return true;
}

// Reads the chunk header at the current position, and the type of a RIFF or
// LIST chunk; answers false when the header does not fit before `end`.
bool ReadHeader(File& f, int64_t end, MMCKINFO& ck) {
    if (f.position + 8 > end)
        return false;
    if (!ReadU32(f, ck.ckid) || !ReadU32(f, ck.cksize))
        return false;
    ck.dwDataOffset = static_cast<DWORD>(f.position);
    ck.fccType = 0;
    ck.dwFlags = 0;
    if (ck.ckid == FOURCC_RIFF || ck.ckid == FOURCC_LIST) {
        if (f.position + 4 > end || !ReadU32(f, ck.fccType))
            return false;
    }
    return true;
}

int64_t ChunkEnd(const MMCKINFO& ck) { return int64_t{ck.dwDataOffset} + ck.cksize + (ck.cksize & 1); }

} // namespace

void ResetForTesting() { S().files.clear(); }

} // namespace platform::mmio

using namespace platform::mmio;

HMMIO mmioOpenA(LPSTR path, LPMMIOINFO info, DWORD flags) {
    UINT error = 0;
    std::unique_ptr<Source> source;
    if (info != nullptr && info->fccIOProc == FOURCC_MEM) {
        if (info->pchBuffer == nullptr || info->cchBuffer <= 0)
            error = MMIOERR_CANNOTOPEN;
        else
            source = std::make_unique<MemorySource>(reinterpret_cast<const uint8_t*>(info->pchBuffer),
                                                    info->cchBuffer);
    } else if (path == nullptr || (flags & MMIO_RWMODE) != MMIO_READ ||
               (info != nullptr && info->fccIOProc != 0 && info->fccIOProc != mmioFOURCC('D', 'O', 'S', ' '))) {
        error = MMIOERR_CANNOTOPEN; // files are offered for reading only, with the DOS procedure
    } else {
        const std::string host = HostPathForReading(path, error);
        if (!host.empty())
            source = FileSource::Open(host, error);
    }
    if (info != nullptr)
        info->wErrorRet = error;
    if (source == nullptr)
        return nullptr;
    const uintptr_t key = S().nextHandle++;
    S().files[key].source = std::move(source);
    HMMIO h = reinterpret_cast<HMMIO>(key);
    if (info != nullptr)
        info->hmmio = h;
    return h;
}

MMRESULT mmioClose(HMMIO mmio, UINT) {
    if (S().files.erase(reinterpret_cast<uintptr_t>(mmio)) == 0)
        return MMSYSERR_INVALHANDLE;
    return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO mmio, HPSTR buffer, LONG count) {
    File* f = Find(mmio);
    if (f == nullptr || count < 0 || (buffer == nullptr && count > 0))
        return -1;
    return static_cast<LONG>(Read(*f, reinterpret_cast<uint8_t*>(buffer), count));
}

LONG mmioSeek(HMMIO mmio, LONG offset, int origin) {
    File* f = Find(mmio);
    if (f == nullptr)
        return -1;
    int64_t base = 0;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = f->position; break;
    case SEEK_END: base = f->source->Size(); break;
    default: return -1;
    }
    const int64_t to = base + offset;
    if (to < 0 || to > LONG_MAX)
        return -1;
    f->position = to;
    return static_cast<LONG>(to);
}

MMRESULT mmioDescend(HMMIO mmio, LPMMCKINFO chunk, LPCMMCKINFO parent, UINT flags) {
    File* f = Find(mmio);
    if (f == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr)
        return MMSYSERR_INVALPARAM;
    // A search stays within the parent's data, and within the file.
    int64_t end = f->source->Size();
    if (parent != nullptr)
        end = std::min(end, int64_t{parent->dwDataOffset} + parent->cksize);
    const int64_t start = f->position;
    const MMCKINFO wanted = *chunk;
    for (;;) {
        MMCKINFO ck{};
        if (!ReadHeader(*f, end, ck)) {
            f->position = start;
            return MMIOERR_CHUNKNOTFOUND;
        }
        bool match = true;
        if (flags & MMIO_FINDRIFF)
            match = ck.ckid == FOURCC_RIFF && ck.fccType == wanted.fccType;
        else if (flags & MMIO_FINDLIST)
            match = ck.ckid == FOURCC_LIST && ck.fccType == wanted.fccType;
        else if (flags & MMIO_FINDCHUNK)
            match = ck.ckid == wanted.ckid;
        if (match) {
            *chunk = ck;
            return MMSYSERR_NOERROR;
        }
        f->position = ChunkEnd(ck); // past the chunk; past the end, the next header read fails
    }
}

MMRESULT mmioAscend(HMMIO mmio, LPMMCKINFO chunk, UINT) {
    File* f = Find(mmio);
    if (f == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr)
        return MMSYSERR_INVALPARAM;
    const int64_t to = ChunkEnd(*chunk);
    if (to > f->source->Size()) {
        // The chunk runs past the end of the file: stand at the end, where the
        // next descent finds nothing.
        f->position = f->source->Size();
        return MMIOERR_CANNOTSEEK;
    }
    f->position = to;
    return MMSYSERR_NOERROR;
}
