// What the pages and the scripts drive of the system view, the navigation
// state of the layered view of the body's systems: the objects it is bound
// to, its mode, layer and item, the lists that say which page shows each,
// and the move to a page. The system view of the display objects is one.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCDisplayObject;
class VZCMagPageWnd;

class SysViewControl {
public:
    // The objects the view drives, in DoContext's order of binding.
    enum Binding : int32_t {
        kButtonA,
        kButtonB,
        kButtonC,
        kButtonD,
        kButtonE,
        kStepButtonA,
        kStepButtonB,
        kTurnButtonA,
        kTurnButtonB,
        kAltButtonA,
        kAltButtonB,
        kSideButtonA,
        kSideButtonB,
        kMap,
        kLayerPicture, // a multi-bitmap: the picture of the current layer
        kItemPicture,  // a multi-bitmap: the picture of the current item
        kExtra,
        kBindingCount
    };

    virtual ~SysViewControl() = default;

    virtual void Bind(Binding slot, VZCDisplayObject* object) = 0;
    // The magnifier window that the view labels (not owned), or null.
    virtual VZCMagPageWnd* GetMagnifier() const = 0;
    virtual void SetMagnifier(VZCMagPageWnd* magnifier) = 0;

    // ---- the state ----
    virtual int32_t GetMode() const = 0;
    virtual void SetMode(int32_t mode) = 0;
    virtual void SetLayer(int32_t index) = 0;
    virtual void SetItem(int32_t index) = 0;
    virtual int32_t GetLayer() const = 0;
    virtual int32_t GetItem() const = 0;
    virtual VZCBool IsWaiting() const = 0;

    // ---- the lists, each read at an index (0 outside the list) ----
    virtual int32_t RedirectAt(int32_t n) const = 0;
    virtual int32_t LayerFlagAt(int32_t n) const = 0;
    virtual int32_t ValueAt(int32_t n) const = 0;
    virtual int32_t GetNthNode(int32_t n) const = 0;
    virtual int32_t PageForLayer() const = 0;
    virtual int32_t ItemValue() const = 0;
    virtual int32_t LayerValue() const = 0;
    // The layer kind and the sub-mode become those the lists give index n.
    virtual void SetLayerKind(int32_t n) = 0;
    virtual void SetSubMode(int32_t n) = 0;
    // The node's page paired with the layer page; 0 when absent.
    virtual int32_t FindNodePage(int32_t layerPageId) const = 0;
    // The layer page paired with the node page; 0 when absent.
    virtual int32_t FindLayerPage(int32_t nodePageId) const = 0;
    // The node page's position among the nodes, or 65535 when absent.
    virtual int32_t IndexOfNode(int32_t nodePageId) const = 0;
    // The item's flag of a next item (see the view).
    virtual int32_t ItemHasNext(int32_t n) const = 0;

    // Shows, hides, enables and disables the bound objects and selects the
    // pictures for the state: view redraw, button redraw. Answers 1.
    virtual VZCBool Update(VZCBool viewRedraw, VZCBool buttonRedraw) = 0;
    // Goes to the page and waits for the page change to end. 0, with
    // nothing pending, when the page cannot be shown.
    virtual VZCBool ShowNode(int32_t pageId) = 0;
};
