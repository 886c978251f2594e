/*
 * Runs DoContext's numeric codes against the title. Invoke skips the work while the action type is
 * disabled, and otherwise calls Perform at once. Perform handles codes 1000, 1001 and 900 itself
 * and hands every other code to PerformOnView with the system view. Pages are reached through new
 * ChangePage, ChangeSysView and OpenNonTilePage actions made here. s_RememberedPage is shared by
 * every DoContext of the title.
 */
#include "script/actions/VZCDoContextAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/PageObjectServices.h"
#include "pages/SysViewControl.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "pages/windows/VZCMagPageWnd.h"
#include "script/ActionObjectServices.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCChangeSysViewAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"

#include <memory>

// Zero means nothing is remembered; code 1000 sets it from the first window's page id, or to 0
// when there is no first window.
int32_t VZCDoContextAction::s_RememberedPage = 0;

namespace {

using Binding = SysViewControl::Binding;

// The codes that bind the owner, and what they bind it to.
const struct {
    int32_t code;
    Binding slot;
} kBindings[] = {
    {1, SysViewControl::kButtonA},       {2, SysViewControl::kButtonB},
    {3, SysViewControl::kStepButtonA},   {4, SysViewControl::kStepButtonB},
    {5, SysViewControl::kExtra},         {6, SysViewControl::kMap},
    {7, SysViewControl::kButtonE},       {12, SysViewControl::kTurnButtonA},
    {13, SysViewControl::kTurnButtonB},  {14, SysViewControl::kLayerPicture},
    {15, SysViewControl::kItemPicture},  {16, SysViewControl::kButtonC},
    {17, SysViewControl::kButtonD},      {18, SysViewControl::kAltButtonA},
    {19, SysViewControl::kAltButtonB},   {25, SysViewControl::kSideButtonA},
    {26, SysViewControl::kSideButtonB},
};

// The codes of a range: 100 to 114 and the like give 0 to 14.
bool InRange(int32_t code, int32_t first, int32_t& n) {
    // Each range holds 15 codes: code 207 with first 200 gives n 7 and true, while code 215 gives
    // n 15 and false.
    n = code - first;
    return n >= 0 && n <= 14;
}

} // namespace

VZCBool VZCDoContextAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    int16_t code = 0;
    if (!ReadInt16BE(stream, code))
        return 0;
    m_Code = code;
    m_Owner = owner;
    return 1;
}

VZCBool VZCDoContextAction::Invoke() {
    if (IsActionTypeDisabled(m_TypeId))
        return 1;
    return Perform();
}

VZCBool VZCDoContextAction::Perform() {
    VZCTitleWindows* title = GetTitleWindows();
    if (title == nullptr)
        return 1;
    if (m_Code == 1000) {
        VZCWindowObject* first = title->GetFirstWindow();
        s_RememberedPage = first != nullptr ? first->GetPageId() : 0;
        return 1;
    }
    if (m_Code == 1001) {
        // Nothing remembered yet: there is no page 0 to go back to.
        if (s_RememberedPage == 0)
            return 1;
        // The ChangePage lives only for this block; the unique_ptr deletes it after its Invoke
        // returns.
        std::unique_ptr<VZCChangePageAction> change(
            dynamic_cast<VZCChangePageAction*>(NewActionById(ActionIds::CHANGEPAGE)));
        if (change != nullptr) {
            change->SetPage(s_RememberedPage, 0);
            change->SetOwner(m_Owner);
            change->Invoke();
        }
        return 1;
    }
    if (m_Code == 900) {
        ActionObjectServices* objects = GetActionObjectServices();
        // The map's home page opens only when the action object services give one.
        if (int32_t home = 0; objects != nullptr && objects->GetMapHomePage(home))
            Open(home);
        return 1;
    }
    PageObjectServices* pages = GetPageObjectServices();
    ActionObjectServices* objects = GetActionObjectServices();
    // The view is looked for only when both services exist; without either, every remaining code
    // does nothing.
    if (SysViewControl* view = pages != nullptr && objects != nullptr ? pages->GetSystemView() : nullptr)
        PerformOnView(*view, objects->AsDisplayObject(m_Owner));
    return 1;
}

