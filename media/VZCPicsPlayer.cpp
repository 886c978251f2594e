#include "media/VZCPicsPlayer.h"

VZCBool VZCPicsPlayer::Load(VZCAction*) { return 1; }
VZCBool VZCPicsPlayer::OnWaveDone(VZCMessageRecord*, VZCAction*) { return 0; }
VZCBool VZCPicsPlayer::IsAtStart() { return 1; }
VZCBool VZCPicsPlayer::IsAtEnd() { return 1; }
VZCBool VZCPicsPlayer::IsLoaded() { return 0; }
VZCBool VZCPicsPlayer::Pause() { return 0; }
VZCBool VZCPicsPlayer::Resume() { return 0; }
