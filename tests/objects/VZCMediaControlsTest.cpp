// The media controls' own parts, made from their records on the demo's
// Controls page: the records of the sound, animation and video controls;
// a missing bitmap or a medium that cannot be bound leaves a control
// without actions; the sound control without screen effects; the press
// messages; the video control's button kinds.
#include "media/VZCVideoControl.h"
#include "media/VZCAnimationControl.h"
#include "objects/VZCSoundControl.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCMediaClip.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "platform/testing.h"
#include "script/VZCAction.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "shell/VZCUserState.h"
#include "tests/objects/ControlsPageFixture.h"
#include "tools/titlekit/ControlBitmaps.h"
#include "tools/titlekit/ControlRecords.h"
#include "tools/titlekit/DemoControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace demotesting;
namespace Controls = titlekit::DemoControls;

class VZCMediaControlsTest : public controlstesting::ControlsPageFixture {
protected:
    // The record's bytes after the object type id.
    static std::string Bytes(const titlekit::PanelObject& object) { return titlekit::PanelObjectRecordBytes(object); }
    // An object made and loaded from the record as the panel makes it; null when the load fails.
    std::unique_ptr<VZCDisplayObject> Load(const titlekit::PanelObject& object, size_t cut = 0) {
        // The record's type id is used both to make the object and to load it, so a record always
        // loads into the class made for it.
        const VZCObjectTypeId type{object.typeId};
        std::unique_ptr<VZCDisplayObject> made(static_cast<VZCDisplayObject*>(CreateDisplayObject(type)));
        if (made == nullptr)
            return nullptr;
        // The bytes live in this local string for as long as the stream reads them; `cut` drops
        // that many bytes from the record's end, so 0 reads the whole record and 7 leaves the
        // loader short of its last 7 bytes.
        const std::string bytes = Bytes(object);
        VZCBinaryStream in(bytes.data(), bytes.size() - cut);
        // A failed load is detached from its owner before the unique_ptr destroys it; every test
        // here likewise detaches each object it loaded before letting it go.
        if (!made->LoadFromDefinition(in, m_Panel, type)) {
            made->DetachOwner();
            return nullptr;
        }
        return made;
    }
    // Only the bar's rect and pooled media name are set here; other bar fields such as autoStart
    // keep their defaults unless a test sets them.
    static titlekit::ImageObjectBar Bar(std::array<int16_t, 4> rect, uint16_t media) {
        titlekit::ImageObjectBar bar;
        bar.rect = rect;
        bar.mediaName = media;
        return bar;
    }
};

// The tests show that the control's rect comes from the bar, not from this record: a sound record
// given {1, 2, 3, 4} here and a bar of {10, 20, 30, 40} reads back as VZCRect(10, 20, 30, 40).
titlekit::DisplayObjectRecord Common(int16_t id, std::array<int16_t, 4> rect) {
    titlekit::DisplayObjectRecord common;
    common.id = id;
    common.rect = rect;
    return common;
}

