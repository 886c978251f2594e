// The PICS clip on a title: PLAYPICS from page data plays an animation over
// a picture in overlay mode and finishes, the clip's failures reach the user
// as their messages (or, for the sound device, as none), completions step
// only the current user's animation, and the names lead to files, resources
// and files beside the program.
#include "media/VZCPicsPlayer.h"

#include "foundation/VZCBinaryStream.h"
#include "media/VZCAmbientSoundController.h"
#include "media/VZCPicsAnimation.h"
#include "objects/VZCBitmap.h"
#include "pages/Factories.h"
#include "platform/kernel/ResourceModule.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "shell/VZCMessageRecord.h"
#include "tests/media/PicsFixture.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using picstesting::Frames;

// Object id of the picture that OpenTitle places; Action looks this id up on the panel to find the
// object that owns each PLAYPICS.
constexpr int16_t kPicture = 10;
// Every pixel of the picture has this grey, so a MainPixel reading of 100 inside (20, 20)-(60, 50)
// means the panel shows through rather than a frame.
constexpr uint8_t kPictureGrey = 100;

// A PLAYPICS that notes the rewinds it is told of.
class NotedPicsAction : public VZCPlayPicsAction {
public:
    // Counts each rewind that reaches the action, then forwards it so the action behaves as a
    // plain PLAYPICS would; tests use the count to tell which clip rewinds were passed on.
    VZCBool OnMediaRewound() override {
        ++m_Rewinds;
        return VZCPlayPicsAction::OnMediaRewound();
    }
    int m_Rewinds = 0;
};

class VZCPicsPlayerTest : public objecttesting::ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        // Each unexpected box is answered with IDOK. Before that, its text is kept, and the screen
        // at (100, 100) is sampled, which is where the damaged-animation test plays its frames.
        m_Boxes.clear();
        Backend().SetUnexpectedBoxHandler([this](const platform::HeadlessBackend::ShownBox& box) {
            m_Boxes.push_back(box.text);
            m_ShownWithBox = MainPixel(100, 100);
            return IDOK;
        });
    }
    void TearDown() override {
        // The action holds the clip, so it goes first. The sounds and media players are released
        // next, all before the base fixture closes the title.
        m_Action.reset();
        GetAmbientSoundController()->ReleaseAll();
        DeleteMediaPlayers();
        ObjectFixture::TearDown();
    }

    // The title: a picture of grey 100 at (20, 20)-(60, 50) on the panel,
    // and the animations' names in its pool.
    void OpenTitle(const std::vector<std::string>& names) {
        // The pool indices are kept in the order given, so Action(n) refers to names[n].
        for (const std::string& name : names)
            m_Names.push_back(m_Writer.AddString(name));
        const uint16_t picture =
            PictureFile("picture", 40, 30, imagewriters::Bytes(40 * 30, kPictureGrey));
        // The picture is 40 x 30, the exact size of its rectangle, so each of its pixels lands on
        // one screen pixel.
        ASSERT_TRUE(OpenWith({titlekit::BitmapObject(kPicture, {20, 20, 60, 50}, picture)}));
        m_Owner = static_cast<VZCDisplayObject*>(m_Panel->FindObject(kPicture));
        ASSERT_NE(m_Owner, nullptr);
    }
    // The PLAYPICS of the n-th name as page data holds it, owned by the picture.
    NotedPicsAction* Action(size_t n, int16_t x, int16_t y, int16_t overlay = 0, int16_t acquire = 0) {
        // The parameters are encoded as page data holds them and then read back through
        // ReadParams, so the clip is made the way a loaded page makes it. Each call replaces the
        // previous action, and with it that action's clip.
        const titlekit::Action params = titlekit::PlayPicsAction(m_Names.at(n), x, y, overlay, acquire);
        VZCBinaryStream stream(params.params.data(), params.params.size());
        m_Action = std::make_unique<NotedPicsAction>();
        EXPECT_TRUE(m_Action->ReadParams(stream, m_Owner));
        return m_Action.get();
    }
    // This is null when the action's clip is some other kind of media player; the names test
    // asserts that it is not.
    VZCPicsPlayer* Clip() { return dynamic_cast<VZCPicsPlayer*>(m_Action->GetMediaClip()); }
    // Invokes the action as an event does and lets the time pass.
    void Invoke(uint32_t milliseconds) {
        // Invoke only queues the work; running the title's queue starts the play, and Run then
        // lets the frames advance.
        ASSERT_TRUE(m_Action->Invoke());
        m_Title->RunActionQueue();
        Run(milliseconds);
    }

    std::vector<uint16_t> m_Names;
    VZCDisplayObject* m_Owner = nullptr;
    std::unique_ptr<NotedPicsAction> m_Action;
    std::vector<std::string> m_Boxes;
    // What the screen showed where the damaged animation plays when the box came.
    uint8_t m_ShownWithBox = 0;
};

