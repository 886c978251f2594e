// Common dialogs: the print and printer set-up dialog.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400

#define CDERR_STRUCTSIZE 0x0001
#define CDERR_MEMALLOCFAILURE 0x0009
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
