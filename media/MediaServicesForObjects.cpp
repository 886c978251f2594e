#include "media/MediaServicesForObjects.h"

#include "media/InputMethodSwitch.h"
#include "media/VZCMediaClip.h"

int32_t MediaServicesForObjects::SendImeMessage(HWND window) { return ::SendImeMessage(window); }

void MediaServicesForObjects::SetCurrentUser(VZCMediaClip& clip, VZCAction* user) { clip.SetCurrentUser(user); }

VZCBool MediaServicesForObjects::IsPlaying(VZCMediaClip& clip) { return clip.IsPlaying(); }

VZCBool MediaServicesForObjects::IsAtStart(VZCMediaClip& clip) { return clip.IsAtStart(); }

VZCBool MediaServicesForObjects::Rewind(VZCMediaClip& clip, int16_t flag) { return clip.Rewind(flag); }

VZCBool MediaServicesForObjects::Stop(VZCMediaClip& clip) { return clip.Stop(); }
