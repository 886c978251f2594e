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
#include <array>
#include <string>
#include <utility>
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
    // One that moves by its velocity within the bounds (empty: the panel's).
    static titlekit::SpriteFields Mover(const std::string& stem, int16_t x, int16_t y, int16_t vx, int16_t vy,
                                        int16_t boundsMode = 1, std::array<int16_t, 4> bounds = {}) {
        titlekit::SpriteFields f = Fields(stem, 1, x, y);
        f.options = titlekit::kSpriteVelocity | titlekit::kSpriteHitTestableBit;
        f.pathMode = 1;
        f.vx = vx;
        f.vy = vy;
        f.boundsMode = boundsMode;
        f.bounds = bounds;
        return f;
    }
    // One that plays its frames with the interval.
    static titlekit::SpriteFields Animated(const std::string& stem, int16_t frames, int16_t x, int16_t y,
                                           int16_t interval = 100) {
        titlekit::SpriteFields f = Fields(stem, frames, x, y);
        f.frameInterval = interval;
        f.options = titlekit::kSpriteAnimateBit | titlekit::kSpriteHitTestableBit;
        return f;
    }
    // The title's sprite set (its frames in the data folder's root): the
    // Sprites by object id.
    void TitleSpriteSet(const std::vector<std::pair<int16_t, titlekit::SpriteFields>>& sprites) {
        titlekit::SpriteSetRecord set;
        set.folder = m_Writer.AddString("\\");
        for (const auto& [id, fields] : sprites) {
            titlekit::DisplayObjectRecord common;
            common.id = id;
            set.sprites.push_back({common, fields});
        }
        m_Writer.UserState().spriteSet = titlekit::SpriteSetBytes(set);
    }
    // A clip rectangle with the id at the rectangle.
    static titlekit::PanelObject ClipArea(int16_t id, std::array<int16_t, 4> rect, const titlekit::ClipRectFields& clip) {
        titlekit::DisplayObjectRecord area;
        area.id = id;
        area.rect = rect;
        return titlekit::ClipRectObject(area, clip);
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
