/*
 * Runs a dialog in which the user picks a drive, or a drive and a folder, and writes that choice
 * as the data path. One global state holds the form, the drives, the current path and the bitmaps.
 * Initialise resets it, and clicks in the drive combo and folder list change the process's current
 * drive and folder. Finish writes the result, goes back to the starting drive and frees the
 * bitmaps. Both lists are owner-drawn from item data that packs a kind in the high word and a
 * drive index or depth in the low word; LB_DIR listings go through a scratch list box.
 */
#include "shell/DataPathChooser.h"

#include "foundation/FileAccess.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCString.h"
#include "shell/DataVolume.h"
#include "shell/Settings.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// These are the dialog's control ids. The scratch list only receives LB_DIR listings, which are
// then read back.
constexpr int kDriveCombo = 1100;
constexpr int kFolderList = 1101;
constexpr int kScratchList = 1102;
constexpr int kTitleNameId = 1200;
// Folder kinds: a subfolder, a folder on the current path, the current folder.
constexpr int kSubfolder = 1010;
constexpr int kPathFolder = 1011;
constexpr int kCurrentFolder = 1012;
// Bitmaps: drives of types 2 to 6, then the three folder kinds.
constexpr int kBitmapIds[] = {1002, 1003, 1004, 1005, 1006, 1010, 1011, 1012};
constexpr int kBitmapCount = 8;
constexpr COLORREF kKeyColour = 0xFF0000; // blue
constexpr size_t kPathSize = 260;

// One chooser at a time: its kind, drives, path and bitmaps.
struct ChooserState {
    int kind = 0;
    int currentDrive = -1; // 1 is A:
    // The drive that was current when the dialog opened; Finish changes back to it.
    int startingDrive = 0;
    char currentPath[kPathSize] = {};
    HBITMAP bitmaps[kBitmapCount] = {};
};

ChooserState g_Chooser;

bool FolderForm() { return g_Chooser.kind == kDrivesAndFolders; }

std::string Lower(std::string text) {
    if (!text.empty())
        CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::string ListText(HWND list, int index, bool combo) {
    const LRESULT length = SendMessageA(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // A bad index gives -1 (LB_ERR or CB_ERR) and so an empty string. The buffer has one extra
    // byte for the terminator.
    if (length < 0)
        return {};
    std::vector<char> text(static_cast<size_t>(length) + 1, 0);
    SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

void DeleteBitmaps() {
    for (HBITMAP& bitmap : g_Chooser.bitmaps) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

// The drive item's text after the letter: a fixed or RAM drive's label (its
// first 8 characters, and what follows a dot in the ninth place), a remote
// drive's network name; lower-cased. Nothing for other drives, or when it
// cannot be read.
std::string DriveDetail(char letter, uint32_t type) {
    if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
        char name[kPathSize] = {};
        const std::string root = std::string(1, letter) + ":\\*.*";
        if (!GetVolumeInformationA(root.c_str(), name, sizeof name, nullptr, nullptr, nullptr, nullptr, 0))
            return {};
        const std::string label = Lower(name);
        std::string shown = label.substr(0, 8);
        // Example: the label 'datadisk.vol' shows as 'datadiskvol', and a label such as 'system'
        // shows unchanged.
        if (label.size() > 9 && label[8] == '.')
            shown += label.substr(9);
        return shown;
    }
    if (type == DRIVE_REMOTE) {
        char name[64] = {};
        DWORD size = sizeof name;
        // The letter comes lower-cased from the drive list, so it is raised to upper case for the
        // connection lookup. Any nonzero result leaves the detail empty.
        const char local[3] = {static_cast<char>(letter - 'a' + 'A'), ':', 0};
        if (WNetGetConnectionA(local, name, &size) != 0)
            return {};
        return Lower(name);
    }
    return {};
}

void ChangeDrive(HWND dialog) {
    CriticalErrorsOff guard;
    HWND combo = GetDlgItem(dialog, kDriveCombo);
    // The selected combo text starts with the drive letter; 'd:  ...' gives drive 4.
    const std::string text = ListText(combo, static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)), true);
    g_Chooser.currentDrive = _getdrive();
    if (!text.empty()) {
        const int wanted = static_cast<uint8_t>(Lower(text)[0]) - 'a' + 1;
        char path[kPathSize] = {};
        if (_chdrive(wanted) == 0 && _getcwd(path, sizeof path) != nullptr) {
            g_Chooser.currentDrive = wanted;
            // Both buffers are kPathSize long, so the whole buffer is copied, terminator included.
            std::memcpy(g_Chooser.currentPath, path, sizeof path);
            if (FolderForm()) {
                HWND list = GetDlgItem(dialog, kFolderList);
                FillFolderList(list, GetDlgItem(dialog, kScratchList), g_Chooser.currentPath);
                SendMessageA(list, LB_SETTOPINDEX, 0, 0);
            }
        }
    }
    // A drive that is not ready leaves the choice on the drive before it.
    _chdrive(g_Chooser.currentDrive);
    const char prefix[3] = {static_cast<char>('a' + g_Chooser.currentDrive - 1), ':', 0};
    // CB_SELECTSTRING from -1 searches the whole combo for an item starting with 'x:', so the
    // selection follows the drive that is really current.
    SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix));
}

