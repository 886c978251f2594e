// The shared media clips by player kind: wave sound, PICS animation and
// QuickTime movie.
#include "media/VZCMediaClip.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCPlayerKindId, VZCMediaClip* (*)()>;

// FIXME: the clip kinds join as they are built; until then no kind has one.
const std::array<Row, 0> kRows{};

} // namespace

VZCMediaClip* CreateMediaPlayer(VZCPlayerKindId kind) {
    const Row* row = FindFactoryRow(kRows, kind);
    return row != nullptr ? row->make() : nullptr;
}
