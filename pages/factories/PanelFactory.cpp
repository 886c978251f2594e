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

// FIXME: the panel kinds join as they are built; until then no type has one.
const std::array<Row, 0> kRows{};

} // namespace

VZCPanel* CreatePanel(VZCPanelTypeId type) {
    const Row* row = FindFactoryRow(kRows, type);
    return row != nullptr ? row->make() : nullptr;
}