TEST_F(VZCMediaControlsTest, TheRecordsReadBackAndACutOneFails) {
    // FindPooled gives each name's index in the string pool, and the record stores that index; the
    // loaded control shows the name itself again in m_MediaName.
    const uint16_t chord = FindPooled("chord"), heart = FindPooled("heart"), movie = FindPooled("heartbeat");
    titlekit::VideoControlFields fields;
    fields.keptValue = 3;
    fields.notifyValue = 4;
    fields.replayValue = 2;
    // The three buttons test the kind mapping: kind 0 reads as kReplay, kind 2 with page 77 reads
    // as kOpenPage, and kind 7, outside 0..3, reads as kAbsent; each button's point is kept in
    // every case.
    fields.buttons = {titlekit::VideoButton{0, 0, {1, 2}}, titlekit::VideoButton{2, 77, {3, 4}},
                      titlekit::VideoButton{7, 0, {5, 6}}};
    const auto sound = titlekit::SoundControlObject(Common(201, {1, 2, 3, 4}), Bar({10, 20, 30, 40}, chord), 911);
    const auto animation =
        titlekit::AnimationControlObject(Common(202, {1, 2, 3, 4}), Bar({10, 20, 30, 40}, heart), -3);
    const auto video = titlekit::VideoControlObject(Common(203, {1, 2, 3, 4}), Bar({10, 20, 330, 300}, movie), fields);

    // Ownership leaves the unique_ptr here, so each control below is detached and deleted by hand
    // once it has been checked.
    auto* s = dynamic_cast<VZCSoundControl*>(Load(sound).release());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_MessageId, 911);
    EXPECT_STREQ(s->m_MediaName.Text(), "chord");
    EXPECT_EQ(s->GetRect(), VZCRect(10, 20, 30, 40));
    EXPECT_STREQ(VZCSoundControl().GetCursorName().Text(), "Hand") << "until a record names one";
    s->DetachOwner();
    delete s;
    auto* a = dynamic_cast<VZCAnimationControl*>(Load(animation).release());
    ASSERT_NE(a, nullptr);
    // The record holds -3 as a 16-bit value, and it reads back as -3, not as 65533.
    EXPECT_EQ(a->m_PressMessage, -3) << "sign-extended";
    // The record gives no loop count, so it stays at 0.
    EXPECT_EQ(a->m_LoopCount, 0);
    a->DetachOwner();
    delete a;
    auto* v = dynamic_cast<VZCVideoControl*>(Load(video).release());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_KeptValue, 3);
    EXPECT_EQ(v->m_NotifyValue, 4);
    EXPECT_EQ(v->m_ReplayValue, 2);
    EXPECT_EQ(v->GetButton(0).kind, VZCVideoControl::kReplay);
    EXPECT_EQ(v->GetButton(1).kind, VZCVideoControl::kOpenPage);
    EXPECT_EQ(v->GetButton(1).pageValue, 77);
    EXPECT_EQ(v->GetButton(1).point, VZCPoint(3, 4));
    EXPECT_EQ(v->GetButton(2).kind, VZCVideoControl::kAbsent) << "a kind outside 0..3 is absent";
    EXPECT_EQ(v->GetButton(2).point, VZCPoint(5, 6));
    v->DetachOwner();
    delete v;

    // Each of the three records, cut by 1, 2 or 7 bytes, must fail to load; Load's failure path
    // then detaches the object and returns null.
    for (const auto* object : {&sound, &animation, &video})
        for (size_t cut : {size_t{1}, size_t{2}, size_t{7}}) {
            SCOPED_TRACE(std::to_string(object->typeId) + " cut by " + std::to_string(cut));
            EXPECT_EQ(Load(*object, cut), nullptr);
        }
}

// A control that lacks a bitmap or its medium.
struct Lack {
    // The why text also becomes the test's name, with its spaces removed.
    const char* why;
    int16_t typeId;
    const char* medium;
    std::array<int16_t, 4> rect;
    // This number is handed to the platform to hide; 0 hides nothing, and the case that uses it
    // names "\\" as its medium instead.
    uint32_t hidden; // a bitmap the program lacks, or 0
    // This kind is written into the second button of video records; only the "video without a
    // picture button" case changes it, to 1.
    int16_t pictureButton = 3;
};

class VZCMediaControlLackTest : public VZCMediaControlsTest, public ::testing::WithParamInterface<Lack> {};

