// Sprites on the start page's timed panel (640 x 460 at the main window's
// client origin): frames are plain-coloured pictures in the data folder, and
// the tests step the Sprites with ticks of their own choosing.
#pragma once

#include "objects/VZCSprite.h"
#include "pages/VZCTimedPanel.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/SpriteRecords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace spritetesting {

class SpriteFixture : public objecttesting::ObjectFixture {
protected:
    // Frames "<stem>0001" to "<stem>000n" of the size; frame n is filled with
    // palette index first + n - 1.
    void Frames(const std::string& stem, int count, int width, int height, uint8_t first) {
        for (int n = 1; n <= count; ++n) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%04d", n);
            PictureFile(stem + digits, width, height,
                        imagewriters::Bytes(static_cast<size_t>(width * height), static_cast<uint8_t>(first + n - 1)));
        }
    }
    // A Sprite of the frames at the point, running from the start.
    static titlekit::SpriteFields Fields(const std::string& stem, int16_t frames, int16_t x, int16_t y) {
        titlekit::SpriteFields f;
        f.imageName = stem;
        f.frameCount = frames;
        f.start = {x, y};
        return f;
    }
    static titlekit::PanelObject Sprite(int16_t id, const titlekit::SpriteFields& fields, uint16_t style = 0) {
        titlekit::DisplayObjectRecord common;
        common.id = id;
        common.style = style;
        return titlekit::SpriteObject(common, fields);
    }
    VZCSprite* SpriteOf(int32_t id) { return Find<VZCSprite>(id); }
    VZCTimedPanel* Timed() { return dynamic_cast<VZCTimedPanel*>(m_Panel); }

    // Starts the Sprite's motion at the tick.
    static void StartAt(VZCSprite* sprite, uint32_t now) {
        sprite->m_SpriteState |= kSpriteRunning;
        ASSERT_TRUE(sprite->StartMotion(now));
    }
};

} // namespace spritetesting
