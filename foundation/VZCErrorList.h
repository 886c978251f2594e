// The global error list: records of a code and a text. Nothing in the program
// adds records; opening a page and the program's end empty it.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCErrorRecord : public VZCObject {
public:
    // The text is kept up to its first 255 characters.
    VZCErrorRecord(int32_t code, const char* text);
    int32_t Code() const { return m_Code; }
    const char* Text() const { return m_Text; }

private:
    int32_t m_Code;
    char m_Text[256];
};

class VZCErrorList : public VZCListOf<VZCErrorRecord> {};

// The list exists from its first use to the program's end.
VZCErrorList& GetErrorList();
// Empties the error list; answers 1.
VZCBool ClearErrorList();
