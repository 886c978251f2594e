/*
 * Registers the media classes with the page engine's factories: three players under their player
 * kinds, then six display-object classes under their object type ids. Each goes through the
 * AddMediaPlayerClass or AddDisplayObjectClass template, with the class as the template argument
 * and the kind or id as the key it is found by.
 */
#include "media/MediaCreators.h"

#include "media/VZCAnimationControl.h"
#include "media/VZCInvisibleVideoController.h"
#include "media/VZCPicsPlayer.h"
#include "media/VZCQtMoviePlayer.h"
#include "media/VZCVideoControl.h"
#include "media/VZCVideoVRControl.h"
#include "media/VZCVideoWindow.h"
#include "media/VZCWaveSound.h"
#include "pages/FactoryCreators.h"
#include "pages/KeywordRegistry.h"

void AddMediaCreators() {
    AddMediaPlayerClass<VZCWaveSound>(PlayerKinds::PLAYER_WAVE);
    AddMediaPlayerClass<VZCPicsPlayer>(PlayerKinds::PLAYER_PICS);
    AddMediaPlayerClass<VZCQtMoviePlayer>(PlayerKinds::PLAYER_QUICKTIME);

    AddDisplayObjectClass<VZCInvisibleVideoController>(ObjectTypeIds::InvisibleVideoController);
    AddDisplayObjectClass<VZCVideoControl>(ObjectTypeIds::VideoControl);
    AddDisplayObjectClass<VZCBigVideoControl>(ObjectTypeIds::BigVideoControl);
    AddDisplayObjectClass<VZCVideoVRControl>(ObjectTypeIds::VideoVRControl);
    AddDisplayObjectClass<VZCAnimationControl>(ObjectTypeIds::AnimationControl);
    AddDisplayObjectClass<VZCVideoWindow>(ObjectTypeIds::VideoWindow);
}
