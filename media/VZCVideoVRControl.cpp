/*
 * Drives a panorama made of a grid of movie frames, rows for tilt and columns for pan, held in one
 * of two QuickTime movies. LoadFromDefinition reads both movies' settings and the hotspot layer.
 * Refresh opens the chosen movie, sizes the control to the movie's box, sets the start facing,
 * finds the direction buttons and registers for idle calls. Direction messages set the tilt and
 * pan directions and take one step. Idle then repeats steps with a delay that shrinks as the
 * motion lasts. Mouse events reach the hotspot layer only while nothing moves. The control owns
 * m_Movie and m_Layer and deletes them when destroyed.
 */
#include "media/VZCVideoVRControl.h"

#include "foundation/ErrorReporter.h"
#include "foundation/ObjectRegistry.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCButton.h"
#include "pages/VZCPanel.h"
#include "platform/kernel.h"
#include "shell/VZCTitleData.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCWindowObject.h"

#include <climits>

namespace {

// A motion picks up speed with its length: above each bound (ms), the delay
// (ms) between steps; up to a second it keeps the delay it began with.
struct DelayBand {
    int32_t above;
    int32_t delay;
};
// Bands are tested from the largest bound down and the first exceeded one wins. For example, 4500
// ms gives 33, 12000 ms gives 0, and 800 ms matches none, so the delay is kept.
constexpr DelayBand kDelays[] = {{10000, 0}, {6000, 17}, {3000, 33}, {2000, 50}, {1000, 67}};
// The automatic start motion steps at a fixed pace.
constexpr int32_t kStartMotionDelay = 50;
// A pressed motion's second step waits until it has lasted this long.
constexpr int32_t kRepeatAfter = 500;

// Reads two big-endian 16-bit values, first and then second, and returns the stream so reads can
// be chained.
VZCBinaryStream& ReadSize(VZCBinaryStream& stream, VZCCoordPair& size) {
    ReadInt16BE(stream, size.m_First);
    return ReadInt16BE(stream, size.m_Second);
}

} // namespace

VZCVideoVRControl::VZCVideoVRControl() : m_Movie(new VZCQtMovie), m_Layer(new VZCVRHotspotLayer(this)) {}

VZCVideoVRControl::~VZCVideoVRControl() {
    // Idle calls are removed before the movie and layer are deleted.
    if (VZCTitleTimers* title = GetTitleTimers())
        title->RemoveIdleClient(this);
    // Removes the registry entry only when AcquireResources added one.
    if (m_Registered)
        ObjectRegistry::Remove(this);
    delete m_Movie;
    delete m_Layer;
}

VZCBool VZCVideoVRControl::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadPooledString(stream, m_MovieNameA);
    ReadPooledString(stream, m_MovieNameB);
    ReadString(stream, m_TextA);
    ReadString(stream, m_TextB);
    ReadSize(stream, m_FrameSizeA);
    ReadSize(stream, m_FrameSizeB);
    ReadSize(stream, m_TileSizeA);
    ReadSize(stream, m_TileSizeB);
    ReadInt16BE(stream, m_ScaleA);
    ReadInt16BE(stream, m_ScaleB);
    ReadInt16BE(stream, m_Rows);
    ReadInt16BE(stream, m_Columns);
    ReadInt16BE(stream, m_TiltRange);
    ReadInt16BE(stream, m_PanRange);
    ReadString(stream, m_StartFacing);
    ReadInt16BE(stream, m_StartIndex);
    ReadInt16BE(stream, m_WhichMovie);
    for (int32_t& id : m_ButtonIds)
        ReadInt16AsInt(stream, id);
    for (int32_t& id : m_MessageIds)
        ReadInt16AsInt(stream, id);
    // The stream is checked once after the whole fixed record. Only a good stream goes on to the
    // layer, which reads the rest.
    if (!stream)
        return 0;
    return m_Layer->Load(stream);
}

VZCBool VZCVideoVRControl::AcquireResources() {
    if (!m_Registered)
        m_Registered = ObjectRegistry::Add(this, &m_Id);
    return 1;
}

VZCVRHotspot* VZCVideoVRControl::GetHotspot(int32_t index) const {
    // Answers null for any index outside the table.
    return index >= 0 && index < static_cast<int32_t>(m_Hotspots.size()) ? m_Hotspots[static_cast<size_t>(index)]
                                                                         : nullptr;
}

