/*
 * Tests cursors and the caret through WindowFixture. The cursor tests load system and program
 * cursors by id and check which shape the backend is told to draw. They also follow how
 * WM_SETCURSOR, the class cursor and the hit area pick the cursor as the mouse moves. The caret
 * tests check the show and hide counting and that the caret belongs to one window and dies with
 * it. They also check that the caret draws by inverting the screen bytes under it, which blink
 * back on each timer period when the queue is looked at.
 */
#include "platform/Screen.h"
#include "platform/user/Caret.h"
#include "tests/platform/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace windowtesting;
using K = platform::InputEvent::Kind;
using Shape = platform::CursorShape::Kind;

class CursorTest : public WindowFixture {};

TEST_F(CursorTest, SystemAndProgramCursorsLoadOnceEach) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    const struct {
        const char* why;
        HINSTANCE module;
        int id;
        bool loads;
        Shape shape;
    } cases[] = {
        {"arrow", nullptr, 32512, true, Shape::Arrow},
        {"wait", nullptr, 32514, true, Shape::Wait},
        {"I-beam", nullptr, 32513, true, Shape::IBeam},
        {"hand", program, 107, true, Shape::Image},
        {"magnifier", program, 144, true, Shape::Image},
        {"arrows and the rest", program, 3008, true, Shape::Image},
        {"no such system cursor", nullptr, 107, false, Shape::Hidden},
        {"no such program cursor", program, 3999, false, Shape::Hidden},
        {"system ids are not the program's", program, 32512, false, Shape::Hidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // MAKEINTRESOURCEA passes the numeric id where a name pointer would go.
        HCURSOR h = LoadCursorA(c.module, MAKEINTRESOURCEA(c.id));
        EXPECT_EQ(h != nullptr, c.loads);
        if (h == nullptr)
            continue;
        // A second load of the same id answers the same handle, so each cursor is loaded once.
        EXPECT_EQ(LoadCursorA(c.module, MAKEINTRESOURCEA(c.id)), h);
        SetCursor(h);
        // System ids map to shapes the host draws itself. Program ids map to Image, which carries
        // the resource id and the image size.
        EXPECT_EQ(m_Backend->Cursor().kind, c.shape);
        if (c.shape == Shape::Image) {
            EXPECT_EQ(m_Backend->Cursor().id, c.id);
            EXPECT_GT(m_Backend->Cursor().width, 0);
            // The hot spot must fall inside the image.
            EXPECT_LT(m_Backend->Cursor().hotX, m_Backend->Cursor().width);
        }
    }
    // A string name instead of a numeric id loads nothing.
    EXPECT_EQ(LoadCursorA(nullptr, "named"), nullptr);
}

TEST_F(CursorTest, SetCursorAnswersThePreviousOne) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    // Right after the fixture starts, the current cursor is already the arrow.
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(SetCursor(nullptr), wait);
    EXPECT_EQ(m_Backend->Cursor().kind, Shape::Hidden);
    EXPECT_EQ(SetCursor(arrow), nullptr);
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(0x1234)), nullptr); // not a cursor: nothing changes
    EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(CursorTest, TheClassCursorShowsOverTheClientAreaAndTheArrowOverTheFrame) {
    HWND w = CreateWindowExA(0, "Logged", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                             nullptr, nullptr);
    HCURSOR hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(107));
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // The class cursor changes for every window of the class, from the next move on.
    EXPECT_EQ(SetClassLongA(w, GCL_HCURSOR, reinterpret_cast<LONG_PTR>(hand)), reinterpret_cast<ULONG_PTR>(arrow));
    EXPECT_EQ(GetClassLongA(w, GCL_HCURSOR), reinterpret_cast<ULONG_PTR>(hand));
    // Queue adds a move to the backend's input and Pump dispatches it, which sends WM_SETCURSOR to
    // the window under the point.
    Queue(K::MouseMove, 100, 100);
    Pump();
    EXPECT_EQ(GetCursor(), hand);
    EXPECT_EQ(m_Backend->Cursor().id, 107);
    Queue(K::MouseMove, 100, 10); // on the caption
    Pump();
    // Over the caption the hit test is not the client area, so default handling shows the arrow,
    // not the class cursor.
    EXPECT_EQ(GetCursor(), arrow);
    // A procedure that answers WM_SETCURSOR itself keeps its own.
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    // Answering TRUE to WM_SETCURSOR marks it handled, so the cursor set here is not replaced by
    // the class cursor.
    Hook() = [wait](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_SETCURSOR)
            return std::nullopt;
        SetCursor(wait);
        return TRUE;
    };
    Queue(K::MouseMove, 100, 100);
    Pump();
    EXPECT_EQ(GetCursor(), wait);
}

