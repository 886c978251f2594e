// The records of the moving pictures: the Sprite (the common record, then
// its frames, names, positions, rects, modes, velocity, hot point, hit
// region, path and event scripts), the clip rectangle (seconds, Sprite ids
// and positions), and the title's sprite set (a folder and Sprites), which
// follows the user-state record.
//
//   SpriteFields ball;
//   ball.imageName = "ball";          // frames ball0001.dib, ball0002.dib, ...
//   ball.frameCount = 2;
//   ball.options = kSpriteVelocity | kSpriteAnimate | kSpriteHitTestable;
//   ball.vx = 60;
//   stream.objects.push_back(SpriteObject(Common(30, {10, 10, 0, 0}), ball));
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace titlekit {

// Object type ids of the kinds, and the Scroll panel type.
constexpr int16_t kSpriteTypeId = 15;
constexpr int16_t kClipRectTypeId = 16;
constexpr int16_t kScrollPanelType = 3;
constexpr int16_t kSpritePanelType = 5;

// The Sprite's option bits, as its record stores them.
enum SpriteOptionBits : int16_t {
    kSpriteTransparentBit = 0x1,
    kSpriteVelocity = 0x2,
    kSpriteAnimateBit = 0x8,
    kSpriteDrag = 0x10,
    kSpriteNoWait = 0x20,
    kSpriteThrowBit = 0x40,
    kSpriteHitTestableBit = 0x80,
};

struct SpriteFields {
    int16_t frameCount = 1;
    std::string imageName; // inline, not pooled
    int16_t preloadFirst = 0, preloadLast = -1;
    int16_t preloadDirection = 0;
    std::array<int16_t, 2> start{};
    std::array<int16_t, 4> clipArea{}; // left, top, right, bottom; empty: the panel
    std::array<int16_t, 4> unused{};
    std::array<int16_t, 4> bounds{};   // empty: the panel
    int16_t startFrame = 0;
    int16_t frameInterval = 0;
    int16_t options = kSpriteHitTestableBit;
    int16_t namingMode = 0;
    int16_t pathMode = 0;
    int16_t followId = 0;
    int16_t endMode = 4;
    int16_t boundsMode = 1;
    int16_t collisionMode = 2;
    int16_t state = 0x52;
    int16_t anchor = 3;
    int16_t vx = 0, vy = 0;
    int16_t repeatCount = 1;
    int16_t placement = 0;
    std::array<int16_t, 2> hotPoint{-1, -1};
    std::optional<HitRegion> region;
    std::vector<std::array<int16_t, 2>> path;
    // Event-script records, each as its bytes.
    std::vector<std::string> eventScripts;
};
std::string SpriteBytes(const SpriteFields& fields);
PanelObject SpriteObject(DisplayObjectRecord common, const SpriteFields& fields);

struct ClipRectFields {
    int16_t minSeconds = 1;
    int16_t rangeSeconds = 1;
    std::vector<int16_t> spriteIds;
    std::vector<std::array<int16_t, 2>> positions;
};
std::string ClipRectBytes(const ClipRectFields& fields);
PanelObject ClipRectObject(DisplayObjectRecord common, const ClipRectFields& fields);

// The title's sprite set: the folder of the frames (a pool index) and the Sprites.
struct SpriteSetRecord {
    uint16_t folder = 0;
    std::vector<std::pair<DisplayObjectRecord, SpriteFields>> sprites;
};
std::string SpriteSetBytes(const SpriteSetRecord& record);

} // namespace titlekit
