#include "shell/DataVolume.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/PlatformWrappers.h"
#include "foundation/TitleGlobals.h"
#include "shell/DataPathChooser.h"
#include "shell/FindDataFiles.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/VZCTitleWindows.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kExpectedLabelId = 1083;
constexpr int32_t kInsertDiscId = 1273;
constexpr int32_t kTitleNameId = 1200;
constexpr int32_t kNotReadyId = 1075;
constexpr int32_t kNoDrivesId = 1084;
constexpr int32_t kNoDataPathId = 1086;
constexpr int32_t kChooseOtherId = 1069;
constexpr int32_t kChooseNowId = 1081;
constexpr int32_t kDerivedPathId = 1113;
// The chooser's dialogs: drives and folders, and drives only.
constexpr int32_t kFolderChooserDialog = 1010;
constexpr int32_t kDriveChooserDialog = 1107;
// DataVolumePresent compares at least this many characters of the label.
constexpr int32_t kLabelCompareLength = 8;
constexpr DWORD kLabelBufferSize = 255;

VZCBool g_OfferedOnce = 0;

std::string RootOf(char letter) { return std::string(1, letter) + ":\\"; }

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// One read of the volume label of the root, without any box; 0 when it fails
// (the label is then left as it was).
VZCBool QueryVolumeLabel(const std::string& root, VZCString& label) {
    char name[kLabelBufferSize + 1] = {};
    if (!GetVolumeInformationA(root.c_str(), name, kLabelBufferSize, nullptr, nullptr, nullptr, nullptr, 0))
        return 0;
    label = name;
    return 1;
}

// Whether the drive of the index is a CD-ROM or remote drive whose label,
// read without boxes, is the expected one.
bool DriveCarriesLabel(int32_t index, const VZCString& expected) {
    const uint32_t type = DriveTypeByIndex(index);
    if (type != DRIVE_CDROM && type != DRIVE_REMOTE)
        return false;
    VZCString label;
    ReadVolumeLabel(static_cast<char>('A' + index), label, 1);
    return !label.IsEmpty() && StringsEqual(label, expected);
}

// The chooser of the kind; whether a drive was chosen (Cancel, and a dialog
// that cannot be made, answer -1).
VZCBool RunChooser(int32_t kind) {
    const int32_t dialog = kind == kDrivesAndFolders ? kFolderChooserDialog : kDriveChooserDialog;
    const INT_PTR chosen = DialogBoxParamA(GetResourceModule(), MAKEINTRESOURCEA(dialog), GetMainWindow(),
                                           PathDialogProc, static_cast<LPARAM>(kind));
    return chosen >= 0 && chosen <= 26 ? 1 : 0;
}

// Whether a drive of the type, with the letter, counts for the kind.
VZCBool DriveCounts(char letter, uint32_t type, int32_t kind) {
    VZCString label;
    switch (kind) {
    case kCdRomDrives: return type == DRIVE_CDROM;
    case kDataDrives: return type == DRIVE_CDROM || (type == DRIVE_REMOTE && GetDriveVolumeLabel(letter, label));
    case kRemoteDrives: return type == DRIVE_REMOTE && GetDriveVolumeLabel(letter, label);
    default: return type != DRIVE_UNKNOWN;
    }
}

} // namespace

VZCString ExpectedVolumeLabel() {
    if (!GetVolumeLabelSetting().IsEmpty())
        return GetVolumeLabelSetting();
    VZCString label;
    if (!label.LoadResource(kExpectedLabelId))
        label = "";
    return label;
}

VZCBool LocateDataVolume() {
    CriticalErrorsOff guard;
    return FindDataVolume();
}

