// Resource module files: the resource library installed beside the program,
// written by the resource compiler and loaded by LoadLibraryA. Little-endian:
// the eight bytes "ORVIKRES", a 32-bit bitmap count, then per bitmap a 32-bit
// id (0 for a named one), a 16-bit name length and the name, a 32-bit size and
// the packed DIB. Resources of custom types ("WINPICS") may follow: a 32-bit
// count, then per resource a 16-bit type length and the type, a 16-bit name
// length and the name, a 32-bit size and the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ModuleBitmap {
    uint32_t id = 0;
    std::string name;
    std::vector<uint8_t> dib;
};

// A named resource of a custom type.
struct ModuleResource {
    std::string type;
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> WriteResourceModule(const std::vector<ModuleBitmap>& bitmaps,
                                         const std::vector<ModuleResource>& resources = {});
// False for bytes that are not a whole module file.
bool ReadResourceModule(const std::vector<uint8_t>& bytes, std::vector<ModuleBitmap>& bitmaps,
                        std::vector<ModuleResource>* resources = nullptr);

} // namespace platform
