// Writes the title's files.
//
//   titlekit demo OUTDIR     the demo title's data file, OUTDIR/vesk2.png
#include "tools/titlekit/Demo.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "demo") == 0) {
        if (titlekit::WriteDemoTitle(argv[2]))
            return 0;
        std::cerr << "titlekit: cannot write " << argv[2] << "/vesk2.png\n";
        return 1;
    }
    std::cerr << "usage: titlekit demo OUTDIR\n";
    return 2;
}
