// The display-object kinds by object type id, added by the subsystems that
// own the classes (the display objects, the quiz and media). Three keywords
// share the button class (Button, MenuButton, NoCloseButton) and three the
// bitmap class (Bitmap, scrlDudeBitmap, BlendBitmap); the loaded data decides
// the rest.
#include "pages/Factories.h"
#include "pages/factories/FactoryTable.h"

namespace {

using Row = FactoryRow<VZCObjectTypeId, DisplayObjectCreator>;

// Every kind has its row; the kinds' bounds (NULL_OBJ, LAST_OBJ) make nothing.
constinit CreatorTable<Row> g_Rows;

} // namespace

void AddDisplayObjectCreator(const VZCObjectTypeId* type, DisplayObjectCreator make) { g_Rows.Add({type, make}); }

VZCDisplayObjectBase* CreateDisplayObject(VZCObjectTypeId type) {
    const Row* row = g_Rows.Find(type);
    return row != nullptr ? row->make() : nullptr;
}
