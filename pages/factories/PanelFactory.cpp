// The panel kinds by panel type id. Display, Norm, SpritePanel and
// ScrlDudePanel are all generic panels.
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCBigVideoControllerPanel.h"
#include "pages/VZCGenericPanel.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPanel.h"
#include "pages/VZCScrollPanel.h"
#include "pages/VZCVRPanel.h"
#include "pages/VZCViewerPanel.h"
#include "pages/factories/FactoryTable.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCPanelTypeId, VZCPanel* (*)()>;

// Nine fixed rows holding pointers to the id constants, compared by value at lookup. Display,
// Norm, SpritePanel and ScrlDudePanel all build a VZCGenericPanel, and nothing in the created
// object records which of those four ids asked for it.
const std::array<Row, 9> kRows{{
    {&PanelTypeIds::Display, &MakeDefault<VZCPanel, VZCGenericPanel>},
    {&PanelTypeIds::Norm, &MakeDefault<VZCPanel, VZCGenericPanel>},
    {&PanelTypeIds::SpritePanel, &MakeDefault<VZCPanel, VZCGenericPanel>},
    {&PanelTypeIds::ScrlDudePanel, &MakeDefault<VZCPanel, VZCGenericPanel>},
    {&PanelTypeIds::NavigationPanel, &MakeDefault<VZCPanel, VZCNavigationPanel>},
    {&PanelTypeIds::Scroll, &MakeDefault<VZCPanel, VZCScrollPanel>},
    {&PanelTypeIds::BigVideoControllerPanel, &MakeDefault<VZCPanel, VZCBigVideoControllerPanel>},
    {&PanelTypeIds::ViewerPanel, &MakeDefault<VZCPanel, VZCViewerPanel>},
    {&PanelTypeIds::VRPanel, &MakeDefault<VZCPanel, VZCVRPanel>},
}};

} // namespace

// The rows are searched in order and the first match wins. An unknown panel type and a failed
// nothrow allocation both give null.
VZCPanel* CreatePanel(VZCPanelTypeId type) {
    const Row* row = FindFactoryRow(kRows, type);
    return row != nullptr ? row->make() : nullptr;
}
