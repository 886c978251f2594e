/*
 * Gives the page engine's type ids their numbers and maps them to and from the keywords of page
 * data. Each id family is a set of global constants listed in a keyword table whose order fixes
 * the numbers. NumberTypeIds writes each entry's position into its constant, then sizes the
 * per-action and per-event flag and subscription tables from the last entries. Until that call
 * every constant holds its placeholder and the tables are absent, so the look-ups answer 0 or
 * null. FreeTypeTables drops the tables, and ResetTypeIdsForTesting also puts the placeholders
 * back.
 */
#include "pages/KeywordRegistry.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCList.h"
#include "foundation/VZCString.h"
#include "pages/Factories.h"
#include "shell/ShellScriptServices.h"
#include "shell/VZCDisplayObjectBase.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

// Until the numbering step runs every constant holds a placeholder.
namespace ActionIds {
// The number each constant gets is its entry's position in kActionList, not its place here: after
// NumberTypeIds NULL_ACT is 0 and LAST_ACT 39.
VZCActionTypeId NULL_ACT{0};
VZCActionTypeId OPENPAGE{0};
VZCActionTypeId CHANGEPAGE{0};
VZCActionTypeId PRESCROLL{0};
VZCActionTypeId RESETQUIZ{0};
VZCActionTypeId ReturnToQuiz{0};
VZCActionTypeId SendScopeMessage{0};
VZCActionTypeId SHOUTAT{0};
VZCActionTypeId PLAYWAVE{0};
VZCActionTypeId PLAYPICS{0};
VZCActionTypeId STOPWAVE{0};
VZCActionTypeId STOPPICS{0};
VZCActionTypeId POPUPMENU{0};
VZCActionTypeId HELP{0};
VZCActionTypeId BACKPAGE{0};
VZCActionTypeId CHANGESCROLLPAGE{0};
VZCActionTypeId CLOSEPAGE{0};
VZCActionTypeId OPENMENU{0};
VZCActionTypeId PRELOADWAVE{0};
VZCActionTypeId DISABLE{0};
// Its list entry carries the keyword STOPWAVE, as STOPWAVE's does, so a search by that name stops
// at position 10 and this id (20) is reached by value only; STOPPICS_2 (21) and STOPPICS (11) pair
// the same way.
VZCActionTypeId STOPWAVE_2{0};
VZCActionTypeId STOPPICS_2{0};
VZCActionTypeId VISIT{0};
VZCActionTypeId PLAYQUEUEQTVIDEO{0};
VZCActionTypeId PLAYQTVIDEO{0};
VZCActionTypeId STOPQTVIDEO{0};
VZCActionTypeId SEEKQTVIDEO{0};
VZCActionTypeId DoContext{0};
VZCActionTypeId OpenNonTilePage{0};
VZCActionTypeId GoToQuestionHelp{0};
VZCActionTypeId NetLink{0};
VZCActionTypeId ChangeSysView{0};
VZCActionTypeId UpdateSysView{0};
VZCActionTypeId VeskOption{0};
VZCActionTypeId OpenBigVideoPage{0};
VZCActionTypeId PlayNavSound{0};
VZCActionTypeId PlayVekQAction{0};
VZCActionTypeId PlayQuizNarration{0};
VZCActionTypeId AmbientSound{0};
// Its number, 39, becomes the action count, so it lies just outside the action tables.
VZCActionTypeId LAST_ACT{0};
} // namespace ActionIds

namespace EventIds {
VZCEventId NULL_EVT{0};
VZCEventId on_click{0};
VZCEventId on_clickon{0};
VZCEventId on_clickoff{0};
// Listed under a single blank as its keyword, which is what FindEventByName(" ") matches.
VZCEventId EVT_BLANK{0};
VZCEventId on_open{0};
VZCEventId on_close{0};
VZCEventId on_select1{0};
VZCEventId on_select2{0};
VZCEventId on_select3{0};
VZCEventId on_select4{0};
VZCEventId on_select5{0};
VZCEventId on_select6{0};
VZCEventId on_select7{0};
VZCEventId on_select8{0};
VZCEventId on_select9{0};
VZCEventId on_select10{0};
VZCEventId on_select11{0};
VZCEventId on_select12{0};
VZCEventId on_select13{0};
VZCEventId on_select14{0};
VZCEventId on_select15{0};
VZCEventId on_select16{0};
VZCEventId on_select17{0};
VZCEventId on_select18{0};
VZCEventId on_select19{0};
VZCEventId on_select20{0};
VZCEventId on_finish{0};
VZCEventId on_rollover{0};
VZCEventId on_rolloff{0};
VZCEventId on_rollon{0};
VZCEventId on_activateapp{0};
VZCEventId on_preopen{0};
VZCEventId on_picsrewind{0};
VZCEventId on_load{0};
VZCEventId on_create{0};
// Its number, 36, becomes the event count.
VZCEventId LAST_EVT{0};
} // namespace EventIds

