// Writers for the page data of the media actions and of the invisible video
// controller (object type id 39), whose records name movies and animations.
//
//   titlekit::PanelStream stream;
//   stream.objects.push_back(titlekit::PlainButton(...,
//       {titlekit::PlayQtVideoAction("heartbeat", {.targetObject = 60, .targetPanel = 1})}));
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <cstdint>
#include <string>

namespace titlekit {

constexpr int16_t kInvisibleVideoControllerTypeId = 39;

// The movie record of PLAYQTVIDEO (id 24) and PLAYQUEUEQTVIDEO (23). Times
// are in the movie's own time scale (-1: from the start, to the end).
struct MovieRecord {
    int32_t start = -1;
    int32_t end = -1;
    int16_t loopCount = 1;
    int16_t rewindAtFinish = 0;
    int16_t bindAtLoad = 1;
    int16_t x = 0, y = 0;
    int16_t targetObject = -1;
    int16_t targetPanel = -1;
};
Action PlayQtVideoAction(const std::string& movie, const MovieRecord& record, int16_t typeId = 24);
// STOPQTVIDEO (id 25) of a movie.
Action StopQtVideoAction(const std::string& movie);
// STOPWAVE (id 10) and STOPPICS (id 11) of a pooled name.
Action StopWaveAction(uint16_t name);
Action StopPicsAction(uint16_t name);
// PRELOADWAVE (id 18): no parameters.
Action PreloadWaveAction();
// AmbientSound (id 38): mode 1 chooses the pooled sound, any other lets it go.
Action AmbientSoundAction(int16_t mode, uint16_t name);

// What the invisible video controller adds to the common record: the pooled
// movie name, the restart, poll, next-frame, previous-frame and rewind
// message ids, and the page opened when the movie stops short.
struct InvisibleVideoFields {
    uint16_t movie = 0;
    int16_t restart = 0, poll = 0, nextFrame = 0, previousFrame = 0, rewind = 0;
    int32_t popupPage = 0;
};
std::string InvisibleVideoBytes(const InvisibleVideoFields& fields);

} // namespace titlekit