// The folder of the item: the root as it stands, a folder on the path as the
// path cut after that folder, a subfolder by its name from the current folder.
// A folder on the path is found by its place, so a name that also occurs
// earlier in the path leads to the folder that was clicked.
std::string FolderTarget(HWND list, int index, int kind) {
    const std::string name = ListText(list, index, false);
    // Index 0 is the root, which keeps its separator, such as 'c:\'; a subfolder is a bare name.
    if (kind != kPathFolder || index == 0)
        return name;
    char path[kPathSize] = {};
    // FillFolderList stores the lower-cased current path as the list's window text, and it is read
    // back here.
    GetWindowTextA(list, path, sizeof path);
    const std::string current = path;
    // The folder of place n ends at the path's separator number n + 1.
    int separators = 0;
    for (size_t i = 0; i < current.size(); ++i)
        if (current[i] == '\\' && separators++ == index)
            return current.substr(0, i);
    return current;
}

void ChangeFolder(HWND dialog) {
    CriticalErrorsOff guard;
    HWND list = GetDlgItem(dialog, kFolderList);
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // With no selection, or with the current folder chosen, nothing changes.
    if (index < 0)
        return;
    const int kind = HIWORD(static_cast<DWORD>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0)));
    if (kind == kCurrentFolder)
        return;
    const std::string target = FolderTarget(list, static_cast<int>(index), kind);
    char path[kPathSize] = {};
    // A subfolder's bare name is resolved by _chdir against the process's current folder. The list
    // is refilled only when both the change and the reread succeed.
    if (_chdir(target.c_str()) == 0 && _getcwd(path, sizeof path) != nullptr) {
        std::memcpy(g_Chooser.currentPath, path, sizeof path);
        FillFolderList(list, GetDlgItem(dialog, kScratchList), g_Chooser.currentPath);
    }
}

void Finish(HWND dialog, bool chosen) {
    DeleteBitmaps();
    if (chosen) {
        // The folder form writes the full current path; the drive form writes only the drive, such
        // as 'd:' for drive 4.
        if (FolderForm()) {
            WriteDataPath(VZCString(g_Chooser.currentPath));
        } else {
            const char drive[3] = {static_cast<char>('a' + g_Chooser.currentDrive - 1), ':', 0};
            WriteDataPath(VZCString(drive));
        }
    }
    _chdrive(g_Chooser.startingDrive);
    // The dialog answers the chosen drive number, 1 for A:, or -1 when cancelled.
    EndDialog(dialog, chosen ? g_Chooser.currentDrive : -1);
}

void Initialise(HWND dialog, LPARAM kind) {
    // The form comes from the dialog's creation parameter, and all earlier state is reset.
    g_Chooser = ChooserState();
    g_Chooser.kind = static_cast<int>(kind);
    {
        CriticalErrorsOff guard;
        VZCString caption;
        if (caption.LoadResource(kTitleNameId))
            SetWindowTextA(dialog, caption.Text());
        // A bitmap that fails to load stays null; drawing then leaves the picture out and starts
        // the text 4 units past the indent.
        for (int i = 0; i < kBitmapCount; ++i)
            g_Chooser.bitmaps[i] = LoadBitmapA(GetResourceModule(), MAKEINTRESOURCEA(kBitmapIds[i]));
    }
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    g_Chooser.currentDrive = g_Chooser.startingDrive = _getdrive();
    FillDriveCombo(GetDlgItem(dialog, kDriveCombo), GetDlgItem(dialog, kScratchList));
    if (FolderForm()) {
        // A failed _getcwd leaves an empty path for the folder list.
        if (_getcwd(g_Chooser.currentPath, sizeof g_Chooser.currentPath) == nullptr)
            g_Chooser.currentPath[0] = 0;
        FillFolderList(GetDlgItem(dialog, kFolderList), GetDlgItem(dialog, kScratchList), g_Chooser.currentPath);
    }
}

} // namespace

