// Title data files opened as the program opens its own: the version record,
// the header, the string pool, the template set and the user state, the
// record offset table and the data area; then the start page is read and
// shown with its pictures, and the title goes as start-up deletes it.
#include "TitleSetup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    titlesetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    titlesetup::OpenTitleFrom(data, size);
    return 0;
}
