// The VR scene: a grid movie of four columns by three rows (each frame a grey
// of its own) set up over the page, the direction messages stepping through
// the grid with the clock's acceleration and showing each cell's frame, the
// buttons switched at the grid's limits, the start motion, the movie switch,
// and the hotspot layer raising its events under the pointer.
#include "foundation/ObjectRegistry.h"
#include "media/VZCVideoVRControl.h"
#include "objects/VZCButton.h"
#include "pages/VZCVRPanel.h"
#include "platform/movie/Movies.h"
#include "tests/media/MovieFixture.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/QuizRecords.h"
#include "tools/titlekit/VRRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace movietesting;

// Twelve cells, with frame index row * kColumns + column, so cell (2, 3) shows frame 11; kScene is
// the control's object id.
constexpr int kColumns = 4, kRows = 3;
constexpr int16_t kScene = 40;
// The scene's place in the panel.
constexpr int16_t kLeft = 100, kTop = 50;
// Message ids: north, south, east, west, north-east, north-west, south-east,
// south-west, stop, movie B, movie A.
constexpr int16_t kNorth = 901, kSouth = 902, kEast = 903, kWest = 904, kNorthEast = 905, kStop = 909,
                  kMovieB = 910, kMovieA = 911;
// The direction buttons' ids, in the scene's order: north, east, south,
// west, north-east, south-east, south-west, north-west.
constexpr int16_t kFirstButton = 20;

// The grey of a cell's frame (movie B's are a step lighter).
uint8_t Grey(int frame, bool second = false) { return static_cast<uint8_t>(16 + 16 * frame + (second ? 8 : 0)); }

// Writes a movie at 10 frames a second holding twelve single-grey pictures, one per cell in frame
// order, each kWidth × kHeight pixels at 3 bytes a pixel; frame 0 is grey 16 and frame 11 grey
// 192, or 24 and 200 for movie B.
std::string GridMovie(bool second) {
    platform::movie::MovieSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.framesPerSecond = 10;
    spec.video = platform::movie::MovieSpec::Video::Animation;
    spec.keyInterval = 1;
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < kColumns * kRows; ++i)
        pictures.emplace_back(static_cast<size_t>(kWidth * kHeight * 3), Grey(i, second));
    std::string error;
    const std::vector<uint8_t> bytes = platform::movie::WriteMovie(spec, pictures, {}, error);
    // WriteMovie gives no bytes on failure and explains why in error.
    EXPECT_FALSE(bytes.empty()) << error;
    // The bytes are carried in a std::string for Program().Write.
    return std::string(bytes.begin(), bytes.end());
}

class VZCVideoVRControlTest : public MovieFixture {
protected:
    // Each test starts with both movies written, the index map and arrow picture made, and
    // m_Fields holding the scene record that Open encodes; tests change m_Fields between SetUp and
    // Open.
    void SetUp() override {
        MovieFixture::SetUp();
        m_Setup->Program().Write("art/grid.mov", GridMovie(false));
        m_Setup->Program().Write("art/gridb.mov", GridMovie(true));
        // The index map: tiles of 8 × 6 (a quarter of the frame); in every
        // cell the left half is hotspot (row + column) % 3, the right half none.
        imagewriters::Bytes map(static_cast<size_t>(kColumns * 8 * kRows * 6), 255);
        // The map is 32 × 18 bytes, one 8 × 6 tile per cell, filled with 255 before each tile's
        // left half is set; map point (10, 2) is column 1, row 0, left half, so hotspot (0 + 1) %
        // 3 = 1, while (12, 8) lies in a right half and stays 255.
        for (int y = 0; y < kRows * 6; ++y)
            for (int x = 0; x < kColumns * 8; ++x)
                if (x % 8 < 4)
                    map[static_cast<size_t>(y * kColumns * 8 + x)] = static_cast<uint8_t>((y / 6 + x / 8) % 3);
        PictureFile("vrmap", kColumns * 8, kRows * 6, map);
        // m_Button keeps the id PictureFile returns for the arrow, which every direction button
        // uses as its normal picture.
        m_Button = PictureFile("arrow", 10, 10, imagewriters::Bytes(100, 90));
        m_Fields.movieA = m_Writer.AddString("grid.mov");
        m_Fields.frameSizeA = {kWidth, kHeight};
        m_Fields.tileSizeA = {8, 6};
        // Movie B uses A's frame and tile sizes; its name stays unset unless a test sets movieB.
        m_Fields.frameSizeB = m_Fields.frameSizeA;
        m_Fields.tileSizeB = m_Fields.tileSizeA;
        m_Fields.rows = kRows;
        m_Fields.columns = kColumns;
        m_Fields.tiltRange = 60;
        m_Fields.startFacing = "-";
        // The button slots get ids 20 to 27 in the scene's direction order, so Disabled() index i
        // is button kFirstButton + i.
        for (int i = 0; i < 8; ++i)
            m_Fields.buttons[static_cast<size_t>(i)] = static_cast<int16_t>(kFirstButton + i);
        // The eleven message slots get 901 to 911, in the order given beside the message
        // constants.
        for (int i = 0; i < 11; ++i)
            m_Fields.messages[static_cast<size_t>(i)] = static_cast<int16_t>(901 + i);
        m_Fields.indexMap = "vrmap.dib";
        // Hotspots for indices 0, 1 and 2, named spot0 to spot2, with no event tables.
        for (int16_t index : {0, 1, 2})
            m_Fields.hotspots.push_back({index, "spot" + std::to_string(index), {}});
    }

