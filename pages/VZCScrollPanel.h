// The scroll panel (panel type "Scroll"): a view onto content larger than
// the panel, moved in steps of a pixel, a view or an amount, and tied to a
// scroll bar that shows where the view is. The bar's value is the view's
// top, over the range of tops the content allows; moving the bar moves the
// view. When its page is ready, a scroll panel without a bar binds the
// page's first scroll bar that stands in another panel and that nothing
// else drives or follows.
#pragma once

#include "pages/VZCScrollPanelBase.h"

#include <cstdint>
#include <memory>

class VZCDisplayObjectBase;

// How far a scroll step goes.
enum VZCScrollKind : int32_t {
    kScrollPixel = 1,
    kScrollView = 2,
    kScrollAmount = 3,
};

class VZCScrollPanel : public VZCScrollPanelBase {
public:
    VZCScrollPanel();
    ~VZCScrollPanel() override;

    // The panel's activation; then whether the content fits the panel both ways.
    VZCBool Activate() override;
    // Printing draws the panel as scrolled, as the window shows it.
    VZCBool DrawsScrolled() override { return 1; }
    // The window panel's query; then, without a bar, the page's free scroll
    // bar is bound.
    VZCBool QueryObjects() override;

    // Moves the view to the point, held within the content; tells the bar
    // and, with redraw, draws the panel. Nothing while the content fits.
    void ScrollTo(int32_t x, int32_t y, VZCBool redraw);
    // Steps of the kind (a pixel, a view, the amount) along x (back,
    // forward) and y (up, down), held within the content; the bar follows
    // and the panel draws.
    void ScrollBack(int32_t kind, int32_t amount);
    void ScrollForward(int32_t kind, int32_t amount);
    void ScrollUp(int32_t kind, int32_t amount);
    void ScrollDown(int32_t kind, int32_t amount);
    // Binds the scroll bar (not owned; none unbinds) and tells it whether
    // the content fits: a bar is disabled while it does. The bar's moves
    // then scroll the panel, until the bar goes.
    void AttachScrollBar(VZCDisplayObjectBase* bar, int32_t id);

    VZCDisplayObjectBase* ScrollBar() const { return m_ScrollBar; }
    VZCBool Fits() const { return m_Fits; }

    // Hears the bound bar: its moves and its going.
    class BarListener;

private:
    // The bar moved to the value: the view's top follows it.
    void OnBarMoved(int32_t value);
    void OnBarGoing();
    // One step along an axis from the position; the new position.
    int32_t Step(int32_t position, int32_t view, int32_t content, int32_t kind, int32_t amount, bool forward) const;
    // The view moves to the point; the bar follows and the panel draws.
    void MoveView(int32_t x, int32_t y, VZCBool redraw);
    void TellScrollBar(VZCBool redraw);

    VZCDisplayObjectBase* m_ScrollBar = nullptr;
    VZCBool m_Fits = 0;
    std::unique_ptr<BarListener> m_BarListener;
};
