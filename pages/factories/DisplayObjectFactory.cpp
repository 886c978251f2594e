// The display-object kinds by object type id. Three keywords share the
// button class (Button, MenuButton, NoCloseButton) and three the bitmap
// class (Bitmap, scrlDudeBitmap, BlendBitmap); the loaded data decides the rest.
#include "media/VZCVideoVRControl.h"
#include "objects/VZCAnimHotspot.h"
#include "objects/VZCAnimationControl.h"
#include "objects/VZCBitmap.h"
#include "objects/VZCButton.h"
#include "objects/VZCButtonNormal.h"
#include "objects/VZCButtonUpDown.h"
#include "objects/VZCClipRect.h"
#include "objects/VZCCollButton.h"
#include "objects/VZCCollage.h"
#include "objects/VZCDisplayObject.h"
#include "objects/VZCEditBox.h"
#include "objects/VZCGroupColl.h"
#include "objects/VZCHotspot.h"
#include "objects/VZCInvisibleVideoController.h"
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
#include "objects/VZCVideoControl.h"
#include "objects/VZCVideoWindow.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"
#include "quiz/VZCQuizButton.h"
#include "quiz/VZCQuizController.h"
#include "quiz/VZCQuizFinalScore.h"
#include "quiz/VZCScoreBoard.h"

#include <array>
#include <iterator>

namespace {

using Row = FactoryRow<VZCObjectTypeId, VZCDisplayObject* (*)()>;

// Every kind has its row; the kinds' bounds (NULL_OBJ, LAST_OBJ) make nothing.
const Row kRows[] = {
    {&ObjectTypeIds::BUTTONNormal, &MakeDefault<VZCDisplayObject, VZCButtonNormal>},
    {&ObjectTypeIds::CollButton, &MakeDefault<VZCDisplayObject, VZCCollButton>},
    {&ObjectTypeIds::Button, &MakeDefault<VZCDisplayObject, VZCButton>},
    {&ObjectTypeIds::MenuButton, &MakeDefault<VZCDisplayObject, VZCButton>},
    {&ObjectTypeIds::NoCloseButton, &MakeDefault<VZCDisplayObject, VZCButton>},
    {&ObjectTypeIds::BUTTONUPDOWN, &MakeDefault<VZCDisplayObject, VZCButtonUpDown>},
    {&ObjectTypeIds::RolloverButton, &MakeDefault<VZCDisplayObject, VZCRolloverButton>},
    {&ObjectTypeIds::OpTogButObj, &MakeDefault<VZCDisplayObject, VZCOpTogButObj>},
    {&ObjectTypeIds::Bitmap, &MakeDefault<VZCDisplayObject, VZCBitmap>},
    {&ObjectTypeIds::scrlDudeBitmap, &MakeDefault<VZCDisplayObject, VZCBitmap>},
    {&ObjectTypeIds::BlendBitmap, &MakeDefault<VZCDisplayObject, VZCBitmap>},
    {&ObjectTypeIds::ScrollingBitmap, &MakeDefault<VZCDisplayObject, VZCScrollingBitmap>},
    {&ObjectTypeIds::MultiBitmap, &MakeDefault<VZCDisplayObject, VZCMultiBitmap>},
    {&ObjectTypeIds::MoreInfo, &MakeDefault<VZCDisplayObject, VZCMoreInfo>},
    {&ObjectTypeIds::Hotspot, &MakeDefault<VZCDisplayObject, VZCHotspotObject>},
    {&ObjectTypeIds::MenuRoll, &MakeDefault<VZCDisplayObject, VZCMenuRoll>},
    {&ObjectTypeIds::MenuController, &MakeDefault<VZCDisplayObject, VZCMenuController>},
    {&ObjectTypeIds::MenuItem, &MakeDefault<VZCDisplayObject, VZCMenuItem>},
    {&ObjectTypeIds::XRayMenuItem, &MakeDefault<VZCDisplayObject, VZCXRayMenuItem>},
    {&ObjectTypeIds::Sprite, &MakeDefault<VZCDisplayObject, VZCSprite>},
    {&ObjectTypeIds::ClipRect, &MakeDefault<VZCDisplayObject, VZCClipRect>},
    {&ObjectTypeIds::QuizController, &MakeDefault<VZCDisplayObject, VZCQuizController>},
    {&ObjectTypeIds::QuizButton, &MakeDefault<VZCDisplayObject, VZCQuizButton>},
    {&ObjectTypeIds::ScoreBoard, &MakeDefault<VZCDisplayObject, VZCScoreBoard>},
    {&ObjectTypeIds::QuizFinalScore, &MakeDefault<VZCDisplayObject, VZCQuizFinalScore>},
    {&ObjectTypeIds::InvisibleVideoController, &MakeDefault<VZCDisplayObject, VZCInvisibleVideoController>},
    {&ObjectTypeIds::EditBox, &MakeDefault<VZCDisplayObject, VZCEditBox>},
    {&ObjectTypeIds::Collage, &MakeDefault<VZCDisplayObject, VZCCollage>},
    {&ObjectTypeIds::Scrollbar, &MakeDefault<VZCDisplayObject, VZCScrollbar>},
    {&ObjectTypeIds::ScrollBitmap, &MakeDefault<VZCDisplayObject, VZCScrollBitmap>},
    {&ObjectTypeIds::GroupColl, &MakeDefault<VZCDisplayObject, VZCGroupCollObject>},
    {&ObjectTypeIds::AnimHotspot, &MakeDefault<VZCDisplayObject, VZCAnimHotspot>},
    {&ObjectTypeIds::SoundControl, &MakeDefault<VZCDisplayObject, VZCSoundControl>},
    {&ObjectTypeIds::AnimationControl, &MakeDefault<VZCDisplayObject, VZCAnimationControl>},
    {&ObjectTypeIds::VideoControl, &MakeDefault<VZCDisplayObject, VZCVideoControl>},
    {&ObjectTypeIds::BigVideoControl, &MakeDefault<VZCDisplayObject, VZCBigVideoControl>},
    {&ObjectTypeIds::VideoWindow, &MakeDefault<VZCDisplayObject, VZCVideoWindow>},
    {&ObjectTypeIds::ScrollingDude, &MakeDefault<VZCDisplayObject, VZCScrollingDude>},
    {&ObjectTypeIds::XScrollingDude, &MakeDefault<VZCDisplayObject, VZCXScrollingDude>},
    {&ObjectTypeIds::SysViewContext, &MakeDefault<VZCDisplayObject, VZCSysViewContext>},
    {&ObjectTypeIds::VideoVRControl, &MakeDefault<VZCDisplayObject, VZCVideoVRControl>},
};

} // namespace

VZCDisplayObjectBase* CreateDisplayObject(VZCObjectTypeId type) {
    const Row* row = FindFactoryRow(kRows, type);
    return row != nullptr ? row->make() : nullptr;
}
