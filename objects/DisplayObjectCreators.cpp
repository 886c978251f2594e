/*
 * Tells the display-object factory which class to build for each object type id through
 * AddDisplayObjectClass. One class may serve several ids: VZCButton is built for Button,
 * MenuButton and NoCloseButton, and VZCBitmap for Bitmap, scrlDudeBitmap and BlendBitmap, the id
 * alone telling them apart here.
 */
#include "objects/DisplayObjectCreators.h"

#include "objects/VZCAnimHotspot.h"
#include "objects/VZCBitmap.h"
#include "objects/VZCButton.h"
#include "objects/VZCButtonNormal.h"
#include "objects/VZCButtonUpDown.h"
#include "objects/VZCClipRect.h"
#include "objects/VZCCollButton.h"
#include "objects/VZCCollage.h"
#include "objects/VZCEditBox.h"
#include "objects/VZCGroupColl.h"
#include "objects/VZCHotspot.h"
#include "objects/VZCMenuController.h"
#include "objects/VZCMenuItem.h"
#include "objects/VZCMenuRoll.h"
#include "objects/VZCMoreInfo.h"
#include "objects/VZCMultiBitmap.h"
#include "objects/VZCOpTogButObj.h"
#include "objects/VZCRangeObject.h"
#include "objects/VZCRolloverButton.h"
#include "objects/VZCScrollbar.h"
#include "objects/VZCScrollingBitmap.h"
#include "objects/VZCScrollingDude.h"
#include "objects/VZCSoundControl.h"
#include "objects/VZCSprite.h"
#include "objects/VZCSysViewContext.h"
#include "pages/FactoryCreators.h"
#include "pages/KeywordRegistry.h"

// Before the ids are numbered every id is 0 and the first row answers it:
// BUTTONNormal stays first.
void AddDisplayObjectCreators() {
    AddDisplayObjectClass<VZCButtonNormal>(ObjectTypeIds::BUTTONNormal);
    AddDisplayObjectClass<VZCCollButton>(ObjectTypeIds::CollButton);
    AddDisplayObjectClass<VZCButton>(ObjectTypeIds::Button);
    // MenuButton and NoCloseButton get the same class as Button.
    AddDisplayObjectClass<VZCButton>(ObjectTypeIds::MenuButton);
    AddDisplayObjectClass<VZCButton>(ObjectTypeIds::NoCloseButton);
    AddDisplayObjectClass<VZCButtonUpDown>(ObjectTypeIds::BUTTONUPDOWN);
    AddDisplayObjectClass<VZCRolloverButton>(ObjectTypeIds::RolloverButton);
    AddDisplayObjectClass<VZCOpTogButObj>(ObjectTypeIds::OpTogButObj);
    AddDisplayObjectClass<VZCBitmap>(ObjectTypeIds::Bitmap);
    // scrlDudeBitmap and BlendBitmap get the plain bitmap class.
    AddDisplayObjectClass<VZCBitmap>(ObjectTypeIds::scrlDudeBitmap);
    AddDisplayObjectClass<VZCBitmap>(ObjectTypeIds::BlendBitmap);
    // ScrollingBitmap and ScrollBitmap, below, are registered with two different classes.
    AddDisplayObjectClass<VZCScrollingBitmap>(ObjectTypeIds::ScrollingBitmap);
    AddDisplayObjectClass<VZCMultiBitmap>(ObjectTypeIds::MultiBitmap);
    AddDisplayObjectClass<VZCMoreInfo>(ObjectTypeIds::MoreInfo);
    AddDisplayObjectClass<VZCHotspotObject>(ObjectTypeIds::Hotspot);
    AddDisplayObjectClass<VZCMenuRoll>(ObjectTypeIds::MenuRoll);
    AddDisplayObjectClass<VZCMenuController>(ObjectTypeIds::MenuController);
    AddDisplayObjectClass<VZCMenuItem>(ObjectTypeIds::MenuItem);
    AddDisplayObjectClass<VZCXRayMenuItem>(ObjectTypeIds::XRayMenuItem);
    AddDisplayObjectClass<VZCSprite>(ObjectTypeIds::Sprite);
    AddDisplayObjectClass<VZCClipRect>(ObjectTypeIds::ClipRect);
    AddDisplayObjectClass<VZCEditBox>(ObjectTypeIds::EditBox);
    AddDisplayObjectClass<VZCCollage>(ObjectTypeIds::Collage);
    AddDisplayObjectClass<VZCScrollbar>(ObjectTypeIds::Scrollbar);
    AddDisplayObjectClass<VZCScrollBitmap>(ObjectTypeIds::ScrollBitmap);
    AddDisplayObjectClass<VZCGroupCollObject>(ObjectTypeIds::GroupColl);
    AddDisplayObjectClass<VZCAnimHotspot>(ObjectTypeIds::AnimHotspot);
    AddDisplayObjectClass<VZCSoundControl>(ObjectTypeIds::SoundControl);
    AddDisplayObjectClass<VZCScrollingDude>(ObjectTypeIds::ScrollingDude);
    // The action and page services cast the current map to this class to read its home page and
    // label.
    AddDisplayObjectClass<VZCXScrollingDude>(ObjectTypeIds::XScrollingDude);
    AddDisplayObjectClass<VZCSysViewContext>(ObjectTypeIds::SysViewContext);
}
