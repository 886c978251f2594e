// The navigation panel: a generic panel with the title's navigation
// controls. It follows every page opening, change and closing through the
// routing tables, keeps the user state's page-set history in step with the
// pages shown, switches its back button and its second button, and opens a
// hidden page when its code word is typed.
// Its three click sounds ("nav\navb", "nav\navc", "nav\navd") are set up on
// activation, so that their clips wait in the title's clip cache.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "pages/VZCGenericPanel.h"

#include <cstdint>

class VZCBinaryStream;
class VZCPlayWaveAction;
class VZCSubscription;

// One navigation entry of the panel record.
class VZCNavEntry : public VZCObject {
public:
    int32_t m_PageId = 0;
    int32_t m_Value = 0;
    VZCString m_Label;
    int32_t m_SecondValue = 0;
    int32_t m_Count = 0;
};

// One record of the program-wide navigation header table.
class VZCNavHeader : public VZCObject {
public:
    VZCString m_Label;
    int32_t m_Value1 = 0;
    int32_t m_Value2 = 0;
    int32_t m_Value3 = 0;
    int32_t m_Value4 = 0;
};

// The 16 records of the header table (made on first use); loading a
// navigation panel overwrites its first records.
constexpr int32_t kNavHeaderCount = 16;
VZCNavHeader* GetNavHeaders();

class VZCNavigationPanel : public VZCGenericPanel {
public:
    static constexpr int32_t kSubscriptionCount = 10;
    static constexpr int32_t kKeyBufferSize = 20;

    VZCNavigationPanel() = default;
    // Closes the child windows and takes the ten records out of the tables.
    ~VZCNavigationPanel() override;
    VZCNavigationPanel(const VZCNavigationPanel&) = delete;
    VZCNavigationPanel& operator=(const VZCNavigationPanel&) = delete;

    // The navigation panel of the title's first window (by the panel id the
    // user state keeps), or null.
    static VZCNavigationPanel* Find();

    // Start of a watched action, or the first pass of a watched event.
    void OnNotify(VZCSubscription* record, intptr_t sender) override;
    // Completion of a watched action, or the second pass of a watched event.
    void OnNotifyLate(VZCSubscription* record, intptr_t sender) override;

    // The template set's data root followed by "\".
    VZCString GetDataPath() override;
    // Disables the back button (no redraw), then the generic activation.
    VZCBool Activate() override;
    // The panel stream, then the home template id, the ten subscriptions,
    // three values, the entries, the headers and the hidden page id.
    VZCBool LoadFromStream(VZCBinaryStream& stream, VZCPage* page) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point) override;
    // Raises on_open with the NavigationPanel panel type id, then asks the objects.
    VZCBool QueryObjects() override;
    // Collects the code word while the title has one window.
    void OnKey(const VZCKeyMessage& key) override;
    // The navigation panel takes no focus.
    VZCBool AcceptsFocus() override { return 0; }

    // Steps the page-set history back by one; with fewer than two snapshots
    // left the back button is disabled.
    void RefreshHistory();
    // Disable and enable the back button, whose clicks start a step back.
    void DisableBackButton(VZCBool redraw);
    void EnableBackButton(VZCBool redraw);
    // Disable and enable the second button.
    void PanelButtonSetA(VZCBool redraw);
    void PanelButtonSetB(VZCBool redraw);

    // The page whose opening ends a restore; -1 for none.
    int32_t GetCurrentPage() const { return m_FocusTarget; }
    void SetCurrentPage(int32_t pageId) { m_FocusTarget = pageId; }
    // The value a page-set snapshot carries; -1 for none.
    int32_t GetNavigationValue() const { return m_NavigationValue; }
    // Takes a snapshot's value; a value other than -1 refreshes the panel.
    void ApplyNavigationValue(int32_t value);

    int32_t HomeTemplateId() const { return m_HomeTemplateId; }
    VZCBool HistoryDirty() const { return m_HistoryDirty; }
    VZCBool InChange() const { return m_InChange; }
    int32_t HiddenPageId() const { return m_HiddenPageId; }
    const char* KeyBuffer() const { return m_KeyBuffer; }
    VZCObjectList* Entries() const { return m_Entries; }
    VZCPlayWaveAction* ClickSound(int32_t n) const { return n >= 0 && n < kClickCount ? m_Clicks[n] : nullptr; }

private:
    // Switches the disabled state of the object whose id the user state keeps
    // at the index of its navigation ids (no object, nothing happens).
    void SetButton(int32_t idIndex, VZCBool disabled, VZCBool redraw);
    VZCBool ReadEntries(VZCBinaryStream& stream);
    VZCBool ReadHeaders(VZCBinaryStream& stream);

    int32_t m_HiddenPageId = 0;
    char m_KeyBuffer[kKeyBufferSize] = {};
    static constexpr int32_t kClickCount = 3;
    VZCString m_ClickNames[kClickCount];
    VZCPlayWaveAction* m_Clicks[kClickCount] = {};
    VZCSubscription* m_Subscriptions[kSubscriptionCount] = {};
    int32_t m_Value1 = 0;
    int32_t m_Value2 = 0;
    int32_t m_Value3 = 0;
    int32_t m_HomeTemplateId = 0;
    VZCBool m_HistoryDirty = 1;
    VZCBool m_InChange = 0;
    // The press on the back button closed the pop-ups, and its step back
    // has not begun yet.
    VZCBool m_ClosingForBack = 0;
    int32_t m_FocusTarget = -1;
    VZCBool m_ChangedMark = 0;
    int32_t m_NavigationValue = -1;
    VZCObjectList* m_Entries = nullptr;
};

// Changes the page of the title's first window at once through a CHANGEPAGE
// without a transition (the code word's hidden page and a restore to another
// base page); 0 when it did not change. Tests may put their own in place
// (null sets the default back).
using VZCBasePageChanger = VZCBool (*)(int32_t pageId, VZCComponent* owner);
void SetBasePageChanger(VZCBasePageChanger changer);
VZCBool ChangeBasePage(int32_t pageId, VZCComponent* owner);
