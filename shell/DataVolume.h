// The data volume: the title's CD-ROM, a network share or the folder that the
// settings name as the data path. These are the checks the file layer makes
// when a file is missing or a drive is not ready.
//
// FIXME: the least behaviour until the data-volume locator is built: no volume
// can be searched for, labels cannot be read, nothing is offered and the
// chooser is cancelled, while the volume in place counts as present, so the
// file layer asks the user about a missing file.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

// Searches the drives for the data volume (under SEM_FAILCRITICALERRORS) and
// writes its root as the data path; nonzero when found.
VZCBool LocateDataVolume();
// Nonzero when the right volume is in the data path's drive.
VZCBool DataVolumePresent();
// Developer mode, after the user located a missing file: offers a new data
// path derived from the file name (which may change); once a run.
VZCBool OfferNewDataPath(VZCString& fileName);
// The drive chooser of the kind (2: CD-ROM or readable network drives,
// 7: drives and folders); nonzero when a drive was chosen.
VZCBool ChooseDataDrive(int32_t kind);
// The volume label of the drive letter, asking the user to retry when the
// drive is not ready; 0 when it cannot be read.
VZCBool GetDriveVolumeLabel(char letter, VZCString& label);
