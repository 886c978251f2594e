// The timed screen transitions: a panel that has rendered its new picture into
// an off-screen slate shows it on its window through one of these effects
// (zoom, wipes, timed slides, dissolve, strips, palette fades, opening band),
// which always end with one full copy of the area.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCOffscreenCanvas;
class VZCPanel;
class VZCRect;
class VZCWindowCanvas;

// The effect numbers; any number not listed behaves as kTransitionNone.
using TransitionType = int32_t;
constexpr TransitionType kTransitionNone = 0;
constexpr TransitionType kTransitionZoom = 1;
constexpr TransitionType kTransitionWipeUp = 2;
constexpr TransitionType kTransitionWipeDown = 3;
constexpr TransitionType kTransitionWipeLeft = 4;
constexpr TransitionType kTransitionWipeRight = 5;
constexpr TransitionType kTransitionSlideDown = 6;
constexpr TransitionType kTransitionSlideUp = 7;
constexpr TransitionType kTransitionSlideRight = 8;
constexpr TransitionType kTransitionSlideLeft = 9;
constexpr TransitionType kTransitionDissolve = 10;
constexpr TransitionType kTransitionDissolve2 = 11;
constexpr TransitionType kTransitionFrameZoom = 12;
constexpr TransitionType kTransitionScrollUp = 13;
constexpr TransitionType kTransitionStripsDown = 14;
constexpr TransitionType kTransitionFadeWhite = 15;
constexpr TransitionType kTransitionFadeBlack = 16;
constexpr TransitionType kTransitionBand = 19;

// Shows the slate's picture of the area (window coordinates; the slate's
// logical bounds lie over the area, its device pixels start at the area's
// top-left) through the effect. duration: milliseconds for the timed effects,
// 0 automatic, a negative value counts as 1. The panel (may be null) is marked
// as in a transition while the effect runs. With the title's effects
// suppressed only the final copy is made.
void RunSlateTransition(VZCPanel* panel, VZCWindowCanvas* window, const VZCRect& area, VZCOffscreenCanvas* slate,
                        TransitionType type, int32_t duration);

// The strip size for about n strips over the area: n strips over 460 rows or
// 640 columns, scaled; never below 1, and 1 for areas too large to scale.
int32_t StripStep(int32_t width, int32_t height, int32_t n, VZCBool vertical);
// The step of a timed slide from the measured cost of a full-area step
// (milliseconds per 2^20 pixels): about 750 ms in all, or the duration when
// one is given. Never below 1.
int32_t SlideStep(int32_t width, int32_t height, int32_t duration, int32_t cost, VZCBool vertical);
// The slides' measured cost, kept for the whole run; starts at 256.
int32_t GetSlideStepCost();
void SetSlideStepCost(int32_t cost);

// Advances the dissolve's feedback register from state (state >> 1, XOR the
// mask when the bit shifted out was 1), copying dst[value] = src[value] for
// every value below count, until perStep values were copied or the register
// is back at 1 (then 1 is answered). A register stuck at 0 answers 1.
uint32_t DissolveStep(const uint8_t* src, uint8_t* dst, uint32_t count, uint32_t state, uint32_t mask,
                      uint32_t perStep);