    // The page (a VR panel unless asked): the eight buttons in a row above
    // the scene, then the scene.
    void Open(int16_t panelType = 9) {
        // Buttons sit 12 px apart from x = 10, each 10 px square on y 10 to 20, so the eighth
        // spans 94 to 104; the scene's record gives only a 10 × 10 rectangle at (kLeft, kTop).
        std::vector<titlekit::PanelObject> objects;
        for (int i = 0; i < 8; ++i) {
            titlekit::ButtonPictures pictures;
            pictures.normal = m_Button;
            const auto left = static_cast<int16_t>(10 + 12 * i);
            titlekit::DisplayObjectRecord common;
            common.id = static_cast<int16_t>(kFirstButton + i);
            common.rect = {left, 10, static_cast<int16_t>(left + 10), 20};
            objects.push_back(titlekit::ButtonObject(common, pictures));
        }
        objects.push_back(Object(ObjectTypeIds::VideoVRControl, kScene, {kLeft, kTop, kLeft + 10, kTop + 10},
                                 titlekit::VRBytes(m_Fields)));
        // panelType is passed through to OpenWith; the VR panel test relies on the default making
        // m_Panel a VZCVRPanel.
        ASSERT_TRUE(OpenWith(objects, panelType));
        // Every helper below dereferences m_Control, so they need Open to have run.
        m_Control = Find<VZCVideoVRControl>(kScene);
        ASSERT_NE(m_Control, nullptr);
    }

    // Only the message id is set, and the message goes straight to the control's ReceiveMessage,
    // not through the title.
    void Send(int16_t message) {
        VZCScriptMessage m;
        m.m_Message = message;
        m_Control->ReceiveMessage(&m);
    }
    // Idle passes every millisecond for the time; the clock's steps, by the
    // time they came at.
    std::vector<uint32_t> Hold(uint32_t milliseconds) {
        // Each pass moves the backend clock by 1 ms before Idle; a step is recorded when
        // CurrentFrame changes across that Idle, timed by GetTickCount from the call's start.
        std::vector<uint32_t> steps;
        const uint32_t start = GetTickCount();
        for (uint32_t t = 0; t < milliseconds; ++t) {
            Backend().Advance(1);
            const int32_t before = m_Control->CurrentFrame();
            m_Control->Idle(0);
            if (m_Control->CurrentFrame() != before)
                steps.push_back(GetTickCount() - start);
        }
        return steps;
    }
    // The scene's middle shows the frame of the cell.
    void ExpectCell(int row, int column, bool second = false) {
        // The cell is checked both in m_Row and m_Column and on screen at (kLeft + 16, kTop + 12),
        // the middle of the scene; cell (1, 2) is frame 6, grey 112.
        EXPECT_EQ(m_Control->m_Row, row);
        EXPECT_EQ(m_Control->m_Column, column);
        EXPECT_EQ(MainPixel(kLeft + 16, kTop + 12), Shown(Grey(row * kColumns + column, second)))
            << "cell " << row << ", " << column;
    }
    // which is the slot index 0 to 7, in direction order.
    VZCButton* ButtonAt(int which) { return Find<VZCButton>(kFirstButton + which); }
    std::set<int> Disabled() {
        std::set<int> disabled;
        for (int i = 0; i < 8; ++i)
            if (ButtonAt(i)->IsDisabled())
                disabled.insert(i);
        return disabled;
    }
    // Pointer moves go to the control directly, in panel coordinates.
    void MoveTo(int x, int y) { m_Control->OnMouseMove(VZCPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))); }

    titlekit::VRFields m_Fields;
    uint16_t m_Button = 0;
    VZCVideoVRControl* m_Control = nullptr;
};

