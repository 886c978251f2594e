// The shared media clips by player kind: wave sound, PICS animation and
// QuickTime movie.
#include "media/VZCMediaClip.h"
#include "media/VZCWaveSound.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCPlayerKindId, VZCMediaClip* (*)()>;

// FIXME: the PICS and QuickTime clips join as they are built.
const std::array kRows{
    Row{&PlayerKinds::PLAYER_WAVE, &MakeDefault<VZCMediaClip, VZCWaveSound>},
};

} // namespace

VZCMediaClip* CreateMediaPlayer(VZCPlayerKindId kind) {
    const Row* row = FindFactoryRow(kRows, kind);
    return row != nullptr ? row->make() : nullptr;
}
