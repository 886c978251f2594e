// The shared media clips by player kind: wave sound, PICS animation and
// QuickTime movie, added by the media subsystem.
#include "pages/Factories.h"
#include "pages/factories/FactoryTable.h"

namespace {

using Row = FactoryRow<VZCPlayerKindId, MediaPlayerCreator>;

constinit CreatorTable<Row> g_Rows;

} // namespace

void AddMediaPlayerCreator(const VZCPlayerKindId* kind, MediaPlayerCreator make) { g_Rows.Add({kind, make}); }

VZCMediaClipBase* CreateMediaPlayer(VZCPlayerKindId kind) {
    const Row* row = g_Rows.Find(kind);
    return row != nullptr ? row->make() : nullptr;
}
