// PICS animations (".ani" files, "WINPICS" resources, data-store members)
// and their player. Little-endian, read strictly in sequence:
//   header, 10 bytes: u16 version (1), u32 frame count, u16 count A, u16
//     count B; A x B (taken as 16 bits) is the number N of pre-roll slices;
//   u32 format length L, then L bytes of a WAVEFORMATEX;
//   pre-roll: N records, each a 28-byte record header and its sound bytes;
//   frames: one record each, a 28-byte record header, its sound bytes and
//     its stored picture bytes (see VZCPicsFrame.h).
// Record header: u16 kind (1), u32 sound size, s16 left, top, right,
// bottom, u32 decoded size (0: no picture), u32 stored size, 6 bytes unread.
//
// The player decodes one frame ahead of the one shown and feeds the sound
// slices to a wave queue of N + 2 buffers; each buffer the device completes
// (MM_WOM_DONE at the animation's window) draws the next frame.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCBuffer;
class VZCCanvas;
class VZCPicsFrame;
class VZCPicsTarget;
class WQ;

// What the player answers.
enum VZCPicsResult : int32_t {
    kPicsOk = 0,
    kPicsFailed = 1,       // no animation, or a step failed
    kPicsNotAni = 2,       // the file name does not end in ".ani"
    kPicsNoSource = 3,     // the source does not open or its header cannot be read
    kPicsBadVersion = 4,
    kPicsReadError = 5,
    kPicsNoMemory = 6,
    kPicsBadRecord = 12,   // a frame record whose kind is not 1
    kPicsNoSound = 13,     // the sound format is not playable
    kPicsWrongState = 14,
};

// The states of an animation.
enum VZCPicsState : int32_t {
    kPicsLoaded = 1,
    kPicsPlaying = 2,
    kPicsStopped = 3, // before the end
    kPicsAtEnd = 4,
};

class VZCPicsAnimation {
public:
    VZCPicsAnimation() = default;
    // Closes the sound and frees the source, the queue, the frame and the format.
    ~VZCPicsAnimation();
    VZCPicsAnimation(const VZCPicsAnimation&) = delete;
    VZCPicsAnimation& operator=(const VZCPicsAnimation&) = delete;

    uint32_t m_FrameCount = 0;
    // Frame records read: one ahead of the frames shown.
    uint32_t m_FramesRead = 0;
    uint32_t m_FramesShown = 0;
    WQ* m_Queue = nullptr;
    VZCPicsFrame* m_Frame = nullptr;
    VZCBuffer* m_Source = nullptr;
    int32_t m_BitsPerPixel = 0;
    uint16_t m_CountA = 0;
    HGLOBAL m_Format = nullptr; // the WAVEFORMATEX
    HWND m_Window = nullptr;    // receives the completions; its display is drawn on
    HPALETTE m_Palette = nullptr;
    int16_t m_FirstFrameFlag = 0;
    VZCBool m_DecodeAtOpen = 0;
    int32_t m_State = kPicsLoaded;
    // Draws what lies under the frames in overlay mode; null for none.
    VZCPicsTarget* m_Target = nullptr;
    VZCBool m_Overlay = 0;
    VZCBool m_FirstFramePending = 1;
    // The slice of the last frame went to the device.
    VZCBool m_LastSliceSent = 0;
    // The device cannot play the sound's format: its slices go out as
    // silence of their length, so that the frames keep their pace.
    VZCBool m_SoundOff = 0;
};

// Opens the animation: a "WINPICS" resource of the name, or else a file
// whose name ends in ".ani", read from the title's data store when the title
// takes its media from there. The window receives the completions. With
// decode-at-open the first frame record is read at once. A sound in a format
// the device cannot play leaves the animation without it (m_SoundOff). Null
// with the reason in status.
VZCPicsAnimation* OpenPicsAnimation(const char* name, HWND window, HPALETTE palette, int32_t& status,
                                    VZCBool decodeAtOpen, VZCBool fromResource, int32_t x, int32_t y);
// The same over a source already made, which the animation takes (a source
// that did not open gives status 3 and is deleted).
VZCPicsAnimation* OpenPicsAnimationFrom(VZCBuffer* source, HWND window, HPALETTE palette, int32_t& status,
                                        VZCBool decodeAtOpen, int32_t x, int32_t y);
// Draws the first frame on the canvas, opens the sound (the pre-roll goes
// out) and reads the next frame ahead. The target draws what lies under the
// frames in overlay mode (unless no-background is set). A start that fails
// once the sound was opened closes it again (state 3).
int32_t StartPicsAnimation(VZCPicsAnimation* animation, VZCCanvas* canvas, VZCPicsTarget* target,
                           int16_t firstFrame, int16_t overlay, int16_t noBackground, int32_t x, int32_t y);
// One step on a completion: the frame read ahead is drawn, the waiting
// sound goes to the device and the next frame is read ahead; once every
// frame was read, the last slice goes out and the animation stops when the
// device has played everything. A failed read ahead is the step's answer.
int32_t AdvancePicsAnimation(VZCPicsAnimation* animation, VZCCanvas* canvas, int32_t x, int32_t y);
// Closes the sound: state 3 while frames remain unread, else 4.
int32_t StopPicsAnimation(VZCPicsAnimation* animation);
// From state 3: reopens the sound, which plays again what it holds.
int32_t ResumePicsAnimation(VZCPicsAnimation* animation);
// Closes and frees everything; 0.
int32_t ClosePicsAnimation(VZCPicsAnimation* animation);
// 0 with the count, or 1 with count 0 without an animation.
int32_t GetPicsFrameCount(VZCPicsAnimation* animation, int32_t& count);
// The state; 0 without an animation.
int32_t GetPicsState(VZCPicsAnimation* animation);
