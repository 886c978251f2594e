// The data-set version record at the head of the title data file: for which
// product, version and country the file was made. The title opens only when
// its country and version codes are the running program's, or the user
// accepts the difference.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;

class VZCVersionRecord : public VZCObject {
public:
    VZCVersionRecord() = default;
    VZCVersionRecord(const VZCVersionRecord& other) = default;
    VZCVersionRecord& operator=(const VZCVersionRecord& other) = default;

    VZCString GetVersionCode() const { return m_VersionCode; }
    VZCString GetCountryCode() const { return m_CountryCode; }

    VZCString m_ProductCode;
    // Two characters, major and minor version: "20" for 2.0.
    VZCString m_VersionCode;
    VZCString m_ThirdString;
    VZCString m_FourthString;
    // Two letters as in the language table: "GR".
    VZCString m_CountryCode;
};

class VZCVersionFileRecord : public VZCVersionRecord {
public:
    VZCVersionFileRecord() = default;
    VZCVersionFileRecord(const VZCVersionFileRecord& other) = default;
    VZCVersionFileRecord& operator=(const VZCVersionFileRecord& other) = default;

    VZCString m_SixthString;
    VZCString m_SeventhString;
};

// Reads the seven strings (16-bit length and bytes each) in file order.
VZCBinaryStream& ReadVersionRecord(VZCBinaryStream& stream, VZCVersionFileRecord& record);
// True when the title may open: the country codes agree (without regard to
// case) and then the version codes do, or the user accepted a difference
// (Ignore, developers) after any number of Retry answers.
bool CheckVersionRecord(const VZCVersionRecord& record);
// Asks about a mismatch: developers with Abort, Retry and Ignore and the
// developer message, users with Retry and Cancel and the user message; the
// build's value is the first argument. Answers the button.
int32_t AskVersionMismatch(int32_t developerId, int32_t userId, const char* buildValue, const char* dataValue);