// In each case the record still loads, but acquiring resources fails, so no request is made and a
// click inside the rect queues no action.
TEST_P(VZCMediaControlLackTest, LeavesTheControlWithoutActions) {
    const Lack& c = GetParam();
    if (c.hidden != 0)
        platform::HideResourceBitmapForTesting(c.hidden);
    const titlekit::ImageObjectBar bar = Bar(c.rect, FindPooled(c.medium));
    titlekit::VideoControlFields fields;
    // The fields are used only by the default branch, which writes both video and big video
    // records.
    fields.buttons[1] = titlekit::VideoButton{c.pictureButton, 0, {0, 0}};
    titlekit::PanelObject record;
    switch (c.typeId) {
    case titlekit::kSoundControlTypeId:
        record = titlekit::SoundControlObject(Common(201, c.rect), bar, 0);
        break;
    case titlekit::kAnimationControlTypeId:
        record = titlekit::AnimationControlObject(Common(202, c.rect), bar, 0);
        break;
    default:
        // The last argument marks the record as the big video control when the case's type id asks
        // for it.
        record = titlekit::VideoControlObject(Common(203, c.rect), bar, fields,
                                              c.typeId == titlekit::kBigVideoControlTypeId);
        break;
    }
    std::unique_ptr<VZCDisplayObject> object = Load(record);
    ASSERT_NE(object, nullptr);
    auto* control = dynamic_cast<VZCImageObject*>(object.get());
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(object->AcquireResources());
    EXPECT_EQ(control->GetRequest(), nullptr);
    // The click lands 20 pixels right of and 5 pixels below the rect's top-left corner.
    object->OnMouseUp(VZCPoint(static_cast<int16_t>(c.rect[0] + 20), static_cast<int16_t>(c.rect[1] + 5)));
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0) << "a click does nothing but the base's";
    object->DetachOwner();
    m_Boxes.clear(); // a movie that is not there is reported
}

// There are seven cases: two for sound, one for animation, three for video and one for big video.
INSTANTIATE_TEST_SUITE_P(
    Controls, VZCMediaControlLackTest,
    ::testing::Values(Lack{"sound without its bar", titlekit::kSoundControlTypeId, "chord", {20, 20, 0, 0}, 215},
                      Lack{"sound without its marker", titlekit::kSoundControlTypeId, "chord", {20, 20, 0, 0}, 118},
                      Lack{"animation without its stop", titlekit::kAnimationControlTypeId, "heart", {20, 20, 0, 0},
                           115},
                      Lack{"video without its bar", titlekit::kVideoControlTypeId, "heartbeat", {0, 0, 320, 272},
                           2100},
                      Lack{"video without a picture button", titlekit::kVideoControlTypeId, "heartbeat",
                           {0, 0, 320, 272}, 2108, 1},
                      Lack{"big video without its back button", titlekit::kBigVideoControlTypeId, "breath",
                           {0, 0, 284, 152}, 2114},
                      Lack{"video without a movie", titlekit::kVideoControlTypeId, "\\", {0, 0, 320, 272}, 0}),
    [](const ::testing::TestParamInfo<Lack>& info) {
        // The loop strips the spaces from why, so "sound without its bar" is named
        // "soundwithoutitsbar"; each why here is made of letters and spaces only.
        std::string name;
        for (const char* c = info.param.why; *c != 0; ++c)
            if (*c != ' ')
                name += *c;
        return name;
    });

// The record asks for right 400 and bottom 500, but the control keeps only the bar's top-left
// corner (40, 50) and adds the small control bar's width and height to it.
TEST_F(VZCMediaControlsTest, TheAnimationControlTakesTheBackgroundsSizeWhateverTheRecordGave) {
    std::unique_ptr<VZCDisplayObject> object = Load(titlekit::AnimationControlObject(
        Common(202, {5, 6, 7, 8}), Bar({40, 50, 400, 500}, FindPooled("heart")), 0));
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->AcquireResources());
    EXPECT_EQ(object->GetRect(), VZCRect(40, 50, 40 + titlekit::ControlBars::SmallWidth,
                                         50 + titlekit::ControlBars::SmallHeight));
    auto* control = static_cast<VZCAnimationControl*>(object.get());
    // The play rect is given relative to the control: it starts 15 pixels in, is SmallButton wide
    // and SmallButtonHeight tall.
    EXPECT_EQ(control->m_PlayRect, VZCRect(15, 0, 15 + titlekit::ControlBars::SmallButton,
                                           titlekit::ControlBars::SmallButtonHeight));
    EXPECT_EQ(control->m_MarkerPoint, VZCPoint(4, 19));
    EXPECT_EQ(control->MarkerOrigin(), VZCPoint(4, 3));
    object->DetachOwner();
}

