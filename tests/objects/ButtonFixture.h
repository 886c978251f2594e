// The object fixture with the buttons' pictures: one-colour BMP files of one
// size in the data folder, and one whose left half is transparent.
#pragma once

#include "media/VZCMediaClip.h"
#include "tests/objects/ObjectFixture.h"
#include "tests/support/ImageWriters.h"
#include "tools/titlekit/ButtonRecords.h"

#include <string>

namespace buttontesting {

// The palette indices of the pictures. The panel's colour maps to another
// index, which the tests read back from a point away from the buttons.
constexpr uint8_t kNormal = 100;
constexpr uint8_t kPressed = 150;
constexpr uint8_t kDisabled = 50;
constexpr uint8_t kRoll = 200;
using objecttesting::EventListener;
using objecttesting::kClear;

// Every picture is this size.
constexpr int kImageWidth = 20;
constexpr int kImageHeight = 10;

// The kinds' own bytes, as titlekit writes them.
using titlekit::ButtonBytes;
using titlekit::ButtonFields;
using titlekit::CollBytes;
using titlekit::NormalBytes;
using titlekit::RollBytes;

// A shared clip that plays until it is stopped, counting the stops.
class PlayingClip : public VZCMediaClip {
public:
    PlayingClip() : VZCMediaClip(kKindWave) {}
    VZCBool Load(VZCAction*) override { return 1; }
    VZCBool OnWaveDone(VZCMessageRecord*, VZCAction*) override { return 0; }
    VZCBool IsLoaded() override { return 1; }
    VZCBool IsPlaying() override { return m_Playing; }
    VZCBool Stop() override {
        m_Playing = 0;
        ++m_Stops;
        return 1;
    }
    VZCBool Rewind(int16_t) override { return 1; }

    VZCBool m_Playing = 1;
    int m_Stops = 0;
};

class ButtonFixture : public objecttesting::ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        m_NormalName = Picture("up", kNormal);
        m_PressedName = Picture("down", kPressed);
        m_DisabledName = Picture("off", kDisabled);
        m_RollName = Picture("roll", kRoll);
        // The left half of this one is transparent.
        imagewriters::Bytes half(kImageWidth * kImageHeight, kNormal);
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth / 2; ++x)
                half[y * kImageWidth + x] = kClear;
        m_HalfName = PictureOf("half", half);
    }

    // A one-colour picture file; answers the pool index of its name.
    uint16_t Picture(const std::string& name, uint8_t index) {
        return PictureOf(name, imagewriters::Bytes(kImageWidth * kImageHeight, index));
    }
    uint16_t PictureOf(const std::string& name, const imagewriters::Bytes& pixels) {
        return PictureFile(name, kImageWidth, kImageHeight, pixels);
    }

    uint16_t m_NormalName = 0, m_PressedName = 0, m_DisabledName = 0, m_RollName = 0, m_HalfName = 0;
};

} // namespace buttontesting