namespace ObjectTypeIds {
// Holds 600 until numbering, then 0; LookupTypeTable counts from it, and ResetTypeIdsForTesting
// brings 600 back.
VZCObjectTypeId NULL_OBJ{600};
VZCObjectTypeId Button{0};
VZCObjectTypeId BUTTONUPDOWN{0};
VZCObjectTypeId XScrollingDude{0};
VZCObjectTypeId BUTTONNormal{0};
VZCObjectTypeId Bitmap{0};
VZCObjectTypeId Hotspot{0};
VZCObjectTypeId AnimationControl{0};
VZCObjectTypeId SoundControl{0};
VZCObjectTypeId Scrollbar{0};
VZCObjectTypeId ScrollingDude{0};
VZCObjectTypeId ScrollBitmap{0};
VZCObjectTypeId AnimHotspot{0};
VZCObjectTypeId EditBox{0};
VZCObjectTypeId Collage{0};
VZCObjectTypeId Sprite{0};
VZCObjectTypeId ClipRect{0};
VZCObjectTypeId GroupColl{0};
VZCObjectTypeId MenuRoll{0};
VZCObjectTypeId QuizController{0};
VZCObjectTypeId QuizButton{0};
VZCObjectTypeId CollButton{0};
VZCObjectTypeId ScrollingBitmap{0};
VZCObjectTypeId ScoreBoard{0};
VZCObjectTypeId MenuController{0};
VZCObjectTypeId MenuItem{0};
VZCObjectTypeId VideoWindow{0};
VZCObjectTypeId MultiBitmap{0};
VZCObjectTypeId scrlDudeBitmap{0};
VZCObjectTypeId MenuButton{0};
VZCObjectTypeId RolloverButton{0};
VZCObjectTypeId MoreInfo{0};
VZCObjectTypeId BlendBitmap{0};
VZCObjectTypeId SysViewContext{0};
VZCObjectTypeId NoCloseButton{0};
VZCObjectTypeId QuizFinalScore{0};
VZCObjectTypeId OpTogButObj{0};
VZCObjectTypeId VideoControl{0};
VZCObjectTypeId BigVideoControl{0};
VZCObjectTypeId InvisibleVideoController{0};
VZCObjectTypeId VideoVRControl{0};
VZCObjectTypeId XRayMenuItem{0};
VZCObjectTypeId LAST_OBJ{0};
} // namespace ObjectTypeIds

namespace PanelTypeIds {
// Placeholder 200 until numbering turns it into 0; LAST_PANEL becomes 10.
VZCPanelTypeId NULL_PANEL{200};
VZCPanelTypeId Display{0};
VZCPanelTypeId Norm{0};
VZCPanelTypeId Scroll{0};
VZCPanelTypeId NavigationPanel{0};
VZCPanelTypeId SpritePanel{0};
VZCPanelTypeId ScrlDudePanel{0};
VZCPanelTypeId BigVideoControllerPanel{0};
VZCPanelTypeId ViewerPanel{0};
VZCPanelTypeId VRPanel{0};
VZCPanelTypeId LAST_PANEL{0};
} // namespace PanelTypeIds

namespace PageTypeIds {
// Placeholder 100 until numbering turns it into 0; LAST_PAGE becomes 9.
VZCPageTypeId NULL_PAGE{100};
VZCPageTypeId POPUP_PAGE{0};
VZCPageTypeId BASE_PAGE{0};
VZCPageTypeId MAGPAGE{0};
VZCPageTypeId XMAGPAGE{0};
VZCPageTypeId CHILD_PAGE{0};
VZCPageTypeId NAVIGATION_PAGE{0};
VZCPageTypeId INDEX_PAGE{0};
VZCPageTypeId MENU_PAGE{0};
VZCPageTypeId LAST_PAGE{0};
} // namespace PageTypeIds