TEST_F(VZCPicsPlayerTest, PlayPicsPlaysOverAPictureInOverlayModeAndFinishes) {
    // Frames of 8 x 6 whose even columns are transparent (the title's 255).
    titlekit::PicsAnimation a = Frames(3, 1);
    for (size_t f = 0; f < a.frames.size(); ++f) {
        titlekit::PicsFrame frame = picstesting::Solid(static_cast<uint8_t>(150 + f), 0, 0, 8, 6);
        for (size_t i = 0; i < frame.pixels.size(); i += 2)
            frame.pixels[i] = objecttesting::kClear;
        // Each frame keeps the sound from Frames, so the timing by slices stays as Frames set it.
        frame.sound = a.frames[f].sound;
        a.frames[f] = frame;
    }
    m_Setup->Program().Write("art/beat.ani", titlekit::PicsFile(a));
    OpenTitle({"beat"});
    NotedPicsAction* action = Action(0, 24, 24, 1);
    VZCPicsPlayer* clip = Clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsLoaded());
    EXPECT_EQ(clip->GetLength(), 3);
    EXPECT_TRUE(clip->IsAtStart());

    Invoke(20);
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_TRUE(action->IsMediaAction());
    EXPECT_EQ(clip->GetPosition(), 1);
    // The frame is placed at (24, 24), inside the picture, so transparent pixels show grey 100
    // instead of the panel.
    EXPECT_EQ(MainPixel(24, 24), kPictureGrey) << "the picture under a transparent pixel";
    EXPECT_EQ(MainPixel(25, 24), 150);
    // (31, 29) is the frame's last pixel, column 7 of row 5.
    EXPECT_EQ(MainPixel(31, 29), 150);
    EXPECT_EQ(MainPixel(32, 29), kPictureGrey) << "the frame is 8 wide";

    Run(picstesting::kSliceMs);
    EXPECT_EQ(clip->GetPosition(), 2);
    EXPECT_EQ(MainPixel(25, 24), 151);

    // 400 ms is longer than the remaining frames take, so by now the clip has finished and rewound
    // itself.
    Run(400);
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_TRUE(clip->IsAtStart()) << "rewound at the finish";
    EXPECT_EQ(MainPixel(25, 24), kPictureGrey) << "the panel shows itself again";
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VZCPicsPlayerTest, AStoppedClipReportsAtPlayAndARewindOpensItAgain) {
    m_Setup->Program().Write("art/beat.ani", titlekit::PicsFile(Frames(4, 1)));
    OpenTitle({"beat"});
    NotedPicsAction* action = Action(0, 0, 0);
    VZCPicsPlayer* clip = Clip();
    // A stopped clip unloads; Play then fails and reports once, with a message that names the
    // animation.
    ASSERT_TRUE(clip->Stop());
    EXPECT_FALSE(clip->IsLoaded());
    EXPECT_TRUE(clip->IsAtStart());
    EXPECT_TRUE(clip->IsAtEnd());
    EXPECT_FALSE(clip->Play(action));
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_NE(m_Boxes[0].find("animation"), std::string::npos) << m_Boxes[0];

    EXPECT_TRUE(clip->Rewind(7)) << "no such rewind: nothing changes";
    EXPECT_FALSE(clip->IsLoaded());
    // Only a rewind to 0 reopens the clip and tells the action; the rewind to 7 left the clip
    // unloaded and the count unchanged.
    EXPECT_TRUE(clip->Rewind(0));
    EXPECT_TRUE(clip->IsLoaded());
    EXPECT_EQ(action->m_Rewinds, 1);
    EXPECT_TRUE(clip->Play(action));
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_TRUE(clip->Pause());
    EXPECT_TRUE(clip->IsPaused());
    EXPECT_TRUE(clip->Resume());
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_EQ(m_Boxes.size(), 1u);
}

