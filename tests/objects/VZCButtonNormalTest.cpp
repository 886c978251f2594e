/*
 * Tests the normal picture button and its related button kinds on a ButtonFixture. The fixture
 * opens a panel from object records, renders it to a main surface that is read back pixel by
 * pixel, records listener events and collects message boxes. Most tests open a panel with OpenWith
 * or OpenPlain, drive the mouse through Down, Move and Up, and compare pixels with kNormal,
 * kPressed, kDisabled or the panel's own colour. Loading tests build raw definition records with
 * the fixture's byte helpers and then cut them short to check that LoadFromDefinition fails. Other
 * tests inspect the shared bitmap cache and the media player list.
 */
#include "objects/VZCButtonNormal.h"

#include "foundation/VZCBinaryStream.h"
#include "objects/VZCBitmapCache.h"
#include "objects/VZCButton.h"
#include "objects/VZCButtonUpDown.h"
#include "objects/VZCCollButton.h"
#include "objects/VZCOpTogButObj.h"
#include "objects/VZCRolloverButton.h"
#include "tests/objects/ButtonFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace buttontesting;

class VZCButtonNormalTest : public ButtonFixture {
protected:
    // A plain button at (10, 10) with the three pictures.
    bool OpenPlain(int16_t startDisabled = 0, int16_t drawMode = 0, uint16_t normal = 0) {
        // Opens a panel with one button, id 5, in rect {10, 10, 30, 20}. A nonzero normal replaces
        // the fixture's normal picture, as the transparency tests do with m_HalfName.
        return OpenWith({Object(ObjectTypeIds::BUTTONNormal, 5, {10, 10, 30, 20},
                                NormalBytes(normal != 0 ? normal : m_NormalName, m_PressedName, m_DisabledName,
                                            startDisabled, drawMode))});
    }
    // Returns button id 5 from the open panel, or null if it was not made.
    VZCButtonNormal* Button() { return Find<VZCButtonNormal>(5); }
    // (200, 200) lies outside every button rect used here, so this pixel gives the panel's
    // background colour to compare against.
    uint8_t Panel() { return MainPixel(200, 200); }
};