TEST_F(VZCMediaControlsTest, TheAnimationControlStartingByItselfWaitsForASoundThatPlays) {
    titlekit::ImageObjectBar bar = Bar({40, 50, 0, 0}, FindPooled("heart"));
    bar.autoStart = 1;
    std::unique_ptr<VZCDisplayObject> object =
        Load(titlekit::AnimationControlObject(Common(202, {}), bar, 0));
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->AcquireResources());
    auto* control = static_cast<VZCAnimationControl*>(object.get());
    // The chord (350 ms) lets what is queued after it run beside it.
    VZCPlayWaveAction sound;
    ASSERT_TRUE(sound.Setup(VZCString("chord"), -1, -1, 1, 1, 0, control));
    // Without this, Invoke would hold the queue until the sound ended; non-blocking, it returns
    // while the chord plays.
    sound.MakeNonBlocking();
    ASSERT_TRUE(sound.Invoke());
    // After 50 ms the chord has started, so the control's Refresh below finds it playing.
    Settle(50);
    ASSERT_TRUE(sound.GetMediaClip()->IsPlaying());
    control->Refresh();
    Settle(100);
    // By now only 150 of the chord's 350 ms have passed.
    EXPECT_EQ(control->m_Playing, 0) << "the animation waits for the sound";
    EXPECT_FALSE(control->GetRequest()->IsRunning());
    // After 400 more ms, 550 ms in all, the chord has ended and the waiting animation has begun.
    Settle(400);
    EXPECT_FALSE(sound.GetMediaClip()->IsPlaying());
    EXPECT_EQ(control->m_Playing, 1) << "and starts when it has ended";
    object->DetachOwner();
}

TEST_F(VZCMediaControlsTest, TheSoundControlShowsItsSoundStoppedAsSoonAsItIsRewound) {
    const titlekit::PanelObject record =
        titlekit::SoundControlObject(Common(201, {}), Bar({20, 20, 0, 0}, FindPooled("chord")), 911);
    std::unique_ptr<VZCDisplayObject> object = Load(record);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->AcquireResources());
    auto* control = static_cast<VZCSoundControl*>(object.get());
    // The message number matches the one stored in the record (911), so it presses the control and
    // its sound starts.
    VZCScriptMessage press;
    press.m_Message = 911;
    control->ReceiveMessage(&press);
    Settle(100);
    ASSERT_EQ(control->m_Playing, 1);
    // Another object's stop of the same sound, as the second STOPWAVE stops it.
    VZCMediaClipBase* clip = control->GetRequest()->GetMediaClip();
    ASSERT_TRUE(clip->IsPlaying());
    // Stop followed by Rewind(0) stands for another object stopping the same clip; no Settle
    // follows, so m_Playing must drop through the clip itself and not through a later tick.
    clip->Stop();
    clip->Rewind(0);
    EXPECT_EQ(control->m_Playing, 0) << "at once, not at the ticker's next look";
    object->DetachOwner();
}

