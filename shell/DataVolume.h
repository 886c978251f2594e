// The data volume: the title's CD-ROM, recognised by its volume label, a
// network share, or the folder that the settings name as the data path.
// Start-up makes sure the data path points at it; the file layer asks here,
// when a file is missing, whether the right volume is still in place, and
// searches for it again.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

// Drive kinds of CountDrives, AskForDataPath and ChooseDataDrive.
enum VZCDriveKind : int32_t {
    kAnyDrive = 0,          // any drive whose type is known
    kCdRomDrives = 1,       // CD-ROM drives
    kDataDrives = 2,        // CD-ROM drives and remote drives whose label can be read
    kRemoteDrives = 3,      // remote drives whose label can be read
    kDrivesAndFolders = 7,  // any drive; the chooser offers folders too
};

// Start-up (not in developer mode): searches the drives for the data volume
// with critical-error boxes off and writes its root as the data path.
// Nonzero when found; 0 when the user gave up (the start then ends).
VZCBool LocateDataVolume();
// The search itself: a valid data path on a network installation, the data
// path's own drive, then every drive in letter order; asks for the disc.
VZCBool FindDataVolume();
// Start-up in developer mode: the data path must be usable, else the user is
// asked for another.
VZCBool VerifyDataPath();
// Nonzero when the folder can be searched (UNC names skip the drive test).
VZCBool IsDataPathValid(VZCString path);
// Nonzero when the data path's drive is a CD-ROM or remote drive that carries
// the expected label.
VZCBool IsDataPathOnVolume();
// Asks whether to choose a data path and runs the chooser of the kind.
VZCBool AskForDataPath(int32_t kind);
// The drive chooser of the kind; nonzero when a drive was chosen.
VZCBool ChooseDataDrive(int32_t kind);
// Nonzero when the right volume is in the data path's drive (the file layer's
// question when a file is missing).
VZCBool DataVolumePresent();
// Developer mode, after the user located a missing file: offers a new data
// path derived from the file name (which may change); once a run.
VZCBool OfferNewDataPath(VZCString& fileName);
// Cuts the file name before the last occurrence of the active page's name.
VZCBool DeriveDataPathFromFile(VZCString& fileName);

// The label the data volume must carry: the "VolumeLabel" setting, else the
// built-in label (string 1083).
VZCString ExpectedVolumeLabel();
// The volume label of the drive letter, asking the user to retry when the
// drive cannot be read; 0 when it cannot be read.
VZCBool GetDriveVolumeLabel(char letter, VZCString& label);
// The volume label without any box (quiet must be set); 0 when unreadable.
VZCBool ReadVolumeLabel(char letter, VZCString& label, VZCBool quiet);
// The number of drives of the kind; the first one's letter goes to first.
int32_t CountDrives(char& first, int32_t kind);
// GetDriveTypeA of the drive's root; 0xFFFF for an index above 25.
uint32_t DriveTypeByIndex(int32_t index);
uint32_t GetDriveKind(char letter);
uint32_t GetDriveKind(const char* path);
VZCBool IsCdRomDrive(char letter);
VZCBool IsCdRomDrive(const char* path);
VZCBool IsRemoteDrive(char letter);
VZCBool IsReadableRemoteDrive(char letter);

// The offered-once flag back to clear (tests).
void ResetDataVolumeForTesting();