// Checks each factory keyword against one concrete class. Button, MenuButton and NoCloseButton all
// map to VZCButton, and every freshly made kind reports the "Hand" cursor.
TEST_F(VZCButtonNormalTest, TheFactoryMakesEachKindByItsKeyword) {
    const struct {
        const char* keyword;
        bool (*is)(VZCDisplayObject*);
    } cases[] = {
        {"BUTTONNormal", [](VZCDisplayObject* o) { return typeid(*o) == typeid(VZCButtonNormal); }},
        {"CollButton", [](VZCDisplayObject* o) { return typeid(*o) == typeid(VZCCollButton); }},
        {"Button", [](VZCDisplayObject* o) { return typeid(*o) == typeid(VZCButton); }},
        {"MenuButton", [](VZCDisplayObject* o) { return typeid(*o) == typeid(VZCButton); }},
        {"NoCloseButton", [](VZCDisplayObject* o) { return typeid(*o) == typeid(VZCButton); }},
        {"BUTTONUPDOWN", [](VZCDisplayObject* o) { return typeid(*o) == typeid(VZCButtonUpDown); }},
        {"RolloverButton", [](VZCDisplayObject* o) { return typeid(*o) == typeid(VZCRolloverButton); }},
        {"OpTogButObj", [](VZCDisplayObject* o) { return typeid(*o) == typeid(VZCOpTogButObj); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Held in a unique_ptr so that each case frees its object, even when an ASSERT ends the
        // test early.
        std::unique_ptr<VZCDisplayObject> made(static_cast<VZCDisplayObject*>(CreateDisplayObjectByName(c.keyword)));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.is(made.get()));
        EXPECT_EQ(made->GetCursorName(), "Hand");
    }
}

// The kind bytes name a normal and a pressed picture but no disabled one, with startDisabled 1 and
// drawMode 1. The record's cursor field is 0.
TEST_F(VZCButtonNormalTest, ReadsItsRecordAndFailsWhenItIsCut) {
    titlekit::DisplayObjectRecord record;
    record.cursor = 0;
    record.kindBytes = NormalBytes(m_NormalName, m_PressedName, 0, 1, 1);
    const std::string bytes = titlekit::DisplayObjectRecordBytes(record);
    // Opens an empty panel only so that m_Panel exists to act as the loading owner.
    ASSERT_TRUE(OpenWith({}));

    VZCButtonNormal button;
    VZCBinaryStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(button.LoadFromDefinition(in, m_Panel, ObjectTypeIds::BUTTONNormal));
    EXPECT_EQ(button.m_NormalName, "up");
    EXPECT_EQ(button.m_PressedName, "down");
    EXPECT_TRUE(button.m_DisabledName.IsEmpty());
    EXPECT_EQ(button.m_StartDisabled, 1);
    EXPECT_EQ(button.m_DrawMode, 1);
    EXPECT_EQ(button.GetStyle(), 0u) << "the record's style replaces ResetResources";
    EXPECT_TRUE(button.GetCursorName().IsEmpty()) << "the record names no cursor";

    // Dropping 1, 4 or 8 bytes from the end removes part of the trailing fields, and each such cut
    // must make the load return false.
    for (size_t cut : {bytes.size() - 1, bytes.size() - 4, bytes.size() - 8}) {
        SCOPED_TRACE(cut);
        VZCButtonNormal short_;
        VZCBinaryStream shortIn(bytes.data(), cut);
        EXPECT_FALSE(short_.LoadFromDefinition(shortIn, m_Panel, ObjectTypeIds::BUTTONNormal));
    }
    // Each kind reads its own fields after its base's, and fails when they are cut.
    const std::string normal = NormalBytes(m_NormalName, m_PressedName);
    // CollButton's bytes follow the normal button's bytes. The values 0 and -5 are read back below
    // as m_Shown and m_Value.
    const std::string coll = normal + CollBytes(0, -5);
    const struct {
        const char* keyword;
        std::string kindBytes;
    } kinds[] = {
        {"BUTTONNormal", normal},
        {"CollButton", coll},
        {"Button", coll + ButtonBytes({1, 2, 3, 4, 1, 1})},
        {"RolloverButton", normal + RollBytes(m_RollName)},
        {"OpTogButObj", normal},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.keyword);
        titlekit::DisplayObjectRecord whole;
        whole.kindBytes = k.kindBytes;
        const std::string all = titlekit::DisplayObjectRecordBytes(whole);
        // Each kind must load from its whole record and fail with one byte missing, so the
        // expected result is simply size == all.size().
        for (size_t size : {all.size(), all.size() - 1}) {
            std::unique_ptr<VZCDisplayObject> object(
                static_cast<VZCDisplayObject*>(CreateDisplayObjectByName(k.keyword)));
            ASSERT_NE(object, nullptr);
            VZCBinaryStream kindIn(all.data(), size);
            EXPECT_EQ(object->LoadFromDefinition(kindIn, m_Panel, FindObjectTypeByName(k.keyword)) != 0,
                      size == all.size());
        }
    }
    // The dynamic_cast confirms that the CollButton keyword yields a VZCCollButton before the
    // unique_ptr takes ownership of it.
    auto* loaded = dynamic_cast<VZCCollButton*>(CreateDisplayObjectByName("CollButton"));
    ASSERT_NE(loaded, nullptr);
    std::unique_ptr<VZCDisplayObject> owner(loaded);
    titlekit::DisplayObjectRecord collRecord;
    collRecord.kindBytes = coll;
    const std::string collBytes = titlekit::DisplayObjectRecordBytes(collRecord);
    VZCBinaryStream collIn(collBytes.data(), collBytes.size());
    ASSERT_TRUE(loaded->LoadFromDefinition(collIn, m_Panel, ObjectTypeIds::CollButton));
    EXPECT_EQ(loaded->m_Shown, 0);
    EXPECT_EQ(loaded->m_Value, -5);

    // A default-made button gets kStyleResetResources from ResetFlags, which is the style that the
    // loaded record's style 0 replaced above.
    VZCButtonNormal fresh;
    EXPECT_TRUE(fresh.ResetFlags());
    EXPECT_EQ(fresh.GetStyle(), static_cast<uint32_t>(kStyleResetResources));
}

