// Writes the title's files.
//
//   titlekit demo OUTDIR [DATADIR]   the demo title's data file, OUTDIR/vesk2.png, and
//                                    its pictures in DATADIR (OUTDIR/demo/volume unless given)
//   titlekit palette FILE            the title palette as an 8-bit BMP (the program's
//                                    palette bitmap, 1907)
//   titlekit palette-resource FILE   the title palette as the program's "PALETTE" resource
//   titlekit splash FILE             the picture shown while the title opens, an 8-bit BMP
//                                    (the program's bitmap 1908)
//   titlekit sounds DIR              the program's sound resources, DIR/NAME.wav
//   titlekit animations DIR          the resource library's animations, DIR/NAME.ani
//   titlekit marks DIR               the quiz's mark bitmaps, DIR/3000-none.bmp...
//   titlekit chooser DIR             the drive and folder chooser's bitmaps, DIR/1002-removable.bmp...
//   titlekit controls DIR            the media controls' bitmaps, DIR/115-stopstart.bmp...
//   titlekit scripts FILE            the title data file's global script data, disassembled
#include "tools/titlekit/ChooserBitmaps.h"
#include "tools/titlekit/ControlBitmaps.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/DemoAnimations.h"
#include "tools/titlekit/DemoQuiz.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/ScriptDisassembler.h"
#include "tools/titlekit/Sounds.h"
#include "tools/titlekit/Splash.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "demo") == 0) {
        const std::string folder = argv[2];
        const std::string data = argc == 4 ? argv[3] : folder + "/demo/volume";
        std::error_code error;
        std::filesystem::create_directories(data, error);
        if (titlekit::WriteDemoTitle(folder, data))
            return 0;
        std::cerr << "titlekit: cannot write the demo title into " << folder << " and " << data << "\n";
        return 1;
    }
    if (argc == 3) {
        std::string bytes;
        if (std::strcmp(argv[1], "palette") == 0)
            bytes = titlekit::PaletteBmp();
        else if (std::strcmp(argv[1], "palette-resource") == 0)
            bytes = titlekit::PaletteResource();
        else if (std::strcmp(argv[1], "splash") == 0)
            bytes = titlekit::SplashPicture().Bmp();
        if (!bytes.empty()) {
            if (titlekit::WriteBytes(argv[2], bytes))
                return 0;
            std::cerr << "titlekit: cannot write " << argv[2] << "\n";
            return 1;
        }
    }
    if (argc == 3 && std::strcmp(argv[1], "sounds") == 0) {
        std::error_code error;
        std::filesystem::create_directories(argv[2], error);
        if (titlekit::WriteProgramSounds(argv[2]))
            return 0;
        std::cerr << "titlekit: cannot write the sounds into " << argv[2] << "\n";
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "animations") == 0) {
        std::error_code error;
        std::filesystem::create_directories(argv[2], error);
        if (titlekit::WriteLibraryAnimations(argv[2]))
            return 0;
        std::cerr << "titlekit: cannot write the animations into " << argv[2] << "\n";
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "marks") == 0) {
        std::error_code error;
        std::filesystem::create_directories(argv[2], error);
        if (titlekit::WriteQuizMarks(argv[2]))
            return 0;
        std::cerr << "titlekit: cannot write the marks into " << argv[2] << "\n";
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "chooser") == 0) {
        std::error_code error;
        std::filesystem::create_directories(argv[2], error);
        if (titlekit::WriteChooserBitmaps(argv[2]))
            return 0;
        std::cerr << "titlekit: cannot write the chooser's bitmaps into " << argv[2] << "\n";
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "controls") == 0) {
        std::error_code error;
        std::filesystem::create_directories(argv[2], error);
        if (titlekit::WriteControlBitmaps(argv[2]))
            return 0;
        std::cerr << "titlekit: cannot write the controls' bitmaps into " << argv[2] << "\n";
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "scripts") == 0) {
        std::ifstream in(argv[2], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string text;
        if (titlekit::script::DisassembleTitleFile(bytes, text)) {
            std::cout << text;
            return 0;
        }
        std::cerr << "titlekit: " << argv[2] << " holds no script data that reads\n";
        return 1;
    }
    std::cerr << "usage: titlekit demo OUTDIR [DATADIR] | titlekit palette FILE | titlekit palette-resource FILE"
                 " | titlekit splash FILE | titlekit sounds DIR | titlekit animations DIR | titlekit marks DIR | titlekit chooser DIR"
                 " | titlekit controls DIR"
                 " | titlekit scripts FILE\n";
    return 2;
}
