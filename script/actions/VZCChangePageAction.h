// CHANGEPAGE: replaces the page of a page window by another page with a
// screen transition. The window stays, and so does every panel that the old
// and the new page share: a change between two pages of one template draws
// only the panels of the new page record.
#pragma once

#include "script/VZCAction.h"

#include <cstdint>
#include <vector>

class PanelList;
class VZCPage;
class VZCPanel;
class VZCWindowObject;

class VZCChangePageAction : public VZCAction {
public:
    VZCChangePageAction() = default;
    // An invoked change that never ran ends the title's page change.
    ~VZCChangePageAction() override;

    // The page id (32-bit), then the transition index (16-bit, sign-extended).
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Shows the page in the window of its page type. 0 when the page cannot
    // be read, no window takes it, or a panel fails; the busy state and the
    // page change end on every way out. A page that cannot be read or whose
    // panels do not show is reported by its id, and the window keeps the
    // page it showed.
    VZCBool Perform() override;
    // Begins the title's page change, then queues a copy with this one's listeners.
    VZCBool Invoke() override;
    // "m_PageName, " and the transition name.
    VZCBool DescribeParams(VZCString& text) override;
    int32_t SetParamsFromText(const char*) override { return 5; }

    VZCBool SetPage(int32_t pageId, int32_t transition);
    // The transition given by its effect code; a code without a name keeps
    // index -1, which shows the page without an effect.
    VZCBool SetPageByCode(int32_t pageId, int32_t transitionCode);
    int32_t GetPageId() const { return m_PageId; }
    // The header and both parameters.
    void CopyFrom(const VZCChangePageAction& source);

    // The effect code of a transition index; an index outside the four
    // transitions gives "none".
    static int32_t TransitionCodeOf(int32_t index);

    // ---- the steps the page changes share ----
    // The window that shows pages of the page's type: the only such window,
    // else the focus window when it shows that type. Null when neither
    // (message 1013 when there is a focus window of another type).
    static VZCWindowObject* FindTargetWindow(VZCPage* page);
    // The old page's panels as they stood before a change, and those that
    // the change took off it. The panels taken off are kept until the new
    // ones have shown, so that a change that fails leaves the old page as it
    // was; then they go at once (when the handler that runs now returns).
    class PanelsBefore {
    public:
        explicit PanelsBefore(VZCPage* page);
        // Discards what is still set aside.
        ~PanelsBefore();
        PanelsBefore(const PanelsBefore&) = delete;
        PanelsBefore& operator=(const PanelsBefore&) = delete;
        // The panel leaves the old page: its child windows close and it
        // takes no more input.
        void SetAside(VZCPanel* panel);
        // The change failed: the panels it added leave holder (the list that
        // holds the page's panels now) and are deleted when safe, and the old
        // page holds its own panels again, in their order.
        void Restore(PanelList& holder, const std::vector<VZCPanel*>& added);
        // The new panels have shown: the panels set aside are deleted, before
        // anything of theirs can draw or tick again.
        void Discard();
        VZCPage* Page() const { return m_Page; }

    private:
        VZCPage* m_Page;
        std::vector<VZCPanel*> m_Order;
        std::vector<VZCPanel*> m_SetAside;
    };

    // The panels of the new page and of its template take the place of the
    // old page's: an old panel with the id of one of the new page's own
    // panels is set aside; with another template, old panels the new
    // template lacks are set aside, those it defines alike stay, those it
    // defines otherwise are built anew, as are those of its panels nobody
    // carries. newPanels gets what is to be shown, in order. With a scroll
    // panel id the new panel of that id keeps the old one's scroll position.
    static void MergePanels(VZCPage* newPage, PanelsBefore& oldPanels, PanelList& newPanels,
                            const int32_t* scrollPanelId);
    // The page read from its record, when the running title's template set
    // holds its template; null else.
    static VZCPage* LoadPage(int32_t pageId);
    // The panels of the list join the page in the window, in order, and
    // activate; installed gets them. 0 when one fails.
    static VZCBool InstallPanels(VZCWindowObject* window, VZCPage* page, PanelList& newPanels,
                                 std::vector<VZCPanel*>& installed);
    // A change to the page the window already shows: every panel of it
    // closes its child windows, and nothing else happens.
    static void ClosePanelChildWindows(VZCPage* page);

    // The busy state and the page change of one Perform: the busy state
    // ends when it was begun here, the page change in every case, on every
    // way out that does not end them itself.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        void BeginBusy();
        // The caller ended both.
        void Ended() { m_Armed = false; }

    private:
        bool m_Busy = false;
        bool m_Armed = true;
    };

    int32_t m_PageId = 0;
    int32_t m_Transition = 0;

private:
    // Set on the copy that Invoke queued until it runs.
    VZCBool m_PageChangeOwed = 0;
};
