// The hotspots of a VR scene: an 8-bit index map that holds one reduced
// tile per frame of the grid (tiles side by side by column, row under row),
// each byte the index of the hotspot under that part of the frame (255:
// none), and the hotspots themselves, each with its own event table. The
// pointer moving over the scene raises on_rollover on the hotspot it enters
// and on_rolloff on the one it leaves.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"

#include <cstdint>

class VZCBinaryStream;
class VZCVideoVRControl;

class VZCVRHotspot : public VZCComponent {
public:
    explicit VZCVRHotspot(VZCVideoVRControl* control) : m_Control(control) {}

    // Its index (16-bit), its name (16-bit length and bytes) and its event
    // table. 0 when the record is cut short.
    VZCBool Load(VZCBinaryStream& stream);
    // The actions of its events run for the control's panel.
    VZCPanel* GetPanel() override;
    VZCString GetDataPath() override;

    VZCVideoVRControl* m_Control = nullptr;
    VZCString m_Name;
    int16_t m_Index = 0;
};

class VZCVRHotspotLayer : public VZCComponent {
public:
    static constexpr uint8_t kNoHotspot = 255;

    explicit VZCVRHotspotLayer(VZCVideoVRControl* control) : m_Control(control) {}
    // Deletes the index map's bitmap; the hotspots go with the list.
    ~VZCVRHotspotLayer() override;
    VZCVRHotspotLayer(const VZCVRHotspotLayer&) = delete;
    VZCVRHotspotLayer& operator=(const VZCVRHotspotLayer&) = delete;

    // The index map's name (16-bit length and bytes; the map is loaded at
    // once from the data root), a second text (its content becomes the map's path), then the
    // hotspots: a 16-bit count and each hotspot's record. Each hotspot
    // registers with the control at its index. 0 when the record is cut short.
    VZCBool Load(VZCBinaryStream& stream);
    // Sizes the reduction from frame to tile for a scale in per cent: the
    // divisors (frame / tile × scale / 100) and the offsets that centre a
    // scaled tile. A tile side or divisor that is not positive, or a scale
    // below 100, leaves the layer without rollover.
    void SetSize(const VZCCoordPair& frame, const VZCCoordPair& tile, int16_t scale);
    // The pointer at a point relative to the control over the frame of the
    // cell (row, column): the hotspot under it becomes current, with
    // on_rolloff on the one before and on_rollover on the new one. A point
    // outside the map changes nothing. Answers 1.
    VZCBool OnMouseMove(const VZCPoint& point, int32_t row, int32_t column);
    VZCBool OnMouseDown(const VZCPoint&) { return 1; }
    VZCBool OnMouseUp(const VZCPoint&) { return 1; }

    // The map's byte at (x, y), or -1 outside an 8-bit map.
    int32_t MapValue(int32_t x, int32_t y) const;
    VZCBool HasRollover() const { return m_Sized; }
    uint8_t CurrentIndex() const { return m_Current; }
    const VZCImage& IndexMap() const { return m_Map; }

    VZCListOf<VZCVRHotspot> m_Hotspots;
    VZCVideoVRControl* m_Control = nullptr;
    VZCString m_MapName;
    VZCString m_MapPath;
    VZCCoordPair m_FrameSize;
    VZCCoordPair m_TileSize;
    int16_t m_Scale = 100;
    int16_t m_DivisorX = 0;
    int16_t m_DivisorY = 0;
    int16_t m_OffsetX = 0;
    int16_t m_OffsetY = 0;
    VZCImage m_Map;
    uint8_t m_Current = kNoHotspot;

private:
    VZCBool m_Sized = 0;
};