VZCBool FindDataVolume() {
    // A valid data path is tested first in every case: its boxes may appear
    // even on a machine that is not a network installation.
    if (IsDataPathValid(*GetContentPath()) && IsNetworkInstall())
        return 1;
    const VZCString expected = ExpectedVolumeLabel();
    if (IsDataPathOnVolume())
        return 1;
    for (;;) {
        for (int32_t index = 0; index < 26; ++index) {
            if (DriveCarriesLabel(index, expected)) {
                WriteDataPath(VZCString(RootOf(static_cast<char>('A' + index)).c_str()));
                return 1;
            }
        }
        VZCString text, caption;
        if (!text.LoadResource(kInsertDiscId))
            text = "";
        if (!caption.LoadResource(kTitleNameId))
            caption = "";
        // A plain box: Abort gives up without the quit confirmation, and so
        // does a box that could not be shown; Retry and Ignore look again.
        const int32_t answer = SysMessageBox(nullptr, text.Text(), caption.Text(), MB_ABORTRETRYIGNORE);
        if (answer != IDRETRY && answer != IDIGNORE)
            return 0;
    }
}

VZCBool VerifyDataPath() {
    CriticalErrorsOff guard;
    const VZCString& path = *GetContentPath();
    if (path.IsEmpty() || !IsDataPathValid(path))
        return AskForDataPath(kDrivesAndFolders);
    return 1;
}

VZCBool IsDataPathValid(VZCString path) {
    if (path.IsEmpty())
        return 0;
    const std::string pattern = std::string(path.Text()) + "\\*";
    const char* text = path.Text();
    const bool unc = text[0] == '\\' && text[1] == '\\';
    if (!unc && GetDriveKind(text[0]) == DRIVE_UNKNOWN)
        return 0;
    // A name without a folder part is taken as it is; a UNC name has no drive
    // part for the splitter, but its folder must still hold an entry.
    char directory[MAX_PATH];
    SplitPath(pattern.c_str(), nullptr, 0, directory, sizeof directory, nullptr, 0, nullptr, 0);
    if (directory[0] == 0 && !unc)
        return 1;
    for (;;) {
        _finddata_t found{};
        const intptr_t search = _findfirst(pattern.c_str(), &found);
        if (search != -1) {
            _findclose(search);
            return 1;
        }
        if (!IsCdRomDrive(text[0]))
            return 0;
        VZCString label;
        if (GetDriveVolumeLabel(text[0], label))
            return 1;
        if (AskAbortRetryIgnore(kNotReadyId) != kAnswerRetry)
            return 0;
    }
}

VZCBool IsDataPathOnVolume() {
    const VZCString& path = *GetContentPath();
    if (path.IsEmpty() || (path.Text()[0] == '\\' && path.Text()[1] == '\\'))
        return 0;
    char c = path.Text()[0];
    if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    return DriveCarriesLabel(c - 'a', ExpectedVolumeLabel()) ? 1 : 0;
}

VZCBool AskForDataPath(int32_t kind) {
    char first = 0;
    if (CountDrives(first, kind) == 0) {
        ReportMessage(kNoDrivesId);
        return 0;
    }
    const VZCString copy = *GetContentPath();
    for (;;) {
        const int32_t answer = copy.IsEmpty() ? AskYesNo(kNoDataPathId) : AskYesNo(kChooseOtherId, copy.Text());
        if (answer != kAnswerYes)
            return 0;
        if (RunChooser(kind))
            return 1;
    }
}

VZCBool ChooseDataDrive(int32_t kind) { return RunChooser(kind); }

VZCBool DataVolumePresent() {
    const VZCString expected = ExpectedVolumeLabel();
    if (expected.IsEmpty())
        return 1;
    const VZCString& path = *GetContentPath();
    // A network installation is in place whenever its data path is usable, as
    // the search at start-up accepts it.
    if (IsNetworkInstall() && IsDataPathValid(path))
        return 1;
    VZCString label;
    if (!path.IsEmpty())
        GetDriveVolumeLabel(path.Text()[0], label);
    // The label's first characters, as many as the expected label has (at
    // least 8): a longer label that begins with the expected one is in place.
    const int32_t compared = std::max(kLabelCompareLength, expected.Length());
    const VZCString head = label.Length() > compared ? VZCString(VZCStringView(label.Text(), compared)) : label;
    return StringsDiffer(head, expected) ? 0 : 1;
}

