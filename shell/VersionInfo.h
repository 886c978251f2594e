// The program's own version block: its translation chooses the language of
// the user interface, its file version gives the version code that title data
// files must carry, and its strings make up the About text. The block is read
// through "VERSION.DLL", loaded by name when first needed.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

// Reads the block once per VersionInfoScope (and once before the first scope):
// the language and code page of its first translation, and "ProductName",
// "FileVersion", "LegalCopyright" and "CompanyName" from the string table of
// that translation, else from "040904e4", else empty. What cannot be read
// keeps what it held.
void LoadVersionInfo();

// Each accessor loads the block first (once).
VZCString GetVersionProductName();
VZCString GetVersionFileVersion();
VZCString GetVersionLegalNotice();
VZCString GetVersionCompanyName();
// The translation's language id and code page; 0 until a block gave them.
uint16_t GetVersionLanguage();
uint16_t GetVersionCodePage();
// The first and third characters of the file version ("20" for "2.0.2"),
// fewer when the file version is shorter. The buffer is the program's.
const char* GetVersionCode();

// A fresh read of the block for its life; "VERSION.DLL" is unloaded when it ends.
class VersionInfoScope {
public:
    VersionInfoScope();
    ~VersionInfoScope();
    VersionInfoScope(const VersionInfoScope&) = delete;
    VersionInfoScope& operator=(const VersionInfoScope&) = delete;
};

// The About box's text: product name, the version line, in developer mode
// the build lines, then "(32 bit)", an empty line and the legal notice with
// every "&" on a line of its own as "&&".
VZCString BuildAboutText();
// Captions the dialog with the product name and puts the About text into its
// control 6001.
void FillAboutText(HWND dialog);

// Forgets every value read and unloads "VERSION.DLL" (tests).
void ResetVersionInfoForTesting();
