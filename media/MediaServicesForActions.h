// The media's side of what the actions need of it: the operations of one
// kind of clip.
#pragma once

#include "script/ActionMediaServices.h"

class MediaServicesForActions : public ActionMediaServices {
public:
    void SetWavePlayValues(VZCMediaClipBase* clip, int32_t start, int32_t second) override;
    VZCBool ResumeWave(VZCMediaClipBase* clip) override;
    VZCBool PauseWave(VZCMediaClipBase* clip) override;
    VZCBool ResumePics(VZCMediaClipBase* clip) override;
    VZCBool PausePics(VZCMediaClipBase* clip) override;
    VZCBool IsMoviePlayer(VZCMediaClipBase* clip) override;
    void SetMoviePlayValues(VZCMediaClipBase* clip, int32_t anchorId, int32_t startTime, int32_t endTime,
                            int32_t loopCount, const VZCPoint& position) override;
    VZCBool ResumeMovie(VZCMediaClipBase* clip, int32_t loopCount) override;
    VZCBool SeekMovie(VZCMediaClipBase* clip, int32_t frame) override;
};
