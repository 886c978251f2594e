// The overview map: a small picture of a large scrolled panel of the first
// window's page, with a framed box over the part that the panel shows.
// Dragging the box, or clicking elsewhere in the picture, scrolls the panel;
// when the panel scrolls by other means the box follows on the next tick of
// its 100 ms timer. One map lives at a time and is reached through
// GetCurrentMap (the system view, the x-ray menu items, VISIT, the viewer
// panel).
//
// The x-ray map (XScrollingDude) adds three tables of up to 16 records (a
// page, a label for the magnifier and a picture): object messages pick the
// table in use and step through its records, each step showing the
// record's picture, changing to its page and labelling the magnifier.
#pragma once

#include "foundation/VZCString.h"
#include "objects/VZCDisplayObject.h"
#include "script/actions/VZCPlayWaveAction.h"

#include <cstdint>

class VZCPanel;

class VZCScrollingDude : public VZCDisplayObject {
public:
    // The cursor "Hand"; becomes the current map.
    VZCScrollingDude();
    // Stops its timer, lets go of its picture and stops being the current map.
    ~VZCScrollingDude() override;

    VZCBool ResetFlags() override;
    // The common record, the picture's name (16-bit length and bytes) and the
    // target panel's id (16-bit). Raises on_create. 0 when the record is cut.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Loads the picture from "navpan\scroll\", takes its size, puts the box
    // at the top-left and starts the sync timer (once). Answers 1.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    // The picture, then the box as three nested frames. 0 when the picture
    // cannot be drawn.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // Moves the box to where the target panel is scrolled.
    void OnTimer(int32_t tick) override;

    // Shows the picture of that name from the map's folder (nothing for an
    // empty name or the one shown); with redraw the object is drawn again.
    // 0 when the redraw fails.
    virtual VZCBool ShowPicture(const char* name, VZCBool redraw);

    // The target panel's, its content's and the box's sizes; 0 without the
    // first window, the target panel or its content.
    VZCBool UpdateGeometry();
    // The geometry, then, after the first call, the panel scrolls to the box.
    VZCBool SyncPanelToBox();
    // 0: the box to the map's top-left; 1: the box to the top, centred
    // across, and the panel scrolled to its top-left.
    void ResetBox(int32_t mode);
    // The scrolled panel: the target panel of the title's first window, or null.
    VZCPanel* TargetPanel() const;

    const VZCString& ImageName() const { return m_ImageName; }
    // The picture shown: a record's picture that the x-ray map lends, else the map's own.
    const VZCImage& Image() const { return IsEmptyHandle(m_Lent) ? m_Image : m_Lent; }
    int32_t BoxLeft() const { return m_BoxLeft; }
    int32_t BoxTop() const { return m_BoxTop; }
    int32_t BoxWidth() const { return m_BoxWidth; }
    int32_t BoxHeight() const { return m_BoxHeight; }
    int32_t Mode() const { return m_Mode; }
    int32_t TargetPanelId() const { return m_TargetPanelId; }

protected:
    // The panel scrolls to the box, in per mille of its range.
    void ScrollToBox(VZCPanel* panel);
    // The box moves to (left, top), held inside the map.
    void PlaceBox(int32_t left, int32_t top);

    int32_t m_Timer = 0;
    int32_t m_PanelHeight = 0;
    int32_t m_PanelWidth = 0;
    int32_t m_ContentHeight = 0;
    int32_t m_ContentWidth = 0;
    int32_t m_BoxHeight = 0;
    int32_t m_BoxWidth = 0;
    int32_t m_BoxLeft = 0;
    int32_t m_BoxTop = 0;
    int32_t m_GrabOffset = 0;
    int32_t m_VerticalTravel = 0;
    VZCString m_ImageName;
    int32_t m_TargetPanelId = 0;
    VZCString m_ImageFolder;
    int32_t m_Mode = 0;
    VZCImage m_Image;
    // A picture the map shows without owning it (an x-ray record's).
    VZCImage m_Lent;
    VZCPlayWaveAction m_Sound;
    VZCString m_SoundName;
    int16_t m_FirstSync = 1;
    VZCBool m_SoundReady = 0;
};

class VZCXScrollingDude : public VZCScrollingDude {
public:
    static constexpr int32_t kTableSize = 16;
    static constexpr int32_t kMessageCount = 9;

    struct Record {
        int32_t m_PageId = 0;
        VZCString m_Label;
        VZCString m_PictureName;
        VZCImage m_Picture;
    };

    VZCXScrollingDude();
    ~VZCXScrollingDude() override;

    // The map's record, nine message ids (16-bit), the home page (32-bit)
    // and tables 0, 1 and 3: a 16-bit count, then page id (32-bit), label and
    // picture name each. A table keeps 16 records; the rest are read past.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // The map's picture, then every record's.
    VZCBool AcquireResources() override;
    VZCBool ReleaseResources() override;
    // Steps to, away from or stays at the record, or picks a table; others
    // are ignored. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // The box follows the panel; a stepping map shows the next record's picture.
    void OnTimer(int32_t tick) override;

    // The page of the current record of table 0, 1 or 3; 0 for another table.
    int32_t CurrentRecordPageId(int32_t table) const;
    // The label of the current record of the label table in use, or "".
    const VZCString& CurrentLabel() const;
    int32_t HomePageId() const { return m_HomePageId; }
    int32_t MessageId(int32_t n) const { return n >= 1 && n <= kMessageCount ? m_Messages[n - 1] : 0; }
    int32_t RecordCount(int32_t table) const;
    int32_t Index() const { return m_Index; }
    int32_t Step() const { return m_Step; }
    int32_t ImageTable() const { return m_ImageTableIndex; }
    int32_t LabelTable() const { return m_LabelTableIndex; }

    // Shows the current record: its page in the first window, its label in
    // the magnifier and its picture in the map. Answers 1.
    VZCBool Apply();

private:
    // The slot of table 0, 1 or 3 (0, 1, 2), or -1.
    static int32_t Slot(int32_t table);
    const Record* CurrentRecord(int32_t table) const;
    void ShowRecordPicture(const Record* record);

    int32_t m_ImageTableIndex = 0;
    int32_t m_LabelTableIndex = 1;
    int32_t m_HomePageId = 0;
    Record m_Tables[3][kTableSize];
    int16_t m_Counts[3] = {};
    int16_t m_Index = 0;
    int32_t m_Messages[kMessageCount] = {};
    int16_t m_Step = 0;
};

// The overview map that lives now, or null.
VZCScrollingDude* GetCurrentMap();
