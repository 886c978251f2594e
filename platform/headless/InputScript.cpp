/*
 * Turns a line-based script into timed entries on a HeadlessBackend. A time cursor starts at the
 * backend's Now, and only wait moves it; every other command queues its events at the cursor.
 * Since entries at the same time keep their order, the events of a line arrive in the order
 * written. Loading stops at the first bad line with an error naming that line, but entries queued
 * by earlier lines stay queued.
 */
#include "platform/headless/InputScript.h"

#include "platform/headless/HeadlessBackend.h"
#include "platform/user.h"

#include <fstream>
#include <map>
#include <sstream>

namespace platform {
namespace {

// Gives 0 for a name it does not know, which the caller rejects. F1 to F24 count up from VK_F1, so
// F5 gives VK_F1 + 4; a lone F falls through to the letter case, and lowercase letters are
// upper-cased.
int KeyByName(const std::string& name) {
    static const std::map<std::string, int> keys = {
        {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},     {"BACK", VK_BACK},
        {"SPACE", VK_SPACE},   {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT}, {"UP", VK_UP},
        {"DOWN", VK_DOWN},     {"HOME", VK_HOME},     {"END", VK_END},     {"PRIOR", VK_PRIOR},
        {"NEXT", VK_NEXT},     {"INSERT", VK_INSERT}, {"DELETE", VK_DELETE},
    };
    if (auto it = keys.find(name); it != keys.end())
        return it->second;
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 24)
            return VK_F1 + n - 1;
    }
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return name[0] - 'a' + 'A';
    return 0;
}

} // namespace

bool LoadInputScript(HeadlessBackend& backend, const std::string& text, std::string& error, uint32_t* end) {
    using K = InputEvent::Kind;
    uint32_t at = backend.Now();
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Text after # is dropped, except on lines that start with type, so typed text may contain
        // a #.
        if (const auto hash = line.find('#'); hash != std::string::npos && line.rfind("type", 0) != 0)
            line.erase(hash);
        std::istringstream words(line);
        std::string command;
        // Blank and comment-only lines are skipped but still counted, so the line numbers in
        // errors match the text.
        if (!(words >> command))
            continue;
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (command == "wait") {
            long ms = -1;
            // Negative waits are rejected; the cursor wraps the same way the backend's clock does.
            if (!(words >> ms) || ms < 0)
                return fail("wait needs a number of milliseconds");
            at += static_cast<uint32_t>(ms);
        } else if (command == "move" || command == "down" || command == "up" || command == "click") {
            int x = 0, y = 0;
            if (!(words >> x >> y))
                return fail("a pointer command needs X and Y");
            std::string which;
            words >> which;
            InputEvent e;
            e.x = x;
            e.y = y;
            // A third word of right picks button 1; any other word, or none, picks button 0.
            e.button = which == "right" ? 1 : 0;
            if (command == "move") {
                e.kind = K::MouseMove;
                backend.QueueInputAt(at, e);
                continue;
            }
            // Down, up and click first move the pointer to the spot; a click then queues down and
            // up at the same time.
            InputEvent move = e;
            move.kind = K::MouseMove;
            backend.QueueInputAt(at, move);
            if (command != "up") {
                e.kind = K::MouseDown;
                backend.QueueInputAt(at, e);
            }
            if (command != "down") {
                e.kind = K::MouseUp;
                backend.QueueInputAt(at, e);
            }
        } else if (command == "key") {
            std::string name, modifier;
            words >> name >> modifier;
            const int vk = KeyByName(name);
            if (vk == 0)
                return fail("unknown key");
            if (!modifier.empty() && modifier != "alt" && modifier != "shift" && modifier != "ctrl")
                return fail("a key's modifier is alt, shift or ctrl");
            // Shift and Ctrl are held around the key, as a person presses them.
            InputEvent held;
            // Alt travels as a flag on the key's own events; only shift and ctrl become separate
            // key events, so held is queued only when holds is true.
            held.vk = modifier == "shift" ? VK_SHIFT : VK_CONTROL;
            const bool holds = modifier == "shift" || modifier == "ctrl";
            if (holds) {
                held.kind = K::KeyDown;
                backend.QueueInputAt(at, held);
            }
            InputEvent e;
            e.vk = vk;
            e.alt = modifier == "alt";
            e.kind = K::KeyDown;
            backend.QueueInputAt(at, e);
            e.kind = K::KeyUp;
            backend.QueueInputAt(at, e);
            if (holds) {
                held.kind = K::KeyUp;
                backend.QueueInputAt(at, held);
            }
        } else if (command == "type") {
            std::string rest;
            // Only the one space after the command is removed; any further spaces are typed.
            std::getline(words, rest);
            if (!rest.empty() && rest[0] == ' ')
                rest.erase(0, 1);
            for (const InputEvent& e : TypedTextEvents(rest))
                backend.QueueInputAt(at, e);
        } else if (command == "answer") {
            int id = 0;
            if (!(words >> id) || id < 1 || id > 7)
                return fail("answer needs a button id from 1 to 7");
            // Answers go into the box queue at once, not at the cursor, so their order decides
            // which box each answers, not their time.
            backend.QueueMessageBoxAnswer(id);
        } else if (command == "screenshot") {
            std::string path;
            if (!(words >> path))
                return fail("screenshot needs a file name");
            // The call keeps a reference to backend, which must outlive the queue; it runs when
            // PollInput reaches its time.
            backend.QueueCallAt(at, [&backend, path] {
                if (!backend.SaveFramePng(path))
                    backend.ScreenshotFailed(path);
            });
        } else if (command == "close") {
            InputEvent e;
            e.kind = K::CloseHost;
            backend.QueueInputAt(at, e);
        } else {
            return fail("unknown command");
        }
    }
    // end is set only when the whole script has loaded.
    if (end != nullptr)
        *end = at;
    return true;
}

// The whole file is read into memory and then parsed like a script string.
bool LoadInputScriptFile(HeadlessBackend& backend, const std::string& path, std::string& error, uint32_t* end) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadInputScript(backend, text.str(), error, end);
}

} // namespace platform
