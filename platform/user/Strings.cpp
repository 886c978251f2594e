// String resources.
#include "platform/resources.h"
#include "platform/user.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace platform {
namespace {

// A function-local static, so the set exists before its first use from any caller; ids in it make
// LoadStringA act as if the string were absent.
std::set<uint32_t>& HiddenStrings() {
    static std::set<uint32_t> hidden;
    return hidden;
}

} // namespace

void HideResourceStringForTesting(uint32_t id) { HiddenStrings().insert(id); }
void ResetResourceStringsForTesting() { HiddenStrings().clear(); }

// Binary search, so table.strings must be sorted by ascending id.
const ResourceString* FindResourceString(const ResourceTable& table, uint32_t id) {
    const ResourceString* end = table.strings + table.stringCount;
    const ResourceString* it =
        std::lower_bound(table.strings, end, id, [](const ResourceString& s, uint32_t v) { return s.id < v; });
    return it != end && it->id == id ? it : nullptr;
}

} // namespace platform

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    const platform::ResourceString* s = platform::FindResourceString(platform::ProgramResources(), id);
    if (s == nullptr || platform::HiddenStrings().count(id) != 0) {
        buffer[0] = 0;
        return 0;
    }
    // At most size - 1 bytes are copied so the terminator always fits; with size 1 the buffer gets
    // only the terminator and 0 is returned. The result counts bytes copied, not the string's full
    // length.
    const int n = std::min<int>(size - 1, static_cast<int>(s->length));
    std::memcpy(buffer, s->text, static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}
