/*
 * Each error record keeps a bounded copy of its text that always ends in a terminator; the one
 * list is a function-local static that ClearErrorList empties.
 */
#include "foundation/VZCErrorList.h"

#include <cstring>

VZCErrorRecord::VZCErrorRecord(int32_t code, const char* text) : m_Code(code) {
    std::strncpy(m_Text, text != nullptr ? text : "", sizeof m_Text - 1);
    m_Text[sizeof m_Text - 1] = 0;
}

VZCErrorList& GetErrorList() {
    static VZCErrorList list;
    return list;
}

VZCBool ClearErrorList() {
    GetErrorList().RemoveAll();
    return 1;
}
