// Page records read and shown as the title's start page: the demo title's
// file with the cover's record replaced by the input, opened as the program
// opens it.
#include "TitleSetup.h"

namespace {

const titlekit::TitleFile& Demo() {
    static const titlekit::TitleFile file = titlekit::DemoTitle().Build();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    titlesetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const titlekit::TitleFile& demo = Demo();
    std::string file = demo.bytes;
    // The record offset table follows the directory block: a 32-bit count,
    // then each record's offset from the data area. The cover's record is
    // the input, put after the data area's records.
    const size_t entry = static_cast<size_t>(demo.directoryEnd) + 4 + 4 * titlekit::DemoPages::Cover;
    const uint32_t offset = static_cast<uint32_t>(file.size() - static_cast<size_t>(demo.dataArea));
    for (int i = 0; i < 4; ++i)
        file[entry + static_cast<size_t>(i)] = static_cast<char>(offset >> (24 - 8 * i));
    file.append(reinterpret_cast<const char*>(data), size);
    titlesetup::OpenTitleFrom(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    return 0;
}
