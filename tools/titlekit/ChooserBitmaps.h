// The small bitmaps of the drive and folder chooser, which the resource
// library holds: one for each drive type and one for each kind of folder,
// drawn on blue, the colour the chooser leaves transparent.
#pragma once

#include <string>

namespace titlekit {

// Writes DIR/1002-removable.bmp ... DIR/1006-ramdisk.bmp (drive types 2 to 6)
// and DIR/1010-subfolder.bmp, 1011-pathfolder.bmp and 1012-currentfolder.bmp;
// false when one cannot be written.
bool WriteChooserBitmaps(const std::string& folder);

} // namespace titlekit
