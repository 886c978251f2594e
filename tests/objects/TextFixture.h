// The object fixture with what text entry and lists need: a text style (id
// 1) in the title's user state, entries in its entry lists, plain pictures,
// and input as a person gives it: keys with their modifiers and typed text
// (UTF-8) through the platform's input, the pointer moved on the screen, and
// virtual time that lets the title's timers tick.
#pragma once

#include "objects/VZCCollage.h"
#include "objects/VZCEditBox.h"
#include "platform/testing.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/TextRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace texttesting {

using objecttesting::kClear;
constexpr int16_t kStyle = 1;

class TextFixture : public objecttesting::ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        titlekit::TextStyle style;
        style.id = kStyle;
        style.text = {0, 0, 0};
        style.highlightBackground = {40, 40, 40};
        style.highlightText = {250, 250, 250};
        m_Writer.UserState().textStyles.push_back(style);
    }

    // A plain picture of one grey.
    uint16_t Plain(const std::string& name, int width, int height, uint8_t grey) {
        return PictureFile(name, width, height,
                           imagewriters::Bytes(static_cast<size_t>(width) * static_cast<size_t>(height), grey));
    }
    // Entries of entry list n (1 to 5), in code page 1253, each opening its page.
    void Entries(int n, const std::vector<std::string>& names, int32_t firstPage = 1) {
        auto& list = m_Writer.UserState().navigationLists[static_cast<size_t>(n - 1)];
        for (const std::string& name : names) {
            titlekit::NavigationRecord record;
            record.name = m_Writer.AddString(name);
            record.firstPage = firstPage;
            list.push_back(record);
        }
    }
    static titlekit::DisplayObjectRecord Common(int16_t id, std::array<int16_t, 4> rect) {
        titlekit::DisplayObjectRecord record;
        record.id = id;
        record.rect = rect;
        return record;
    }
    // An edit box with a focus and a normal picture of its size.
    titlekit::PanelObject EditBox(int16_t id, std::array<int16_t, 4> rect) {
        const int w = rect[2] - rect[0], h = rect[3] - rect[1];
        return titlekit::EditBoxObject(Common(id, rect), Plain("focus" + std::to_string(id), w, h, 250),
                                       Plain("normal" + std::to_string(id), w, h, 220), 0, kStyle);
    }

    // ---- input ----
    void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    void Type(const std::string& utf8) {
        for (const platform::InputEvent& e : platform::TypedTextEvents(utf8))
            Backend().QueueInput(e);
        Pump();
    }
    // A key pressed and released, with Shift or Ctrl (or both) held.
    void Press(int vk, bool shift = false, bool control = false) {
        const auto key = [&](int code, bool down) {
            platform::InputEvent e;
            e.kind = down ? platform::InputEvent::Kind::KeyDown : platform::InputEvent::Kind::KeyUp;
            e.vk = code;
            Backend().QueueInput(e);
        };
        if (shift)
            key(VK_SHIFT, true);
        if (control)
            key(VK_CONTROL, true);
        key(vk, true);
        key(vk, false);
        if (control)
            key(VK_CONTROL, false);
        if (shift)
            key(VK_SHIFT, false);
        Pump();
    }
    // The pointer moves to a client point of the main window.
    void Point(int x, int y) {
        POINT p{x, y};
        ClientToScreen(GetMainWindow(), &p);
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::MouseMove;
        e.x = p.x;
        e.y = p.y;
        Backend().QueueInput(e);
        Pump();
    }
    // Virtual time passes in steps of 10 ms, the title's timers ticking.
    void Wait(uint32_t milliseconds) {
        for (uint32_t t = 0; t < milliseconds; t += 10) {
            Backend().Advance(10);
            Pump();
        }
    }

    VZCEditBox* Box(int32_t id) { return Find<VZCEditBox>(id); }
    static std::string Text(VZCEditBox* box) { return box != nullptr ? box->GetText() : "(none)"; }
};

} // namespace texttesting