TEST_F(CursorTest, IconsLoadFromTheProgramAndTheSystem) {
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1900)), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1901)), nullptr);
}

class CaretTest : public WindowFixture {
protected:
    // Reads one byte per pixel. The screen is stored in rows Stride bytes long, so (x, y) sits at
    // y times Stride plus x.
    uint8_t PixelAt(int x, int y) { return platform::screen::Pixels()[y * platform::screen::Stride() + x]; }
};

TEST_F(CaretTest, EveryHideNeedsAShow) {
    HWND w = Popup(0, 0, 100, 100);
    HWND other = Popup(200, 0, 100, 100);
    ValidateAll();
    // CreateCaret takes the caret's window, a null bitmap for a solid block, and a width and
    // height in pixels.
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 12));
    EXPECT_FALSE(platform::caret::IsDrawn()); // a new caret is hidden
    EXPECT_FALSE(ShowCaret(other));           // only its window shows it
    EXPECT_TRUE(ShowCaret(w));
    EXPECT_TRUE(platform::caret::IsDrawn());
    EXPECT_TRUE(HideCaret(w));
    EXPECT_TRUE(HideCaret(nullptr)); // null means the caret's window
    EXPECT_TRUE(ShowCaret(w));
    // Two hides and one show leave one hide owed, so the caret stays undrawn until the next show.
    EXPECT_FALSE(platform::caret::IsDrawn());
    EXPECT_TRUE(ShowCaret(w));
    EXPECT_TRUE(platform::caret::IsDrawn());
    EXPECT_TRUE(ShowCaret(w)); // more shows than hides change nothing
    EXPECT_TRUE(HideCaret(w));
    EXPECT_FALSE(platform::caret::IsDrawn());
    // Destroying resets it: a new caret starts hidden again.
    EXPECT_TRUE(DestroyCaret());
    // The second call fails because no caret is left to destroy.
    EXPECT_FALSE(DestroyCaret());
    EXPECT_FALSE(ShowCaret(w));
    EXPECT_FALSE(SetCaretPos(1, 1));
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 12));
    EXPECT_TRUE(ShowCaret(w));
    EXPECT_TRUE(platform::caret::IsDrawn());
    // The caret goes with its window.
    DestroyWindow(w);
    EXPECT_FALSE(platform::caret::IsDrawn());
    // Once the window has gone, no caret exists for the null handle to refer to.
    EXPECT_FALSE(HideCaret(nullptr));
}

TEST_F(CaretTest, ItInvertsThePixelsUnderItAndBlinks) {
    HWND w = CreateWindowExA(0, "Logged", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    ValidateAll();
    // Filling with 0x0F makes the inverted caret read 0xF0, so drawn and undrawn pixels are told
    // apart.
    platform::screen::FillRect(RECT{0, 0, 200, 200}, 0x0F);
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
    ASSERT_TRUE(SetCaretPos(5, 6));
    POINT p{};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 5);
    ShowCaret(w);
    // Client origin (11, 11): the caret covers (16..17, 17..26).
    EXPECT_EQ(PixelAt(16, 17), 0xF0);
    EXPECT_EQ(PixelAt(17, 26), 0xF0);
    EXPECT_EQ(PixelAt(18, 17), 0x0F);
    EXPECT_EQ(PixelAt(16, 27), 0x0F);
    // Moving it takes the inversion along.
    SetCaretPos(20, 6);
    EXPECT_EQ(PixelAt(16, 17), 0x0F);
    // At caret x 20 the left edge lands on 11 + 20 = 31.
    EXPECT_EQ(PixelAt(31, 17), 0xF0);
    // It blinks as the queue is looked at.
    m_Backend->Advance(GetCaretBlinkTime());
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(PixelAt(31, 17), 0x0F);
    m_Backend->Advance(GetCaretBlinkTime());
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(PixelAt(31, 17), 0xF0);
    DestroyCaret();
    // Destroying a drawn caret inverts its pixels back.
    EXPECT_EQ(PixelAt(31, 17), 0x0F);
}

} // namespace
