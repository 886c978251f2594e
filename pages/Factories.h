// The factories that turn a type id from page data into a new object of the
// class that serves it. Each class family has its table of id to
// constructor (pages/factories/). The caller owns the new object and loads
// it; a null answer means that no class serves the id (the bounds included)
// or that memory ran out, and the caller reports it. The display objects',
// actions' and players' tables are filled by the subsystems that own those
// classes, at start-up (pages/FactoryCreators.h).
#pragma once

#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

class VZCAction;
class VZCDisplayObjectBase;
class VZCMediaClipBase;
class VZCPanel;
class VZCWindowObject;

// A display object for the object type (the caller reports message 1046).
VZCDisplayObjectBase* CreateDisplayObject(VZCObjectTypeId type);
// A default action of the class for the id (the caller stores the id).
VZCAction* CreateAction(VZCActionTypeId id);
// A default action of the class for the id that has copied its parameters
// from the source; null too when the source is not of that class.
VZCAction* CreateActionCopy(VZCActionTypeId id, const VZCAction& source);
// For an action id with a row: whether the two are one and the same action.
// Parameters are not compared. 0 for any other id.
VZCBool ActionsEqual(VZCActionTypeId id, const VZCAction* first, const VZCAction* second);
// A wave sound, PICS animation or QuickTime movie clip for kind 1, 2 or 3
// (the caller reports message 1125).
VZCMediaClipBase* CreateMediaPlayer(VZCPlayerKindId kind);
// The rows of the tables that the owning subsystems fill. A row keeps the
// address of the named id constant, not its value: the ids are numbered
// after the rows are added, and the lookup reads the value then.
using DisplayObjectCreator = VZCDisplayObjectBase* (*)();
using ActionCreator = VZCAction* (*)();
// A default action of the row's class that has copied the source's header
// and parameters; null when the source is not of that class.
using ActionCopier = VZCAction* (*)(const VZCAction& source);
using MediaPlayerCreator = VZCMediaClipBase* (*)();
void AddDisplayObjectCreator(const VZCObjectTypeId* type, DisplayObjectCreator make);
void AddActionCreator(const VZCActionTypeId* id, ActionCreator make, ActionCopier copy);
void AddMediaPlayerCreator(const VZCPlayerKindId* kind, MediaPlayerCreator make);

// A panel for the panel type (the caller reports message 1048).
VZCPanel* CreatePanel(VZCPanelTypeId type);
// A page window for the page type (the caller reports message 1014).
VZCWindowObject* CreatePage(VZCPageTypeId type);
