#include "script/ScriptServicesForPages.h"

#include "pages/KeywordRegistry.h"
#include "script/ScriptRuntime.h"
#include "script/VZCAction.h"
#include "script/VZCEventHandler.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "shell/VZCTitle.h"

#include <memory>

VZCBool ScriptServicesForPages::ReadEventTable(VZCBinaryStream& stream, VZCObjectList& table, VZCComponent* owner) {
    return VZCEventTable::Read(stream, table, owner);
}

VZCBool ScriptServicesForPages::ReadGlobalScripts(VZCBinaryStream& stream) { return ::ReadGlobalScripts(stream); }

void ScriptServicesForPages::ClearGlobalScripts() { ::ClearGlobalScripts(); }

VZCBool ScriptServicesForPages::ClosePage(int32_t pageId) {
    std::unique_ptr<VZCAction> action(NewActionById(ActionIds::CLOSEPAGE));
    auto* close = dynamic_cast<VZCClosePageAction*>(action.get());
    if (close == nullptr)
        return 0;
    close->SetPage(pageId);
    return close->Execute();
}

VZCBool ScriptServicesForPages::OpenPage(int32_t pageId) {
    std::unique_ptr<VZCAction> action(NewActionById(ActionIds::OPENPAGE));
    auto* open = dynamic_cast<VZCOpenPageAction*>(action.get());
    if (open == nullptr)
        return 0;
    open->SetPage(pageId, 0);
    return open->Execute();
}

VZCBool ScriptServicesForPages::ChangePage(int32_t pageId, VZCComponent* owner) {
    VZCTitle* title = GetTitle();
    std::unique_ptr<VZCAction> action(NewActionById(ActionIds::CHANGEPAGE));
    auto* change = dynamic_cast<VZCChangePageAction*>(action.get());
    if (title == nullptr || change == nullptr)
        return 0;
    change->SetPage(pageId, 0);
    change->SetOwner(owner);
    // As its invoking would; the change ends it on every way out.
    title->BeginPageChange();
    return change->Execute();
}
