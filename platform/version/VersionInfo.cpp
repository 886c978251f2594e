// The version block of the program's own file, and the three calls of the
// built-in "VERSION.DLL" that read it.
#include "platform/kernel.h"
#include "platform/version.h"
#include "platform/version/VersionBlock.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <strings.h>

namespace platform::version {
namespace {

// The block header is a 32-bit total size followed by the 4-byte tag.
constexpr uint32_t kHeaderSize = 8;
constexpr uint32_t kRecordHeaderSize = 8;
constexpr DWORD kErrorNoVersionBlock = 1813; // the resource type is not in the file

// When it holds a block, that block replaces the program's own; when empty, the own block is used.
std::optional<std::vector<uint8_t>>& TestBlock() {
    static std::optional<std::vector<uint8_t>> block;
    return block;
}

void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t v) { std::memcpy(out.data() + at, &v, sizeof v); }
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, sizeof v); }

uint16_t GetU16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
uint32_t GetU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
size_t Aligned(size_t n) { return (n + 3) & ~size_t(3); }

// Compares the text of the path, ignoring case, with the module path; another spelling of the same
// file does not match.
bool IsProgramFile(LPCSTR fileName) {
    char program[MAX_PATH] = {};
    if (fileName == nullptr || GetModuleFileNameA(nullptr, program, sizeof program) == 0)
        return false;
    return strcasecmp(fileName, program) == 0;
}

} // namespace

std::vector<Value> ValuesOf(const VersionResource& resource) {
    std::vector<Value> values;
    const uint16_t translation[2] = {resource.language, resource.codePage};
    // The translation is 4 raw bytes, language then code page, in host byte order.
    values.push_back({"\\VarFileInfo\\Translation", std::string(reinterpret_cast<const char*>(translation), 4), false});
    char table[32];
    // For example, language 1032 and code page 1253 give the table "\StringFileInfo\040804e5\".
    std::snprintf(table, sizeof table, "\\StringFileInfo\\%04x%04x\\", resource.language, resource.codePage);
    for (size_t i = 0; i < resource.stringCount; ++i)
        values.push_back({table + std::string(resource.strings[i].key), resource.strings[i].text, true});
    return values;
}

std::vector<uint8_t> BuildBlock(const std::vector<Value>& values) {
    // An empty block is what the API calls treat as a file without version information.
    if (values.empty())
        return {};
    std::vector<uint8_t> out(kHeaderSize);
    std::memcpy(out.data() + 4, "VZVB", 4);
    for (const Value& v : values) {
        const size_t pathSize = v.path.size() + 1;
        const size_t valueSize = v.bytes.size() + (v.text ? 1 : 0);
        const size_t at = out.size();
        // resize zero-fills, so the kind's pad word, the text terminator and the alignment bytes
        // are all zero. A 27-character path and a 4-byte value take 8 + 28 + 4 = 40 bytes.
        out.resize(Aligned(at + kRecordHeaderSize + pathSize + valueSize));
        PutU16(out, at, static_cast<uint16_t>(pathSize));
        PutU16(out, at + 2, static_cast<uint16_t>(valueSize));
        PutU16(out, at + 4, v.text ? 1 : 0);
        std::memcpy(out.data() + at + kRecordHeaderSize, v.path.c_str(), pathSize);
        std::memcpy(out.data() + at + kRecordHeaderSize + pathSize, v.bytes.data(), v.bytes.size());
    }
    // The total is written last, once every record is in place.
    PutU32(out, 0, static_cast<uint32_t>(out.size()));
    return out;
}

const std::vector<uint8_t>& CurrentBlock() {
    if (TestBlock())
        return *TestBlock();
    // The program's own block is built once, on first use.
    static const std::vector<uint8_t> own = BuildBlock(ValuesOf(ProgramVersionResource()));
    return own;
}

void SetValuesForTesting(const std::vector<Value>& values) { TestBlock() = BuildBlock(values); }
void ResetForTesting() { TestBlock().reset(); }

} // namespace platform::version

using platform::version::CurrentBlock;

DWORD GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle) {
    if (handle != nullptr)
        *handle = 0;
    // The handle is zeroed even when the call fails.
    if (!platform::version::IsProgramFile(fileName) || CurrentBlock().empty()) {
        SetLastError(platform::version::kErrorNoVersionBlock);
        return 0;
    }
    return static_cast<DWORD>(CurrentBlock().size());
}

BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD, DWORD size, LPVOID data) {
    const std::vector<uint8_t>& block = CurrentBlock();
    if (!platform::version::IsProgramFile(fileName) || block.empty()) {
        SetLastError(platform::version::kErrorNoVersionBlock);
        return FALSE;
    }
    if (data == nullptr || size < block.size()) {
        SetLastError(122); // the buffer is too small
        return FALSE;
    }
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length) {
    using namespace platform::version;
    if (block == nullptr || subBlock == nullptr || buffer == nullptr)
        return FALSE;
    const auto* base = static_cast<const uint8_t*>(block);
    if (std::memcmp(base + 4, "VZVB", 4) != 0)
        return FALSE;
    const uint32_t total = GetU32(base);
    // The walk stops with FALSE at a zero path size or at a record that runs past the total. A
    // path counts only if it ends with its terminator at its declared size.
    for (size_t at = kHeaderSize; at + kRecordHeaderSize <= total;) {
        const uint16_t pathSize = GetU16(base + at);
        const uint16_t valueSize = GetU16(base + at + 2);
        const bool text = GetU16(base + at + 4) != 0;
        const size_t next = Aligned(at + kRecordHeaderSize + pathSize + valueSize);
        if (pathSize == 0 || next > total)
            return FALSE;
        const char* path = reinterpret_cast<const char*>(base + at + kRecordHeaderSize);
        if (path[pathSize - 1] == 0 && strcasecmp(path, subBlock) == 0) {
            *buffer = const_cast<uint8_t*>(base + at + kRecordHeaderSize + pathSize);
            if (length != nullptr)
                *length = text ? static_cast<UINT>(std::strlen(static_cast<const char*>(*buffer)) + 1) : valueSize;
            return TRUE;
        }
        at = next;
    }
    return FALSE;
}
