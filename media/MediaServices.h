// Services of the media layer that start-up, the error reporter and the
// screen transitions call: the memory reserve, the wave-device probe and the
// pump of wave-out completions.
#pragma once

#include "foundation/VZCTypes.h"
#include "platform/winmm.h"

// Sets aside the 20480-byte memory reserve and installs the allocator's
// failure handler (OnAllocationFailure), so that a failed allocation frees the
// reserve and asks the user.
void ReserveEmergencyMemory();
// Frees the reserve when there is one and forgets it.
void FreeEmergencyMemory();
VZCBool HasEmergencyMemory();
// The format the probe opens the device with: MS ADPCM, 22050 Hz mono,
// 512-byte blocks of 1012 samples, the seven published predictor pairs.
ADPCMWAVEFORMAT ProbeWaveFormat();
// Probes the wave-out device and reports driver problems; nonzero when
// start-up may go on.
VZCBool ProbeWaveDevice();
// Removes, translates and dispatches every pending MM_WOM_DONE of the thread;
// a quit message is left for the program's own loop.
void PumpWaveDoneMessages();
// Removes the pending MM_WOM_OPEN, MM_WOM_CLOSE and MM_WOM_DONE messages of
// one wave-out device, leaving every other message where it was.
void RemoveWaveMessages(HWAVEOUT device);
