// The program's compiled-in resources, made by the build from resources/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct ResourceString {
    uint32_t id;
    const char* text; // code page 1253
    uint32_t length;
};

struct ResourceTable {
    const ResourceString* strings; // sorted by id
    size_t stringCount;
};

// Defined by the generated resource source linked into the program and the tests.
const ResourceTable& ProgramResources();

// The string with the id, or nullptr.
const ResourceString* FindResourceString(const ResourceTable& table, uint32_t id);

} // namespace platform
