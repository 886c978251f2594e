#include "shell/DataVolume.h"

VZCBool LocateDataVolume() { return 0; }

VZCBool DataVolumePresent() { return 1; }

VZCBool OfferNewDataPath(VZCString&) { return 0; }

VZCBool ChooseDataDrive(int32_t) { return 0; }

VZCBool GetDriveVolumeLabel(char, VZCString& label) {
    label = "";
    return 0;
}