namespace PlayerKinds {
// Placeholder 700 until numbering turns it into 0. The player kinds have null keywords, so no name
// finds them and their keyword look-up gives null.
VZCPlayerKindId PLAYER_NONE{700};
VZCPlayerKindId PLAYER_WAVE{0};
VZCPlayerKindId PLAYER_PICS{0};
VZCPlayerKindId PLAYER_QUICKTIME{0};
VZCPlayerKindId LAST_PLAYER{0};
} // namespace PlayerKinds


namespace {

// The id is reached through a pointer to non-const, so the const lists can still have their
// constants renumbered.
template <class Id>
struct KeywordEntry {
    const char* keyword;
    Id* id;
};

// In list order: the id is the position.
const KeywordEntry<VZCActionTypeId> kActionList[] = {
    {"NULL_ACT", &ActionIds::NULL_ACT},
    {"OPENPAGE", &ActionIds::OPENPAGE},
    {"CHANGEPAGE", &ActionIds::CHANGEPAGE},
    {"PRESCROLL", &ActionIds::PRESCROLL},
    {"RESETQUIZ", &ActionIds::RESETQUIZ},
    {"ReturnToQuiz", &ActionIds::ReturnToQuiz},
    {"SendScopeMessage", &ActionIds::SendScopeMessage},
    {"SHOUTAT", &ActionIds::SHOUTAT},
    {"PLAYWAVE", &ActionIds::PLAYWAVE},
    {"PLAYPICS", &ActionIds::PLAYPICS},
    {"STOPWAVE", &ActionIds::STOPWAVE},
    {"STOPPICS", &ActionIds::STOPPICS},
    {"POPUPMENU", &ActionIds::POPUPMENU},
    {"HELP", &ActionIds::HELP},
    {"BACKPAGE", &ActionIds::BACKPAGE},
    {"CHANGESCROLLPAGE", &ActionIds::CHANGESCROLLPAGE},
    {"CLOSEPAGE", &ActionIds::CLOSEPAGE},
    {"OPENMENU", &ActionIds::OPENMENU},
    {"PRELOADWAVE", &ActionIds::PRELOADWAVE},
    {"DISABLE", &ActionIds::DISABLE},
    {"STOPWAVE", &ActionIds::STOPWAVE_2},
    {"STOPPICS", &ActionIds::STOPPICS_2},
    {"VISIT", &ActionIds::VISIT},
    {"PLAYQUEUEQTVIDEO", &ActionIds::PLAYQUEUEQTVIDEO},
    {"PLAYQTVIDEO", &ActionIds::PLAYQTVIDEO},
    {"STOPQTVIDEO", &ActionIds::STOPQTVIDEO},
    {"SEEKQTVIDEO", &ActionIds::SEEKQTVIDEO},
    {"DoContext", &ActionIds::DoContext},
    {"OpenNonTilePage", &ActionIds::OpenNonTilePage},
    {"GoToQuestionHelp", &ActionIds::GoToQuestionHelp},
    {"NetLink", &ActionIds::NetLink},
    {"ChangeSysView", &ActionIds::ChangeSysView},
    {"UpdateSysView", &ActionIds::UpdateSysView},
    {"VeskOption", &ActionIds::VeskOption},
    {"OpenBigVideoPage", &ActionIds::OpenBigVideoPage},
    {"PlayNavSound", &ActionIds::PlayNavSound},
    {"PlayVekQAction", &ActionIds::PlayVekQAction},
    {"PlayQuizNarration", &ActionIds::PlayQuizNarration},
    {"AmbientSound", &ActionIds::AmbientSound},
    {"LAST_ACT", &ActionIds::LAST_ACT},
};

// In list order: the id is the position.
const KeywordEntry<VZCEventId> kEventList[] = {
    {"NULL_EVT", &EventIds::NULL_EVT},
    {"on_click", &EventIds::on_click},
    {"on_clickon", &EventIds::on_clickon},
    {"on_clickoff", &EventIds::on_clickoff},
    {" ", &EventIds::EVT_BLANK},
    {"on_open", &EventIds::on_open},
    {"on_close", &EventIds::on_close},
    {"on_select1", &EventIds::on_select1},
    {"on_select2", &EventIds::on_select2},
    {"on_select3", &EventIds::on_select3},
    {"on_select4", &EventIds::on_select4},
    {"on_select5", &EventIds::on_select5},
    {"on_select6", &EventIds::on_select6},
    {"on_select7", &EventIds::on_select7},
    {"on_select8", &EventIds::on_select8},
    {"on_select9", &EventIds::on_select9},
    {"on_select10", &EventIds::on_select10},
    {"on_select11", &EventIds::on_select11},
    {"on_select12", &EventIds::on_select12},
    {"on_select13", &EventIds::on_select13},
    {"on_select14", &EventIds::on_select14},
    {"on_select15", &EventIds::on_select15},
    {"on_select16", &EventIds::on_select16},
    {"on_select17", &EventIds::on_select17},
    {"on_select18", &EventIds::on_select18},
    {"on_select19", &EventIds::on_select19},
    {"on_select20", &EventIds::on_select20},
    {"on_finish", &EventIds::on_finish},
    {"on_rollover", &EventIds::on_rollover},
    {"on_rolloff", &EventIds::on_rolloff},
    {"on_rollon", &EventIds::on_rollon},
    {"on_activateapp", &EventIds::on_activateapp},
    {"on_preopen", &EventIds::on_preopen},
    {"on_picsrewind", &EventIds::on_picsrewind},
    {"on_load", &EventIds::on_load},
    {"on_create", &EventIds::on_create},
    {"LAST_EVT", &EventIds::LAST_EVT},
};

// In list order: the id is the position.
const KeywordEntry<VZCObjectTypeId> kObjectTypeList[] = {
    {"NULL_OBJ", &ObjectTypeIds::NULL_OBJ},
    {"Button", &ObjectTypeIds::Button},
    {"BUTTONUPDOWN", &ObjectTypeIds::BUTTONUPDOWN},
    {"XScrollingDude", &ObjectTypeIds::XScrollingDude},
    {"BUTTONNormal", &ObjectTypeIds::BUTTONNormal},
    {"Bitmap", &ObjectTypeIds::Bitmap},
    {"Hotspot", &ObjectTypeIds::Hotspot},
    {"AnimationControl", &ObjectTypeIds::AnimationControl},
    {"SoundControl", &ObjectTypeIds::SoundControl},
    {"Scrollbar", &ObjectTypeIds::Scrollbar},
    {"ScrollingDude", &ObjectTypeIds::ScrollingDude},
    {"ScrollBitmap", &ObjectTypeIds::ScrollBitmap},
    {"AnimHotspot", &ObjectTypeIds::AnimHotspot},
    {"EditBox", &ObjectTypeIds::EditBox},
    {"Collage", &ObjectTypeIds::Collage},
    {"Sprite", &ObjectTypeIds::Sprite},
    {"ClipRect", &ObjectTypeIds::ClipRect},
    {"GroupColl", &ObjectTypeIds::GroupColl},
    {"MenuRoll", &ObjectTypeIds::MenuRoll},
    {"QuizController", &ObjectTypeIds::QuizController},
    {"QuizButton", &ObjectTypeIds::QuizButton},
    {"CollButton", &ObjectTypeIds::CollButton},
    {"ScrollingBitmap", &ObjectTypeIds::ScrollingBitmap},
    {"ScoreBoard", &ObjectTypeIds::ScoreBoard},
    {"MenuController", &ObjectTypeIds::MenuController},
    {"MenuItem", &ObjectTypeIds::MenuItem},
    {"VideoWindow", &ObjectTypeIds::VideoWindow},
    {"MultiBitmap", &ObjectTypeIds::MultiBitmap},
    {"scrlDudeBitmap", &ObjectTypeIds::scrlDudeBitmap},
    {"MenuButton", &ObjectTypeIds::MenuButton},
    {"RolloverButton", &ObjectTypeIds::RolloverButton},
    {"MoreInfo", &ObjectTypeIds::MoreInfo},
    {"BlendBitmap", &ObjectTypeIds::BlendBitmap},
    {"SysViewContext", &ObjectTypeIds::SysViewContext},
    {"NoCloseButton", &ObjectTypeIds::NoCloseButton},
    {"QuizFinalScore", &ObjectTypeIds::QuizFinalScore},
    {"OpTogButObj", &ObjectTypeIds::OpTogButObj},
    {"VideoControl", &ObjectTypeIds::VideoControl},
    {"BigVideoControl", &ObjectTypeIds::BigVideoControl},
    {"InvisibleVideoController", &ObjectTypeIds::InvisibleVideoController},
    {"VideoVRControl", &ObjectTypeIds::VideoVRControl},
    {"XRayMenuItem", &ObjectTypeIds::XRayMenuItem},
    {"LAST_OBJ", &ObjectTypeIds::LAST_OBJ},
};

// In list order: the id is the position.
const KeywordEntry<VZCPanelTypeId> kPanelTypeList[] = {
    {"NULL_PANEL", &PanelTypeIds::NULL_PANEL},
    {"Display", &PanelTypeIds::Display},
    {"Norm", &PanelTypeIds::Norm},
    {"Scroll", &PanelTypeIds::Scroll},
    {"NavigationPanel", &PanelTypeIds::NavigationPanel},
    {"SpritePanel", &PanelTypeIds::SpritePanel},
    {"ScrlDudePanel", &PanelTypeIds::ScrlDudePanel},
    {"BigVideoControllerPanel", &PanelTypeIds::BigVideoControllerPanel},
    {"ViewerPanel", &PanelTypeIds::ViewerPanel},
    {"VRPanel", &PanelTypeIds::VRPanel},
    {"LAST_PANEL", &PanelTypeIds::LAST_PANEL},
};

// In list order: the id is the position.
const KeywordEntry<VZCPageTypeId> kPageTypeList[] = {
    {"NULL_PAGE", &PageTypeIds::NULL_PAGE},
    {"POPUP_PAGE", &PageTypeIds::POPUP_PAGE},
    {"BASE_PAGE", &PageTypeIds::BASE_PAGE},
    {"MAGPAGE", &PageTypeIds::MAGPAGE},
    {"XMAGPAGE", &PageTypeIds::XMAGPAGE},
    {"CHILD_PAGE", &PageTypeIds::CHILD_PAGE},
    {"NAVIGATION_PAGE", &PageTypeIds::NAVIGATION_PAGE},
    {"INDEX_PAGE", &PageTypeIds::INDEX_PAGE},
    {"MENU_PAGE", &PageTypeIds::MENU_PAGE},
    {"LAST_PAGE", &PageTypeIds::LAST_PAGE},
};

// In list order: the id is the position.
const KeywordEntry<VZCPlayerKindId> kPlayerKindList[] = {
    {nullptr, &PlayerKinds::PLAYER_NONE},
    {nullptr, &PlayerKinds::PLAYER_WAVE},
    {nullptr, &PlayerKinds::PLAYER_PICS},
    {nullptr, &PlayerKinds::PLAYER_QUICKTIME},
    {nullptr, &PlayerKinds::LAST_PLAYER},
};

// The entry count of a list, its LAST_ entry included.
template <class Id, size_t N>
constexpr int32_t CountOf(const KeywordEntry<Id> (&)[N]) {
    return static_cast<int32_t>(N);
}

// Found by position, not by code: the index that the search functions return is the entry's place,
// and the entry with code 100 ends every walk.
const struct Transition {
    const char* name;
    int32_t code;
} kTransitions[] = {{"none", 0}, {"zoom", 1}, {"wipeleft", 4}, {"wiperight", 5}, {nullptr, 100}};
// The entries before the code-100 end entry; index look-ups are bounded by it.
constexpr int32_t kTransitionCount = 4;

struct Tables {
    // One flag per action number, zeroed when made; 1 marks the action type disabled.
    std::unique_ptr<int16_t[]> actionDisabled;
    // Two banks, 0 and 1, each holding one list per action number.
    std::unique_ptr<VZCList[]> actionLists[2];
    std::unique_ptr<VZCList[]> eventLists[2];
    std::unique_ptr<int16_t[]> eventSuppressed;
    // One value per object type, counted from NULL_OBJ and zeroed when made.
    std::unique_ptr<int16_t[]> objectTypeValues;
    int32_t actionCount = 0;
    int32_t eventCount = 0;
    int32_t objectTypeCount = 0;
    // Set by NumberTypeIds even when a table could not be allocated; cleared by FreeTypeTables.
    bool numbered = false;
};

// A function-local static, made on first use and kept to the end of the program; freeing the
// tables empties it but does not destroy it.
Tables& T() {
    static Tables tables;
    return tables;
}

// Gives each entry its position from 0; the counter is 16-bit, as the ids' stored values are.
template <class Id, size_t N>
void Number(const KeywordEntry<Id> (&list)[N]) {
    int16_t counter = 0;
    for (const auto& entry : list)
        entry.id->Set(counter++);
}

// Walks from the lower bound up to, not including, the upper bound.
template <class Id, size_t N>
bool Find(const KeywordEntry<Id> (&list)[N], const char* name, Id& found) {
    // A null name is a miss, leaving the caller's fallback in place.
    if (name == nullptr)
        return false;
    // The last entry is never compared, so a LAST_ name is a miss while a NULL_ name is found;
    // entries with null keywords are skipped.
    for (size_t i = 0; i + 1 < N; ++i) {
        if (list[i].keyword != nullptr && TextEqualNoCase(list[i].keyword, name)) {
            // Copies the constant's current value, so before numbering a hit gives its
            // placeholder, such as 0 for any action.
            found = *list[i].id;
            return true;
        }
    }
    return false;
}

template <class Id, size_t N>
const char* Keyword(const KeywordEntry<Id> (&list)[N], Id id) {
    // The bound includes the last entry, so ActionKeyword(LAST_ACT) gives "LAST_ACT". Before
    // numbering every action reads as "NULL_ACT" (all 0), while NULL_OBJ's 600 lies outside the
    // list and gives null.
    const int32_t v = id.Value();
    return v >= 0 && v < static_cast<int32_t>(N) ? list[v].keyword : nullptr;
}

// True for 0 up to count minus 1; with a count of 0 nothing is in the table.
bool InTable(int32_t value, int32_t count) { return value >= 0 && value < count; }

// The ids' values before the first numbering, one list after another.
std::vector<int16_t>& InitialIds() {
    // Filled once and kept for the life of the program.
    static std::vector<int16_t> values;
    return values;
}

// Appends the list's current values in list order.
template <class Id, size_t N>
void KeepInitial(const KeywordEntry<Id> (&list)[N], std::vector<int16_t>& values) {
    for (const auto& entry : list)
        values.push_back(static_cast<int16_t>(entry.id->Value()));
}

// Reads from next onwards and advances it, so the lists must come in the order KeepInitialIds
// stored them.
template <class Id, size_t N>
void RestoreInitial(const KeywordEntry<Id> (&list)[N], const std::vector<int16_t>& values, size_t& next) {
    for (const auto& entry : list)
        entry.id->Set(values[next++]);
}

// Only the first call captures; once filled, the vector is left alone, so the values stay the
// pre-numbering ones.
void KeepInitialIds() {
    std::vector<int16_t>& values = InitialIds();
    if (!values.empty())
        return;
    KeepInitial(kActionList, values);
    KeepInitial(kEventList, values);
    KeepInitial(kObjectTypeList, values);
    KeepInitial(kPanelTypeList, values);
    KeepInitial(kPageTypeList, values);
    KeepInitial(kPlayerKindList, values);
}

} // namespace

