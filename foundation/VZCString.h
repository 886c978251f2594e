// Text of the engine: 8-bit, zero-terminated, code page 1253.
//
// FIXME: only what the component base needs so far; the string classes grow
// with the language tables (views, references, searching, resources).
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

// A non-owning text with a length.
class VZCStringView : public VZCObject {
public:
    VZCStringView() = default;
    VZCStringView(const char* text, int32_t length) : m_Text(text), m_Length(length) {}
    const char* Text() const { return m_Text ? m_Text : ""; }
    int32_t Length() const { return m_Length; }
    VZCBool IsEmpty() const { return m_Length == 0; }

protected:
    const char* m_Text = nullptr;
    int32_t m_Length = 0;
};

// Owns a heap copy of its text.
class VZCOwnedString : public VZCStringView {
public:
    VZCOwnedString() = default;
    explicit VZCOwnedString(const char* text);
    VZCOwnedString(const VZCOwnedString& other);
    VZCOwnedString& operator=(const VZCOwnedString& other);
    ~VZCOwnedString() override;

    VZCBool Assign(const char* text);

protected:
    VZCBool AssignBytes(const char* text, int32_t length);
};

// The everyday string, passed by value.
class VZCString : public VZCOwnedString {
public:
    VZCString() = default;
    VZCString(const char* text) : VZCOwnedString(text) {} // NOLINT: converts like a C string
    VZCString& operator=(const char* text) {
        Assign(text);
        return *this;
    }
};
