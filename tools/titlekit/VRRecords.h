// The record of a VR scene (VideoVRControl, object type id 40): what it adds
// to the common record, its hotspot layer included.
//
//   titlekit::VRFields scene;
//   scene.movieA = title.AddString("globe.mov");
//   scene.rows = 3;
//   scene.columns = 12;
//   stream.objects.push_back(titlekit::KindObject(titlekit::kVideoVRControlTypeId, 80, rect,
//                                                 titlekit::VRBytes(scene)));
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace titlekit {

constexpr int16_t kVideoVRControlTypeId = 40;

// One hotspot of the layer: its index in the index map, its name and its events.
struct VRHotspot {
    int16_t index = 0;
    std::string name;
    EventTable events;
};

struct VRFields {
    uint16_t movieA = 0, movieB = 0; // pool indices; 0 for none
    std::string textA, textB;
    std::array<int16_t, 2> frameSizeA{}, frameSizeB{}, tileSizeA{}, tileSizeB{}; // width, height
    int16_t scaleA = 100, scaleB = 100;
    int16_t rows = 0, columns = 0;
    int16_t tiltRange = 360, panRange = 360;
    std::string startFacing;
    int16_t startIndex = 0;
    int16_t whichMovie = 1;
    // North, east, south, west, north-east, south-east, south-west,
    // north-west and three more.
    std::array<int16_t, 11> buttons{};
    // North, south, east, west, north-east, north-west, south-east,
    // south-west, stop, movie B, movie A.
    std::array<int16_t, 11> messages{};
    // The index map (a file under the data root) and the layer's second text.
    std::string indexMap;
    std::string mapText;
    std::vector<VRHotspot> hotspots;
};
std::string VRBytes(const VRFields& fields);

} // namespace titlekit