void NumberTypeIds() {
    // Must run before Number, which overwrites the placeholders it records.
    KeepInitialIds();
    Number(kActionList);
    Number(kEventList);
    Number(kObjectTypeList);
    Number(kPanelTypeList);
    Number(kPageTypeList);
    Number(kPlayerKindList);

    Tables& t = T();
    // After numbering these are 39 actions, 36 events and 42 object types (LAST_OBJ 42 minus
    // NULL_OBJ 0).
    t.actionCount = ActionIds::LAST_ACT.Value();
    t.eventCount = EventIds::LAST_EVT.Value();
    t.objectTypeCount = ObjectTypeIds::LAST_OBJ.Value() - ObjectTypeIds::NULL_OBJ.Value();
    // A table that cannot be made stays null: its look-ups answer 0 and its
    // setters do nothing.
    t.actionDisabled.reset(new (std::nothrow) int16_t[static_cast<size_t>(t.actionCount)]());
    // A second call replaces every table with a fresh one, dropping the flags and subscription
    // lists held so far.
    for (auto& lists : t.actionLists)
        lists.reset(new (std::nothrow) VZCList[static_cast<size_t>(t.actionCount)]);
    for (auto& lists : t.eventLists)
        lists.reset(new (std::nothrow) VZCList[static_cast<size_t>(t.eventCount)]);
    t.eventSuppressed.reset(new (std::nothrow) int16_t[static_cast<size_t>(t.eventCount)]());
    t.objectTypeValues.reset(new (std::nothrow) int16_t[static_cast<size_t>(t.objectTypeCount)]());
    t.numbered = true;
}

