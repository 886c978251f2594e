/*
 * Serves the developer-mode search for a missing data file. FindMissingFile builds a title and a
 * filter from the missing name, hands them to LocateFileDialog in fixed 512-byte buffers, and
 * accepts the answer only when the chosen name matches. LocateFileDialog and OpenFileDialog both
 * turn their separator-delimited filter into the pair list that RunDialog passes to
 * GetOpenFileNameA. The path-part helpers split through PathParts.
 */
#include "shell/FindDataFiles.h"

#include "foundation/MessageFormat.h"
#include "foundation/PlatformWrappers.h"
#include "platform/win.h"

#include <cstring>
#include <string>

namespace {

// Each text buffer handed between these functions holds this many bytes, the terminator included.
constexpr size_t kBufferSize = 512;
constexpr int32_t kNotFoundTitleId = 1067;

// A null path is split as an empty one, so every part is then empty.
struct PathParts {
    char drive[MAX_PATH] = {};
    char directory[MAX_PATH] = {};
    char name[MAX_PATH] = {};
    char extension[MAX_PATH] = {};
    explicit PathParts(const char* path) {
        SplitPath(path != nullptr ? path : "", drive, sizeof drive, directory, sizeof directory, name, sizeof name,
                  extension, sizeof extension);
    }
};

// Copies at most 511 characters and always ends the buffer with a zero, so the buffer must have
// kBufferSize bytes; a null text gives an empty string.
void CopyInto(char* buffer, const char* text) {
    std::strncpy(buffer, text != nullptr ? text : "", kBufferSize - 1);
    buffer[kBufferSize - 1] = 0;
}

// Every occurrence of the filter's last character becomes a zero, so that it
// reads as pairs of description and pattern.
void SplitFilter(char* filter) {
    const size_t length = std::strlen(filter);
    if (length == 0)
        return;
    // For "Data Files(*.BMP)|*.BMP|" the separator is '|', which gives "Data Files(*.BMP)",
    // "*.BMP" and a final zero that closes the list.
    const char separator = filter[length - 1];
    for (size_t i = 0; i < length; ++i)
        if (filter[i] == separator)
            filter[i] = 0;
}

// Runs the dialog over the 512-byte file buffer; TRUE when a name was chosen.
BOOL RunDialog(char* file, char* fileTitle, const char* initialFolder, const char* title, const char* filter) {
    OPENFILENAMEA record{};
    record.lStructSize = sizeof record;
    // The window with the keyboard focus owns the dialog, or none does when nothing has focus.
    record.hwndOwner = GetFocus();
    record.lpstrFilter = filter;
    record.nFilterIndex = 1;
    record.lpstrFile = file;
    record.nMaxFile = kBufferSize;
    record.lpstrFileTitle = fileTitle;
    // Without a title buffer its size must be zero, so the dialog writes no title.
    record.nMaxFileTitle = fileTitle != nullptr ? kBufferSize : 0;
    // An empty folder is passed as null, so the dialog picks its own starting folder.
    record.lpstrInitialDir = initialFolder != nullptr && initialFolder[0] != 0 ? initialFolder : nullptr;
    record.lpstrTitle = title;
    record.Flags = OFN_HIDEREADONLY;
    return GetOpenFileNameA(&record);
}

} // namespace

VZCBool FindMissingFile(VZCString& fileName) {
    VZCString format;
    if (!format.LoadResource(kNotFoundTitleId))
        format = "Could not find file %s";
    char title[kBufferSize];
    FormatString(title, sizeof title, format.Text(), fileName.Text());

    VZCString extension, folderPart, namePart;
    PathExtensionPart(fileName.Text(), extension);
    PathFolderPart(fileName.Text(), folderPart);
    PathFileNamePart(fileName.Text(), namePart);
    // For "D:\DIR\PIC.BMP" the extension is ".BMP" and the filter is "Data Files(*.BMP)|*.BMP|".
    const std::string filterText =
        std::string("Data Files(*") + extension.Text() + ")|*" + extension.Text() + "|";
    const std::string expected = namePart.Text();

    char file[kBufferSize], folder[kBufferSize], filter[kBufferSize];
    CopyInto(file, namePart.Text());
    CopyInto(folder, folderPart.Text());
    CopyInto(filter, filterText.c_str());
    if (!LocateFileDialog(file, folder, title, filter))
        return 0;
    // The dialog returns the name without its extension, so the missing file's extension goes back
    // on before the comparison; a differently named file is refused with 0.
    const std::string chosen = std::string(file) + extension.Text();
    if (!StringsEqual(VZCString(chosen.c_str()), VZCString(expected.c_str())))
        return 0;
    // Example: choosing "E:\NEW\PIC.BMP" turns fileName into "E:\NEW\" + "PIC.BMP".
    fileName = (std::string(folder) + chosen).c_str();
    return 1;
}

VZCBool LocateFileDialog(char* fileName, char* folder, const char* title, char* filter) {
    // The caller's filter is changed in place.
    SplitFilter(filter);
    char file[kBufferSize], fileTitle[kBufferSize] = {}, initial[kBufferSize];
    CopyInto(file, fileName);
    // The folder without its trailing separator.
    CopyInto(initial, folder);
    // This drops the folder's last character, so "D:\DIR\" becomes "D:\DIR".
    if (const size_t n = std::strlen(initial); n > 0)
        initial[n - 1] = 0;
    const BOOL result = RunDialog(file, fileTitle, initial, title, filter);
    // The outputs are written only when the dialog succeeded with no extended error, but the
    // return value reflects the dialog's result alone.
    if (result && CommDlgExtendedError() == 0) {
        // The chosen name without its extension: the name's own extension
        // goes, whatever its length.
        std::string name = fileTitle;
        if (const size_t dot = name.find_last_of('.'); dot != std::string::npos)
            name.erase(dot);
        CopyInto(fileName, name.c_str());
        VZCString chosenFolder;
        PathFolderPart(file, chosenFolder);
        CopyInto(folder, chosenFolder.Text());
    }
    return result ? 1 : 0;
}

VZCBool OpenFileDialog(VZCString& file, const char* initialFolder, const char* title, const char* filter) {
    char filterCopy[kBufferSize], buffer[kBufferSize];
    // The copy leaves the caller's filter unchanged.
    CopyInto(filterCopy, filter);
    SplitFilter(filterCopy);
    CopyInto(buffer, file.Text());
    if (!RunDialog(buffer, nullptr, initialFolder, title, filterCopy))
        return 0;
    file = buffer;
    return 1;
}

void PathFolderPart(const char* path, VZCString& out) {
    const PathParts parts(path);
    char text[2 * MAX_PATH];
    // The buffer has room for a drive and a directory of MAX_PATH each.
    FormatString(text, sizeof text, "%s%s", parts.drive, parts.directory);
    out = text;
}

void PathFileNamePart(const char* path, VZCString& out) {
    const PathParts parts(path);
    out = (std::string(parts.name) + parts.extension).c_str();
}

void PathExtensionPart(const char* path, VZCString& out) { out = PathParts(path).extension; }
