// The drive and folder chooser: a modal dialog in which the user picks the
// drive (dialog 1107) or, in developer mode, the drive and folder (dialog
// 1010) that holds the title's data. Its drives show a bitmap for their type
// and their label or network name; its folders, the current path and the
// subfolders of its last folder. OK writes the choice as the data path.
#pragma once

#include "platform/win.h"

// The dialog procedure; the initial parameter is the drive kind (7 gives the
// folder form). Ends with the chosen drive number (1 is A:) or -1 on Cancel.
INT_PTR CALLBACK PathDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Fills the combo box with the drives the scratch list's LB_DIR finds: the
// letter, two blanks and the fixed drive's label or the remote drive's
// network name; the current drive's item is selected.
void FillDriveCombo(HWND combo, HWND scratch);
// Fills the list with the path's folders, root first, then the subfolders of
// its last one, indented one level deeper; the last folder is selected.
void FillFolderList(HWND list, HWND scratch, const char* path);
// Draws one drive or folder item with its bitmap (WM_DRAWITEM).
void DrawChooserItem(const DRAWITEMSTRUCT& item, bool isCombo);
// Copies the bitmap to (x, y), its pixels of the key colour showing the
// device context's background colour instead.
void DrawTransparentBitmap(HDC dc, int x, int y, HBITMAP bitmap, COLORREF key);