// The ids keep their numbers; only the tables go, and list pointers handed out by
// ActionSubscriptions and EventSubscriptions no longer point at live lists.
void FreeTypeTables() {
    Tables& t = T();
    t.actionDisabled.reset();
    for (auto& lists : t.actionLists)
        lists.reset();
    for (auto& lists : t.eventLists)
        lists.reset();
    t.eventSuppressed.reset();
    t.objectTypeValues.reset();
    t.actionCount = t.eventCount = t.objectTypeCount = 0;
    t.numbered = false;
}

// Reports the flag, not whether the tables were allocated.
VZCBool TypeIdsNumbered() { return T().numbered ? 1 : 0; }

// Frees first, so no table sized by the numbered counts outlives the old values. It then writes
// the recorded placeholders back, such as 600 for NULL_OBJ and 0 for the actions.
void ResetTypeIdsForTesting() {
    FreeTypeTables();
    KeepInitialIds();
    const std::vector<int16_t>& values = InitialIds();
    size_t next = 0;
    RestoreInitial(kActionList, values, next);
    RestoreInitial(kEventList, values, next);
    RestoreInitial(kObjectTypeList, values, next);
    RestoreInitial(kPanelTypeList, values, next);
    RestoreInitial(kPageTypeList, values, next);
    RestoreInitial(kPlayerKindList, values, next);
}

