// Cursors and icons. A handle stands for one shape for the whole run: loading
// the same cursor twice answers the same handle.
#include "platform/user/Cursor.h"

#include "platform/kernel.h"

#include <map>
#include <memory>
#include <utility>

namespace platform {
namespace {

// image stays null for the system's shapes; kind is only meaningful for cursors.
struct Picture {
    CursorShape::Kind kind = CursorShape::Kind::Arrow; // cursors
    const ResourceImage* image = nullptr;
};

// The bool in each key is true for pictures loaded from the program (non-null instance) and false
// for system ones. started makes current start as the arrow the first time it is read or set.
struct CursorState {
    // Keyed by (module is the program's, id) for cursors and icons apart.
    std::map<std::pair<bool, uint32_t>, std::unique_ptr<Picture>> cursors;
    std::map<std::pair<bool, uint32_t>, std::unique_ptr<Picture>> icons;
    HCURSOR current = nullptr;
    bool started = false;
};

// The state is built on first use and lives for the whole run.
CursorState& C() {
    static CursorState state;
    return state;
}

// A handle is the Picture's address. unique_ptr keeps that address fixed while the map grows.
template <typename H>
H HandleOf(const Picture* p) {
    return reinterpret_cast<H>(const_cast<Picture*>(p));
}

// Finds a picture by its handle with a linear scan of one table. A handle from the other table is
// not found, so an icon passed as a cursor counts as unknown.
const Picture* FindPicture(const std::map<std::pair<bool, uint32_t>, std::unique_ptr<Picture>>& table,
                           const void* handle) {
    for (const auto& [key, p] : table)
        if (p.get() == handle)
            return p.get();
    return nullptr;
}

// Only the ids listed here have a system shape; any other id gives no cursor.
bool SystemCursorKind(uint32_t id, CursorShape::Kind& kind) {
    switch (id) {
    case 32512: kind = CursorShape::Kind::Arrow; return true;
    case 32513: kind = CursorShape::Kind::IBeam; return true;
    case 32514: kind = CursorShape::Kind::Wait; return true;
    case 32515: kind = CursorShape::Kind::Cross; return true;
    case 32516: kind = CursorShape::Kind::UpArrow; return true;
    case 32649: kind = CursorShape::Kind::Hand; return true;
    default: return false;
    }
}

// Repeated loads return the cached handle. A failed load caches nothing, so a later load of the
// same id tries again.
HCURSOR LoadCursorOf(bool program, uint32_t id) {
    auto key = std::make_pair(program, id);
    auto& table = C().cursors;
    if (auto it = table.find(key); it != table.end())
        return HandleOf<HCURSOR>(it->second.get());
    auto p = std::make_unique<Picture>();
    if (program) {
        p->image = FindResourceCursor(ProgramResources(), id);
        if (p->image == nullptr)
            return nullptr;
        p->kind = CursorShape::Kind::Image;
    } else if (!SystemCursorKind(id, p->kind)) {
        return nullptr;
    }
    HCURSOR h = HandleOf<HCURSOR>(p.get());
    table.emplace(key, std::move(p));
    return h;
}

} // namespace

namespace cursors {

const ResourceImage* IconImage(HICON icon) {
    const Picture* p = FindPicture(C().icons, icon);
    return p ? p->image : nullptr;
}

// Null or unknown handles give Hidden. System kinds leave the picture fields at their defaults.
CursorShape ShapeOf(HCURSOR cursor) {
    CursorShape shape;
    const Picture* p = FindPicture(C().cursors, cursor);
    if (p == nullptr) {
        shape.kind = CursorShape::Kind::Hidden;
        return shape;
    }
    shape.kind = p->kind;
    if (p->image != nullptr) {
        shape.id = static_cast<int>(p->image->id);
        shape.width = p->image->width;
        shape.height = p->image->height;
        shape.hotX = p->image->hotX;
        shape.hotY = p->image->hotY;
        shape.mask = p->image->mask;
        shape.colors = p->image->colors;
    }
    return shape;
}

HCURSOR Arrow() { return LoadCursorOf(false, 32512); }

// Only the current cursor is reset. The tables stay, so handles returned earlier still resolve.
void ResetForTesting() {
    C().current = nullptr;
    C().started = false;
}

} // namespace cursors
} // namespace platform

namespace cursors = platform::cursors;

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    HCURSOR h = nullptr;
    // Only integer resource ids are accepted; named resources always fail.
    if (name != nullptr && IS_INTRESOURCE(name))
        h = platform::LoadCursorOf(instance != nullptr, static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(name)));
    if (h == nullptr)
        SetLastError(1814); // no such resource
    return h;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        SetLastError(1814);
        return nullptr;
    }
    const uint32_t id = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(name));
    const bool program = instance != nullptr;
    auto key = std::make_pair(program, id);
    auto& table = platform::C().icons;
    if (auto it = table.find(key); it != table.end())
        return platform::HandleOf<HICON>(it->second.get());
    auto p = std::make_unique<platform::Picture>();
    if (program) {
        p->image = platform::FindResourceIcon(platform::ProgramResources(), id);
        if (p->image == nullptr) {
            SetLastError(1814);
            return nullptr;
        }
    } else if (id < 32512 || id > 32517) { // the system's application, error, question, warning, information and logo icons
        SetLastError(1814);
        return nullptr;
    }
    HICON h = platform::HandleOf<HICON>(p.get());
    table.emplace(key, std::move(p));
    return h;
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& c = platform::C();
    if (!c.started) {
        c.started = true;
        c.current = cursors::Arrow();
    }
    // Null is accepted and hides the cursor. An unknown handle fails and leaves the current cursor
    // unchanged.
    if (cursor != nullptr && platform::FindPicture(c.cursors, cursor) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HCURSOR previous = c.current;
    // The backend is told only when the cursor actually changes. The previous cursor is returned
    // either way.
    if (cursor != previous) {
        c.current = cursor;
        platform::CurrentBackend().SetCursorShape(cursors::ShapeOf(cursor));
    }
    return previous;
}

HCURSOR GetCursor() {
    auto& c = platform::C();
    if (!c.started) {
        c.started = true;
        c.current = cursors::Arrow();
    }
    return c.current;
}
