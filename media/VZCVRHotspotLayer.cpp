/*
 * Maps pointer positions in a VR scene to hotspots and raises rollover events on them. The layer's
 * Load reads the index map and each hotspot's record, and registers each hotspot with the control
 * at its index. SetSize works out how a point in a frame is reduced to the map's scale.
 * OnMouseMove uses that scale and the cell's row and column to find a map byte through MapValue,
 * then fires events when the current hotspot changes. Until SetSize succeeds, pointer moves do
 * nothing.
 */
#include "media/VZCVRHotspotLayer.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCBinaryStream.h"
#include "media/VZCVideoVRControl.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCTemplateSet.h"
#include "script/VZCEventHandler.h"
#include "shell/TitleParts.h"

// ---- VZCVRHotspot ----

VZCBool VZCVRHotspot::Load(VZCBinaryStream& stream) {
    if (!ReadInt16BE(stream, m_Index) || !ReadString(stream, m_Name))
        return 0;
    // The hotspot is the owner of its event table, so its events resolve panel and data path
    // through the overrides below.
    return VZCEventTable::Read(stream, m_Children, this);
}

VZCPanel* VZCVRHotspot::GetPanel() { return m_Control != nullptr ? m_Control->GetPanel() : nullptr; }

VZCString VZCVRHotspot::GetDataPath() {
    // With no control, the hotspot uses the component's own data path.
    return m_Control != nullptr ? m_Control->GetDataPath() : VZCComponent::GetDataPath();
}

// ---- VZCVRHotspotLayer ----

VZCVRHotspotLayer::~VZCVRHotspotLayer() { DeleteImage(m_Map); }

VZCBool VZCVRHotspotLayer::Load(VZCBinaryStream& stream) {
    if (!ReadString(stream, m_MapName))
        return 0;
    VZCString root;
    if (VZCTemplateSet* set = GetTitleTemplateSet())
        root = set->DataRoot();
    m_MapPath = root;
    // For example, a root of "D:\data" and a map named "map.bmp" give "D:\data\map.bmp".
    m_MapPath.Append("\\");
    m_MapPath.Append(m_MapName.Text());
    // Any earlier map is freed before a reload. With an empty name no map is loaded, and MapValue
    // then answers -1.
    DeleteImage(m_Map);
    if (m_MapName.Length() > 0)
        m_Map = LoadImageFile(m_MapPath.Text());
    VZCString second;
    int32_t count = 0;
    // Each hotspot takes at least its index, its name's length and its table's count.
    if (!ReadString(stream, second) || !ReadFittingCount(stream, 6, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* hotspot = new VZCVRHotspot(m_Control);
        // Each hotspot is appended before it loads, so the list still owns one whose record fails.
        m_Hotspots.Append(hotspot);
        if (!hotspot->Load(stream))
            return 0;
        if (m_Control != nullptr)
            m_Control->SetHotspot(hotspot, hotspot->m_Index);
    }
    return 1;
}

void VZCVRHotspotLayer::SetSize(const VZCCoordPair& frame, const VZCCoordPair& tile, int16_t scale) {
    m_FrameSize = frame;
    m_TileSize = tile;
    m_Scale = scale;
    // Cleared first, so every early return leaves the layer without rollover.
    m_Sized = 0;
    const int32_t times = scale / 100;
    if (tile.m_First <= 0 || tile.m_Second <= 0 || times == 0)
        return;
    // Frame over tile is divided first, with truncation. For a frame of 320×240, a tile of 80×60
    // and a scale of 200: divisors of 8 and 8, times 2, and offsets of (80−40)/2 = 20 and
    // (60−30)/2 = 15.
    const int32_t divisorX = frame.m_First / tile.m_First * scale / 100;
    const int32_t divisorY = frame.m_Second / tile.m_Second * scale / 100;
    if (divisorX <= 0 || divisorY <= 0 || divisorX > INT16_MAX || divisorY > INT16_MAX)
        return;
    m_DivisorX = static_cast<int16_t>(divisorX);
    m_DivisorY = static_cast<int16_t>(divisorY);
    m_OffsetX = static_cast<int16_t>((tile.m_First - tile.m_First / times) / 2);
    m_OffsetY = static_cast<int16_t>((tile.m_Second - tile.m_Second / times) / 2);
    m_Sized = 1;
}

int32_t VZCVRHotspotLayer::MapValue(int32_t x, int32_t y) const {
    BITMAPINFO info{};
    const auto* bits = static_cast<const uint8_t*>(GetImageBits(m_Map, &info));
    if (bits == nullptr || info.bmiHeader.biBitCount != 8)
        return -1;
    const int64_t width = info.bmiHeader.biWidth;
    const int64_t height = info.bmiHeader.biHeight < 0 ? -int64_t{info.bmiHeader.biHeight} : info.bmiHeader.biHeight;
    if (x < 0 || y < 0 || x >= width || y >= height)
        return -1;
    // A positive height means a bottom-up bitmap, so the row is flipped; with a height of 100, y 0
    // reads row 99.
    const int64_t row = info.bmiHeader.biHeight < 0 ? y : height - 1 - y;
    // Rows are padded to ImageStride, not to the plain width.
    return bits[row * ImageStride(width, 8) + x];
}

VZCBool VZCVRHotspotLayer::OnMouseMove(const VZCPoint& point, int32_t row, int32_t column) {
    if (!m_Sized)
        return 1;
    // With the sizes above, point (160,120) in the cell at row 1, column 2 gives x = 20 + 160 + 20
    // = 200 and y = 15 + 60 + 15 = 90. The sums are done in 64 bits so they cannot overflow.
    const int64_t x = point.m_X / m_DivisorX + int64_t{column} * m_TileSize.m_First + m_OffsetX;
    const int64_t y = point.m_Y / m_DivisorY + int64_t{row} * m_TileSize.m_Second + m_OffsetY;
    if (x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX)
        return 1;
    const int32_t value = MapValue(static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (value < 0)
        return 1;
    if (value == kNoHotspot) {
        if (m_Current != kNoHotspot) {
            VZCVRHotspot* left = m_Control != nullptr ? m_Control->GetHotspot(m_Current) : nullptr;
            // The current index is cleared before the event fires.
            m_Current = kNoHotspot;
            if (left != nullptr)
                left->FireEvent(EventIds::on_rolloff, ObjectTypeIds::VideoVRControl.Value());
        }
        return 1;
    }
    // Moving straight from one hotspot to another raises only on_rollover on the new one.
    if (value != m_Current) {
        m_Current = static_cast<uint8_t>(value);
        if (VZCVRHotspot* entered = m_Control != nullptr ? m_Control->GetHotspot(value) : nullptr)
            entered->FireEvent(EventIds::on_rollover, ObjectTypeIds::VideoVRControl.Value());
    }
    return 1;
}
