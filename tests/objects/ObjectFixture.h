// A title on the headless screen (grey palette: palette index i is grey i)
// whose start page holds the display objects a test asks for on panel 1,
// which fills the main window's client area from (0, 0). Pictures are 8-bit
// BMP files in the data folder "art"; a listener notes the object events
// that reach it, in order.
#pragma once

#include "foundation/VZCEntity.h"
#include "objects/VZCDisplayObject.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/VZCSubscription.h"
#include "shell/Settings.h"
#include "shell/VZCWindowObject.h"
#include "tests/pages/windows/PageWindowFixture.h"
#include "tests/support/ImageWriters.h"
#include "tools/titlekit/ByteWriter.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objecttesting {

// The title's transparent index (the template set's draw value).
constexpr uint8_t kClear = 255;

// Notes (event, sender) of the events display objects raise.
class EventListener : public VZCEntity {
public:
    struct Heard {
        int32_t eventId;
        const void* sender;
    };
    void Listen() {
        for (VZCEventId id : {EventIds::on_click, EventIds::on_clickon, EventIds::on_clickoff, EventIds::on_rollover,
                              EventIds::on_rolloff, EventIds::on_create, EventIds::on_load, EventIds::on_close})
            SubscribeToEvent1(this, id, 0, nullptr);
    }
    void OnNotify(VZCSubscription* record, intptr_t sender) override {
        m_Heard.push_back({record->m_Id, reinterpret_cast<const void*>(sender)});
    }
    // The events the object raised, by name, in order.
    std::vector<std::string> From(const void* sender) const {
        std::vector<std::string> names;
        for (const Heard& h : m_Heard)
            if (h.sender == sender)
                names.push_back(Name(h.eventId));
        return names;
    }
    void Clear() { m_Heard.clear(); }

private:
    static std::string Name(int32_t id) {
        const struct {
            VZCEventId id;
            const char* name;
        } names[] = {{EventIds::on_click, "click"},       {EventIds::on_clickon, "clickon"},
                     {EventIds::on_clickoff, "clickoff"}, {EventIds::on_rollover, "rollover"},
                     {EventIds::on_rolloff, "rolloff"},   {EventIds::on_create, "create"},
                     {EventIds::on_load, "load"},         {EventIds::on_close, "close"}};
        for (const auto& n : names)
            if (n.id.Value() == id)
                return n.name;
        return "?";
    }

    std::vector<Heard> m_Heard;
};

class ObjectFixture : public pagewindowtesting::PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        m_Writer.AddString("Title");
        m_Setup->Program().MakeFolder("art");
        *GetContentPath() = "C:\\art";
        m_Listener.Listen();
    }
    void TearDown() override {
        RemoveSubscriber(&m_Listener);
        PageWindowFixture::TearDown();
    }

    // A picture file "art/<name>.dib" of the size with the pixels (top row
    // first); answers the pool index of its name.
    uint16_t PictureFile(const std::string& name, int width, int height, const imagewriters::Bytes& pixels) {
        const imagewriters::Bytes file = imagewriters::Bmp8(width, height, pixels);
        m_Setup->Program().Write("art/" + name + ".dib", std::string(file.begin(), file.end()));
        return m_Writer.AddString(name);
    }

    // A common record at the rectangle with the kind's bytes.
    static titlekit::PanelObject Object(VZCObjectTypeId type, int16_t id, std::array<int16_t, 4> rect,
                                        std::string kindBytes) {
        return titlekit::KindObject(static_cast<int16_t>(type.Value()), id, rect, std::move(kindBytes));
    }

    // Opens the title with the objects on the start page's panel (of the
    // panel type given: Norm unless asked).
    bool OpenWith(const std::vector<titlekit::PanelObject>& objects, int16_t panelType = 2) {
        titlekit::TemplateSetHeader& header = m_Writer.Header();
        header.pageWidth = 640;
        header.pageHeight = 480;
        header.drawMode = kClear;
        titlekit::TemplateDefinition& page = m_Writer.AddTemplate();
        page.templateId = 1;
        titlekit::PanelDefinition panel;
        panel.panelType = panelType;
        panel.color = {0, 64, 128};
        panel.width = 640;
        panel.height = 460;
        page.panels.push_back(panel);
        m_Writer.AddStartPage(1);
        titlekit::PanelStream stream;
        stream.panelId = 1;
        stream.objects = objects;
        titlekit::PageRecord start;
        start.templateId = 1;
        start.panels.push_back({panelType, titlekit::PanelStreamBytes(stream)});
        m_Writer.SetRecord(1, titlekit::PageRecordBytes(start));
        if (!Open(m_Writer))
            return false;
        m_Window = m_Title->GetFirstWindow();
        m_Panel = m_Window != nullptr ? m_Window->FindPanel(1) : nullptr;
        return m_Panel != nullptr;
    }

    template <class T>
    T* Find(int32_t id) {
        return dynamic_cast<T*>(m_Panel->FindObject(id));
    }

    // Lets the time pass, the pump and the title's idle pass running.
    void Run(uint32_t milliseconds) {
        const DWORD end = timeGetTime() + milliseconds;
        MSG msg{};
        while (static_cast<int32_t>(end - timeGetTime()) > 0) {
            Sleep(10);
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            m_Title->OnIdle(0);
        }
        UpdateWindow(GetMainWindow());
    }

    // Mouse input at client points of the main window.
    void Down(int x, int y) { m_Window->OnButtonDown(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))); }
    void Up(int x, int y) { m_Window->OnButtonUp(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))); }
    void Move(int x, int y) { m_Window->OnMouseMove(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))); }

    titlekit::TitleWriter m_Writer;
    VZCWindowObject* m_Window = nullptr;
    VZCPanel* m_Panel = nullptr;
    EventListener m_Listener;
};

} // namespace objecttesting
