// Common dialogs: the open-file dialog and the print and printer set-up dialog.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400

#define CDERR_STRUCTSIZE 0x0001
#define CDERR_MEMALLOCFAILURE 0x0009
#define FNERR_BUFFERTOOSMALL 0x3003
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_NODEVICES 0x1007
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_RETDEFFAILURE 0x1009
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_PRINTERNOTFOUND 0x100B

// Follows a DEVNAMES block: the offsets (in bytes from its start) of the
// driver, device and output names, and 1 when the device is the default printer.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};

typedef UINT_PTR(CALLBACK* LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLGA {
    DWORD lStructSize; // 66, or the size of this record
    HWND hwndOwner;
    HGLOBAL hDevMode;  // a DEVMODEA block
    HGLOBAL hDevNames; // a DEVNAMES block
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
typedef PRINTDLGA* LPPRINTDLGA;

// With PD_RETURNDEFAULT, no dialog: the default printer (hDevMode and
// hDevNames must be null). Otherwise the user chooses one of the host's
// printers, the one of hDevNames first. Either fills hDevMode and hDevNames
// with new blocks (the old ones are freed), and with PD_RETURNDC makes a
// printer DC in hDC. FALSE when there is no printer (CommDlgExtendedError
// PDERR_NODEFAULTPRN) or the user cancels (0).
BOOL PrintDlgA(LPPRINTDLGA record);
DWORD CommDlgExtendedError();

// ---- the open-file dialog ----------------------------------------------------
#define OFN_HIDEREADONLY 0x00000004

struct OPENFILENAMEA {
    DWORD lStructSize; // 76, or the size of this record
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter; // pairs of description and patterns ("*.bmp;*.gif"), each ending in a zero, and a zero
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1 for the first pair
    LPSTR lpstrFile;    // in: the name proposed; out: the full path chosen
    DWORD nMaxFile;
    LPSTR lpstrFileTitle; // out: the name chosen, without its folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;    // of the name in lpstrFile
    WORD nFileExtension; // of the extension (after its dot), or of the end without one
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPVOID lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA* LPOPENFILENAMEA;

// A modal dialog of the layer's windows: a name field, the files of the
// folder that match the chosen filter, its folders, the filters and the
// drives of the drive map. TRUE when the user chose a name: lpstrFile holds
// the full Windows path and lpstrFileTitle the name. FALSE on Cancel
// (CommDlgExtendedError 0), for a record of a wrong size (CDERR_STRUCTSIZE)
// and when the path does not fit lpstrFile (FNERR_BUFFERTOOSMALL).
BOOL GetOpenFileNameA(LPOPENFILENAMEA record);
// The last component of the path (a folder's or a file's) into the buffer:
// 0, or the size needed when the buffer is too small; -1 for a bad path.
short GetFileTitleA(LPCSTR path, LPSTR buffer, WORD size);
