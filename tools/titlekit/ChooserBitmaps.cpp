#include "tools/titlekit/ChooserBitmaps.h"

#include "tools/titlekit/Picture.h"
#include "tools/titlekit/TitleWriter.h"

namespace titlekit {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 12;

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }

// A drive's box, front light and the type's own mark.
Picture Drive(int type) {
    Picture p(kWidth, kHeight, C(0, 0, 255));
    const uint8_t dark = C(51, 51, 51), body = C(204, 204, 204), light = C(255, 255, 255);
    if (type == 5) {
        // A disc over a tray.
        p.Ellipse(3, 0, 14, 8, C(230, 230, 230));
        p.Ellipse(7, 3, 10, 5, dark);
        p.Fill(1, 8, 15, 12, body);
        p.Frame(1, 8, 15, 12, 1, dark);
        return p;
    }
    if (type == 6) {
        // A memory chip and its pins.
        p.Fill(2, 3, 14, 9, C(0, 102, 51));
        for (int x = 3; x < 14; x += 2) {
            p.Set(x, 2, light);
            p.Set(x, 9, light);
        }
        return p;
    }
    const int bottom = type == 4 ? 8 : 11;
    p.Fill(0, 2, 16, bottom, body);
    p.Frame(0, 2, 16, bottom, 1, dark);
    if (type == 2)
        p.Fill(3, 4, 13, 5, dark); // the slot of a disk
    else
        p.Fill(12, bottom - 3, 14, bottom - 2, C(0, 204, 0)); // the light of a hard disk
    if (type == 4) {
        // A cable down to the network.
        p.Fill(7, bottom, 9, 11, dark);
        p.Fill(2, 10, 14, 12, dark);
    }
    return p;
}

// A folder: closed (a subfolder), open (a folder on the way), or open and
// lit (the current folder).
Picture Folder(int kind) {
    Picture p(kWidth, kHeight, C(0, 0, 255));
    const uint8_t edge = C(102, 102, 0), paper = C(255, 255, 153), shade = C(204, 204, 51);
    p.Fill(1, 1, 7, 3, shade);
    p.Fill(1, 2, 15, 11, kind == 0 ? shade : paper);
    p.Frame(1, 2, 15, 11, 1, edge);
    if (kind > 0)
        p.Line(3, 5, 14, 5, 1, edge); // the open flap
    if (kind == 2)
        p.Fill(5, 7, 11, 9, C(255, 102, 0));
    return p;
}

} // namespace

bool WriteChooserBitmaps(const std::string& folder) {
    const char* const drives[] = {"1002-removable.bmp", "1003-fixed.bmp", "1004-remote.bmp", "1005-cdrom.bmp",
                                  "1006-ramdisk.bmp"};
    for (int type = 2; type <= 6; ++type)
        if (!WriteBytes(folder + "/" + drives[type - 2], Drive(type).Bmp()))
            return false;
    const char* const folders[] = {"1010-subfolder.bmp", "1011-pathfolder.bmp", "1012-currentfolder.bmp"};
    for (int kind = 0; kind < 3; ++kind)
        if (!WriteBytes(folder + "/" + folders[kind], Folder(kind).Bmp()))
            return false;
    return true;
}

} // namespace titlekit
