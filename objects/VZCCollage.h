// Collage: a scrolling list of text entries from which the user picks one
// with the mouse. It owns a list style and a list data object that its record
// names (made by name from their registries), lays its rows out, scrolls by
// itself while the button is held outside it, and has its data activate the
// chosen entry on a double-click. A listener object (the group collection)
// hears of every choice and scroll.
//
// Its record adds to the common one: the background colour (red, green,
// blue), a 32-bit value, the data's name and the style's name (each a 16-bit
// length and its bytes), then the data's own fields and the style's own
// fields.
#pragma once

#include "foundation/VZCColor.h"
#include "foundation/VZCString.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCListData;
class VZCListStyle;

class VZCCollage : public VZCDisplayObject {
public:
    // Why an item was chosen: the listener hears it with the choice.
    enum Reason : int32_t {
        kReasonProgram = 0,
        kReasonMouseDown = 3,
        kReasonMouseUp = 4,
        kReasonMouseDrag = 5,
        kReasonAutoscroll = 6,
    };
    enum ScrollRule : int32_t { kScrollNone = 0, kScrollIntoView = 1, kScrollToTop = 2 };
    // The codes the listener hears through Notify.
    static constexpr int32_t kNotifyChosen = 3;
    static constexpr int32_t kNotifyScrolled = 4;
    static constexpr int32_t kNotifyGoing = 6;
    // Autoscroll: a step every tick of this many milliseconds, faster every
    // kSpeedUpTicks ticks, never by more than kMaxSpeed items.
    static constexpr int32_t kTimerPeriod = 100;
    static constexpr int32_t kSpeedUpTicks = 10;
    static constexpr int32_t kMaxSpeed = 4095;

    VZCCollage() = default;
    // Stops the autoscroll, tells the listener and deletes the companions.
    ~VZCCollage() override;

    // The common record, then the list box's: both companions are made by
    // name (an unknown name fails the record) and read their fields.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Prepares the data, then the style, and lays the rows out.
    VZCBool AcquireResources() override;
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnDoubleClick(const VZCPoint& point) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // The list box takes no keys.
    VZCBool OnKey(const VZCKeyMessage& key) override;
    // A tick of the autoscroll while the button is held outside the list.
    void OnTimer(int32_t tick) override;

    // Chooses the item (one outside the list is none) for a reason, with a
    // scroll rule; the listener hears a change.
    VZCBool SelectItem(int32_t item, int32_t reason, int32_t rule);
    // The first visible position, kept within the list; only a list with
    // more items than rows scrolls. The listener hears a change.
    VZCBool SetTopIndex(int32_t index, VZCBool redraw);
    // Back to the top, for a list that no longer fills its rows.
    void ResetTop();
    VZCDisplayObject* SetListener(VZCDisplayObject* listener);
    void Disable(VZCBool redraw);
    void Enable(VZCBool redraw);

    int32_t GetTopIndex() const { return m_TopIndex; }
    int32_t GetVisibleRows() const { return m_VisibleRows; }
    int32_t GetCurrent() const { return m_Current; }
    int32_t ItemCount() const;
    // The item under a point of the panel, or -1.
    int32_t ItemAt(const VZCPoint& point) const;
    VZCListStyle* GetListStyle() const { return m_ListStyle; }
    VZCListData* GetListData() const { return m_ListData; }
    VZCBool IsAutoscrolling() const { return m_TimerRunning; }
    int32_t GetScrollSpeed() const { return m_ScrollSpeed; }

    VZCListStyle* m_ListStyle = nullptr;
    VZCListData* m_ListData = nullptr;
    VZCColor m_Background;
    int32_t m_Value = 0;
    int32_t m_VisibleRows = -1;
    int32_t m_TopIndex = 0;
    int32_t m_Current = -1;
    int32_t m_RepeatCountdown = kSpeedUpTicks;
    int32_t m_TickCountdown = 1;
    int32_t m_ScrollSpeed = 1;
    int32_t m_ScrollDirection = 0;
    int16_t m_TimerId = 0;
    VZCString m_DataName;
    VZCString m_StyleName;
    VZCDisplayObject* m_Listener = nullptr;

private:
    // Lays the rows out: the rectangle shrinks to whole rows, centred.
    void Layout();
    void ApplyScrollRule(int32_t item, int32_t rule);
    void ResetSpeed();
    // The point moved into the rectangle.
    VZCPoint ClampInto(const VZCPoint& point) const;
    void StopAutoscroll();
    // The item under the point sets the cursor; answers the item.
    int32_t SetCursorAt(const VZCPoint& point);

    // Timer id 0 is a valid id: whether the autoscroll runs is kept apart.
    VZCBool m_TimerRunning = 0;
};