void VZCVideoVRControl::SetHotspot(VZCVRHotspot* hotspot, int32_t index) {
    // Out-of-range indexes raise error 1068 and leave the table unchanged.
    if (index < 0 || index >= static_cast<int32_t>(m_Hotspots.size())) {
        OhNoItsAnError(1068, "VZCVideoVRControl: a hotspot index outside 0..255");
        return;
    }
    m_Hotspots[static_cast<size_t>(index)] = hotspot;
}

// ---- set-up ----

void VZCVideoVRControl::OpenMovie(int32_t which) {
    // Only 2 selects movie B; any other value, 0 included, opens A.
    const bool second = which == 2;
    m_MovieName = second ? m_MovieNameB : m_MovieNameA;
    m_Layer->SetSize(second ? m_FrameSizeB : m_FrameSizeA, second ? m_TileSizeB : m_TileSizeA,
                     second ? m_ScaleB : m_ScaleA);
    m_MoviePath = BuildDataPath();
    m_MoviePath.Append(m_MovieName);
    // A failed open reports error 1001 with the movie name. Callers check HasMovie afterwards.
    if (!m_Movie->Open(m_MoviePath.Text()))
        OhNoItsAnError(1001, m_MovieName.Text());
}

VZCBool VZCVideoVRControl::Refresh() {
    // An empty second name makes both choices open movie A.
    if (m_MovieNameB.IsEmpty())
        m_MovieNameB = m_MovieNameA;
    // A second set-up starts from a closed movie.
    if (HasMovie()) {
        m_Movie->Stop();
        m_Movie->Close();
    }
    VZCWindowObject* window = m_Owner != nullptr ? m_Owner->OwnerWindow() : nullptr;
    m_WindowHandle = window != nullptr ? window->GetHwnd() : nullptr;
    OpenMovie(m_WhichMovie);
    if (HasMovie()) {
        // The movie's box, at the object's place, becomes its rectangle.
        m_MovieOrigin = VZCPoint(m_Rect.m_Left, m_Rect.m_Top);
        QDRect box{};
        ::GetMovieBox(m_Movie->GetMovie(), &box);
        m_Rect = VZCRect(m_MovieOrigin.m_X, m_MovieOrigin.m_Y,
                         static_cast<int16_t>(m_MovieOrigin.m_X + (box.right - box.left)),
                         static_cast<int16_t>(m_MovieOrigin.m_Y + (box.bottom - box.top)));
        m_Movie->SetDisplayRect(m_Rect);
        // The movie's origin is given in window coordinates when there is an owner.
        m_Movie->SetOrigin(m_Owner != nullptr ? m_Owner->ToWindow(m_MovieOrigin) : m_MovieOrigin);
    }
    m_TiltDirection = kNone;
    m_PanDirection = kNone;
    // N and S tilt and set the column, while E and W pan and set the row. Any other text leaves
    // both directions at none and keeps the row and column.
    if (m_StartFacing == "N") {
        m_TiltDirection = kPrevious;
        m_Column = m_StartIndex;
    } else if (m_StartFacing == "E") {
        m_PanDirection = kNext;
        m_Row = m_StartIndex;
    } else if (m_StartFacing == "S") {
        m_TiltDirection = kNext;
        m_Column = m_StartIndex;
    } else if (m_StartFacing == "W") {
        m_PanDirection = kPrevious;
        m_Row = m_StartIndex;
    }
    // This marker selects the fixed-pace start motion in Idle and makes the first message stop
    // that motion.
    m_Elapsed = kStartMotion;
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        m_Buttons[i] =
            m_Owner != nullptr ? dynamic_cast<VZCButton*>(m_Owner->FindObject(m_ButtonIds[i])) : nullptr;
    // With no rows there is no tilt, so the six buttons with a north or south part are disabled.
    // With no columns the six with an east or west part are.
    if (m_Rows == 0)
        SwitchButtons({kNorthWest, kNorth, kNorthEast, kSouthWest, kSouth, kSouthEast}, 0);
    if (m_Columns == 0)
        SwitchButtons({kNorthEast, kEast, kSouthEast, kSouthWest, kWest, kNorthWest}, 0);
    // The idle client is added only once, however often Refresh runs.
    if (VZCTitleTimers* title = GetTitleTimers(); title != nullptr && !title->HasIdleClient(this))
        title->AddIdleClient(this);
    GoToCurrentFrame();
    return 1;
}

