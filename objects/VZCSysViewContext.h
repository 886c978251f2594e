// The system view: the navigation state of the layered view of the body's
// systems (a current layer, a current item within it and a mode) with the
// lists that say, for every layer and item, which page shows it, and the
// buttons and pictures of the page that follow the state. It draws nothing;
// the DoContext action binds the page's objects to it and drives it. One
// view is current at a time: it registers with the title's user state while
// it lives.
#pragma once

#include "foundation/VZCString.h"
#include "objects/VZCDisplayObject.h"
#include "pages/SysViewControl.h"

#include <cstdint>
#include <vector>

class VZCMagPageWnd;
class VZCSubscription;

class VZCSysViewContext : public VZCDisplayObject, public SysViewControl {
public:
    // Registers as the user state's current view.
    VZCSysViewContext();
    // Unregisters, when it is still the current view, and drops a pending
    // page-change subscription.
    ~VZCSysViewContext() override;

    // The common record, then the thirteen lists (a 16-bit count each, then
    // the elements). 0 when the record is cut or a count does not fit.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // A page change that ShowNode started has ended: the magnifier is
    // painted anew and the subscription goes.
    void OnNotifyLate(VZCSubscription* record, intptr_t sender) override;

    void Bind(Binding slot, VZCDisplayObject* object) override;
    VZCDisplayObject* Bound(Binding slot) const { return m_Bound[slot]; }
    // A bound object goes away: every binding to it is cleared.
    void Unbind(const VZCDisplayObject* object);
    // The magnifier window that the view labels (not owned), or null.
    VZCMagPageWnd* GetMagnifier() const override { return m_Magnifier; }
    void SetMagnifier(VZCMagPageWnd* magnifier) override { m_Magnifier = magnifier; }

    // ---- the state ----
    int32_t GetMode() const override { return m_Mode; }
    void SetMode(int32_t mode) override { m_Mode = mode; }
    void SetLayer(int32_t index) override { m_Layer = static_cast<int16_t>(index); }
    void SetItem(int32_t index) override { m_Item = static_cast<int16_t>(index); }
    int32_t GetLayer() const override { return m_Layer; }
    int32_t GetItem() const override { return m_Item; }
    int32_t GetLayerKind() const { return m_LayerKind; }
    int32_t GetSubMode() const { return m_SubMode; }
    VZCBool IsWaiting() const override { return m_Waiting; }
    void SetWaiting(VZCBool waiting) { m_Waiting = waiting ? 1 : 0; }

    // ---- the lists, each read at an index (0 outside the list) ----
    int32_t RedirectAt(int32_t n) const override { return At(m_Redirects, n); }
    int32_t LayerKindAt(int32_t n) const { return At(m_LayerKinds, n); }
    int32_t LayerFlagAt(int32_t n) const override { return At(m_LayerFlags, n); }
    int32_t ValueAt(int32_t n) const override { return At(m_Values, n); }
    int32_t SubModeAt(int32_t n) const { return At(m_SubModes, n); }
    int32_t GetNthNode(int32_t n) const override { return At(m_NodePages, n); }
    int32_t PageForLayer() const override { return At(m_LayerPages, m_Layer); }
    int32_t ItemValue() const override { return At(m_ItemValues, m_Item); }
    int32_t LayerValue() const override { return At(m_LayerValues, m_Layer); }
    void SetLayerKind(int32_t n) override { m_LayerKind = static_cast<int16_t>(LayerKindAt(n)); }
    void SetSubMode(int32_t n) override { m_SubMode = static_cast<int16_t>(SubModeAt(n)); }
    // The node's page paired with the layer page (its position in the layer
    // pages, that position of the node pages); 0 when absent.
    int32_t FindNodePage(int32_t layerPageId) const override;
    // The reverse: the layer page paired with the node page; 0 when absent.
    int32_t FindLayerPage(int32_t nodePageId) const override;
    // The node page's position among the nodes, or 65535 when absent.
    int32_t IndexOfNode(int32_t nodePageId) const override;
    // The current layer's map picture and the current item's label (mode 1); "" when absent.
    const VZCString& MapPicture() const;
    const VZCString& ItemLabel() const;
    // The item's flag of a next item, when the current mode-2 label of the
    // layer and item is there, has text and is not a single blank; else 0.
    int32_t ItemHasNext(int32_t n) const override;
    // The label of the current layer's current item, or null.
    const VZCString* LayerItemLabel() const;

    // Shows, hides, enables and disables the bound objects and selects the
    // pictures for the state: view redraw, button redraw. Answers 1.
    // The component's update of one value stays as it is beside it.
    using VZCDisplayObject::Update;
    VZCBool Update(VZCBool viewRedraw, VZCBool buttonRedraw) override;
    // Goes to the page (the title opens or changes to it by its page type)
    // and waits for the page change to end. 0, with nothing pending, when
    // the page cannot be shown.
    VZCBool ShowNode(int32_t pageId) override;
    VZCSubscription* PendingSubscription() const { return m_Subscription; }

    // The lists by the numbers of the view's record.
    std::vector<int16_t> m_Redirects;   // 1: the item an item stands for
    std::vector<int16_t> m_LayerKinds;  // 2
    std::vector<int16_t> m_ItemFlags;   // 3: the item has a next item
    std::vector<int16_t> m_LayerFlags;  // 4
    std::vector<int16_t> m_Values;      // 5
    std::vector<int16_t> m_SubModes;    // 6
    std::vector<int32_t> m_NodePages;   // 7
    std::vector<int32_t> m_LayerPages;  // 8, paired with 7
    std::vector<int32_t> m_ItemValues;  // 9
    std::vector<int32_t> m_LayerValues; // 10
    std::vector<VZCString> m_MapPictures;                  // 11: by layer
    std::vector<VZCString> m_ItemLabels;                   // 12: by item
    std::vector<std::vector<VZCString>> m_LayerItemLabels; // 13: by layer, then item

private:
    template <class T>
    static int32_t At(const std::vector<T>& list, int32_t n) {
        return n >= 0 && static_cast<size_t>(n) < list.size() ? list[static_cast<size_t>(n)] : 0;
    }
    // Shows (visible, not Disabled) or hides (hidden, Disabled) a bound
    // object, redrawing its rectangle when asked; an absent one is skipped.
    void Show(Binding slot, bool show, VZCBool redraw);
    // Enables or disables a bound object where it is: a button is forced
    // on or off, and comes up.
    void Enable(Binding slot, bool enable, VZCBool redraw);
    void SelectPicture(Binding slot, int32_t index, VZCBool redraw);

    void DropSubscription();

    VZCDisplayObject* m_Bound[kBindingCount] = {};
    VZCMagPageWnd* m_Magnifier = nullptr;
    VZCSubscription* m_Subscription = nullptr;
    VZCBool m_Waiting = 0;
    int32_t m_Mode = 0;
    int16_t m_Layer = 0;
    int16_t m_Item = 0;
    int16_t m_LayerKind = 0;
    int16_t m_SubMode = 0;
};
