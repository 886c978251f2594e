// The open-file dialog: a dialog of the layer's own windows over the drive
// map, with its name field, lists of files and folders, filters and drives.
#include "platform/comdlg.h"
#include "platform/comdlg/ExtendedError.h"
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/user.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace drives = platform::drives;

// GetDlgItem finds each control by these ids, so they must match the controls of the "FileOpenDLG"
// template.
constexpr int kNameField = 1152;
constexpr int kFileList = 1120;
constexpr int kFolderText = 1088;
constexpr int kFolderList = 1121;
constexpr int kFilterCombo = 1136;
constexpr int kDriveCombo = 1137;
// lStructSize is accepted when it is either this value or sizeof(OPENFILENAMEA).
constexpr DWORD kRecordSize = 76;
// This entry is listed first in the folder list below a drive's root. Entering Join(folder, "..")
// leaves the drive map to resolve it to the parent folder.
constexpr const char* kParent = "..";

struct Filter {
    std::string description;
    std::string patterns; // "*.bmp;*.gif"
};

// This object lives on GetOpenFileNameA's stack, and g_Dialog points to it only while
// DialogBoxParamA runs. The dialog procedure and its helpers therefore dereference g_Dialog
// without a check.
struct FileDialog {
    OPENFILENAMEA* record = nullptr;
    std::vector<Filter> filters;
    size_t filter = 0;
    std::string folder; // "X:\" or "X:\dir\sub", as the drive map resolved it
    std::string typed;  // a pattern typed into the name field, in place of the filter's
};

FileDialog* g_Dialog = nullptr;

// Walks zero-ended description and pattern pairs until an empty description. For
// "Bitmaps\0*.bmp\0\0", the description takes 8 bytes and the pattern 6, which leaves text on the
// final zero and ends the loop.
std::vector<Filter> ReadFilters(const char* text) {
    std::vector<Filter> filters;
    if (text == nullptr)
        return filters;
    while (*text != 0) {
        Filter f;
        f.description = text;
        text += f.description.size() + 1;
        f.patterns = text;
        // If a description has no pattern ("A\0\0"), text already sits on the list's final zero.
        // It is not stepped over, and the filter with empty patterns is the last one read, so
        // nothing past the list is touched.
        text += f.patterns.size() + (*text != 0 || !f.patterns.empty() ? 1 : 0);
        filters.push_back(f);
        if (f.patterns.empty())
            break;
    }
    return filters;
}

// The Windows path of a folder or file, as the drive map resolves it (its
// components as given); empty when it leads nowhere.
std::string Resolved(const std::string& path, bool& isFolder, bool& exists) {
    const drives::HostPath p = drives::Resolve(path);
    isFolder = p.error == 0 && p.isFolder;
    exists = p.error == 0 && p.exists;
    return p.error == 0 ? p.windows : std::string();
}

// Avoids doubling the backslash after a root such as "C:\", so "C:\" and "a.txt" give "C:\a.txt".
std::string Join(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

std::string ItemText(HWND list, int index, bool combo) {
    // A negative length (an index the list does not have) gives an empty string. Otherwise the
    // buffer is zeroed and has room for the terminator.
    const LRESULT length = SendMessageA(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::vector<char> text(static_cast<size_t>(length) + 1, 0);
    SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

std::string Lower(std::string text) {
    if (!text.empty())
        CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The files that match the patterns and the folders of the current folder,
// the folder's name above them and its drive in the drive list.
void Refill(HWND dialog) {
    FileDialog& d = *g_Dialog;
    HWND files = GetDlgItem(dialog, kFileList);
    HWND folders = GetDlgItem(dialog, kFolderList);
    SendMessageA(files, LB_RESETCONTENT, 0, 0);
    SendMessageA(folders, LB_RESETCONTENT, 0, 0);
    // A pattern typed in the name field wins over the chosen filter, and "*.*" is used when the
    // record gave no filters.
    std::string patterns = !d.typed.empty() ? d.typed
                           : d.filter < d.filters.size() ? d.filters[d.filter].patterns
                                                         : std::string("*.*");
    size_t start = 0;
    // Splits on ';', so "*.bmp;*.gif" lists both patterns into one list. The `<=` bound lets the
    // last piece run. Empty pieces, from ";;" or a trailing ';', are skipped by the end > start
    // check.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        const std::string pattern = Join(d.folder, patterns.substr(start, end - start));
        if (end > start)
            SendMessageA(files, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str()));
        start = end + 1;
    }
    // "C:\" is three characters, so only folders below a root get the ".." entry.
    if (d.folder.size() > 3)
        SendMessageA(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kParent));
    _finddata_t found{};
    const std::string all = Join(d.folder, "*");
    const intptr_t search = _findfirst(all.c_str(), &found);
    // `more` starts at -1 when _findfirst found nothing, so the loop body never runs; otherwise it
    // loops until _findnext answers non-zero. Only subfolders other than "." and ".." are added.
    for (int more = search == -1 ? -1 : 0; more == 0; more = _findnext(search, &found))
        if ((found.attrib & _A_SUBDIR) && std::strcmp(found.name, ".") != 0 && std::strcmp(found.name, "..") != 0)
            SendMessageA(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.name));
    if (search != -1)
        _findclose(search);
    SetDlgItemTextA(dialog, kFolderText, Lower(d.folder).c_str());
    // The drive list holds lower-case entries such as "c: [data]". CB_SELECTSTRING with -1
    // searches the whole list for an entry that starts with "c:", so the label after it does not
    // stop the match.
    const char prefix[3] = {static_cast<char>(Lower(d.folder.substr(0, 1))[0]), ':', 0};
    SendDlgItemMessageA(dialog, kDriveCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(prefix));
}

