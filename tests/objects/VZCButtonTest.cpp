/*
 * Drives VZCButton and VZCCollButton through the button fixture. Each test opens a page built from
 * button records, finds the objects by id, and then sends presses, moves, releases and script
 * messages. It checks the events the listener heard, the pixel colours drawn and fields such as
 * m_Up. NotingLink stands in for a collage item and records the commands and notices that buttons
 * send it. ClickWitness hears on_click so a test can see whether a playing clip was stopped before
 * the click.
 */
#include "objects/VZCButton.h"

#include "objects/VZCCollButton.h"
#include "tests/objects/ButtonFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace buttontesting;

// A collage item that notes what its buttons ask of it.
class NotingLink : public VZCCollageLink {
public:
    const char* ItemText() override { return "item"; }
    void RunCommand(int32_t value) override { m_Calls.push_back("command " + std::to_string(value)); }
    void NotifyLink(int32_t code, VZCCollButton* button) override {
        m_Calls.push_back("notify " + std::to_string(code));
        m_Notifier = button;
    }
    // Each command and notice in the order it arrived, as "command N" or "notify N", so a test can
    // compare the whole sequence at once.
    std::vector<std::string> m_Calls;
    // The button behind the latest notice; the removal check compares it only by address, after
    // that button is gone.
    VZCCollButton* m_Notifier = nullptr;
};

class VZCButtonTest : public ButtonFixture {
protected:
    // Every button made here shares the fixture's picture names and collage panel 1; value goes
    // into the collage bytes and becomes m_Value, and rect is only the starting size.
    titlekit::PanelObject Make(VZCObjectTypeId type, int16_t id, const ButtonFields& fields, int32_t value = 0,
                               std::array<int16_t, 4> rect = {10, 10, 100, 100}) {
        return Object(type, id, rect,
                      NormalBytes(m_NormalName, m_PressedName, m_DisabledName) + CollBytes(1, value) +
                          ButtonBytes(fields));
    }
    // The colour at (200, 200), which lies outside every button these tests place, stands for the
    // bare panel.
    uint8_t Panel() { return MainPixel(200, 200); }
    // Builds a message that has an id and no text, the form the enable, disable, show and hide ids
    // respond to.
    static VZCBool Send(VZCButton* button, int32_t id) {
        VZCScriptMessage message;
        message.m_Message = id;
        return button->ReceiveMessage(&message);
    }
};

TEST_F(VZCButtonTest, TakesTheSizeOfItsPictureAndRaisesCreateThenLoad) {
    // The enable id 1 and the hide id 4 land in m_EnableMessage and m_HideMessage; the last field,
    // set to 1, shows up as m_KeepMedia.
    ButtonFields fields{1, 2, 3, 4, 0, 1};
    ASSERT_TRUE(OpenWith({Make(ObjectTypeIds::Button, 5, fields, 77)})) << (m_Boxes.empty() ? "" : m_Boxes.back());
    auto* button = Find<VZCButton>(5);
    ASSERT_NE(button, nullptr);
    // The record asks for (10, 10, 100, 100), but the picture sets the size: right edge 30 and
    // bottom 20, so (29, 19) is the last pixel inside and (31, 21) is outside.
    EXPECT_EQ(button->GetRect(), VZCRect(10, 10, 30, 20));
    EXPECT_EQ(button->m_DrawRect, VZCRect(10, 10, 30, 20));
    EXPECT_EQ(m_Listener.From(button), (std::vector<std::string>{"create", "load"}));
    EXPECT_TRUE(button->TestStyle(kStyleAlwaysActive));
    EXPECT_EQ(button->m_Value, 77);
    EXPECT_EQ(button->m_EnableMessage, 1);
    EXPECT_EQ(button->m_HideMessage, 4);
    EXPECT_EQ(button->m_KeepMedia, 1);
    EXPECT_EQ(MainPixel(29, 19), kNormal);
    EXPECT_EQ(MainPixel(31, 21), Panel());
}

