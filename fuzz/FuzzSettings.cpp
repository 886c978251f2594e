// Settings files beside the program, read as start-up reads its own (section
// "Directory"), then every section and key listed and read, the toggles'
// section read and written back, and the data path written and read again.
#include "FuzzSetup.h"
#include "shell/VZCToggleList.h"

#include <cstring>
#include <string>

namespace {

// A list of names, each ended by a zero and the list by another.
std::vector<std::string> Names(const char* list, size_t size) {
    std::vector<std::string> names;
    for (size_t at = 0; at < size && list[at] != 0;) {
        names.emplace_back(list + at);
        at += names.back().size() + 1;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzsetup::WriteProgramFile("vesk2.ini", data, size))
        return 0;

    ResetSettingsForTesting();
    ReadSettings();
    const VZCString file = FindSettingsFile();

    char list[2048];
    const DWORD sections = GetPrivateProfileStringA(nullptr, nullptr, "", list, sizeof list, file.Text());
    for (const std::string& section : Names(list, sections)) {
        char keys[2048];
        const DWORD length = GetPrivateProfileStringA(section.c_str(), nullptr, "", keys, sizeof keys, file.Text());
        for (const std::string& key : Names(keys, length)) {
            char value[64];
            GetPrivateProfileStringA(section.c_str(), key.c_str(), "none", value, sizeof value, file.Text());
            GetPrivateProfileIntA(section.c_str(), key.c_str(), -1, file.Text());
        }
    }

    VZCToggleList toggles;
    for (int32_t id : {1, 12, 300}) {
        auto* toggle = new VZCToggle;
        toggle->m_ObjectId = id;
        toggle->m_Option = id % 7;
        if (!toggles.Append(toggle))
            delete toggle;
    }
    toggles.LoadFromIni();
    toggles.Flip(12);
    toggles.SaveToIni();

    WriteDataPath(*GetContentPath());
    ReadSettings();
    fuzzsetup::ForgetBoxes();
    return 0;
}