// A miss answers LAST_ACT, which the action tables treat as out of range.
VZCActionTypeId FindActionTypeByName(const char* name) {
    VZCActionTypeId id = ActionIds::LAST_ACT;
    Find(kActionList, name, id);
    return id;
}

// A miss answers NULL_EVT, number 0, which is indistinguishable from a hit on "NULL_EVT".
VZCEventId FindEventByName(const char* name) {
    VZCEventId id = EventIds::NULL_EVT;
    Find(kEventList, name, id);
    return id;
}

// A miss answers LAST_OBJ without a report; CreateDisplayObjectByName reports when nothing is
// made.
VZCObjectTypeId FindObjectTypeByName(const char* name) {
    VZCObjectTypeId id = ObjectTypeIds::LAST_OBJ;
    Find(kObjectTypeList, name, id);
    return id;
}

VZCPanelTypeId FindPanelTypeByName(const char* name) {
    VZCPanelTypeId id = PanelTypeIds::LAST_PANEL;
    // The report carries the fallback's number, 10 for LAST_PANEL after numbering, and the
    // fallback is still returned.
    if (!Find(kPanelTypeList, name, id))
        OhNoItsAnError(1014, id.Value());
    return id;
}

VZCPageTypeId FindPageTypeByName(const char* name) {
    VZCPageTypeId id = PageTypeIds::LAST_PAGE;
    // As for panels, with LAST_PAGE's number (9 after numbering) in the report.
    if (!Find(kPageTypeList, name, id))
        OhNoItsAnError(1014, id.Value());
    return id;
}