// The folder becomes the current one; false when it is none.
bool Enter(HWND dialog, const std::string& path) {
    bool isFolder = false, exists = false;
    // When the path is not a folder, g_Dialog->folder and the lists stay as they were.
    const std::string folder = Resolved(path, isFolder, exists);
    if (!isFolder)
        return false;
    g_Dialog->folder = folder;
    Refill(dialog);
    return true;
}

void FillDrives(HWND dialog) {
    HWND combo = GetDlgItem(dialog, kDriveCombo);
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit i of the mask stands for drive 'A' + i. For example, bit 2 with volume label "DATA"
        // gives the entry "c: [data]", and a drive without a label gives just "c:".
        if (!(mask & (DWORD(1) << i)))
            continue;
        std::string text = std::string(1, static_cast<char>('a' + i)) + ":";
        char label[MAX_PATH] = {};
        const std::string root = std::string(1, static_cast<char>('A' + i)) + ":\\";
        if (GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0) &&
            label[0] != 0)
            text += std::string(" [") + Lower(label) + "]";
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// Ends the dialog with the path chosen, when the record can take it.
void Choose(HWND dialog, const std::string& path) {
    OPENFILENAMEA& r = *g_Dialog->record;
    const size_t slash = path.find_last_of('\\');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The path is too long, or there is no buffer. The dialog ends with FALSE and
    // FNERR_BUFFERTOOSMALL. For example, "C:\dir\a.txt" (12 characters) with nMaxFile 10 writes 13
    // as a WORD into the first two bytes, provided the buffer has at least two.
    if (r.lpstrFile == nullptr || path.size() + 1 > r.nMaxFile) {
        // The size needed, in the first bytes of the buffer.
        if (r.lpstrFile != nullptr && r.nMaxFile >= 2) {
            const WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(r.lpstrFile, &needed, sizeof needed);
        }
        platform::comdlg::SetExtendedError(FNERR_BUFFERTOOSMALL);
        EndDialog(dialog, FALSE);
        return;
    }
    std::memcpy(r.lpstrFile, path.c_str(), path.size() + 1);
    if (r.lpstrFileTitle != nullptr && r.nMaxFileTitle > 0) {
        // The title is cut to fit nMaxFileTitle and always ends with a zero.
        const size_t n = std::min<size_t>(name.size(), r.nMaxFileTitle - 1);
        std::memcpy(r.lpstrFileTitle, name.data(), n);
        r.lpstrFileTitle[n] = 0;
    }
    // For "C:\dir\a.txt", name is "a.txt", so nFileOffset is 7 and nFileExtension is 7 + 1 + 1 =
    // 9. A name without a dot puts nFileExtension at the path's terminating zero (index 12).
    const size_t offset = path.size() - name.size();
    const size_t dot = name.find_last_of('.');
    r.nFileOffset = static_cast<WORD>(offset);
    r.nFileExtension = static_cast<WORD>(dot == std::string::npos ? path.size() : offset + dot + 1);
    // Reports the one-based filter that is selected, even when a typed pattern replaced its
    // patterns.
    r.nFilterIndex = static_cast<DWORD>(g_Dialog->filter + 1);
    platform::comdlg::SetExtendedError(0);
    EndDialog(dialog, TRUE);
}

