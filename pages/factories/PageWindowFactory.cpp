// The page-window kinds by page type id. POPUP_PAGE and MENU_PAGE are both
// caption windows.
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"
#include "pages/windows/VZCBasePageWnd.h"
#include "pages/windows/VZCCaptionWindow.h"
#include "pages/windows/VZCChildPageWnd.h"
#include "pages/windows/VZCIndexPageWnd.h"
#include "pages/windows/VZCMagPageWnd.h"
#include "pages/windows/VZCNavPageWnd.h"
#include "shell/VZCWindowObject.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCPageTypeId, VZCWindowObject* (*)()>;

// A lookup searches the rows in order and the first matching id wins. Rows hold pointers to the id
// constants, so the values are compared when a lookup runs. Pop-up and menu pages get the same
// caption-window class, and nothing in the new object records which of the two ids asked for it.
const std::array<Row, 8> kRows{{
    {&PageTypeIds::POPUP_PAGE, &MakeDefault<VZCWindowObject, VZCCaptionWindow>},
    {&PageTypeIds::MENU_PAGE, &MakeDefault<VZCWindowObject, VZCCaptionWindow>},
    {&PageTypeIds::BASE_PAGE, &MakeDefault<VZCWindowObject, VZCBasePageWnd>},
    {&PageTypeIds::CHILD_PAGE, &MakeDefault<VZCWindowObject, VZCChildPageWnd>},
    {&PageTypeIds::INDEX_PAGE, &MakeDefault<VZCWindowObject, VZCIndexPageWnd>},
    {&PageTypeIds::MAGPAGE, &MakeDefault<VZCWindowObject, VZCMagPageWnd>},
    {&PageTypeIds::XMAGPAGE, &MakeDefault<VZCWindowObject, VZCXMagPageWnd>},
    {&PageTypeIds::NAVIGATION_PAGE, &MakeDefault<VZCWindowObject, VZCNavPageWnd>},
}};

} // namespace

// Builds with nothrow new, so a failed allocation answers null just as a page type without a row
// does; the caller cannot tell the two apart from the result.
VZCWindowObject* CreatePage(VZCPageTypeId type) {
    const Row* row = FindFactoryRow(kRows, type);
    return row != nullptr ? row->make() : nullptr;
}
