// Formatting of message texts: printf formats that come from resource strings
// and so are not known when the program is compiled. Every argument carries its
// type, a conversion that asks for more arguments than were given prints ""
// or 0, and the output never passes the caller's buffer.
#pragma once

#include "foundation/VZCString.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class VZCFormatArg {
public:
    enum class Kind : uint8_t { Signed, Unsigned, Real, Text, Pointer };

    template <class T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    VZCFormatArg(T value) { // NOLINT: converts like a printf argument
        if constexpr (std::is_enum_v<T>) {
            m_Kind = Kind::Signed;
            m_Signed = static_cast<int64_t>(value);
        } else if constexpr (std::is_signed_v<T>) {
            m_Kind = Kind::Signed;
            m_Signed = value;
        } else {
            m_Kind = Kind::Unsigned;
            m_Unsigned = value;
        }
    }
    VZCFormatArg(double value) : m_Kind(Kind::Real), m_Real(value) {}
    VZCFormatArg(const char* text) : m_Kind(Kind::Text), m_Text(text) {}
    VZCFormatArg(const VZCStringView& text) : m_Kind(Kind::Text), m_Text(text.Text()) {}
    VZCFormatArg(const void* pointer) : m_Kind(Kind::Pointer), m_Pointer(pointer) {}
    VZCFormatArg(std::nullptr_t) : m_Kind(Kind::Pointer), m_Pointer(nullptr) {}

    Kind GetKind() const { return m_Kind; }
    int64_t AsSigned() const;
    uint64_t AsUnsigned() const { return static_cast<uint64_t>(AsSigned()); }
    double AsReal() const;
    // A text argument's text ("(null)" for a null one); "" for any other kind.
    const char* AsText() const;
    const void* AsPointer() const;

private:
    Kind m_Kind;
    union {
        int64_t m_Signed;
        uint64_t m_Unsigned;
        double m_Real;
        const char* m_Text;
        const void* m_Pointer;
    };
};

// The arguments of one formatting, as the caller gave them.
struct VZCFormatArgs {
    const VZCFormatArg* items = nullptr;
    size_t count = 0;
};

// Formats into the buffer of the given size, cutting what does not fit; the
// buffer is always terminated when its size is not 0. Answers the length
// written. %n writes nothing.
int32_t FormatStringV(char* buffer, size_t size, const char* format, const VZCFormatArgs& args);

template <class... Args>
int32_t FormatString(char* buffer, size_t size, const char* format, const Args&... args) {
    const VZCFormatArg items[sizeof...(Args) + 1] = {VZCFormatArg(args)..., VZCFormatArg(0)};
    return FormatStringV(buffer, size, format, VZCFormatArgs{items, sizeof...(Args)});
}

// The platform wrappers' name for the same formatting.
template <class... Args>
int32_t SysFormat(char* buffer, size_t size, const char* format, const Args&... args) {
    return FormatString(buffer, size, format, args...);
}
