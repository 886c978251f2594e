#include "foundation/VZCString.h"

#include <cstring>
#include <new>

VZCOwnedString::VZCOwnedString(const char* text) { Assign(text); }

VZCOwnedString::VZCOwnedString(const VZCOwnedString& other) : VZCStringView() {
    AssignBytes(other.m_Text, other.m_Length);
}

VZCOwnedString& VZCOwnedString::operator=(const VZCOwnedString& other) {
    if (this != &other)
        AssignBytes(other.m_Text, other.m_Length);
    return *this;
}

VZCOwnedString::~VZCOwnedString() { delete[] m_Text; }

VZCBool VZCOwnedString::Assign(const char* text) {
    return AssignBytes(text, text ? static_cast<int32_t>(std::strlen(text)) : 0);
}

VZCBool VZCOwnedString::AssignBytes(const char* text, int32_t length) {
    if (text == nullptr || length <= 0) {
        delete[] m_Text;
        m_Text = nullptr;
        m_Length = 0;
        return 1;
    }
    char* copy = new (std::nothrow) char[static_cast<size_t>(length) + 1];
    if (copy == nullptr)
        return 0;
    std::memcpy(copy, text, static_cast<size_t>(length));
    copy[length] = 0;
    delete[] m_Text;
    m_Text = copy;
    m_Length = length;
    return 1;
}
