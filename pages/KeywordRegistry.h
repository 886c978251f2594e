// The keyword lists of the page language, the named id constants, the
// start-up step that numbers them, the name look-ups, the transition table,
// and the flag and routing tables that event routing uses.
//
// Page data stores ids; the lists fix which id means what: an id is the
// keyword's position in its list. Code compares ids with the named constants,
// never with numbers, since the values are given at start-up.
#pragma once

#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCAction;
class VZCDisplayObjectBase;
class VZCList;

namespace ActionIds {
extern VZCActionTypeId NULL_ACT;
extern VZCActionTypeId OPENPAGE;
extern VZCActionTypeId CHANGEPAGE;
extern VZCActionTypeId PRESCROLL;
extern VZCActionTypeId RESETQUIZ;
extern VZCActionTypeId ReturnToQuiz;
extern VZCActionTypeId SendScopeMessage;
extern VZCActionTypeId SHOUTAT;
extern VZCActionTypeId PLAYWAVE;
extern VZCActionTypeId PLAYPICS;
extern VZCActionTypeId STOPWAVE;
extern VZCActionTypeId STOPPICS;
extern VZCActionTypeId POPUPMENU;
extern VZCActionTypeId HELP;
extern VZCActionTypeId BACKPAGE;
extern VZCActionTypeId CHANGESCROLLPAGE;
extern VZCActionTypeId CLOSEPAGE;
extern VZCActionTypeId OPENMENU;
extern VZCActionTypeId PRELOADWAVE;
extern VZCActionTypeId DISABLE;
extern VZCActionTypeId STOPWAVE_2;
extern VZCActionTypeId STOPPICS_2;
extern VZCActionTypeId VISIT;
extern VZCActionTypeId PLAYQUEUEQTVIDEO;
extern VZCActionTypeId PLAYQTVIDEO;
extern VZCActionTypeId STOPQTVIDEO;
extern VZCActionTypeId SEEKQTVIDEO;
extern VZCActionTypeId DoContext;
extern VZCActionTypeId OpenNonTilePage;
extern VZCActionTypeId GoToQuestionHelp;
extern VZCActionTypeId NetLink;
extern VZCActionTypeId ChangeSysView;
extern VZCActionTypeId UpdateSysView;
extern VZCActionTypeId VeskOption;
extern VZCActionTypeId OpenBigVideoPage;
extern VZCActionTypeId PlayNavSound;
extern VZCActionTypeId PlayVekQAction;
extern VZCActionTypeId PlayQuizNarration;
extern VZCActionTypeId AmbientSound;
extern VZCActionTypeId LAST_ACT;
} // namespace ActionIds

namespace EventIds {
extern VZCEventId NULL_EVT;
extern VZCEventId on_click;
extern VZCEventId on_clickon;
extern VZCEventId on_clickoff;
extern VZCEventId EVT_BLANK;
extern VZCEventId on_open;
extern VZCEventId on_close;
extern VZCEventId on_select1;
extern VZCEventId on_select2;
extern VZCEventId on_select3;
extern VZCEventId on_select4;
extern VZCEventId on_select5;
extern VZCEventId on_select6;
extern VZCEventId on_select7;
extern VZCEventId on_select8;
extern VZCEventId on_select9;
extern VZCEventId on_select10;
extern VZCEventId on_select11;
extern VZCEventId on_select12;
extern VZCEventId on_select13;
extern VZCEventId on_select14;
extern VZCEventId on_select15;
extern VZCEventId on_select16;
extern VZCEventId on_select17;
extern VZCEventId on_select18;
extern VZCEventId on_select19;
extern VZCEventId on_select20;
extern VZCEventId on_finish;
extern VZCEventId on_rollover;
extern VZCEventId on_rolloff;
extern VZCEventId on_rollon;
extern VZCEventId on_activateapp;
extern VZCEventId on_preopen;
extern VZCEventId on_picsrewind;
extern VZCEventId on_load;
extern VZCEventId on_create;
extern VZCEventId LAST_EVT;
} // namespace EventIds

namespace ObjectTypeIds {
extern VZCObjectTypeId NULL_OBJ;
extern VZCObjectTypeId Button;
extern VZCObjectTypeId BUTTONUPDOWN;
extern VZCObjectTypeId XScrollingDude;
extern VZCObjectTypeId BUTTONNormal;
extern VZCObjectTypeId Bitmap;
extern VZCObjectTypeId Hotspot;
extern VZCObjectTypeId AnimationControl;
extern VZCObjectTypeId SoundControl;
extern VZCObjectTypeId Scrollbar;
extern VZCObjectTypeId ScrollingDude;
extern VZCObjectTypeId ScrollBitmap;
extern VZCObjectTypeId AnimHotspot;
extern VZCObjectTypeId EditBox;
extern VZCObjectTypeId Collage;
extern VZCObjectTypeId Sprite;
extern VZCObjectTypeId ClipRect;
extern VZCObjectTypeId GroupColl;
extern VZCObjectTypeId MenuRoll;
extern VZCObjectTypeId QuizController;
extern VZCObjectTypeId QuizButton;
extern VZCObjectTypeId CollButton;
extern VZCObjectTypeId ScrollingBitmap;
extern VZCObjectTypeId ScoreBoard;
extern VZCObjectTypeId MenuController;
extern VZCObjectTypeId MenuItem;
extern VZCObjectTypeId VideoWindow;
extern VZCObjectTypeId MultiBitmap;
extern VZCObjectTypeId scrlDudeBitmap;
extern VZCObjectTypeId MenuButton;
extern VZCObjectTypeId RolloverButton;
extern VZCObjectTypeId MoreInfo;
extern VZCObjectTypeId BlendBitmap;
extern VZCObjectTypeId SysViewContext;
extern VZCObjectTypeId NoCloseButton;
extern VZCObjectTypeId QuizFinalScore;
extern VZCObjectTypeId OpTogButObj;
extern VZCObjectTypeId VideoControl;
extern VZCObjectTypeId BigVideoControl;
extern VZCObjectTypeId InvisibleVideoController;
extern VZCObjectTypeId VideoVRControl;
extern VZCObjectTypeId XRayMenuItem;
extern VZCObjectTypeId LAST_OBJ;
} // namespace ObjectTypeIds