void VZCDoContextAction::PerformOnView(SysViewControl& view, VZCDisplayObject* owner) {
    // A code found in kBindings ends the work here even when the owner is not a display object, so
    // it never reaches the switch or the ranges.
    for (const auto& b : kBindings)
        if (b.code == m_Code) {
            if (owner != nullptr)
                view.Bind(b.slot, owner);
            return;
        }
    int32_t n = 0;
    switch (m_Code) {
    case 10:
    case 11:
        view.SetMode(m_Code == 10 ? 1 : 2);
        view.Update(1, 1);
        return;
    case 20: Open(view.ItemValue()); return;
    case 21: ShowByView(view.PageForLayer()); return;
    case 22: {
        VZCPanel* panel = owner != nullptr ? m_Owner->GetPanel() : nullptr;
        if (panel == nullptr || panel->OwnerPage() == nullptr)
            return;
        const int32_t node = view.FindNodePage(panel->OwnerPage()->m_PageId);
        view.SetMode(0);
        ShowByView(node);
        return;
    }
    // Codes 23 and 24 map the view's current layer through RedirectAt or ValueAt to a node index,
    // then show that node's page through ChangeSysView.
    case 23: ShowByView(view.GetNthNode(view.RedirectAt(view.GetLayer()))); return;
    case 24: ShowByView(view.GetNthNode(view.ValueAt(view.GetLayer()))); return;
    case 30:
        view.SetItem(view.RedirectAt(view.GetItem()));
        view.Update(1, 1);
        return;
    case 40: Open(view.LayerValue()); return;
    default: break;
    }
    // Codes 100 to 114 select layer n. A waiting view updates with (1, 1); any other view returns
    // to mode 0 and updates with (0, 0). A magnifier, when there is one, gets panel 1 selected.
    if (InRange(m_Code, 100, n)) {
        view.SetLayer(n);
        view.SetLayerKind(n);
        view.SetSubMode(n);
        if (view.IsWaiting()) {
            view.Update(1, 1);
        } else {
            view.SetMode(0);
            view.Update(0, 0);
        }
        if (VZCMagPageWnd* magnifier = view.GetMagnifier())
            magnifier->SelectPanel(1);
    } else if (InRange(m_Code, 200, n)) {
        // For codes 200 to 214, mode 2 falls back to mode 1 when item n has no next; the item is
        // set either way.
        if (view.ItemHasNext(n) == 0 && view.GetMode() == 2)
            view.SetMode(1);
        view.SetItem(n);
        view.Update(1, 1);
    } else if (InRange(m_Code, 300, n)) {
        view.SetMode(3);
        view.SetLayer(n);
        view.SetLayerKind(n);
        view.SetSubMode(n);
        view.Update(0, 0);
    }
}

// The ChangeSysView is owned by the object that ran this action: the queue
// runs it after this action may have gone.
VZCBool VZCDoContextAction::ShowByView(int32_t pageId) {
    std::unique_ptr<VZCChangeSysViewAction> show(
        dynamic_cast<VZCChangeSysViewAction*>(NewActionById(ActionIds::ChangeSysView)));
    // SetParams always answers 1, so 0 here comes only from an action that could not be made.
    if (show == nullptr || !show->SetParams(pageId, m_Owner))
        return 0;
    return show->Invoke();
}

VZCBool VZCDoContextAction::Open(int32_t pageId) {
    std::unique_ptr<VZCOpenPageAction> open(
        dynamic_cast<VZCOpenPageAction*>(NewActionById(ActionIds::OpenNonTilePage)));
    // Perform ignores this answer, so a page that cannot be opened changes nothing further.
    if (open == nullptr || !open->SetPage(pageId, 0))
        return 0;
    return open->Invoke();
}

void VZCDoContextAction::CopyFrom(const VZCDoContextAction& source) {
    CopyHeader(source);
    m_Code = source.m_Code;
}
