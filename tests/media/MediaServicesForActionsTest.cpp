#include "media/MediaServicesForActions.h"

#include "media/VZCPicsPlayer.h"
#include "media/VZCQtMoviePlayer.h"
#include "media/VZCWaveSound.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The kind-specific operations on a clip of another kind (or none) must
// leave it alone and give the answer the actions took for "not this kind".
struct KindCase {
    const char* name;
    std::unique_ptr<VZCMediaClipBase> (*make)();
    VZCBool resumeWave, pauseWave, resumePics, pausePics, isMovie, resumeMovie, seekMovie;
};

std::unique_ptr<VZCMediaClipBase> NoClip() { return nullptr; }
std::unique_ptr<VZCMediaClipBase> Wave() { return std::make_unique<VZCWaveSound>(); }
std::unique_ptr<VZCMediaClipBase> Pics() { return std::make_unique<VZCPicsPlayer>(); }
std::unique_ptr<VZCMediaClipBase> Movie() { return std::make_unique<VZCQtMoviePlayer>(); }

TEST(MediaServicesForActionsTest, EachKindAnswersOnlyForItself) {
    // -1: not asked (a clip's own operation on a clip never loaded). The own
    // answers asked are those of such a clip: a wave sound that does not
    // play is not paused, nor is an animation without frames.
    const KindCase cases[] = {
        {"none", NoClip, 1, 0, 1, 1, 0, 1, 0},
        {"wave", Wave, -1, 0, 1, 1, 0, 1, 0},
        {"pics", Pics, 1, 0, -1, 0, 0, 1, 0},
        {"movie", Movie, 1, 0, 1, 1, 1, -1, -1},
    };
    MediaServicesForActions media;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<VZCMediaClipBase> clip = c.make();
        const auto expect = [](VZCBool wanted, auto ask) {
            if (wanted >= 0) {
                EXPECT_EQ(ask(), wanted);
            }
        };
        VZCMediaClipBase* p = clip.get();
        media.SetWavePlayValues(p, 5, 6);
        expect(c.resumeWave, [&] { return media.ResumeWave(p); });
        expect(c.pauseWave, [&] { return media.PauseWave(p); });
        expect(c.resumePics, [&] { return media.ResumePics(p); });
        expect(c.pausePics, [&] { return media.PausePics(p); });
        expect(c.isMovie, [&] { return media.IsMoviePlayer(p); });
        expect(c.resumeMovie, [&] { return media.ResumeMovie(p, 2); });
        expect(c.seekMovie, [&] { return media.SeekMovie(p, 3); });
        if (clip != nullptr) {
            EXPECT_EQ(clip->IsPlaying(), 0); // left alone: nothing started
        }
    }
}

} // namespace
