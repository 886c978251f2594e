// The display-object kinds by object type id. Three keywords share the
// button class (Button, MenuButton, NoCloseButton) and three the bitmap
// class (Bitmap, scrlDudeBitmap, BlendBitmap); the loaded data decides the rest.
#include "objects/VZCDisplayObject.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCObjectTypeId, VZCDisplayObject* (*)()>;

// FIXME: the kinds join as they are built; until then no type has a class.
const std::array<Row, 0> kRows{};

} // namespace

VZCDisplayObject* CreateDisplayObject(VZCObjectTypeId type) {
    const Row* row = FindFactoryRow(kRows, type);
    return row != nullptr ? row->make() : nullptr;
}