TEST_F(VZCVideoVRControlTest, TheSetUpTakesTheMovieBoxAtItsPlaceAndShowsTheStartCell) {
    Open();
    // The control's rectangle grows from the record's 10 × 10 to the movie's size at the same
    // corner.
    EXPECT_EQ(m_Control->GetRect(), VZCRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight));
    ExpectCell(0, 0);
    EXPECT_EQ(MainPixel(kLeft + kWidth - 1, kTop + kHeight - 1), Shown(Grey(0)));
    EXPECT_EQ(MainPixel(kLeft + kWidth + 1, kTop + 1), MainPixel(300, 300)) << "the panel beside it";
    EXPECT_EQ(ObjectRegistry::Find(&m_Control->m_Id), m_Control);
    EXPECT_TRUE(m_Title->HasIdleClient(m_Control));
    // Divisors of 4 are the frame over the tile: 32 / 8 across and 24 / 6 down.
    EXPECT_EQ(m_Control->Layer()->m_DivisorX, 4);
    EXPECT_EQ(m_Control->Layer()->m_DivisorY, 4);
    EXPECT_TRUE(Disabled().empty());
    EXPECT_EQ(m_Control->m_MovieNameB, "grid.mov") << "an empty B takes A's name";
}

TEST_F(VZCVideoVRControlTest, EastStepsAtOnceThenAfterHalfASecondThenFasterAndFaster) {
    Open();
    // The first step comes with the message itself, before any idle pass.
    Send(kEast);
    ExpectCell(0, 1);
    const std::vector<uint32_t> steps = Hold(12000);
    ASSERT_GT(steps.size(), 100u);
    // The next step waits at least 500 ms, and at most one 67 ms gap beyond that.
    EXPECT_GE(steps[0], 500u);
    EXPECT_LE(steps[0], 500u + 67u);
    // The gaps between steps in each stretch of the motion.
    std::map<uint32_t, std::set<uint32_t>> gaps; // stretch start -> gaps seen
    // A gap counts for a stretch when both of its steps fall between the stretch's start and 800
    // ms later; steps at 1150 and 1217 give a gap of 67 for the stretch from 1100.
    const uint32_t stretches[] = {1100, 2100, 3100, 6100, 10100};
    for (size_t i = 1; i < steps.size(); ++i)
        for (uint32_t from : stretches)
            if (steps[i - 1] >= from && steps[i] < from + 800)
                gaps[from].insert(steps[i] - steps[i - 1]);
    EXPECT_EQ(gaps[1100], std::set<uint32_t>{67});
    EXPECT_EQ(gaps[2100], std::set<uint32_t>{50});
    EXPECT_EQ(gaps[3100], std::set<uint32_t>{33});
    EXPECT_EQ(gaps[6100], std::set<uint32_t>{17});
    EXPECT_EQ(gaps[10100], std::set<uint32_t>{1}) << "every idle pass";
    // Each step shows its cell; the pan wraps round the row.
    const int column = m_Control->m_Column;
    // After Stop, a second of idle passes leaves the column and its frame unchanged.
    Send(kStop);
    Hold(1000);
    EXPECT_EQ(m_Control->m_Column, column) << "stopped";
    ExpectCell(0, column);
}

TEST_F(VZCVideoVRControlTest, EachStepShowsItsCellsFrameAndPanningWraps) {
    Open();
    // From column 0, east goes to 1, 2 and 3 and wraps to 0; west from 1 goes to 0 and wraps to 3.
    for (int column : {1, 2, 3, 0, 1}) {
        Send(kEast);
        ExpectCell(0, column);
    }
    for (int column : {0, 3, 2}) {
        Send(kWest);
        ExpectCell(0, column);
    }
}

