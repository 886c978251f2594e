// The panel kinds by panel type id. Display, Norm, SpritePanel and
// ScrlDudePanel are all generic panels.
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "pages/factories/FactoryTable.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCPanelTypeId, VZCPanel* (*)()>;

// FIXME: the generic panel takes these four types when it is built; until
// then the panel base serves them, so that pages with panels load and show.
const std::array<Row, 4> kRows{{
    {&PanelTypeIds::Display, &MakeDefault<VZCPanel, VZCPanel>},
    {&PanelTypeIds::Norm, &MakeDefault<VZCPanel, VZCPanel>},
    {&PanelTypeIds::SpritePanel, &MakeDefault<VZCPanel, VZCPanel>},
    {&PanelTypeIds::ScrlDudePanel, &MakeDefault<VZCPanel, VZCPanel>},
}};

} // namespace

VZCPanel* CreatePanel(VZCPanelTypeId type) {
    const Row* row = FindFactoryRow(kRows, type);
    return row != nullptr ? row->make() : nullptr;
}