// OK: a folder chosen in the list or typed is entered, a pattern filters the
// files, and a name is the choice.
void Accept(HWND dialog) {
    FileDialog& d = *g_Dialog;
    HWND folders = GetDlgItem(dialog, kFolderList);
    // With the focus on the folder list, OK enters the selected folder (".." included) and ignores
    // the name field.
    if (GetFocus() == folders) {
        const LRESULT index = SendMessageA(folders, LB_GETCURSEL, 0, 0);
        if (index >= 0) {
            const std::string name = ItemText(folders, static_cast<int>(index), false);
            Enter(dialog, Join(d.folder, name));
        }
        return;
    }
    char text[MAX_PATH] = {};
    GetDlgItemTextA(dialog, kNameField, text, sizeof text);
    std::string typed = text;
    while (!typed.empty() && typed.back() == ' ')
        typed.pop_back();
    while (!typed.empty() && typed.front() == ' ')
        typed.erase(typed.begin());
    if (typed.empty())
        return;
    // A name is treated as absolute when it starts with a backslash or has a drive letter.
    const bool absolute = typed[0] == '\\' || (typed.size() >= 2 && typed[1] == ':');
    std::string path = absolute ? typed : Join(d.folder, typed);
    if (typed.size() >= 2 && typed[1] == ':' && (typed.size() == 2 || typed[2] != '\\'))
        path = typed; // "X:name" starts from that drive's own folder
    // The split is at the last '\' or ':', so "C:*.txt" splits into folder "C:" and pattern
    // "*.txt".
    const size_t slash = path.find_last_of("\\:");
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.find_first_of("*?") != std::string::npos) {
        // A pattern: its folder becomes the current one, and it filters the files.
        const std::string folder = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
        // If the pattern's folder cannot be entered, the dialog stays as it was and the earlier
        // typed pattern is kept.
        if (!folder.empty() && !Enter(dialog, folder))
            return;
        d.typed = last;
        Refill(dialog);
        return;
    }
    bool isFolder = false, exists = false;
    const std::string resolved = Resolved(path, isFolder, exists);
    // A typed folder becomes the current one, and its name is cleared from the field instead of
    // being chosen.
    if (isFolder) {
        Enter(dialog, path);
        SetDlgItemTextA(dialog, kNameField, "");
        return;
    }
    if (resolved.empty())
        return; // a folder on the way is missing: the dialog stays
    Choose(dialog, resolved);
}

