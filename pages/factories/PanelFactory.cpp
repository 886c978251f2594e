// The panel kinds by panel type id. Display, Norm, SpritePanel and
// ScrlDudePanel are all generic panels.
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCGenericPanel.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/VZCPanel.h"
#include "pages/factories/FactoryTable.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCPanelTypeId, VZCPanel* (*)()>;

const std::array<Row, 5> kRows{{
    {&PanelTypeIds::Display, &MakeDefault<VZCPanel, VZCGenericPanel>},
    {&PanelTypeIds::Norm, &MakeDefault<VZCPanel, VZCGenericPanel>},
    {&PanelTypeIds::SpritePanel, &MakeDefault<VZCPanel, VZCGenericPanel>},
    {&PanelTypeIds::ScrlDudePanel, &MakeDefault<VZCPanel, VZCGenericPanel>},
    {&PanelTypeIds::NavigationPanel, &MakeDefault<VZCPanel, VZCNavigationPanel>},
}};

} // namespace

VZCPanel* CreatePanel(VZCPanelTypeId type) {
    const Row* row = FindFactoryRow(kRows, type);
    return row != nullptr ? row->make() : nullptr;
}
