// Writes title data files: the data-set version record, the header (data-area
// offset, string-pool size, end of the directory block), the string pool, the
// directory block (the page-template set, then the user-state record), the
// record offset table and the data area, big-endian throughout.
//
// Texts are given as the bytes the file stores (code page 1253). Strings
// that page data names are pool entries: AddString answers the 1-based index
// that records store (0 names no string).
#pragma once

#include "tools/titlekit/ByteWriter.h"

#include <array>
#include <deque>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titlekit {

// The version record at the head of the file: seven strings.
struct VersionRecord {
    std::string productCode = "VZ";
    std::string versionCode = "20";
    std::string thirdString;
    std::string fourthString;
    std::string countryCode = "GR";
    std::string sixthString;
    std::string seventhString;
};
void WriteVersionRecord(ByteWriter& out, const VersionRecord& record);

struct Color {
    uint8_t red = 0, green = 0, blue = 0;
};

// One action of an action list: its action type id and the parameters its
// class reads, as bytes.
struct Action {
    int16_t typeId = 0;
    std::string params;
};
// DISABLE (id 19) of an action type.
Action DisableAction(int16_t actionType);
// OPENPAGE (id 1) of a page with an opening-effect index (0 "none", 1 "zoom",
// 2 "mutt"); OpenNonTilePage is id 28 with the same parameters.
Action OpenPageAction(int32_t pageId, int16_t zoom = 0, int16_t typeId = 1);
// CLOSEPAGE (id 16) of a page.
Action ClosePageAction(int32_t pageId);
// BACKPAGE (id 14): no parameters.
Action BackPageAction();
// CHANGEPAGE (id 2) to a page with a transition index (0 "none", 1 "zoom",
// 2 "wipeleft", 3 "wiperight").
Action ChangePageAction(int32_t pageId, int16_t transition = 0);
// PLAYWAVE (id 8) of a pooled wave name: start and second settings, acquire
// mode (-1: at each performance), loop mode (-1 and -2 repeat), honour-quiet
// flag, and whether what follows waits for the sound.
Action PlayWaveAction(uint16_t name, int16_t acquireMode = 1, int16_t loopMode = 1, int16_t blocking = 1,
                      int16_t honourQuiet = 0, int16_t start = -1, int16_t second = -1);
// PLAYPICS (id 9) of a pooled animation name: first and last frame, acquire
// flag (also: resolved against the owner's base path), loop count, frame
// rate, overlay flag, rewind-at-finish flag, and the position in the owner's
// panel.
Action PlayPicsAction(uint16_t name, int16_t x, int16_t y, int16_t overlay = 0, int16_t acquire = 1,
                      int16_t rewindAtFinish = 1, int16_t firstFrame = 0, int16_t lastFrame = 0,
                      int16_t loopCount = 1, int16_t frameRate = 0);
// CHANGESCROLLPAGE (id 15) to a page, keeping the scroll position of a panel,
// with the page's scroll value.
Action ChangeScrollPageAction(int32_t pageId, int16_t scrollPanelId, int16_t scrollValue);
void WriteActionList(ByteWriter& out, const std::vector<Action>& actions);

// An entry of an event table: the event id and its actions.
struct EventEntry {
    int16_t eventId = 0;
    std::vector<Action> actions;
};
using EventTable = std::vector<EventEntry>;
void WriteEventTable(ByteWriter& out, const EventTable& table);

struct PanelDefinition {
    int16_t panelType = 2; // "Norm"
    int16_t panelId = 1;
    // The panel's contents are the record with this number.
    std::optional<int32_t> recordIndex;
    Color color{255, 255, 255};
    int16_t width = 0, height = 0;
    int16_t x = 0, y = 0;
    int16_t slateOption = 0;
};
void WritePanelDefinition(ByteWriter& out, const PanelDefinition& definition);

struct TemplateDefinition {
    int16_t pageType = 2; // BASE_PAGE
    int16_t templateId = 1;
    std::optional<std::pair<int16_t, int16_t>> host; // host template id, host panel id
    int16_t centred = 0;
    int16_t pageWidth = 0, pageHeight = 0;
    std::optional<std::pair<int16_t, int16_t>> position;
    int16_t captionKind = 0;
    int16_t shadowWidth = 0;
    std::array<int16_t, 6> windowOptions{};
    int16_t placementFlags = 0;
    int16_t captionHeight = 0;
    int16_t singleInstance = 0;
    uint16_t ambientSound = 0; // a pool index; 0 for none
    int16_t centreInNavigation = 0;
    std::optional<std::array<int16_t, 4>> centringRect; // left, top, right, bottom
    std::vector<int16_t> relatedPages;
    std::vector<int16_t> printedPanels;
    std::vector<PanelDefinition> panels;
    EventTable events;
};
void WriteTemplateDefinition(ByteWriter& out, const TemplateDefinition& definition);