void VZCVideoVRControl::SwitchButtons(std::initializer_list<int32_t> buttons, VZCBool enable, VZCBool redrawEach) {
    VZCRect area;
    bool any = false;
    // The rectangles of the buttons found are united so the owner invalidates them with one call;
    // if none are found, nothing is invalidated.
    for (int32_t which : buttons) {
        VZCButton* button = m_Buttons[static_cast<size_t>(which)];
        if (button == nullptr)
            continue;
        if (enable)
            button->ForceEnable(redrawEach);
        else
            button->ForceDisable(redrawEach);
        const VZCRect rect = button->GetRect();
        if (!any)
            area = rect;
        else
            area.UnionWith(rect);
        any = true;
    }
    if (any && m_Owner != nullptr)
        m_Owner->InvalidateRect(area);
}

// ---- frames ----

void VZCVideoVRControl::GoToCurrentFrame() {
    if (!HasMovie())
        return;
    // The movie is attached to the window on first use.
    if (!m_Movie->IsAttached())
        m_Movie->Attach(m_WindowHandle);
    ::Movie movie = m_Movie->GetMovie();
    if (!GetMovieActive(movie))
        SetMovieActive(movie, 1);
    m_Movie->GoToFrame(CurrentFrame());
}

void VZCVideoVRControl::ShowCurrentFrame() {
    if (!HasMovie())
        return;
    ::Movie movie = m_Movie->GetMovie();
    // The answer is not used: the movie is made active and updated unconditionally before going to
    // the frame.
    GetMovieActive(movie);
    SetMovieActive(movie, 1);
    UpdateMovie(movie);
    GoToCurrentFrame();
}

void VZCVideoVRControl::SwitchMovie(int32_t which) {
    // The current movie is closed before the other opens. If the open fails, the control is left
    // with no movie.
    m_Movie->Stop();
    m_Movie->Close();
    m_WhichMovie = static_cast<int16_t>(which);
    OpenMovie(which);
    if (!HasMovie())
        return;
    // Reuses the rectangle and origin set by Refresh and does not read the new movie's box.
    m_Movie->SetDisplayRect(m_Rect);
    m_Movie->SetOrigin(m_Owner != nullptr ? m_Owner->ToWindow(m_MovieOrigin) : m_MovieOrigin);
    GoToCurrentFrame();
}

// ---- motion ----

VZCBool VZCVideoVRControl::ReceiveMessage(const VZCScriptMessage* message) {
    // Messages carrying text are ignored. Every path answers 1.
    if (message == nullptr || message->m_Text != nullptr)
        return 1;
    const int32_t id = message->m_Message;
    // During the start motion, any message, whatever its id, only halts it.
    if (m_Elapsed == kStartMotion && IsMoving()) {
        m_TiltDirection = kNone;
        m_PanDirection = kNone;
    } else {
        // Tilt and pan of each direction message, in the order they are compared.
        static constexpr struct {
            Message message;
            int32_t tilt, pan;
        } kMotions[] = {
            {kMessageNorth, kPrevious, kNone},    {kMessageEast, kNone, kNext},
            {kMessageSouth, kNext, kNone},        {kMessageWest, kNone, kPrevious},
            {kMessageNorthEast, kPrevious, kNext}, {kMessageSouthEast, kNext, kNext},
            {kMessageSouthWest, kNext, kPrevious}, {kMessageNorthWest, kPrevious, kPrevious},
            {kMessageStop, kNone, kNone},
        };
        bool matched = false;
        // Ids are compared with the configured message ids, and the first match sets both
        // directions.
        for (const auto& motion : kMotions) {
            if (id == m_MessageIds[motion.message]) {
                m_TiltDirection = motion.tilt;
                m_PanDirection = motion.pan;
                matched = true;
                break;
            }
        }
        // The movie-switch ids are checked only when no direction matched, and they leave the
        // directions as they are.
        if (!matched && id == m_MessageIds[kMessageMovieB])
            SwitchMovie(2);
        else if (!matched && id == m_MessageIds[kMessageMovieA])
            SwitchMovie(1);
    }
    // One step is taken at once; Idle repeats it later.
    Step();
    // The motion's clock starts now, however long the idle passes paused.
    m_Elapsed = 0;
    m_StepDelay = kFirstDelay;
    m_LastTick = GetTickCount();
    return 1;
}