TEST_F(VZCVideoVRControlTest, ALimitedTiltStopsAtTheEndRowsAndSwitchesTheButtons) {
    Open();
    // The tilt range of 60 comes from SetUp.
    Send(kSouth);
    ExpectCell(1, 0);
    EXPECT_TRUE(Disabled().empty());
    // The last row: one pan step more (none runs), and the south buttons go.
    Send(kSouth);
    EXPECT_EQ(m_Control->m_Row, 2);
    // At the bottom row the south, south-east and south-west slots (2, 5, 6) are disabled, and
    // button 2 is forced as well.
    EXPECT_EQ(Disabled(), (std::set<int>{2, 5, 6}));
    EXPECT_TRUE(ButtonAt(2)->IsForced());
    Send(kSouth);
    EXPECT_EQ(m_Control->m_Row, 2) << "no wrap with a tilt range of 60";
    Send(kNorth);
    ExpectCell(1, 0);
    EXPECT_TRUE(Disabled().empty());
    EXPECT_FALSE(ButtonAt(2)->IsForced());
    // North-east reaching the top row: one column east, and the pan stops.
    Send(kNorthEast);
    ExpectCell(0, 1);
    EXPECT_EQ(m_Control->m_PanDirection, VZCVideoVRControl::kNone);
    // At the top row the north, north-east and north-west slots 0, 4 and 7 are disabled instead.
    EXPECT_EQ(Disabled(), (std::set<int>{0, 4, 7}));
    // Two seconds of idle passes show that the pan did stop.
    Hold(2000);
    ExpectCell(0, 1);
    Send(kSouth);
    EXPECT_TRUE(Disabled().empty()) << "leaving the top row enables the north buttons";
}

// With a range of 360, north from row 0 wraps to the last row, 2, and south wraps back, so no
// button is disabled.
TEST_F(VZCVideoVRControlTest, AFullTiltRangeWrapsTheRows) {
    m_Fields.tiltRange = 360;
    Open();
    Send(kNorth);
    ExpectCell(2, 0);
    Send(kSouth);
    ExpectCell(0, 0);
    EXPECT_TRUE(Disabled().empty());
}

// A grid with no rows disables the north and south slots and the four diagonals; one with no
// columns disables east, west and the diagonals; one with neither disables all eight.
TEST_F(VZCVideoVRControlTest, AnEmptyGridDisablesItsButtonsAndNeverSteps) {
    const struct {
        int16_t rows, columns;
        std::set<int> disabled;
    } cases[] = {
        {0, kColumns, {0, 2, 4, 5, 6, 7}},
        {kRows, 0, {1, 3, 4, 5, 6, 7}},
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.columns << " columns");
        // TearDown then SetUp gives each case fresh fields and a fresh page before its grid sizes
        // are set.
        TearDown();
        SetUp();
        m_Fields.rows = c.rows;
        m_Fields.columns = c.columns;
        Open();
        EXPECT_EQ(Disabled(), c.disabled);
        // Every direction is sent, with 700 ms of idle passes after each, yet the cell stays (0,
        // 0).
        for (int16_t message : {kNorth, kSouth, kEast, kWest, kNorthEast}) {
            Send(message);
            Hold(700);
        }
        EXPECT_EQ(m_Control->m_Row, 0);
        EXPECT_EQ(m_Control->m_Column, 0);
    }
}

TEST_F(VZCVideoVRControlTest, TheStartMotionStepsEveryFiftyMillisecondsUntilAnyMessageStopsIt) {
    // A start facing of E with start index 1 opens on cell (1, 0) and turns east at once.
    m_Fields.startFacing = "E";
    m_Fields.startIndex = 1;
    Open();
    ExpectCell(1, 0);
    const std::vector<uint32_t> steps = Hold(300);
    ASSERT_GE(steps.size(), 5u);
    // Every gap in the start motion is exactly 50 ms, unlike the accelerating motion of a sent
    // direction.
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i] - steps[i - 1], 50u);
    const int column = m_Control->m_Column;
    Send(kWest);
    EXPECT_EQ(m_Control->m_Column, column) << "the message only stopped the motion";
    EXPECT_FALSE(m_Control->IsMoving());
    Hold(1000);
    EXPECT_EQ(m_Control->m_Column, column);
    Send(kWest);
    // Stopped at column 2, the next west reaches column 1; stopped at 0, it reaches column 3.
    EXPECT_EQ(m_Control->m_Column, (column + kColumns - 1) % kColumns) << "the next message moves";
}

TEST_F(VZCVideoVRControlTest, WithoutAStartMotionTheFirstMessageMovesAtOnce) {
    Open();
    Send(kEast);
    ExpectCell(0, 1);
}