// The header of the template set.
struct TemplateSetHeader {
    uint16_t firstTitle = 0; // pool indices
    int16_t pageWidth = 640, pageHeight = 480;
    uint16_t secondTitle = 0;
    uint16_t thirdTitle = 0;
    Color color;
    int16_t closeWithoutZoom = 0;
    // The title's script data (the scripts' TitleScriptRecord) in place of
    // empty global scopes and this built-in procedure table.
    std::optional<std::string> scriptData;
    std::vector<std::pair<int16_t, int16_t>> builtinProcedures;
    int16_t drawMode = 255;
    std::vector<int32_t> startPages;
    EventTable titleEvents;
};

struct TextStyle {
    int16_t id = 0;
    Color background{255, 255, 255}, text, highlightBackground, highlightText;
    int16_t twips = 200;
    int16_t bold = 0, italic = 0, underline = 0, transparent = 1;
    std::string face = "Arial";
    int16_t weight = 0;
};

struct ParagraphFormat {
    int16_t id = 0;
    int16_t textStyle = 0;
    char alignment = 'L';
    int16_t spaceBefore = 0, spaceAfter = 0, firstIndent = 0, indent = 0;
};

struct QuizQuestion {
    int16_t groupId = 0;
    int32_t pageId = 0;
    int32_t helpReference = 0;
};

struct QuizPlanEntry {
    int16_t groupId = 0;
    int16_t x = 0, y = 0;
};

// A page-set record of the navigation lists: a pooled name, two values and
// a page-id set (its first page id, then the further ids).
struct NavigationRecord {
    uint16_t name = 0;
    int16_t first = 0, second = 0;
    int32_t firstPage = 0;
    std::vector<int32_t> pages;
};

struct Toggle {
    int16_t objectId = 0;
    int16_t value = 1;
    int16_t option = 0;
};

struct UserStateRecord {
    std::vector<TextStyle> textStyles;
    std::vector<ParagraphFormat> paragraphFormats;
    // Back-button object id, navigation panel id, second-button object id, then five more.
    std::array<int16_t, 8> navigationIds{};
    std::array<int32_t, 4> navigationValues{};
    int16_t navigationCount = 0;
    // Written as 300 questions, the rest empty, as the quiz keeps them.
    std::vector<QuizQuestion> questions;
    std::vector<QuizPlanEntry> plan;
    std::array<std::vector<NavigationRecord>, 5> navigationLists;
    std::vector<Toggle> toggles;
    std::array<int16_t, 3> finalValues{};
    // The title's sprite set (SpriteSetBytes), which follows when given.
    std::optional<std::string> spriteSet;
};
void WriteUserStateRecord(ByteWriter& out, const UserStateRecord& record);
// The quiz record of the user state: the bank, written as 300 questions (the
// rest empty, as the quiz keeps them), and the plan.
void WriteQuizRecord(ByteWriter& out, const std::vector<QuizQuestion>& questions,
                     const std::vector<QuizPlanEntry>& plan);

// A run-length hit region: origin, extent, rows, cell size, orientation and
// the run words (start << 22 | length << 12 | next), written little-endian.
struct HitRegion {
    int16_t x = 0, y = 0;
    int16_t extentX = 0, extentY = 0;
    uint16_t rows = 0;
    int16_t cellSize = 1;
    int16_t orientation = 1;
    std::vector<uint32_t> runs;
};
uint32_t RunWord(uint32_t start, uint32_t length, uint32_t next);
void WriteHitRegion(ByteWriter& out, const HitRegion& region);

// The common record of a display object. The rectangle is written unless the
// style has NoRectScrunge (0x100), the region when it has PolyRegion (0x800;
// an empty region without one). Then the kind's own bytes follow as given.
struct DisplayObjectRecord {
    int16_t id = -1;
    int16_t secondId = 0;
    uint16_t style = 0;
    std::array<int16_t, 4> rect{}; // left, top, right, bottom
    uint16_t cursor = 0;           // a pool index; 0 for none
    int16_t visible = 1;
    int16_t zOrder = 0;
    std::optional<HitRegion> region;
    int16_t transparent = 0;
    EventTable events;
    // The script scope record after its flag (a ScopeRecord); none: flag 0.
    std::optional<std::string> scope;
    std::string kindBytes;
};
void WriteDisplayObjectRecord(ByteWriter& out, const DisplayObjectRecord& record);
std::string DisplayObjectRecordBytes(const DisplayObjectRecord& record);

// A panel stream: its panel id, its objects (type id and record), its event
// table and its script scope.
struct PanelObject {
    int16_t typeId = 0;
    DisplayObjectRecord record;
    // The kinds with a record of their own in place of the common one (the
    // range objects) have its bytes here; the common record is then not written.
    std::optional<std::string> ownRecord;
};
// An object's record as the panel stream holds it after the type id.
std::string PanelObjectRecordBytes(const PanelObject& object);
// An object of the kind: the common record with the kind's own bytes put
// after it (they replace the record's kindBytes).
PanelObject KindObject(int16_t typeId, DisplayObjectRecord common, std::string kindBytes);
// The same with a plain common record: the id and the rectangle {left, top,
// right, bottom}, visible, no style, cursor or events.
PanelObject KindObject(int16_t typeId, int16_t id, std::array<int16_t, 4> rect, std::string kindBytes);
struct PanelStream {
    int16_t panelId = 1;
    std::vector<PanelObject> objects;
    EventTable events;
    std::optional<std::string> scope;
};
void WritePanelStream(ByteWriter& out, const PanelStream& panel);
std::string PanelStreamBytes(const PanelStream& panel);