VZCBool VZCVideoVRControl::Idle(int32_t) {
    if (m_Elapsed == kStartMotion) {
        m_StepDelay = kStartMotionDelay;
    } else {
        for (const DelayBand& band : kDelays) {
            if (m_Elapsed > band.above) {
                m_StepDelay = band.delay;
                break;
            }
        }
    }
    const uint32_t now = GetTickCount();
    // Unsigned subtraction keeps the interval right across a wrap of the tick count.
    const uint32_t passed = now - m_LastTick;
    // Too soon for a step: nothing changes, and m_LastTick keeps counting from the last step.
    if (passed < static_cast<uint32_t>(m_StepDelay))
        return IsMoving();
    if (m_Elapsed != kStartMotion)
        m_Elapsed = passed > static_cast<uint32_t>(INT32_MAX - m_Elapsed) ? INT32_MAX
                                                                          : m_Elapsed + static_cast<int32_t>(passed);
    m_LastTick = now;
    // A pressed motion repeats only after 500 ms. For example, an idle 100 ms after the message
    // updates the clock but takes no step. The start motion steps every time its delay passes.
    if (m_Elapsed > kRepeatAfter || m_Elapsed == kStartMotion)
        Step();
    return IsMoving();
}

void VZCVideoVRControl::PanStep() {
    if (m_Columns <= 0)
        return;
    if (m_PanDirection == kNext)
        m_Column = static_cast<int16_t>(m_Column >= m_Columns - 1 ? 0 : m_Column + 1);
    else if (m_PanDirection == kPrevious)
        m_Column = static_cast<int16_t>(m_Column <= 0 ? m_Columns - 1 : m_Column - 1);
}

void VZCVideoVRControl::Step() {
    // Any tilt range other than 360 stops at the top and bottom rows and switches the buttons
    // there. A full 360 wraps instead.
    const bool limited = m_TiltRange != 360;
    if (m_Rows > 0 && m_TiltDirection == kNext) {
        if (m_Row < m_Rows - 1) {
            ++m_Row;
            if (m_Row == 1 && limited)
                SwitchButtons({kNorthWest, kNorth, kNorthEast}, 1);
            // On reaching the last row the pending pan is taken once, panning stops, and the
            // buttons that would go further are disabled.
            if (m_Row == m_Rows - 1 && limited) {
                PanStep();
                m_PanDirection = kNone;
                SwitchButtons({kSouthWest, kSouth, kSouthEast}, 0);
            }
        } else if (!limited) {
            m_Row = 0;
        }
    } else if (m_Rows > 0 && m_TiltDirection == kPrevious) {
        if (m_Row > 0) {
            // Noted before the decrement so the opposite buttons are enabled again on leaving the
            // last row.
            const bool leftLast = m_Row == m_Rows - 1;
            --m_Row;
            if (leftLast && limited)
                SwitchButtons({kSouthEast, kSouth, kSouthWest}, 1);
            if (m_Row == 0 && limited) {
                PanStep();
                m_PanDirection = kNone;
                SwitchButtons({kNorthEast, kNorth, kNorthWest}, 0, 1);
            }
        } else if (!limited) {
            m_Row = static_cast<int16_t>(m_Rows - 1);
        }
    }
    // The pan follows the tilt. After an edge it does nothing, because the pan direction was
    // cleared there.
    PanStep();
    // The frame is redrawn only while a direction remains.
    if (IsMoving())
        GoToCurrentFrame();
}

// ---- mouse ----

VZCPoint VZCVideoVRControl::Relative(const VZCPoint& point) const {
    return VZCPoint(static_cast<int16_t>(point.m_X - m_Rect.m_Left), static_cast<int16_t>(point.m_Y - m_Rect.m_Top));
}

VZCBool VZCVideoVRControl::OnMouseDown(const VZCPoint& point) {
    // While moving, clicks are consumed and the layer never sees them.
    return IsMoving() ? 1 : m_Layer->OnMouseDown(Relative(point));
}

VZCBool VZCVideoVRControl::OnMouseUp(const VZCPoint& point, VZCBool) {
    return IsMoving() ? 1 : m_Layer->OnMouseUp(Relative(point));
}

VZCBool VZCVideoVRControl::OnMouseMove(const VZCPoint& point) {
    // The layer gets the current row and column with the point in control coordinates.
    return IsMoving() ? 1 : m_Layer->OnMouseMove(Relative(point), m_Row, m_Column);
}