VZCBool OfferNewDataPath(VZCString& fileName) {
    if (g_OfferedOnce)
        return 0;
    g_OfferedOnce = 1;
    if (DeriveDataPathFromFile(fileName)) {
        // The data path is a folder: a name left whole (a page named "\")
        // offers the folder it is in.
        VZCString path = fileName;
        if (path.IsEmpty() || path.Text()[path.Length() - 1] != '\\')
            PathFolderPart(fileName.Text(), path);
        if (AskYesNo(kDerivedPathId, path.Text()) == kAnswerYes) {
            WriteDataPath(path);
            return 1;
        }
    }
    for (;;) {
        if (AskYesNo(kChooseNowId, GetContentPath()->Text()) != kAnswerYes)
            return 0;
        if (RunChooser(kDrivesAndFolders))
            return 1;
    }
}

VZCBool DeriveDataPathFromFile(VZCString& fileName) {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* active = title != nullptr ? title->GetActiveWindow() : nullptr;
    const VZCString name = active != nullptr ? active->GetPageName() : VZCString();
    if (name.IsEmpty())
        return 0;
    if (StringsEqual(name, "\\"))
        return 1;
    const char* text = fileName.Text();
    const size_t length = static_cast<size_t>(name.Length());
    const char* last = nullptr;
    for (const char* p = text; *p != 0; p = CharNextA(p))
        if (std::strncmp(p, name.Text(), length) == 0)
            last = p;
    if (last == nullptr)
        return 0;
    fileName = VZCString(VZCStringView(text, static_cast<int32_t>(last - text)));
    return 1;
}

VZCBool GetDriveVolumeLabel(char letter, VZCString& label) {
    label = "";
    const std::string root = RootOf(letter);
    for (;;) {
        if (QueryVolumeLabel(root, label))
            return 1;
        const int32_t id = FileErrorMessageId(static_cast<int32_t>(GetLastError()));
        if (id == 0)
            return 0;
        // The drive's root fills the message's file name, where it has one.
        if (AskAbortRetryIgnore(id, root.c_str()) != kAnswerRetry)
            return 0;
    }
}

VZCBool ReadVolumeLabel(char letter, VZCString& label, VZCBool quiet) {
    label = "";
    if (!quiet)
        return GetDriveVolumeLabel(letter, label);
    return QueryVolumeLabel(RootOf(letter), label);
}

int32_t CountDrives(char& first, int32_t kind) {
    int32_t count = 0;
    for (int32_t index = 0; index < 26; ++index) {
        const char letter = static_cast<char>('A' + index);
        if (!DriveCounts(letter, DriveTypeByIndex(index), kind))
            continue;
        if (count == 0)
            first = letter;
        ++count;
    }
    return count;
}

uint32_t DriveTypeByIndex(int32_t index) {
    if (static_cast<uint32_t>(index) > 25)
        return 0xFFFF;
    return GetDriveTypeA(RootOf(static_cast<char>('A' + index)).c_str());
}

uint32_t GetDriveKind(char letter) { return letter != 0 ? GetDriveTypeA(RootOf(letter).c_str()) : DRIVE_NO_ROOT_DIR; }
uint32_t GetDriveKind(const char* path) { return GetDriveKind(path != nullptr ? path[0] : '\0'); }
VZCBool IsCdRomDrive(char letter) { return GetDriveKind(UpperLetter(letter)) == DRIVE_CDROM ? 1 : 0; }
VZCBool IsCdRomDrive(const char* path) { return IsCdRomDrive(path != nullptr ? path[0] : '\0'); }
VZCBool IsRemoteDrive(char letter) { return GetDriveKind(letter) == DRIVE_REMOTE ? 1 : 0; }
VZCBool IsReadableRemoteDrive(char letter) {
    VZCString label;
    return IsRemoteDrive(letter) && GetDriveVolumeLabel(letter, label) ? 1 : 0;
}

void ResetDataVolumeForTesting() { g_OfferedOnce = 0; }
