/*
 * Writes and reads the byte form of a resource module, all numbers little-endian. Put and PutText
 * append fields, and Reader, TakeText and TakeBlock consume them from a cursor that never passes
 * the end. The writer leaves out the resource section when there are no resources, so such a
 * module has only the bitmap section. The reader accepts a module with or without that section,
 * and fails on a short or trailing byte.
 */
#include "platform/kernel/ResourceModule.h"

#include <cstring>

namespace platform {
namespace {

const char kMagic[8] = {'O', 'R', 'V', 'I', 'K', 'R', 'E', 'S'};

// Writes the low `bytes` bytes of value, lowest first; for example, 0x0A0B with 2 gives 0B 0A.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    // The bound is checked as a remainder because `at` never exceeds the size, so the subtraction
    // cannot wrap as `at + n` could.
    bool Take(uint32_t& value, int n) {
        if (bytes.size() - at < static_cast<size_t>(n))
            return false;
        value = 0;
        for (int i = 0; i < n; ++i)
            value |= uint32_t{bytes[at++]} << (8 * i);
        return true;
    }
    bool TakeBytes(uint8_t* out, size_t n) {
        if (bytes.size() - at < n)
            return false;
        if (n > 0)
            std::memcpy(out, bytes.data() + at, n);
        at += n;
        return true;
    }
};

void PutText(std::vector<uint8_t>& out, const std::string& text) {
    Put(out, static_cast<uint32_t>(text.size()), 2);
    out.insert(out.end(), text.begin(), text.end());
}

bool TakeText(Reader& in, std::string& text) {
    uint32_t length = 0;
    if (!in.Take(length, 2))
        return false;
    text.resize(length);
    return in.TakeBytes(reinterpret_cast<uint8_t*>(text.data()), length);
}

bool TakeBlock(Reader& in, std::vector<uint8_t>& block) {
    uint32_t size = 0;
    // The size is checked against the bytes left before the resize, so a damaged size cannot make
    // a huge allocation.
    if (!in.Take(size, 4) || in.bytes.size() - in.at < size)
        return false;
    block.resize(size);
    return in.TakeBytes(block.data(), size);
}

} // namespace

std::vector<uint8_t> WriteResourceModule(const std::vector<ModuleBitmap>& bitmaps,
                                         const std::vector<ModuleResource>& resources) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Put(out, static_cast<uint32_t>(bitmaps.size()), 4);
    for (const ModuleBitmap& b : bitmaps) {
        Put(out, b.id, 4);
        PutText(out, b.name);
        Put(out, static_cast<uint32_t>(b.dib.size()), 4);
        out.insert(out.end(), b.dib.begin(), b.dib.end());
    }
    // Without resources the output ends after the bitmaps, with no zero count.
    if (resources.empty())
        return out;
    Put(out, static_cast<uint32_t>(resources.size()), 4);
    for (const ModuleResource& r : resources) {
        PutText(out, r.type);
        PutText(out, r.name);
        Put(out, static_cast<uint32_t>(r.bytes.size()), 4);
        out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    }
    return out;
}

bool ReadResourceModule(const std::vector<uint8_t>& bytes, std::vector<ModuleBitmap>& bitmaps,
                        std::vector<ModuleResource>* resources) {
    // When the result is false, bitmaps may still hold the entries read before the failure.
    bitmaps.clear();
    std::vector<ModuleResource> others;
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return false;
    Reader in{bytes, sizeof kMagic};
    uint32_t count = 0;
    if (!in.Take(count, 4))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        ModuleBitmap b;
        if (!in.Take(b.id, 4) || !TakeText(in, b.name) || !TakeBlock(in, b.dib))
            return false;
        bitmaps.push_back(std::move(b));
    }
    // Any byte left after the bitmaps starts the resource section.
    if (in.at < bytes.size()) {
        if (!in.Take(count, 4))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            ModuleResource r;
            if (!TakeText(in, r.type) || !TakeText(in, r.name) || !TakeBlock(in, r.bytes))
                return false;
            others.push_back(std::move(r));
        }
    }
    // A byte after the last section makes the whole file invalid.
    if (in.at != bytes.size())
        return false;
    // Resources are handed out only when the whole file was read, so the caller never sees a
    // partial list.
    if (resources != nullptr)
        *resources = std::move(others);
    return true;
}

} // namespace platform
