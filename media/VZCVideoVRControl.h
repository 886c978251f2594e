// A VR scene (VideoVRControl): a movie whose frames form a grid of views,
// rows the tilt steps and columns the pan steps round the circle, shown one
// frame at a time in the movie's box on the page. Eight direction messages
// (from buttons on the page) start a motion through the grid that speeds up
// the longer it lasts, a stop message ends it, and two more switch between
// the two movies of the scene. The direction buttons at the grid's limits
// are disabled. Regions of the frames are hotspots (VZCVRHotspotLayer).
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "media/VZCQtMovie.h"
#include "media/VZCVRHotspotLayer.h"
#include "objects/VZCDisplayObject.h"

#include <array>
#include <cstdint>
#include <initializer_list>

class VZCButton;

class VZCVideoVRControl : public VZCDisplayObject {
public:
    // The eleven buttons, in the order of m_ButtonIds.
    enum Button : int32_t {
        kNorth,
        kEast,
        kSouth,
        kWest,
        kNorthEast,
        kSouthEast,
        kSouthWest,
        kNorthWest,
        kButtonCount = 11,
    };
    // The eleven messages, in the order of m_MessageIds.
    enum Message : int32_t {
        kMessageNorth,
        kMessageSouth,
        kMessageEast,
        kMessageWest,
        kMessageNorthEast,
        kMessageNorthWest,
        kMessageSouthEast,
        kMessageSouthWest,
        kMessageStop,
        kMessageMovieB,
        kMessageMovieA,
        kMessageCount,
    };
    // Tilt: next row, previous row; pan: next column, previous column.
    static constexpr int32_t kNone = 0, kNext = 1, kPrevious = 2;
    // m_Elapsed of the automatic start motion.
    static constexpr int32_t kStartMotion = -1;
    // The step delay a message starts with.
    static constexpr int32_t kFirstDelay = 67;

    VZCVideoVRControl();
    // Leaves the idle list and the registry; the movie and the layer go.
    ~VZCVideoVRControl() override;

    // The common record, then the scene's own (movie names, texts, sizes,
    // scales, grid, ranges, start facing and index, which movie, the
    // eleven button ids and message ids) and the hotspot layer's. 0 when
    // the record is cut short.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Registers the object by its id (once). Answers 1.
    VZCBool AcquireResources() override;
    // The set-up: opens the movie in use (message 1001 when it cannot),
    // takes its box at the object's place, chooses the start motion, finds
    // the buttons, disables those the grid cannot use and joins the idle
    // list. A second set-up closes the movie first. Answers 1.
    VZCBool Refresh() override;
    // The direction, stop and movie messages, by id; a message during the
    // automatic start motion only stops it. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // The stepping clock. Answers whether a motion runs.
    VZCBool Idle(int32_t value) override;
    // While no motion runs, the pointer goes to the hotspot layer relative
    // to the object's top-left. Answer 1.
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;

    // The current cell's frame again (after the VR panel rendered).
    void ShowCurrentFrame();
    // One step of the motion through the grid (the clock's step).
    void Step();
    VZCVRHotspot* GetHotspot(int32_t index) const;
    // An index outside 0..255 registers nothing.
    void SetHotspot(VZCVRHotspot* hotspot, int32_t index);

    int32_t CurrentFrame() const { return m_Column + m_Row * m_Columns; }
    VZCQtMovie* QtMovie() const { return m_Movie; }
    // A tilt or a pan runs.
    VZCBool IsMoving() const { return m_TiltDirection != kNone || m_PanDirection != kNone ? 1 : 0; }
    VZCVRHotspotLayer* Layer() const { return m_Layer; }
    VZCBool HasMovie() const { return m_Movie != nullptr && m_Movie->GetMovie() != nullptr; }

    std::array<VZCVRHotspot*, 256> m_Hotspots{};
    VZCQtMovie* m_Movie = nullptr;
    VZCVRHotspotLayer* m_Layer = nullptr;
    VZCString m_MovieNameA;
    VZCString m_MovieNameB;
    VZCString m_TextA;
    VZCString m_TextB;
    VZCCoordPair m_FrameSizeA{200, 0};
    VZCCoordPair m_FrameSizeB{0, 200};
    VZCCoordPair m_TileSizeA{40, 0};
    VZCCoordPair m_TileSizeB{0, 40};
    int16_t m_ScaleA = 100;
    int16_t m_ScaleB = 200;
    VZCString m_MovieName;
    VZCString m_MoviePath;
    int16_t m_Rows = 0;
    int16_t m_Columns = 0;
    int16_t m_Row = 0;
    int16_t m_Column = 0;
    int16_t m_TiltRange = 360;
    int16_t m_PanRange = 360;
    VZCString m_StartFacing;
    int16_t m_StartIndex = 0;
    int16_t m_WhichMovie = 1;
    uint32_t m_LastTick = 0;
    int32_t m_Elapsed = 0;
    int32_t m_StepDelay = kFirstDelay;
    int32_t m_TiltDirection = kNone;
    int32_t m_PanDirection = kNone;
    HWND m_WindowHandle = nullptr;
    std::array<int32_t, kButtonCount> m_ButtonIds{};
    std::array<VZCButton*, kButtonCount> m_Buttons{};
    std::array<int32_t, kMessageCount> m_MessageIds{};

private:
    // Opens the movie of m_MovieName (message 1001 when it cannot) and
    // sizes the layer for movie A (1) or B (2).
    void OpenMovie(int32_t which);
    // The movie, ready for a frame change, goes to the current cell's frame.
    void GoToCurrentFrame();
    // The next or previous column, wrapping round.
    void PanStep();
    // The buttons disabled (or enabled), each redrawn or not, their
    // rectangles then redrawn together by the panel.
    void SwitchButtons(std::initializer_list<int32_t> buttons, VZCBool enable, VZCBool redrawEach = 0);
    void SwitchMovie(int32_t which);
    // A panel point relative to the object's top-left.
    VZCPoint Relative(const VZCPoint& point) const;

    VZCPoint m_MovieOrigin;
    VZCBool m_Registered = 0;
};
