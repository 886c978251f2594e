// PICS animations made by titlekit's own code: frames of palette indices
// coded in runs, each record with its slice of a sound, written as ".ani"
// files (the resource library keeps them whole as "WINPICS" resources).
//
// The sound is one track cut into slices: the first A x B slices form the
// pre-roll, then each frame record carries the next one. The player plays
// slice k while frame k shows, and the slices the last records carry after
// the last frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace titlekit {

// One frame record: the picture of its rectangle, top row first (none for a
// record without a picture), and its slice of sound.
struct PicsFrame {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::vector<uint8_t> pixels;
    std::string sound;
};

struct PicsAnimation {
    uint16_t version = 1;
    uint16_t countA = 1;
    uint16_t countB = 0;
    std::string format; // the stored WAVEFORMATEX
    std::vector<std::string> preroll;
    std::vector<PicsFrame> frames;
};

// The stored runs of a picture: its rows, each made even by repeating its
// last pixel, coded as repeat runs (three or more alike) and literal runs.
std::string PicsRuns(const std::vector<uint8_t>& pixels, int width, int height);
// The bytes of a picture once decoded: rows 4-byte aligned.
uint32_t PicsDecodedSize(int width, int height);
// Bytes of a 28-byte record header.
std::string PicsRecordHeader(uint16_t kind, uint32_t soundSize, int16_t left, int16_t top, int16_t right,
                             int16_t bottom, uint32_t decodedSize, uint32_t storedSize);
// The file.
std::string PicsFile(const PicsAnimation& animation);
// An animation of the frames with the sound of a WAVE file (its 'fmt ' chunk
// and its data, cut in slices of sliceBytes; slices the data does not reach
// are empty): countA x countB slices of pre-roll, then one a frame.
PicsAnimation PicsWithSound(std::vector<PicsFrame> frames, const std::string& wave, uint16_t countA,
                            uint16_t countB, uint32_t sliceBytes);

} // namespace titlekit