// The bytes a media control's player bar adds to the common record (its
// kindBytes): style and rectangle again, media and cursor names as pool
// indices, auto-start, stop-both, then the start, stop and marker points.
struct ImageObjectBar {
    uint16_t style = 0;
    std::array<int16_t, 4> rect{}; // left, top, right, bottom
    uint16_t mediaName = 0;
    uint16_t cursor = 0;
    int16_t autoStart = 0;
    int16_t stopBoth = 0;
    std::array<int16_t, 2> playPoint{}, stopPoint{}, markerPoint{};
};
std::string ImageObjectBytes(const ImageObjectBar& bar);

// What a navigation panel's record holds after its panel stream: the home
// template id, three values, the navigation entries, the headers of the
// program-wide table (label index, value, value, 32-bit value, value) and the
// page the code word opens.
struct NavigationEntry {
    int32_t pageId = 0;
    int16_t value = 0;
    uint16_t label = 0; // a pool index; 0 for none
    int32_t secondValue = 0;
};
struct NavigationHeader {
    uint16_t label = 0;
    int16_t first = 0, second = 0;
    int32_t third = 0;
    int16_t fourth = 0;
};
struct NavigationPanelRecord {
    int16_t homeTemplateId = 1;
    std::array<int16_t, 3> values{};
    std::vector<NavigationEntry> entries;
    std::vector<NavigationHeader> headers;
    int32_t hiddenPageId = 0;
};
void WriteNavigationPanelRecord(ByteWriter& out, const NavigationPanelRecord& record);
// The panel stream followed by the navigation panel's record.
std::string NavigationPanelBytes(const PanelStream& panel, const NavigationPanelRecord& record);

// A panel of a page record: its panel type and its panel stream as bytes
// (which begins with the panel's own 16-bit panel id).
struct PagePanel {
    int16_t panelType = 2; // "Norm"
    std::string stream;
};

// A page record: page type, template id, position, pooled name, script
// scope, its own panels and its event table.
struct PageRecord {
    int16_t pageType = 2;
    int16_t templateId = 1;
    int16_t x = 0, y = 0;
    uint16_t name = 0;
    std::optional<std::string> scope;
    std::vector<PagePanel> panels;
    EventTable events;
};
void WritePageRecord(ByteWriter& out, const PageRecord& record);
std::string PageRecordBytes(const PageRecord& record);

// Where the parts of a written file lie.
struct TitleFile {
    std::string bytes;
    int32_t headerAt = 0;      // the offset of A
    int32_t headerEnd = 0;     // H
    int32_t poolSize = 0;      // B
    int32_t directoryEnd = 0;  // C
    int32_t dataArea = 0;      // A
    int32_t userStateAt = 0;   // where the user-state record begins
    std::map<int32_t, int32_t> recordOffsets; // record number to its offset in the data area
};

class TitleWriter {
public:
    VersionRecord& Version() { return m_Version; }
    TemplateSetHeader& Header() { return m_Header; }
    UserStateRecord& UserState() { return m_UserState; }

    // Appends a pool string; answers its 1-based index.
    uint16_t AddString(std::string_view bytes);
    // The 1-based index of the first such pool string; 0 when there is none.
    uint16_t FindString(std::string_view bytes) const;
    TemplateDefinition& AddTemplate(const TemplateDefinition& definition = {});
    void AddStartPage(int32_t pageId) { m_Header.startPages.push_back(pageId); }
    // Record n holds the bytes; numbers without a record are written as -1.
    void SetRecord(int32_t n, std::string bytes);
    // The directory block's user-state record as given, in place of UserState().
    void SetUserStateBytes(std::string bytes) { m_UserStateBytes = std::move(bytes); }
    // The records set, by number.
    const std::map<int32_t, std::string>& Records() const { return m_Records; }

    TitleFile Build() const;
    // Writes the file; false when it cannot be written.
    bool WriteFile(const std::string& path) const;

private:
    VersionRecord m_Version;
    TemplateSetHeader m_Header;
    std::vector<std::string> m_Strings;
    std::deque<TemplateDefinition> m_Templates;
    UserStateRecord m_UserState;
    std::optional<std::string> m_UserStateBytes;
    std::map<int32_t, std::string> m_Records;
};

// Writes a file's bytes; false when it cannot be written.
bool WriteBytes(const std::string& path, const std::string& bytes);

} // namespace titlekit