TEST_F(VZCMediaControlsTest, WithoutScreenEffectsTheSoundWaitsForItsButtonAndOnlyItsMessagePressesIt) {
    titlekit::ImageObjectBar bar = Bar({20, 20, 0, 0}, FindPooled("chord"));
    bar.autoStart = 1;
    const titlekit::PanelObject record = titlekit::SoundControlObject(Common(201, {}), bar, 911);
    VZCToggleHolder& toggles = GetTitle()->GetUserState()->GetToggles();
    // Toggle number 10 is the screen-effects setting; the demo starts with it on.
    ASSERT_EQ(toggles.GetValueByNumber(10), 1) << "the demo has screen effects";
    std::unique_ptr<VZCDisplayObject> effects = Load(record);
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(effects->AcquireResources());
    // With effects on, the record's autoStart of 1 is kept.
    EXPECT_EQ(static_cast<VZCSoundControl*>(effects.get())->m_AutoStart, 1);
    effects->DetachOwner();

    // With toggle 10 flipped off, the same record loads again, and this time the control clears
    // its auto start.
    toggles.GetList().FlipByNumber(10, nullptr);
    ASSERT_EQ(toggles.GetValueByNumber(10), 0);
    std::unique_ptr<VZCDisplayObject> object = Load(record);
    ASSERT_NE(object, nullptr);
    auto* control = static_cast<VZCSoundControl*>(object.get());
    ASSERT_TRUE(object->AcquireResources());
    EXPECT_EQ(control->m_AutoStart, 0);
    control->Refresh();
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0) << "silent until pressed";

    // Message 912 is not the record's 911: the control still reports it handled, but queues
    // nothing.
    VZCScriptMessage other;
    other.m_Message = 912;
    EXPECT_TRUE(control->ReceiveMessage(&other));
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0);
    // A message that carries text is not a press, even when its number is 911.
    VZCScriptMessage text;
    text.m_Message = 911;
    text.m_Text = "911";
    EXPECT_TRUE(control->ReceiveMessage(&text));
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0) << "a text names no message";
    // A plain 911 queues exactly one action, and 100 ms later the sound is playing.
    VZCScriptMessage press;
    press.m_Message = 911;
    EXPECT_TRUE(control->ReceiveMessage(&press));
    EXPECT_EQ(GetTitle()->CountPendingActions(), 1) << "the sound is asked for";
    Settle(100);
    EXPECT_EQ(control->m_Playing, 1);
    object->DetachOwner();
}

TEST_F(VZCMediaControlsTest, OnlyTheVideoControlsReplayAndPageButtonsAct) {
    titlekit::VideoControlFields fields;
    // The button kinds 3, 1 and 2 read as absent, picture and open-page, as the checks on the
    // three buttons below show.
    fields.buttons = {titlekit::VideoButton{3, 0, {263, 240}}, titlekit::VideoButton{1, 0, {282, 240}},
                      titlekit::VideoButton{2, Controls::BigVideoPage, {301, 240}}};
    std::unique_ptr<VZCDisplayObject> object = Load(titlekit::VideoControlObject(
        Common(205, {0, 0, 320, 272}), Bar({0, 0, 320, 272}, FindPooled("heartbeat")), fields));
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->AcquireResources());
    auto* control = static_cast<VZCVideoControl*>(object.get());
    EXPECT_EQ(control->m_BarOrigin, VZCPoint(36, 240)) << "the bar at the bottom right";
    EXPECT_EQ(control->GetButton(0).action, nullptr);
    EXPECT_TRUE(IsEmptyHandle(control->GetButton(0).image)) << "an absent button has no picture";
    EXPECT_FALSE(IsEmptyHandle(control->GetButton(1).image));
    EXPECT_EQ(control->GetButton(1).action, nullptr) << "a picture does nothing";
    ASSERT_NE(control->GetButton(2).action, nullptr);
    // The page button's rect starts at its record point (301, 240) and spans 18 pixels each way.
    EXPECT_EQ(control->GetButton(2).rect, VZCRect(301, 240, 319, 258));

    // Clicks 5 pixels inside the absent button and the picture button queue nothing; only the page
    // button below queues an action.
    control->OnMouseUp(VZCPoint(263 + 5, 240 + 5));
    control->OnMouseUp(VZCPoint(282 + 5, 240 + 5));
    EXPECT_EQ(GetTitle()->CountPendingActions(), 0);
    control->OnMouseUp(VZCPoint(301 + 5, 240 + 5));
    EXPECT_EQ(GetTitle()->CountPendingActions(), 1) << "the page is asked for";
    // After 500 ms the queued page change has opened the big video page's window.
    Settle(500);
    EXPECT_NE(GetTitle()->FindWindowByPageId(Controls::BigVideoPage), nullptr);
    object->DetachOwner();
}

} // namespace