VZCAction* CreateActionByName(const char* name) {
    VZCActionTypeId id = ActionIds::LAST_ACT;
    // The shell services are asked only on a hit; a miss and a failed creation both end in report
    // 1126.
    VZCAction* action = Find(kActionList, name, id) ? GetShellScriptServices()->NewActionById(id) : nullptr;
    if (action == nullptr)
        OhNoItsAnError(1126);
    return action;
}

VZCDisplayObjectBase* CreateDisplayObjectByName(const char* name) {
    // An unknown name arrives here as LAST_OBJ; the report carries the name, or an empty text for
    // null.
    VZCDisplayObjectBase* object = CreateDisplayObject(FindObjectTypeByName(name));
    if (object == nullptr)
        OhNoItsAnError(1046, name != nullptr ? name : "");
    return object;
}

// Keywords by number; out of range, or before numbering for ids whose placeholder lies outside the
// list, the answer is null.
const char* ActionKeyword(VZCActionTypeId id) { return Keyword(kActionList, id); }
const char* EventKeyword(VZCEventId id) { return Keyword(kEventList, id); }
const char* ObjectTypeKeyword(VZCObjectTypeId id) { return Keyword(kObjectTypeList, id); }
const char* PanelTypeKeyword(VZCPanelTypeId id) { return Keyword(kPanelTypeList, id); }
const char* PageTypeKeyword(VZCPageTypeId id) { return Keyword(kPageTypeList, id); }