namespace PanelTypeIds {
extern VZCPanelTypeId NULL_PANEL;
extern VZCPanelTypeId Display;
extern VZCPanelTypeId Norm;
extern VZCPanelTypeId Scroll;
extern VZCPanelTypeId NavigationPanel;
extern VZCPanelTypeId SpritePanel;
extern VZCPanelTypeId ScrlDudePanel;
extern VZCPanelTypeId BigVideoControllerPanel;
extern VZCPanelTypeId ViewerPanel;
extern VZCPanelTypeId VRPanel;
extern VZCPanelTypeId LAST_PANEL;
} // namespace PanelTypeIds

namespace PageTypeIds {
extern VZCPageTypeId NULL_PAGE;
extern VZCPageTypeId POPUP_PAGE;
extern VZCPageTypeId BASE_PAGE;
extern VZCPageTypeId MAGPAGE;
extern VZCPageTypeId XMAGPAGE;
extern VZCPageTypeId CHILD_PAGE;
extern VZCPageTypeId NAVIGATION_PAGE;
extern VZCPageTypeId INDEX_PAGE;
extern VZCPageTypeId MENU_PAGE;
extern VZCPageTypeId LAST_PAGE;
} // namespace PageTypeIds

namespace PlayerKinds {
extern VZCPlayerKindId PLAYER_NONE;
extern VZCPlayerKindId PLAYER_WAVE;
extern VZCPlayerKindId PLAYER_PICS;
extern VZCPlayerKindId PLAYER_QUICKTIME;
extern VZCPlayerKindId LAST_PLAYER;
} // namespace PlayerKinds

// Gives every named id its position in its list and allocates the tables.
// Called once at start-up, before any page data is read.
void NumberTypeIds();
// Frees the tables; called once at shut-down.
void FreeTypeTables();
// Whether NumberTypeIds has run (and FreeTypeTables not since).
VZCBool TypeIdsNumbered();
// Frees the tables and gives every id the value it had before the first
// numbering (tests).
void ResetTypeIdsForTesting();

// Look-ups by keyword, without regard to case; the first match wins, so
// "STOPWAVE" is always id 10. Not found: LAST_ACT, NULL_EVT, LAST_OBJ,
// LAST_PANEL (message 1014), LAST_PAGE (message 1014).
VZCActionTypeId FindActionTypeByName(const char* name);
VZCEventId FindEventByName(const char* name);
VZCObjectTypeId FindObjectTypeByName(const char* name);
VZCPanelTypeId FindPanelTypeByName(const char* name);
VZCPageTypeId FindPageTypeByName(const char* name);

// A new action for the keyword, its id stored; null with message 1126 when
// the keyword is not an action's or no class serves it.
VZCAction* CreateActionByName(const char* name);
// A new display object for the keyword; null with message 1046 (with the
// name) when the keyword is not an object type's or no class serves it.
VZCDisplayObjectBase* CreateDisplayObjectByName(const char* name);

// The keyword of an id, or null outside its list.
const char* ActionKeyword(VZCActionTypeId id);
const char* EventKeyword(VZCEventId id);
const char* ObjectTypeKeyword(VZCObjectTypeId id);
const char* PanelTypeKeyword(VZCPanelTypeId id);
const char* PageTypeKeyword(VZCPageTypeId id);

// Screen transitions: "none", "zoom", "wipeleft", "wiperight" with the codes
// 0, 1, 4, 5. Index or -1; a code of 0 for an index outside 0..3.
int32_t FindTransitionByName(const char* name);
int32_t FindTransitionByCode(int32_t code);
int32_t GetTransitionCode(int32_t index);
int32_t TransitionCount();
const char* TransitionKeyword(int32_t index);

// Action types switched off (DISABLE, the navigation panel, the page history).
// Ids outside the table are ignored: setting does nothing, the test answers 0.
void DisableActionType(VZCActionTypeId id);
void EnableActionType(VZCActionTypeId id);
VZCBool IsActionTypeDisabled(VZCActionTypeId id);
// Events whose object tables are skipped in dispatch.
void SuppressEvent(VZCEventId id);
void UnsuppressEvent(VZCEventId id);
VZCBool IsEventSuppressed(VZCEventId id);
// The per-object-type value (nothing writes them: every read yields 0).
int16_t LookupTypeTable(VZCObjectTypeId type);

// The owning lists of subscription records: two tables indexed by action id
// and two by event id (table 0 or 1). Null for an id outside its table or
// before NumberTypeIds.
VZCList* ActionSubscriptions(int32_t table, VZCActionTypeId id);
VZCList* EventSubscriptions(int32_t table, VZCEventId id);
