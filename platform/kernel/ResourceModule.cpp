#include "platform/kernel/ResourceModule.h"

#include <cstring>

namespace platform {
namespace {

const char kMagic[8] = {'O', 'R', 'V', 'I', 'K', 'R', 'E', 'S'};

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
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

} // namespace

std::vector<uint8_t> WriteResourceModule(const std::vector<ModuleBitmap>& bitmaps) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Put(out, static_cast<uint32_t>(bitmaps.size()), 4);
    for (const ModuleBitmap& b : bitmaps) {
        Put(out, b.id, 4);
        Put(out, static_cast<uint32_t>(b.name.size()), 2);
        out.insert(out.end(), b.name.begin(), b.name.end());
        Put(out, static_cast<uint32_t>(b.dib.size()), 4);
        out.insert(out.end(), b.dib.begin(), b.dib.end());
    }
    return out;
}

bool ReadResourceModule(const std::vector<uint8_t>& bytes, std::vector<ModuleBitmap>& bitmaps) {
    bitmaps.clear();
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return false;
    Reader in{bytes, sizeof kMagic};
    uint32_t count = 0;
    if (!in.Take(count, 4))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        ModuleBitmap b;
        uint32_t nameLength = 0, size = 0;
        if (!in.Take(b.id, 4) || !in.Take(nameLength, 2))
            return false;
        b.name.resize(nameLength);
        if (!in.TakeBytes(reinterpret_cast<uint8_t*>(b.name.data()), nameLength) || !in.Take(size, 4) ||
            bytes.size() - in.at < size)
            return false;
        b.dib.resize(size);
        in.TakeBytes(b.dib.data(), size);
        bitmaps.push_back(std::move(b));
    }
    return in.at == bytes.size();
}

} // namespace platform