INT_PTR CALLBACK PathDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: Initialise(dialog, lParam); return 1;
    case WM_DRAWITEM:
        if (lParam != 0)
            DrawChooserItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), wParam == kDriveCombo);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kDriveCombo:
            if (HIWORD(wParam) == CBN_SELCHANGE)
                ChangeDrive(dialog);
            return TRUE;
        case kFolderList:
            // In the folder form, any notification from the folder list leads to ChangeFolder,
            // which acts on the current selection.
            if (FolderForm())
                ChangeFolder(dialog);
            return TRUE;
        case IDOK: Finish(dialog, true); return TRUE;
        case IDCANCEL: Finish(dialog, false); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

void FillDriveCombo(HWND combo, HWND scratch) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(scratch, LB_RESETCONTENT, 0, 0);
    // LB_DIR with DDL_DRIVES lists drives as '[-x-]', so after lower-casing the letter is the
    // third character.
    SendMessageA(scratch, LB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*"));
    const int count = static_cast<int>(SendMessageA(scratch, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const std::string entry = Lower(ListText(scratch, i, false));
        if (entry.size() < 3)
            continue;
        const char letter = entry[2];
        const int index = letter - 'a';
        const uint32_t type = DriveTypeByIndex(index);
        // Unknown types, drives without a root and types above RAM disk are left out.
        if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR || type > DRIVE_RAMDISK)
            continue;
        const std::string text = std::string(1, letter) + ":  " + DriveDetail(letter, type);
        const LRESULT item = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (item < 0)
            continue;
        SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(item),
                     static_cast<LPARAM>((type << 16) | static_cast<uint32_t>(index)));
        if (index == g_Chooser.currentDrive - 1)
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }
}

void FillFolderList(HWND list, HWND scratch, const char* path) {
    if (list == nullptr || path == nullptr)
        return;
    std::string current = path;
    // A trailing separator is dropped first, so 'c:\a\' splits the same way as 'c:\a'.
    if (!current.empty() && current.back() == '\\')
        current.pop_back();
    // Redraw stays off while the list is rebuilt; it is turned back on below and followed by a
    // full invalidation.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    SendMessageA(scratch, LB_RESETCONTENT, 0, 0);
    current = Lower(current);
    SetWindowTextA(list, current.c_str());
    const std::string pattern = current + "\\*.*";
    // The path's folders: the root with its separator, then each folder.
    std::vector<std::string> components;
    size_t start = 0;
    for (size_t slash = current.find('\\'); ; slash = current.find('\\', start)) {
        // The first piece keeps its separator: 'c:\a\b' splits into 'c:\', 'a' and 'b', and a bare
        // root 'c:' gives only 'c:\'.
        if (components.empty()) {
            components.push_back(slash == std::string::npos ? current + "\\" : current.substr(0, slash + 1));
        } else {
            components.push_back(current.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
        if (start >= current.size())
            break;
    }
    const int levels = static_cast<int>(components.size());
    for (int i = 0; i < levels; ++i) {
        const LRESULT item = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(components[i].c_str()));
        const int kind = i == levels - 1 ? kCurrentFolder : kPathFolder;
        // The low word holds the depth and the high word the kind, and the last path piece is
        // marked as the current folder.
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(item), MAKELONG(i, kind));
    }
    SendMessageA(scratch, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>(pattern.c_str()));
    const int count = static_cast<int>(SendMessageA(scratch, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const std::string entry = ListText(scratch, i, false);
        // Directory entries come back as '[name]'. The dot in the second place skips '[.]' and
        // '[..]', and the brackets are stripped.
        if (entry.size() < 3 || entry[1] == '.')
            continue;
        const std::string name = entry.substr(1, entry.size() - 2);
        const LRESULT item = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // Subfolders take depth levels, one deeper than the current folder, so they are drawn
        // indented below it.
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(item), MAKELONG(levels, kSubfolder));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    int minimum = 0, maximum = 0;
    GetScrollRange(list, SB_VERT, &minimum, &maximum);
    // When the list scrolls, the top row is set to the current folder's parent; with 4 levels, for
    // example, the top index is 2.
    if (maximum > minimum)
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(levels >= 3 ? levels - 2 : 0), 0);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(levels - 1), 0);
}