// Refill needs the folder and filter, so they are set first. The folder comes from
// lpstrInitialDir, then the current directory, and finally "C:\" when neither resolves to a
// folder.
void Initialise(HWND dialog) {
    FileDialog& d = *g_Dialog;
    const OPENFILENAMEA& r = *d.record;
    if (r.lpstrTitle != nullptr)
        SetWindowTextA(dialog, r.lpstrTitle);
    d.filters = ReadFilters(r.lpstrFilter);
    // nFilterIndex is one-based; 0 or a value past the last filter selects the first filter.
    d.filter = r.nFilterIndex >= 1 && r.nFilterIndex <= d.filters.size() ? r.nFilterIndex - 1 : 0;
    HWND filters = GetDlgItem(dialog, kFilterCombo);
    for (const Filter& f : d.filters)
        SendMessageA(filters, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    SendMessageA(filters, CB_SETCURSEL, d.filter, 0);
    FillDrives(dialog);
    bool isFolder = false, exists = false;
    if (r.lpstrInitialDir != nullptr && r.lpstrInitialDir[0] != 0)
        d.folder = Resolved(r.lpstrInitialDir, isFolder, exists);
    if (!isFolder) {
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof current, current);
        d.folder = Resolved(current, isFolder, exists);
        if (!isFolder)
            d.folder = "C:\\";
    }
    if (r.lpstrFile != nullptr && r.nMaxFile > 0) {
        // strnlen reads no further than nMaxFile bytes, even when the proposed name has no
        // terminator within the buffer.
        const std::string proposed(r.lpstrFile, strnlen(r.lpstrFile, r.nMaxFile));
        SetDlgItemTextA(dialog, kNameField, proposed.c_str());
    }
    Refill(dialog);
}

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        // The name field, the first control, takes the focus with its text selected.
        Initialise(dialog);
        SendDlgItemMessageA(dialog, kNameField, EM_SETSEL, 0, -1);
        return TRUE;
    case WM_COMMAND: {
        const WORD id = LOWORD(wParam), code = HIWORD(wParam);
        FileDialog& d = *g_Dialog;
        switch (id) {
        case IDOK: Accept(dialog); return TRUE;
        case IDCANCEL:
            platform::comdlg::SetExtendedError(0);
            EndDialog(dialog, FALSE);
            return TRUE;
        case kFileList:
            // Selecting a file copies its name into the name field, and a double click then
            // accepts it. The name resolves against the current folder, so Accept chooses that
            // file.
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
                HWND files = GetDlgItem(dialog, kFileList);
                const LRESULT index = SendMessageA(files, LB_GETCURSEL, 0, 0);
                if (index >= 0)
                    SetDlgItemTextA(dialog, kNameField, ItemText(files, static_cast<int>(index), false).c_str());
                if (code == LBN_DBLCLK && index >= 0)
                    Accept(dialog);
            }
            return TRUE;
        case kFolderList:
            if (code == LBN_DBLCLK)
                Accept(dialog);
            return TRUE;
        case kFilterCombo:
            if (code == CBN_SELCHANGE) {
                const LRESULT index = SendDlgItemMessageA(dialog, kFilterCombo, CB_GETCURSEL, 0, 0);
                d.filter = index >= 0 ? static_cast<size_t>(index) : 0;
                // Choosing a filter drops any pattern typed earlier, so the filter's own patterns
                // apply again.
                d.typed.clear();
                Refill(dialog);
            }
            return TRUE;
        case kDriveCombo:
            if (code == CBN_SELCHANGE) {
                // The drive's own current folder; a drive that is not ready
                // leaves the folder as it was.
                const std::string text = ItemText(GetDlgItem(dialog, kDriveCombo),
                                                  static_cast<int>(SendDlgItemMessageA(dialog, kDriveCombo,
                                                                                       CB_GETCURSEL, 0, 0)),
                                                  true);
                // The "x:" prefix of an entry such as "c: [data]" resolves to that drive's current
                // folder. If it fails, Refill reselects the drive of the folder still in use, so
                // the combo does not show a drive the lists do not match.
                if (text.size() < 2 || !Enter(dialog, text.substr(0, 2)))
                    Refill(dialog);
            }
            return TRUE;
        default: return FALSE;
        }
    }
    default: return FALSE;
    }
}

} // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA record) {
    // A null record or one of an unknown size is refused before any dialog state is touched.
    if (record == nullptr || (record->lStructSize != kRecordSize && record->lStructSize != sizeof(OPENFILENAMEA))) {
        platform::comdlg::SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // g_Dialog is a single global, so a second call while a dialog is open fails, with error 0.
    if (g_Dialog != nullptr) {
        platform::comdlg::SetExtendedError(0);
        return FALSE; // one at a time
    }
    FileDialog dialog;
    dialog.record = record;
    g_Dialog = &dialog;
    platform::comdlg::SetExtendedError(0);
    // Only Choose ends the dialog with TRUE. Cancel and a buffer that is too small end it with
    // FALSE, and any other answer from DialogBoxParamA is also reported as FALSE.
    const INT_PTR answer = DialogBoxParamA(nullptr, "FileOpenDLG", record->hwndOwner, FileDialogProc, 0);
    // `dialog` is a local that dies on return, so the pointer is cleared first.
    g_Dialog = nullptr;
    return answer == TRUE ? TRUE : FALSE;
}

short GetFileTitleA(LPCSTR path, LPSTR buffer, WORD size) {
    if (path == nullptr || path[0] == 0)
        return -1;
    const std::string text = path;
    // The title is split at the last '\', ':' or '/'. For "C:\dir\a.txt" the title is "a.txt",
    // which needs 6 bytes, so a buffer of size 4 gets the answer 6.
    const size_t slash = text.find_last_of("\\:/");
    const std::string title = slash == std::string::npos ? text : text.substr(slash + 1);
    // A path that ends in a separator has an empty title and answers -1; so does a title that
    // holds any of * ? | < > or ".
    if (title.empty() || title.find_first_of("*?|<>\"") != std::string::npos)
        return -1;
    if (buffer == nullptr || title.size() + 1 > size)
        return static_cast<short>(std::min<size_t>(title.size() + 1, 0x7FFF));
    std::memcpy(buffer, title.c_str(), title.size() + 1);
    return 0;
}