TEST_F(VZCButtonNormalTest, PressDragOutAndBackThenReleaseInsideClicks) {
    ASSERT_TRUE(OpenPlain()) << (m_Boxes.empty() ? "" : m_Boxes.back());
    VZCButtonNormal* button = Button();
    ASSERT_NE(button, nullptr);
    const uint8_t panel = Panel();
    // The rect {10, 10, 30, 20} draws pixels 10..29 across and 10..19 down, so (30, 20) already
    // shows the panel.
    EXPECT_EQ(MainPixel(10, 10), kNormal);
    EXPECT_EQ(MainPixel(29, 19), kNormal);
    EXPECT_EQ(MainPixel(30, 20), panel) << "the picture's size, not beyond";

    // The press takes mouse capture. Moving out restores the normal look without giving up
    // capture, and moving back in shows the pressed look again. No click is sent until the
    // release.
    Down(15, 15);
    EXPECT_EQ(MainPixel(12, 12), kPressed);
    EXPECT_TRUE(button->IsCaptureHolder());
    Move(100, 100);
    EXPECT_EQ(MainPixel(12, 12), kNormal) << "dragged out";
    Move(16, 14);
    EXPECT_EQ(MainPixel(12, 12), kPressed) << "back inside";
    EXPECT_TRUE(m_Listener.From(button).empty());
    Up(16, 14);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    EXPECT_EQ(m_Listener.From(button), std::vector<std::string>{"click"});

    // Released outside: no click, and the normal look again.
    m_Listener.Clear();
    Down(15, 15);
    Move(100, 100);
    Up(100, 100);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    EXPECT_TRUE(m_Listener.From(button).empty());
    EXPECT_FALSE(button->IsCaptureHolder());
    // The button itself, told of a release outside, clicks no more.
    button->OnMouseUp(VZCPoint(100, 100));
    EXPECT_TRUE(m_Listener.From(button).empty());
    // No picture failed to load, so no message box was raised.
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VZCButtonNormalTest, ADisabledButtonShowsItsDisabledImageAndIgnoresTheMouse) {
    // A startDisabled of 1 makes the button begin in kStateDisabled and draw its disabled picture.
    ASSERT_TRUE(OpenPlain(1));
    VZCButtonNormal* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->TestState(kStateDisabled)) << "starts disabled";
    EXPECT_EQ(MainPixel(12, 12), kDisabled);
    // The panel gives it no hits; told directly, it still does nothing.
    Down(15, 15);
    button->OnMouseDown(VZCPoint(15, 15));
    EXPECT_EQ(MainPixel(12, 12), kDisabled);
    button->OnMouseUp(VZCPoint(15, 15));
    EXPECT_EQ(MainPixel(12, 12), kDisabled);
    EXPECT_TRUE(m_Listener.From(button).empty());

    button->Enable(1);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    // Without a disabled image a Disabled button keeps its normal look. The
    // picture is the cache's: the button lets go of its share.
    VZCDisplayObject::ReleaseSharedImage(button->m_DisabledImage);
    // Disabling it again, with the disabled image now empty, leaves the normal picture on screen.
    button->Disable(1);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
}

TEST_F(VZCButtonNormalTest, APressOnATransparentPixelIsIgnoredWhenDrawnTransparently) {
    // Draw mode 1 with the half picture, whose left part is transparent, so the panel shows
    // through it at (12, 12).
    ASSERT_TRUE(OpenPlain(0, 1, m_HalfName));
    VZCButtonNormal* button = Button();
    ASSERT_NE(button, nullptr);
    const uint8_t panel = Panel();
    EXPECT_EQ(MainPixel(12, 12), panel) << "the transparent half shows the panel";
    EXPECT_EQ(MainPixel(25, 12), kNormal);

    // Pixel (x - left - 1, y - top - 1) of the picture decides.
    Down(12, 15);
    EXPECT_EQ(MainPixel(25, 12), kNormal) << "no pressed look";
    Up(12, 15);
    EXPECT_TRUE(m_Listener.From(button).empty());

    Down(25, 15);
    EXPECT_EQ(MainPixel(25, 12), kPressed);
    Up(25, 15);
    EXPECT_EQ(m_Listener.From(button), std::vector<std::string>{"click"});
}

TEST_F(VZCButtonNormalTest, ButtonsWithoutPicturesDrawNothingAndStillClick) {
    // With these bytes the normal image handle stays empty and nothing is drawn, yet a press and
    // release still send one click and raise no box.
    ASSERT_TRUE(OpenWith({Object(ObjectTypeIds::BUTTONNormal, 5, {10, 10, 30, 20}, NormalBytes(m_NormalName, 0))}));
    VZCButtonNormal* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsEmptyHandle(button->m_NormalImage));
    EXPECT_EQ(MainPixel(12, 12), Panel());
    Down(15, 15);
    Up(15, 15);
    EXPECT_EQ(m_Listener.From(button), std::vector<std::string>{"click"});
    EXPECT_TRUE(m_Boxes.empty());
}