TEST_F(VZCVideoVRControlTest, MovieBAndBackShowTheCurrentCellOfEach) {
    m_Fields.movieB = m_Writer.AddString("gridb.mov");
    Open();
    // East then Stop leave cell (0, 1); switching to B redraws that cell in B's lighter grey, 40
    // instead of 32.
    Send(kEast);
    Send(kStop);
    Send(kMovieB);
    ExpectCell(0, 1, true);
    EXPECT_EQ(m_Control->m_MovieName, "gridb.mov");
    // South starts a motion and steps it at once to (1, 1).
    Send(kSouth);
    ExpectCell(1, 1, true);
    // The switch leaves a running motion running, and steps it at once.
    Send(kMovieA);
    ExpectCell(2, 1);
    // One movie stays open across both switches.
    EXPECT_EQ(platform::movie::OpenMovieCount(), 1);
}

TEST_F(VZCVideoVRControlTest, ASecondSetUpReopensTheMovieAndJoinsTheListsOnce) {
    Open();
    // Refresh repeats the set-up, and there is still one open movie afterwards.
    ASSERT_TRUE(m_Control->Refresh());
    EXPECT_EQ(platform::movie::OpenMovieCount(), 1);
    // A motion of more than ten seconds steps once an idle pass: once in the idle list.
    Send(kEast);
    // Elapsed time past ten seconds is set directly, so the motion steps once per idle pass; one
    // OnIdle of the title then moves from column 1 to 2, where two idle entries would reach 3.
    m_Control->m_Elapsed = 20000;
    Backend().Advance(1);
    m_Title->OnIdle(0);
    ExpectCell(0, 2);
    Send(kStop);
    // A second AcquireResources; after one Remove the control is no longer found, so it was
    // registered only once.
    ASSERT_TRUE(m_Control->AcquireResources());
    ObjectRegistry::Remove(m_Control);
    EXPECT_EQ(ObjectRegistry::Find(&m_Control->m_Id), nullptr) << "registered once";
}

TEST_F(VZCVideoVRControlTest, AMissingMovieIsReportedAndTheGridStillSteps) {
    // The movie name points at a file that was never written.
    m_Fields.movieA = m_Writer.AddString("nothing.mov");
    Open();
    EXPECT_NE(Log().find("[1001]"), std::string::npos) << Log();
    EXPECT_NE(Log().find("nothing.mov"), std::string::npos);
    EXPECT_FALSE(m_Control->HasMovie());
    EXPECT_EQ(m_Control->GetRect(), VZCRect(kLeft, kTop, kLeft + 10, kTop + 10)) << "the record's rectangle stays";
    Send(kEast);
    // The grid steps without a movie: the column moves, and drawing the current frame leaves the
    // panel's own pixels.
    m_Control->ShowCurrentFrame();
    EXPECT_EQ(m_Control->m_Column, 1);
    EXPECT_EQ(MainPixel(kLeft + 2, kTop + 2), MainPixel(300, 300)) << "nothing drawn";
}

TEST_F(VZCVideoVRControlTest, TheVRPanelShowsTheFrameAgainAfterItsRender) {
    Open();
    auto* panel = dynamic_cast<VZCVRPanel*>(m_Panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->VRControl(), m_Control);
    Send(kEast);
    Send(kStop);
    // Invalidating the whole panel and painting at once makes the panel render over the scene, and
    // the cell's frame must show again afterwards.
    panel->InvalidateRect(VZCRect(0, 0, 640, 460));
    UpdateWindow(GetMainWindow());
    ExpectCell(0, 1);
}

