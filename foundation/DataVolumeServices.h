// What file access and the platform wrappers need of the shell's data volume
// and file finder when a file is missing: whether the right volume is in
// place, a search for it, the drive chooser, the data path, and the user's
// search for the file. The shell installs them at start-up; until it does
// nothing is found and no volume is present.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class DataVolumeServices {
public:
    virtual ~DataVolumeServices() = default;

    // Nonzero when the right volume is in the data path's drive.
    virtual VZCBool DataVolumePresent() = 0;
    // Searches the drives for the data volume and makes its root the data
    // path; nonzero when found.
    virtual VZCBool LocateDataVolume() = 0;
    // The drive chooser of the kind; nonzero when a drive was chosen.
    virtual VZCBool ChooseDataDrive(int32_t kind) = 0;
    // Offers a new data path derived from the file name (which may change).
    virtual VZCBool OfferNewDataPath(VZCString& fileName) = 0;
    // The data path; never null.
    virtual VZCString* GetContentPath() = 0;
    // Lets the user choose the missing file; the name becomes the chosen path.
    virtual VZCBool FindMissingFile(VZCString& fileName) = 0;
    // The volume label of the drive letter; 0 when it cannot be read.
    virtual VZCBool GetDriveVolumeLabel(char letter, VZCString& label) = 0;
};

// The installed services, or the stand-in that finds nothing; never null.
DataVolumeServices* GetDataVolumeServices();
// Installs the services (null puts the stand-in back); the caller keeps them
// alive while they are installed.
void SetDataVolumeServices(DataVolumeServices* services);