void DrawChooserItem(const DRAWITEMSTRUCT& item, bool isCombo) {
    // An itemID of -1, as for an empty list, draws nothing.
    if (static_cast<int>(item.itemID) < 0)
        return;
    const std::string text = ListText(item.hwndItem, static_cast<int>(item.itemID), isCombo);
    const DWORD data = static_cast<DWORD>(SendMessageA(item.hwndItem, isCombo ? CB_GETITEMDATA : LB_GETITEMDATA,
                                                       item.itemID, 0));
    if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        COLORREF text0 = 0, back0 = 0;
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        if (selected) {
            text0 = SetTextColor(item.hDC, GetSysColor(COLOR_HIGHLIGHTTEXT));
            back0 = SetBkColor(item.hDC, GetSysColor(COLOR_HIGHLIGHT));
        }
        int bitmap = -1, indent = 0;
        if (isCombo) {
            // Drive bitmaps: type 2 gives entry 0 and type 3 entry 1, up to type 6 at entry 4.
            bitmap = static_cast<int>(HIWORD(data)) - DRIVE_REMOVABLE;
        } else {
            // Folder kinds 1010, 1011 and 1012 give entries 5, 6 and 7. Each depth level indents
            // by 4 units plus 4, so depth 2 starts at 12.
            bitmap = static_cast<int>(HIWORD(data)) - kSubfolder + 5;
            indent = LOWORD(data) * 4 + 4;
        }
        HBITMAP picture = bitmap >= 0 && bitmap < kBitmapCount ? g_Chooser.bitmaps[bitmap] : nullptr;
        BITMAP size{};
        if (picture != nullptr)
            GetObjectA(picture, sizeof size, &size);
        const RECT& r = item.rcItem;
        // ETO_OPAQUE fills the whole item with the background colour (the highlight when
        // selected), and the text starts 4 past the bitmap. The bitmap is drawn afterwards so the
        // fill does not cover it.
        ExtTextOutA(item.hDC, r.left + indent + size.bmWidth + 4, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, text.c_str(),
                    static_cast<UINT>(text.size()), nullptr);
        if (picture != nullptr)
            DrawTransparentBitmap(item.hDC, r.left + indent, r.top, picture, kKeyColour);
        if (selected) {
            SetTextColor(item.hDC, text0);
            SetBkColor(item.hDC, back0);
        }
    }
    // The focus rectangle is drawn on a focus action or while the item has focus, even when the
    // branch above drew nothing.
    if ((item.itemAction & ODA_FOCUS) || (item.itemState & ODS_FOCUS))
        DrawFocusRect(item.hDC, &item.rcItem);
}

void DrawTransparentBitmap(HDC dc, int x, int y, HBITMAP bitmap, COLORREF key) {
    BITMAP size{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof size, &size) == 0)
        return;
    const int w = size.bmWidth, h = size.bmHeight;
    HDC source = CreateCompatibleDC(dc);
    HDC maskDc = CreateCompatibleDC(dc);
    HDC copyDc = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    HBITMAP copy = CreateCompatibleBitmap(dc, w, h);
    HBRUSH brush = CreateSolidBrush(GetBkColor(dc));
    // If any DC, bitmap or brush cannot be made, nothing is drawn, and whatever was made is still
    // freed below.
    if (source != nullptr && maskDc != nullptr && copyDc != nullptr && mask != nullptr && copy != nullptr &&
        brush != nullptr) {
        HGDIOBJ oldSource = SelectObject(source, bitmap);
        HGDIOBJ oldMask = SelectObject(maskDc, mask);
        HGDIOBJ oldCopy = SelectObject(copyDc, copy);
        // The mask is white where the source has the key colour.
        SetBkColor(source, key);
        // Copying a colour bitmap to a one-bit bitmap turns pixels of the source's background
        // colour white and all other pixels black.
        BitBlt(maskDc, 0, 0, w, h, source, 0, 0, SRCCOPY);
        BitBlt(copyDc, 0, 0, w, h, source, 0, 0, SRCCOPY);
        // Where the mask is white the copy takes the brush, elsewhere it stays.
        HGDIOBJ oldBrush = SelectObject(copyDc, brush);
        SetTextColor(copyDc, RGB(0, 0, 0));
        SetBkColor(copyDc, RGB(255, 255, 255));
        BitBlt(copyDc, 0, 0, w, h, maskDc, 0, 0, 0xE20746);
        BitBlt(dc, x, y, w, h, copyDc, 0, 0, SRCCOPY);
        SelectObject(copyDc, oldBrush);
        SelectObject(copyDc, oldCopy);
        SelectObject(maskDc, oldMask);
        SelectObject(source, oldSource);
    }
    if (brush != nullptr)
        DeleteObject(brush);
    if (copy != nullptr)
        DeleteObject(copy);
    if (mask != nullptr)
        DeleteObject(mask);
    for (HDC made : {copyDc, maskDc, source})
        if (made != nullptr)
            DeleteDC(made);
}
