// A title on the headless screen (grey palette: palette index i is grey i)
// whose start page holds the buttons a test asks for on panel 1, which fills
// the main window's client area from (0, 0). The buttons' pictures are
// one-colour BMP files in the data folder; a listener notes the button events
// that reach it, in order.
#pragma once

#include "foundation/VZCEntity.h"
#include "media/VZCMediaClip.h"
#include "objects/VZCDisplayObject.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "script/VZCSubscription.h"
#include "shell/Settings.h"
#include "shell/VZCWindowObject.h"
#include "tests/pages/windows/PageWindowFixture.h"
#include "tests/support/ImageWriters.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace buttontesting {

// The palette indices of the pictures. The panel's colour maps to another
// index, which the tests read back from a point away from the buttons.
constexpr uint8_t kNormal = 100;
constexpr uint8_t kPressed = 150;
constexpr uint8_t kDisabled = 50;
constexpr uint8_t kRoll = 200;
// The title's transparent index (the template set's draw value).
constexpr uint8_t kClear = 255;
// Every picture is this size.
constexpr int kImageWidth = 20;
constexpr int kImageHeight = 10;

// The kinds' own bytes, as titlekit writes them.
using titlekit::ButtonBytes;
using titlekit::ButtonFields;
using titlekit::CollBytes;
using titlekit::NormalBytes;
using titlekit::RollBytes;

// Notes (event, sender) of the button events.
class EventListener : public VZCEntity {
public:
    struct Heard {
        int32_t eventId;
        const void* sender;
    };
    void Listen() {
        for (VZCEventId id : {EventIds::on_click, EventIds::on_clickon, EventIds::on_clickoff, EventIds::on_rollover,
                              EventIds::on_rolloff, EventIds::on_create, EventIds::on_load})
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
                     {EventIds::on_load, "load"}};
        for (const auto& n : names)
            if (n.id.Value() == id)
                return n.name;
        return "?";
    }

    std::vector<Heard> m_Heard;
};

// A shared clip that plays until it is stopped, counting the stops.
class PlayingClip : public VZCMediaClip {
public:
    PlayingClip() : VZCMediaClip(kKindWave) {}
    VZCBool Load(VZCAction*) override { return 1; }
    VZCBool OnWaveDone(VZCMessageRecord*, VZCAction*) override { return 0; }
    VZCBool IsLoaded() override { return 1; }
    VZCBool IsPlaying() override { return m_Playing; }
    VZCBool Stop() override {
        m_Playing = 0;
        ++m_Stops;
        return 1;
    }
    VZCBool Rewind(int16_t) override { return 1; }

    VZCBool m_Playing = 1;
    int m_Stops = 0;
};

class ButtonFixture : public pagewindowtesting::PageWindowFixture {
protected:
    void SetUp() override {
        PageWindowFixture::SetUp();
        m_Writer.AddString("Title");
        m_Setup->Program().MakeFolder("art");
        *GetContentPath() = "C:\\art";
        m_NormalName = Picture("up", kNormal);
        m_PressedName = Picture("down", kPressed);
        m_DisabledName = Picture("off", kDisabled);
        m_RollName = Picture("roll", kRoll);
        // The left half of this one is transparent.
        imagewriters::Bytes half(kImageWidth * kImageHeight, kNormal);
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth / 2; ++x)
                half[y * kImageWidth + x] = kClear;
        m_HalfName = PictureOf("half", half);
        m_Listener.Listen();
    }
    void TearDown() override {
        RemoveSubscriber(&m_Listener);
        PageWindowFixture::TearDown();
    }

    // A one-colour picture file; answers the pool index of its name.
    uint16_t Picture(const std::string& name, uint8_t index) {
        return PictureOf(name, imagewriters::Bytes(kImageWidth * kImageHeight, index));
    }
    uint16_t PictureOf(const std::string& name, const imagewriters::Bytes& pixels) {
        const imagewriters::Bytes file = imagewriters::Bmp8(kImageWidth, kImageHeight, pixels);
        m_Setup->Program().Write("art/" + name + ".dib", std::string(file.begin(), file.end()));
        return m_Writer.AddString(name);
    }

    // A common record at the rectangle with the kind's bytes.
    static titlekit::PanelObject Object(VZCObjectTypeId type, int16_t id, std::array<int16_t, 4> rect,
                                        std::string kindBytes) {
        titlekit::PanelObject object;
        object.typeId = static_cast<int16_t>(type.Value());
        object.record.id = id;
        object.record.style = 0;
        object.record.rect = rect;
        object.record.kindBytes = std::move(kindBytes);
        return object;
    }

    // Opens the title with the objects on the start page's panel.
    bool OpenWith(const std::vector<titlekit::PanelObject>& objects) {
        titlekit::TemplateSetHeader& header = m_Writer.Header();
        header.pageWidth = 640;
        header.pageHeight = 480;
        header.drawMode = kClear;
        titlekit::TemplateDefinition& page = m_Writer.AddTemplate();
        page.templateId = 1;
        titlekit::PanelDefinition panel;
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
        start.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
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

    // Mouse input at client points of the main window.
    void Down(int x, int y) { m_Window->OnButtonDown(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))); }
    void Up(int x, int y) { m_Window->OnButtonUp(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))); }
    void Move(int x, int y) { m_Window->OnMouseMove(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))); }

    titlekit::TitleWriter m_Writer;
    uint16_t m_NormalName = 0, m_PressedName = 0, m_DisabledName = 0, m_RollName = 0, m_HalfName = 0;
    VZCWindowObject* m_Window = nullptr;
    VZCPanel* m_Panel = nullptr;
    EventListener m_Listener;
};

} // namespace buttontesting
