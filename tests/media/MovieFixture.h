// Test support for the movies: a small movie of titlekit's making (five grey
// frames of 32 × 24, ten a second in a time scale of 600, with or without a
// tone), a title whose panel has a picture for the movie to play over, the
// movie runtime, and the error log to read the movies' messages from.
#pragma once

#include "media/VZCAmbientSoundController.h"
#include "media/VZCQtRuntime.h"
#include "platform/movie/MovieWriter.h"
#include "shell/Settings.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/Sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace movietesting {

constexpr int kWidth = 32, kHeight = 24, kFrames = 5;
constexpr int32_t kFrameTime = 60, kDuration = kFrames * kFrameTime;
// The frames' greys.
constexpr uint8_t kGreys[kFrames] = {40, 80, 120, 160, 200};

inline std::string MovieFile(bool sound, int frames = kFrames) {
    platform::movie::MovieSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.framesPerSecond = 10;
    spec.video = platform::movie::MovieSpec::Video::Animation;
    spec.keyInterval = 2;
    spec.sound = sound ? platform::movie::MovieSpec::Sound::Pcm16 : platform::movie::MovieSpec::Sound::None;
    spec.soundRate = 11025;
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < frames; ++i)
        pictures.emplace_back(static_cast<size_t>(kWidth * kHeight * 3), kGreys[i % kFrames]);
    std::string error;
    const std::vector<uint8_t> bytes =
        platform::movie::WriteMovie(spec, pictures, titlekit::Tone(11025, 0.5, {440.0}, 8000), error);
    EXPECT_FALSE(bytes.empty()) << error;
    return std::string(bytes.begin(), bytes.end());
}

class MovieFixture : public objecttesting::ObjectFixture {
protected:
    // The picture the movies play over, and its grey.
    static constexpr int16_t kScreen = 10;
    static constexpr uint8_t kScreenGrey = 230;

    void SetUp() override {
        ObjectFixture::SetUp();
        m_Setup->Config().Write("vesk2.ini", "[Directory]\r\nLogErrors=1\r\nDeveloper=1\r\n");
        ResetSettingsForTesting();
        ReadSettings();
        *GetContentPath() = "C:\\art";
        m_Setup->Program().Write("art/heart.mov", MovieFile(true));
        m_Setup->Program().Write("art/quiet.mov", MovieFile(false));
        m_Setup->Program().Write("art/broken.mov", std::string(400, 'x'));
        m_Runtime = std::make_unique<VZCQtRuntime>();
    }
    void TearDown() override {
        // The title goes first, with the queued actions that use the clips.
        ObjectFixture::TearDown();
        GetAmbientSoundController()->ReleaseAll();
        GetAmbientSoundController()->SetEnabled(1);
        DeleteMediaPlayers();
        m_Runtime.reset();
    }

    // The title: the screen picture at (20, 20)-(60, 50) of the panel, then the objects.
    void OpenTitle(std::vector<titlekit::PanelObject> objects = {}) {
        const uint16_t picture = PictureFile("screen", 40, 30, imagewriters::Bytes(40 * 30, kScreenGrey));
        objects.insert(objects.begin(), titlekit::BitmapObject(kScreen, {20, 20, 60, 50}, picture));
        ASSERT_TRUE(OpenWith(objects));
        m_Owner = static_cast<VZCDisplayObject*>(m_Panel->FindObject(kScreen));
        ASSERT_NE(m_Owner, nullptr);
    }
    // The index the screen shows a grey of the movie with.
    uint8_t Shown(uint8_t grey) {
        HDC dc = GetDC(nullptr);
        PALETTEENTRY entries[256];
        GetSystemPaletteEntries(dc, 0, 256, entries);
        ReleaseDC(nullptr, dc);
        int best = 0, bestDistance = 1 << 30;
        const int g = (grey >> 3) << 3 | 4; // the movie layer's 15-bit cell
        for (int i = 0; i < 256; ++i) {
            const int dr = g - entries[i].peRed, dg = g - entries[i].peGreen, db = g - entries[i].peBlue;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return static_cast<uint8_t>(best);
    }
    std::string Log() const { return m_Setup->Program().Read("error.log"); }

    std::unique_ptr<VZCQtRuntime> m_Runtime;
    VZCDisplayObject* m_Owner = nullptr;
};

} // namespace movietesting
