// The shared media clips by player kind: wave sound, PICS animation and
// QuickTime movie.
#include "media/VZCMediaClip.h"
#include "media/VZCPicsPlayer.h"
#include "media/VZCQtMoviePlayer.h"
#include "media/VZCWaveSound.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCPlayerKindId, VZCMediaClip* (*)()>;

const std::array kRows{
    Row{&PlayerKinds::PLAYER_WAVE, &MakeDefault<VZCMediaClip, VZCWaveSound>},
    Row{&PlayerKinds::PLAYER_PICS, &MakeDefault<VZCMediaClip, VZCPicsPlayer>},
    Row{&PlayerKinds::PLAYER_QUICKTIME, &MakeDefault<VZCMediaClip, VZCQtMoviePlayer>},
};

} // namespace

VZCMediaClip* CreateMediaPlayer(VZCPlayerKindId kind) {
    const Row* row = FindFactoryRow(kRows, kind);
    return row != nullptr ? row->make() : nullptr;
}
