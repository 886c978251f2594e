// The version block's layout, and the program's own values. Internal.
//
// A block is ours: a 32-bit total size and the tag "VZVB", then one record a
// value, each 4-byte aligned: 16-bit path size, 16-bit value size, 16-bit
// kind (0 bytes, 1 text), 16-bit 0, the path with its terminator, the value
// (a text with its terminator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct VersionString {
    const char* key;  // "ProductName"
    const char* text; // code page 1253
};

// The program's own version resource, compiled from resources/version.
struct VersionResource {
    uint16_t language;
    uint16_t codePage;
    const VersionString* strings;
    size_t stringCount;
};

// Defined by the generated resource source.
const VersionResource& ProgramVersionResource();

namespace version {

struct Value {
    std::string path;  // "\StringFileInfo\040804e5\ProductName"
    std::string bytes; // a text without its terminator, or raw bytes
    bool text = true;
};

std::vector<Value> ValuesOf(const VersionResource& resource);
std::vector<uint8_t> BuildBlock(const std::vector<Value>& values);

// The block the program file has now: its own, or one a test gave.
const std::vector<uint8_t>& CurrentBlock();
void SetValuesForTesting(const std::vector<Value>& values);
void ResetForTesting();

} // namespace version
} // namespace platform
