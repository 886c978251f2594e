/*
 * Implements the actions' media operations. Each one first checks with dynamic_cast that the clip
 * is a wave sound, a PICS player or a QuickTime movie player. A clip of another kind, or null, is
 * passed over, and the answers then differ: the resumes and PausePics answer 1, PauseWave and
 * SeekMovie answer 0, and the setters do nothing.
 */
#include "media/MediaServicesForActions.h"

#include "media/VZCPicsPlayer.h"
#include "media/VZCQtMoviePlayer.h"
#include "media/VZCWaveSound.h"

void MediaServicesForActions::SetWavePlayValues(VZCMediaClipBase* clip, int32_t start, int32_t second) {
    if (auto* wave = dynamic_cast<VZCWaveSound*>(clip))
        wave->SetPlayValues(start, second);
}

VZCBool MediaServicesForActions::ResumeWave(VZCMediaClipBase* clip) {
    auto* wave = dynamic_cast<VZCWaveSound*>(clip);
    return wave != nullptr ? wave->Resume() : 1;
}

VZCBool MediaServicesForActions::PauseWave(VZCMediaClipBase* clip) {
    auto* wave = dynamic_cast<VZCWaveSound*>(clip);
    // A wave that is not playing is not paused, and the answer is 0.
    if (wave == nullptr || !wave->IsPlaying())
        return 0;
    return wave->Pause();
}

VZCBool MediaServicesForActions::ResumePics(VZCMediaClipBase* clip) {
    auto* pics = dynamic_cast<VZCPicsPlayer*>(clip);
    return pics != nullptr ? pics->Resume() : 1;
}

VZCBool MediaServicesForActions::PausePics(VZCMediaClipBase* clip) {
    auto* pics = dynamic_cast<VZCPicsPlayer*>(clip);
    return pics != nullptr ? pics->Pause() : 1;
}

VZCBool MediaServicesForActions::IsMoviePlayer(VZCMediaClipBase* clip) {
    return dynamic_cast<VZCQtMoviePlayer*>(clip) != nullptr ? 1 : 0;
}

void MediaServicesForActions::SetMoviePlayValues(VZCMediaClipBase* clip, int32_t anchorId, int32_t startTime,
                                                 int32_t endTime, int32_t loopCount, const VZCPoint& position) {
    auto* player = dynamic_cast<VZCQtMoviePlayer*>(clip);
    if (player == nullptr)
        return;
    player->SetAnchor(anchorId);
    player->SetStartTime(startTime);
    player->SetEndTime(endTime);
    player->SetLoopCount(loopCount);
    player->SetPosition(position);
}

VZCBool MediaServicesForActions::ResumeMovie(VZCMediaClipBase* clip, int32_t loopCount) {
    auto* player = dynamic_cast<VZCQtMoviePlayer*>(clip);
    if (player == nullptr)
        return 1;
    // The loop count is set before the resume, so the resumed play uses it.
    player->SetLoopCount(loopCount);
    return player->Resume();
}

VZCBool MediaServicesForActions::SeekMovie(VZCMediaClipBase* clip, int32_t frame) {
    auto* player = dynamic_cast<VZCQtMoviePlayer*>(clip);
    if (player == nullptr)
        return 0;
    // Records the frame and the time, stops the player, then rewinds it to the seek position as
    // read back, narrowed to 16 bits.
    player->SetSeekPosition(frame);
    player->RecordTime();
    player->Stop();
    player->Rewind(static_cast<int16_t>(player->GetSeekPosition()));
    return 1;
}