TEST_F(VZCPicsPlayerTest, ASoundDeviceThatCannotPlayTheAnimationEndsThePlaySilently) {
    m_Setup->Program().Write("art/beat.ani", titlekit::PicsFile(Frames(2, 1)));
    OpenTitle({"beat"});
    // The sound's completions would go to a window that is gone.
    const HWND main = GetMainWindow();
    // The handle of a window that was created and then destroyed. While the action is read, it
    // stands as the main window, so the clip's sound is bound to it; the real main window is back
    // before Play.
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    SetMainWindow(gone);
    NotedPicsAction* action = Action(0, 0, 0);
    SetMainWindow(main);
    // Play fails without showing a box: a sound device failure reaches the user as no message.
    EXPECT_FALSE(Clip()->Play(action));
    EXPECT_FALSE(Clip()->IsPlaying());
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(VZCPicsPlayerTest, ACompletionForAnotherUserIsNotHandled) {
    m_Setup->Program().Write("art/beat.ani", titlekit::PicsFile(Frames(4, 1)));
    OpenTitle({"beat"});
    NotedPicsAction* action = Action(0, 0, 0);
    VZCPicsPlayer* clip = Clip();
    ASSERT_TRUE(clip->Play(action));
    NotedPicsAction other;
    VZCMessageRecord record(0, 0);
    // A completion for a different action, or for none, is refused and leaves the position at 1;
    // only the playing action's completions step the animation.
    EXPECT_FALSE(clip->OnWaveDone(&record, &other));
    EXPECT_FALSE(clip->OnWaveDone(&record, nullptr));
    EXPECT_EQ(clip->GetPosition(), 1);
    EXPECT_TRUE(clip->Stop());
}

TEST_F(VZCPicsPlayerTest, ADamagedAnimationPlaysTheFramesItHasReportsOnceAndStops) {
    titlekit::PicsAnimation a = Frames(5, 1);
    std::string file = titlekit::PicsFile(a);
    // The fourth frame's record is of another kind.
    size_t at = 10 + 4 + 18 + 28 + a.preroll[0].size();
    for (int i = 0; i < 3; ++i)
        at += 28 + a.frames[static_cast<size_t>(i)].sound.size() +
              titlekit::PicsRuns(a.frames[static_cast<size_t>(i)].pixels, 4, 3).size();
    file[at] = 9;
    m_Setup->Program().Write("art/cut.ani", file);
    OpenTitle({"cut"});
    Action(0, 100, 100);
    VZCPicsPlayer* clip = Clip();
    Invoke(600);
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_NE(m_Boxes[0].find("animation"), std::string::npos) << m_Boxes[0];
    EXPECT_EQ(m_ShownWithBox, 22) << "the three frames before the damaged record were shown";
    EXPECT_FALSE(clip->IsPlaying());
    // After the report, the clip has stopped and the title is no longer busy.
    EXPECT_EQ(m_Title->IsBusy(), 0);
}

TEST_F(VZCPicsPlayerTest, NamesLeadToTheDataTheProgramsFolderAndTheResources) {
    const std::string file = titlekit::PicsFile(Frames(2, 1));
    m_Setup->Program().Write("beside.ani", file);
    m_Setup->Program().Write("art/data.ani", file);
    // A resource module that holds the same animation as a WINPICS resource named "Stored"; it is
    // written beside the program and loaded before the title opens.
    const std::vector<uint8_t> library =
        platform::WriteResourceModule({}, {{"WINPICS", "Stored", std::vector<uint8_t>(file.begin(), file.end())}});
    m_Setup->Program().Write("gfxlib32.dll", std::string(library.begin(), library.end()));
    HMODULE module = LoadLibraryA("gfxlib32.dll");
    ASSERT_NE(module, nullptr);
    OpenTitle({"&beside", "&data", "@STORED", "@missing", "missing"});
    const struct {
        size_t name;
        bool loads;
        const char* nameAfter;
    } cases[] = {
        {0, true, "&beside"}, {1, true, "data"}, {2, true, "@STORED"}, {3, false, "@missing"}, {4, false, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameAfter);
        Action(c.name, 0, 0);
        ASSERT_NE(Clip(), nullptr) << "the factory makes PICS clips";
        EXPECT_EQ(Clip()->IsLoaded() != 0, c.loads);
        EXPECT_STREQ(Clip()->GetName().Text(), c.nameAfter);
    }
    EXPECT_TRUE(m_Boxes.empty()) << "a clip that does not open says so only when it is played";
    // The last clip and the media players go before the module is freed.
    m_Action.reset();
    DeleteMediaPlayers();
    FreeLibrary(module);
}

} // namespace