// Button 6 names the same picture for both its looks, so the cache holds just two pictures across
// both buttons.
TEST_F(VZCButtonNormalTest, ButtonsShareTheirPicturesAndEachFieldLetsGoOnce) {
    // The second button shows one picture for both looks.
    ASSERT_TRUE(OpenWith({Object(ObjectTypeIds::BUTTONNormal, 5, {10, 10, 30, 20},
                                 NormalBytes(m_NormalName, m_PressedName, 0)),
                          Object(ObjectTypeIds::BUTTONNormal, 6, {50, 10, 70, 20},
                                 NormalBytes(m_NormalName, m_NormalName, 0))}));
    VZCButtonNormal* one = Find<VZCButtonNormal>(5);
    VZCButtonNormal* two = Find<VZCButtonNormal>(6);
    ASSERT_TRUE(one != nullptr && two != nullptr);
    VZCBitmapCache& cache = VZCBitmapCache::Shared();
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(two->m_NormalImage.GetHandle(), one->m_NormalImage.GetHandle());
    EXPECT_EQ(two->m_PressedImage.GetHandle(), one->m_NormalImage.GetHandle());
    EXPECT_EQ(MainPixel(52, 12), kNormal);

    // Releasing button 6 frees nothing, because button 5 still holds both pictures.
    EXPECT_TRUE(two->ReleaseResources());
    EXPECT_EQ(cache.Count(), 2) << "the first button still shows both";
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    // Once button 5 lets go, both pictures leave the cache. ReleasedCount of 2 shows that each
    // picture was freed exactly once, although three fields held the normal one.
    EXPECT_TRUE(one->ReleaseResources());
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.ReleasedCount(), 2);
    EXPECT_TRUE(IsEmptyHandle(one->m_NormalImage) && IsEmptyHandle(one->m_PressedImage));
}

TEST_F(VZCButtonNormalTest, APictureThatDoesNotLoadIsReportedOnce) {
    ASSERT_TRUE(OpenWith({}));
    VZCButtonNormal button;
    // A hand-built button, not owned by the panel, so that AcquireResources can be called directly
    // and more than once.
    button.m_Owner = m_Panel;
    button.m_Rect = VZCRect(10, 10, 30, 20);
    button.m_NormalName = "missing";
    button.m_PressedName = "down";
    // Reported, and done without: the panel goes on.
    EXPECT_TRUE(button.AcquireResources());
    const size_t reported = m_Boxes.size();
    EXPECT_GE(reported, 1u);
    // Moves and draws after a failed load must not report the failure again.
    for (int i = 0; i < 3; ++i) {
        button.OnMouseMove(VZCPoint(15, 15));
        button.Draw(nullptr, nullptr);
    }
    EXPECT_EQ(m_Boxes.size(), reported) << "not again on every move";
    // Acquiring again (the panel activating) tries again.
    EXPECT_TRUE(button.AcquireResources());
    EXPECT_GT(m_Boxes.size(), reported);
    // Clears the borrowed owner before the local button goes out of scope.
    button.m_Owner = nullptr;
}

} // namespace

namespace {

using namespace buttontesting;

TEST_F(VZCButtonNormalTest, APressStopsThePlayingMediaUnderResetResourcesButNotOnATransparentPixel) {
    // This button uses the half picture in draw mode 1 with style kStyleResetResources. The quiet
    // button at {40, 10, 60, 20} keeps the default style.
    auto plain =
        Object(ObjectTypeIds::BUTTONNormal, 5, {10, 10, 30, 20}, NormalBytes(m_HalfName, m_PressedName, 0, 0, 1));
    plain.record.style = kStyleResetResources;
    auto quiet = Object(ObjectTypeIds::BUTTONNormal, 6, {40, 10, 60, 20}, NormalBytes(m_NormalName, m_PressedName));
    ASSERT_TRUE(OpenWith({plain, quiet}));
    // The clip is handed to the media player list, and DeleteMediaPlayers frees it at the end of
    // the test.
    auto* clip = new PlayingClip;
    ASSERT_TRUE(GetMediaPlayerList().Append(clip));

    Down(12, 15); // a transparent pixel
    Up(12, 15);
    EXPECT_EQ(clip->m_Stops, 0);
    Down(45, 15); // no ResetResources
    Up(45, 15);
    EXPECT_EQ(clip->m_Stops, 0);
    // Picture pixel (14, 4) is opaque. The stop is counted on the press itself, before the
    // release.
    Down(25, 15);
    EXPECT_EQ(clip->m_Stops, 1);
    Up(25, 15);
    DeleteMediaPlayers();
}

} // namespace