TEST_F(VZCVideoVRControlTest, HotspotsRaiseTheirEventsAsThePointerCrossesThem) {
    // On rollover, hotspot 1's table sends the east message to the scene itself.
    m_Fields.hotspots[1].events = {{static_cast<int16_t>(EventIds::on_rollover.Value()),
                                    {titlekit::SendScopeMessageAction(kScene, kEast)}}};
    Open();
    VZCVRHotspot* first = m_Control->GetHotspot(0);
    VZCVRHotspot* second = m_Control->GetHotspot(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_Control->GetHotspot(255), nullptr);
    // Cell (0, 0): its left half is hotspot 0.
    MoveTo(kLeft + 4, kTop + 4);
    MoveTo(kLeft + 8, kTop + 20);
    EXPECT_EQ(m_Listener.From(first), std::vector<std::string>{"rollover"}) << "once while it stays";
    // (kLeft + 20, kTop + 4) reads (5, 1), in a right half of 255: hotspot 0 rolls off, and the
    // next move, still on 255, adds nothing.
    MoveTo(kLeft + 20, kTop + 4);
    MoveTo(kLeft + 24, kTop + 8);
    EXPECT_EQ(m_Listener.From(first), (std::vector<std::string>{"rollover", "rolloff"})) << "255 after it: once";
    // A point left of the scene is outside the map, and the layer's index stays 255.
    MoveTo(kLeft - 40, kTop + 4);
    EXPECT_EQ(m_Control->Layer()->CurrentIndex(), 255) << "outside the map nothing changes";
    // In cell (0, 1) the left half is hotspot 1, whose table turns the scene east.
    Send(kEast);
    Send(kStop);
    m_Listener.Clear();
    // In cell (0, 1) the same point reads map point (9, 1), whose index is (0 + 1) % 3 = 1.
    MoveTo(kLeft + 4, kTop + 4);
    EXPECT_EQ(m_Listener.From(second), std::vector<std::string>{"rollover"});
    // The rollover's message waits in the title's queue until the queue is run.
    m_Title->RunActionQueue();
    EXPECT_TRUE(m_Control->IsMoving()) << "its table's message reached the scene";
    // While the scene turns the pointer does nothing.
    m_Listener.Clear();
    // (kLeft + 20, kTop + 4) would leave hotspot 1, yet no rolloff comes while the scene moves.
    MoveTo(kLeft + 20, kTop + 4);
    EXPECT_TRUE(m_Listener.From(second).empty());
}

TEST_F(VZCVideoVRControlTest, AHotspotIndexOutsideTheTableRegistersNothing) {
    // Indices 300 and -1 are logged as outside 0..255 and left out of the lookup, so 3 of the 5
    // are found, while the layer's list keeps all 5.
    m_Fields.hotspots.push_back({300, "far", {}});
    m_Fields.hotspots.push_back({-1, "before", {}});
    Open();
    EXPECT_NE(Log().find("outside 0..255"), std::string::npos) << Log();
    int registered = 0;
    for (int i = 0; i < 256; ++i)
        registered += m_Control->GetHotspot(i) != nullptr ? 1 : 0;
    EXPECT_EQ(registered, 3);
    EXPECT_EQ(m_Control->Layer()->m_Hotspots.Count(), 5) << "the layer still owns them";
}

// Each case pairs a frame and tile size with a scale, where 100 leaves the divisor as frame over
// tile: 200 / 40 gives 5, scale 200 makes it 10 and 8, and 32 / 8 and 24 / 6 give 4; a zero or
// negative tile side, a scale of 50 or a frame narrower than its tile leaves the layer unsized.
TEST(VZCVRHotspotLayerTest, SizingDividesTheFrameByTheTileAndGuardsItsDivisors) {
    const struct {
        VZCCoordPair frame, tile;
        int16_t scale;
        bool sized;
        int16_t divisorX, divisorY, offsetX, offsetY;
    } cases[] = {
        {{200, 200}, {40, 40}, 100, true, 5, 5, 0, 0},
        {{200, 160}, {40, 40}, 200, true, 10, 8, 10, 10},
        {{32, 24}, {8, 6}, 100, true, 4, 4, 0, 0},
        {{200, 200}, {0, 40}, 100, false, 0, 0, 0, 0},
        {{200, 200}, {40, -4}, 100, false, 0, 0, 0, 0},
        {{200, 200}, {40, 40}, 50, false, 0, 0, 0, 0},
        {{20, 200}, {40, 40}, 100, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A layer with no owner is enough for sizing.
        VZCVRHotspotLayer layer(nullptr);
        layer.SetSize(c.frame, c.tile, c.scale);
        EXPECT_EQ(layer.HasRollover(), c.sized ? 1 : 0) << c.frame.m_First << " " << c.tile.m_First << " " << c.scale;
        if (!c.sized) {
            // An unsized layer still answers a pointer move with true.
            EXPECT_TRUE(layer.OnMouseMove(VZCPoint(5, 5), 0, 0));
            continue;
        }
        EXPECT_EQ(layer.m_DivisorX, c.divisorX);
        EXPECT_EQ(layer.m_DivisorY, c.divisorY);
        EXPECT_EQ(layer.m_OffsetX, c.offsetX);
        EXPECT_EQ(layer.m_OffsetY, c.offsetY);
    }
}

} // namespace