// Answers the position, not the code: "wipeleft" gives 2; null or an unknown name gives -1.
int32_t FindTransitionByName(const char* name) {
    if (name == nullptr)
        return -1;
    // The code-100 end test stops the loop before the end entry's null name would be compared.
    for (int32_t i = 0; kTransitions[i].code != 100; ++i)
        if (TextEqualNoCase(kTransitions[i].name, name))
            return i;
    return -1;
}

// FindTransitionByCode(5) walks to "wiperight" and gives 3; code 2 and code 100 give -1.
int32_t FindTransitionByCode(int32_t code) {
    for (int32_t i = 0; kTransitions[i].code != 100; ++i)
        if (kTransitions[i].code == code)
            return i;
    return -1;
}

// GetTransitionCode(2) gives 4; an index outside 0 to 3 gives 0, the same as "none".
int32_t GetTransitionCode(int32_t index) {
    return index >= 0 && index < kTransitionCount ? kTransitions[index].code : 0;
}

int32_t TransitionCount() { return kTransitionCount; }

const char* TransitionKeyword(int32_t index) {
    return index >= 0 && index < kTransitionCount ? kTransitions[index].name : nullptr;
}

// Does nothing before numbering, when the table could not be made, or for an id outside 0 to 38
// such as LAST_ACT.
void DisableActionType(VZCActionTypeId id) {
    if (T().actionDisabled && InTable(id.Value(), T().actionCount))
        T().actionDisabled[static_cast<size_t>(id.Value())] = 1;
}

void EnableActionType(VZCActionTypeId id) {
    if (T().actionDisabled && InTable(id.Value(), T().actionCount))
        T().actionDisabled[static_cast<size_t>(id.Value())] = 0;
}

// Answers 0 for an id the table does not cover, so unknown actions read as enabled.
VZCBool IsActionTypeDisabled(VZCActionTypeId id) {
    if (!T().actionDisabled || !InTable(id.Value(), T().actionCount))
        return 0;
    return T().actionDisabled[static_cast<size_t>(id.Value())] ? 1 : 0;
}

// Same bounds as the action flags, here 0 to 35.
void SuppressEvent(VZCEventId id) {
    if (T().eventSuppressed && InTable(id.Value(), T().eventCount))
        T().eventSuppressed[static_cast<size_t>(id.Value())] = 1;
}

void UnsuppressEvent(VZCEventId id) {
    if (T().eventSuppressed && InTable(id.Value(), T().eventCount))
        T().eventSuppressed[static_cast<size_t>(id.Value())] = 0;
}

// Answers 0 when the table is absent or the id is out of range, so such events read as not
// suppressed.
VZCBool IsEventSuppressed(VZCEventId id) {
    if (!T().eventSuppressed || !InTable(id.Value(), T().eventCount))
        return 0;
    return T().eventSuppressed[static_cast<size_t>(id.Value())] ? 1 : 0;
}

// The index is the type's distance from NULL_OBJ; before numbering the table is absent and the
// answer is 0.
int16_t LookupTypeTable(VZCObjectTypeId type) {
    const int32_t index = type.Value() - ObjectTypeIds::NULL_OBJ.Value();
    if (!T().objectTypeValues || !InTable(index, T().objectTypeCount))
        return 0;
    return T().objectTypeValues[static_cast<size_t>(index)];
}

// Only banks 0 and 1 exist. The pointer aims into the table, so it holds until FreeTypeTables or
// another NumberTypeIds replaces the table.
VZCList* ActionSubscriptions(int32_t table, VZCActionTypeId id) {
    if (table < 0 || table > 1 || !T().actionLists[table] || !InTable(id.Value(), T().actionCount))
        return nullptr;
    return &T().actionLists[table][static_cast<size_t>(id.Value())];
}

// As ActionSubscriptions, over the event numbers 0 to 35.
VZCList* EventSubscriptions(int32_t table, VZCEventId id) {
    if (table < 0 || table > 1 || !T().eventLists[table] || !InTable(id.Value(), T().eventCount))
        return nullptr;
    return &T().eventLists[table][static_cast<size_t>(id.Value())];
}