TEST_F(VZCButtonTest, DraggedOutItComesUpAndDoesNotPressAgainOnTheWayBack) {
    ASSERT_TRUE(OpenWith({Make(ObjectTypeIds::Button, 5, {})}));
    auto* button = Find<VZCButton>(5);
    ASSERT_NE(button, nullptr);
    // Drops the create and load events so that only the drag's own events are compared.
    m_Listener.Clear();
    Down(15, 15);
    EXPECT_EQ(button->m_Up, 0);
    EXPECT_EQ(MainPixel(12, 12), kPressed);
    Move(100, 100);
    EXPECT_EQ(button->m_Up, 1);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    Move(15, 15);
    EXPECT_EQ(MainPixel(12, 12), kNormal) << "not pressed again";
    // This release inside still raises a click, although the button now shows up.
    Up(15, 15);
    EXPECT_EQ(m_Listener.From(button), std::vector<std::string>{"click"});

    // A release outside that reaches the button raises nothing and shows it up.
    m_Listener.Clear();
    Down(15, 15);
    button->OnMouseUp(VZCPoint(100, 100));
    EXPECT_EQ(button->m_Up, 1);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    EXPECT_TRUE(m_Listener.From(button).empty());
}

TEST_F(VZCButtonTest, ModeOneDrawsNothingShowsNoPressAndStillClicks) {
    ButtonFields fields;
    fields.mode = VZCButton::kModeNoDraw;
    ASSERT_TRUE(OpenWith({Make(ObjectTypeIds::Button, 5, fields)}));
    auto* button = Find<VZCButton>(5);
    ASSERT_NE(button, nullptr);
    // Sampled before any press, so the checks after the press show that kModeNoDraw neither paints
    // nor sets m_Up to 0.
    const uint8_t panel = Panel();
    EXPECT_EQ(MainPixel(12, 12), panel);
    Down(15, 15);
    EXPECT_EQ(button->m_Up, 1);
    EXPECT_EQ(MainPixel(12, 12), panel);
    Up(15, 15);
    // The listener was never cleared, so the opening's create and load come first.
    EXPECT_EQ(m_Listener.From(button), (std::vector<std::string>{"create", "load", "click"}));
}

TEST_F(VZCButtonTest, ObjectMessagesEnableDisableShowAndHide) {
    ButtonFields fields{11, 12, 13, 14, 0, 0};
    ASSERT_TRUE(OpenWith({Make(ObjectTypeIds::Button, 5, fields)}));
    auto* button = Find<VZCButton>(5);
    ASSERT_NE(button, nullptr);
    const uint8_t panel = Panel();
    // Ids 11 to 14 are the enable, disable, show and hide fields, in that order; each step sends
    // one id and checks the pixel, the disabled state, the visibility, and that m_Up stays 1.
    const struct {
        int32_t message;
        uint8_t pixel;
        bool disabled;
        bool visible;
    } steps[] = {
        {12, kDisabled, true, true},  // disable: redrawn at once
        {99, kDisabled, true, true},  // any other id: nothing
        {11, kNormal, false, true},   // enable
        {14, panel, false, false},    // hide
        {13, kNormal, false, true},   // show
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        // Every id is accepted, whether it matches or not: Send returns true even for 99.
        EXPECT_TRUE(Send(button, s.message));
        EXPECT_EQ(MainPixel(12, 12), s.pixel);
        EXPECT_EQ(button->TestState(kStateDisabled), s.disabled);
        EXPECT_EQ(button->IsActive() != 0, s.visible);
        EXPECT_EQ(button->m_Up, 1);
    }
    // A message text names none of them.
    VZCScriptMessage text;
    // On its own, id 12 would disable the button; with text attached the state stays as it was,
    // and the call still returns true.
    text.m_Message = 12;
    text.m_Text = "disable";
    EXPECT_TRUE(button->ReceiveMessage(&text));
    EXPECT_FALSE(button->TestState(kStateDisabled));
    // A hidden or Disabled button ignores a release: no click.
    Send(button, 14);
    button->OnMouseUp(VZCPoint(15, 15));
    Send(button, 13);
    Send(button, 12);
    button->OnMouseUp(VZCPoint(15, 15));
    EXPECT_EQ(m_Listener.From(button), (std::vector<std::string>{"create", "load"}));
}

TEST_F(VZCButtonTest, AClickRunsTheItemCommandAndTheItemHearsWhenTheButtonGoes) {
    // Value 9 and no disabled picture; it spans x 40 to 60, clear of the first button at 10 to 30.
    const titlekit::PanelObject collButton = Object(ObjectTypeIds::CollButton, 6, {40, 10, 60, 20},
                                                    NormalBytes(m_NormalName, m_PressedName) + CollBytes(1, 9));
    ASSERT_TRUE(OpenWith({Make(ObjectTypeIds::Button, 5, {}, 7), collButton}));
    auto* button = Find<VZCButton>(5);
    auto* coll = Find<VZCCollButton>(6);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(coll, nullptr);
    NotingLink link;
    // SetCollageLink returns the link it replaces: nothing at first, and the noting link when it
    // is cleared at the end.
    EXPECT_EQ(button->SetCollageLink(&link), nullptr);
    EXPECT_EQ(coll->SetCollageLink(&link), nullptr);
    coll->TakeItemText();
    EXPECT_STREQ(coll->m_ItemText, "item");

    // The button runs the command with 0 before its click; the collage
    // button with its value, after it.
    Down(15, 15);
    Up(15, 15);
    Down(45, 15);
    Up(45, 15);
    // Button 5 was made with value 7, yet its command carries 0.
    EXPECT_EQ(link.m_Calls, (std::vector<std::string>{"command 0", "command 9"}));
    EXPECT_EQ(m_Listener.From(coll), std::vector<std::string>{"click"});

    // Released outside: neither.
    coll->OnMouseUp(VZCPoint(150, 150));
    // Still two calls: the release outside ran no command.
    EXPECT_EQ(link.m_Calls.size(), 2u);

    // A collage button not shown draws nothing.
    EXPECT_EQ(MainPixel(42, 12), kNormal);
    // SetShown(0) redraws at once, so the pixel goes back to the panel colour.
    coll->SetShown(0);
    EXPECT_EQ(MainPixel(42, 12), Panel());
    coll->SetShown(1);
    EXPECT_EQ(MainPixel(42, 12), kNormal);

    // Button 5 drops the link first, so the notice that follows comes from the collage button,
    // carrying its value 9.
    EXPECT_EQ(button->SetCollageLink(nullptr), &link);
    m_Panel->Objects().Remove(coll); // the list owns it: this deletes it
    EXPECT_EQ(link.m_Calls.back(), "notify 9");
    EXPECT_EQ(link.m_Notifier, coll);
}

} // namespace

namespace {

using namespace buttontesting;

// Notes how often the clip had been stopped when each click was heard.
class ClickWitness : public VZCEntity {
public:
    // Reads the clip's stop count at the moment each on_click arrives, so the numbers show whether
    // the stop came before the click.
    void OnNotify(VZCSubscription*, intptr_t) override { m_StopsAtClick.push_back(m_Clip->m_Stops); }
    PlayingClip* m_Clip = nullptr;
    std::vector<int> m_StopsAtClick;
};

TEST_F(VZCButtonTest, AReleaseStopsThePlayingMediaBeforeTheClickUnlessTheButtonKeepsThem) {
    ButtonFields keep;
    keep.keepMedia = 1;
    // Button 6 keeps media; it starts at x 40, so once it is sized to its picture it does not
    // overlap button 5.
    ASSERT_TRUE(
        OpenWith({Make(ObjectTypeIds::Button, 5, {}), Make(ObjectTypeIds::Button, 6, keep, 0, {40, 10, 100, 100})}));
    auto* clip = new PlayingClip;
    ASSERT_TRUE(GetMediaPlayerList().Append(clip));
    ClickWitness witness;
    witness.m_Clip = clip;
    // The witness lives on the stack, so the test removes its subscription before the witness goes
    // out of scope.
    SubscribeToEvent1(&witness, EventIds::on_click, 0, nullptr);

    Down(45, 15);
    Up(45, 15);
    EXPECT_EQ(clip->m_Stops, 0) << "kept";
    Down(15, 15);
    EXPECT_EQ(clip->m_Stops, 0) << "a press of a button stops nothing";
    Up(15, 15);
    // {0, 1}: button 6's click came with no stop, and button 5's came after exactly one stop, so
    // its release stopped the clip before raising the click.
    EXPECT_EQ(witness.m_StopsAtClick, (std::vector<int>{0, 1}));

    RemoveSubscriber(&witness);
    DeleteMediaPlayers();
}

} // namespace
