/*
 * Turns a printf-style format, read at run time, and a list of typed arguments into text in a
 * fixed buffer. FormatStringV walks the format, copying plain runs and parsing each directive's
 * flags, width, precision and length. It then takes the next argument from Arguments and converts
 * it, through the VZCFormatArg accessors, into the C type its conversion expects. snprintf prints
 * that single value into a local piece, and Output appends each run or piece, cutting at the
 * buffer's end. Width and precision are clamped, so every rebuilt directive and its output stay
 * bounded.
 */
#include "foundation/MessageFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

// Reduces any kind to a 64-bit integer. An unsigned value keeps its bits, so 2^64-1 reads as -1,
// and a real is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2. A pointer gives its
// address and text gives 0.
int64_t VZCFormatArg::AsSigned() const {
    switch (m_Kind) {
    case Kind::Signed: return m_Signed;
    case Kind::Unsigned: return static_cast<int64_t>(m_Unsigned);
    case Kind::Real:
        // NaN maps to 0 and reals past about ±9.2e18 map to the int64_t limits, so the cast below
        // only sees values for which converting a double to int64_t is defined.
        if (std::isnan(m_Real))
            return 0;
        if (m_Real >= 9.2e18)
            return std::numeric_limits<int64_t>::max();
        if (m_Real <= -9.2e18)
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(m_Real);
    case Kind::Pointer: return static_cast<int64_t>(reinterpret_cast<intptr_t>(m_Pointer));
    case Kind::Text: return 0;
    }
    return 0;
}

// Integers widen to double; text and pointers give 0.0, so a real conversion fed the wrong kind
// prints zero.
double VZCFormatArg::AsReal() const {
    switch (m_Kind) {
    case Kind::Real: return m_Real;
    case Kind::Signed: return static_cast<double>(m_Signed);
    case Kind::Unsigned: return static_cast<double>(m_Unsigned);
    default: return 0.0;
    }
}

const char* VZCFormatArg::AsText() const {
    if (m_Kind != Kind::Text)
        return "";
    return m_Text != nullptr ? m_Text : "(null)";
}

const void* VZCFormatArg::AsPointer() const {
    // Any other kind is taken as the integer it converts to, so %p given 255 shows FF padded with
    // zeros.
    return m_Kind == Kind::Pointer ? m_Pointer : reinterpret_cast<const void*>(static_cast<intptr_t>(AsSigned()));
}

namespace {

// Width and precision beyond this cannot show in a message anyway.
constexpr int kMostDigits = 511;

class Output {
public:
    // m_Length counts the bytes kept and never passes m_Size - 1, so one byte always remains for
    // Finish's terminator; a size of 0 keeps nothing at all.
    Output(char* buffer, size_t size) : m_Buffer(buffer), m_Size(size) {}
    void Put(const char* text, size_t length) {
        if (m_Size == 0)
            return;
        const size_t room = m_Size - 1 - m_Length;
        const size_t n = std::min(room, length);
        std::memcpy(m_Buffer + m_Length, text, n);
        m_Length += n;
    }
    void Put(char c) { Put(&c, 1); }
    // Answers the bytes kept, not the length the full text would need, so a cut result into an
    // 8-byte buffer reports 7.
    int32_t Finish() {
        if (m_Size != 0)
            m_Buffer[m_Length] = 0;
        return static_cast<int32_t>(m_Length);
    }

private:
    char* m_Buffer;
    size_t m_Size;
    size_t m_Length = 0;
};

// Hands out the caller's arguments in order: one per conversion, plus one per '*' width or
// precision. It holds a reference, so the VZCFormatArgs must outlive the formatting.
class Arguments {
public:
    explicit Arguments(const VZCFormatArgs& args) : m_Args(args) {}
    // The next argument, or 0 when the caller gave no more.
    VZCFormatArg Next() { return m_Next < m_Args.count ? m_Args.items[m_Next++] : VZCFormatArg(0); }

private:
    const VZCFormatArgs& m_Args;
    size_t m_Next = 0;
};

enum class Length { Default, Char, Short, Long, LongLong };

// Reduces a signed value to the width its length modifier names, so "%hhd" of 300 keeps the low
// byte 0x2C and prints 44, and "%hd" of 65535 prints -1.
int64_t Narrow(int64_t v, Length length) {
    switch (length) {
    case Length::Char: return static_cast<int8_t>(v);
    case Length::Short: return static_cast<int16_t>(v);
    case Length::LongLong: return v;
    default: return static_cast<int32_t>(v); // int and long are 32 bits wide in the message texts' world
    }
}

// The unsigned counterpart: "%hu" of -1 becomes 65535, and "%x" of -1 becomes ffffffff, since the
// plain and l lengths keep 32 bits.
uint64_t NarrowUnsigned(uint64_t v, Length length) {
    switch (length) {
    case Length::Char: return static_cast<uint8_t>(v);
    case Length::Short: return static_cast<uint16_t>(v);
    case Length::LongLong: return v;
    default: return static_cast<uint32_t>(v);
    }
}

} // namespace

int32_t FormatStringV(char* buffer, size_t size, const char* format, const VZCFormatArgs& args) {
    Output out(buffer, size);
    // With no buffer nothing can be written, so 0 comes back before any argument is read.
    if (buffer == nullptr)
        return 0;
    if (format == nullptr)
        return out.Finish();
    Arguments next(args);
    // The rebuilt directive holds at most '%', 9 flag characters, 3 width digits, ".511", a
    // three-letter type such as "llx" and the terminator: 21 bytes, well inside 48.
    char directiveText[48];
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const char* run = p;
            while (*p && *p != '%')
                ++p;
            out.Put(run, static_cast<size_t>(p - run));
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out.Put('%');
            ++p;
            continue;
        }
        std::string flags;
        // Only the first 8 flag characters are kept and the rest are skipped, which bounds the
        // rebuilt directive.
        while (*p && std::strchr("-+ #0", *p) && flags.size() < 8)
            flags += *p++;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        int width = -1;
        if (*p == '*') {
            ++p;
            // A negative '*' width means left-justify at its size, as in printf: -5 becomes flag
            // '-' with width 5.
            const int64_t w = next.Next().AsSigned();
            if (w < 0) {
                flags += '-';
                width = static_cast<int>(std::min<int64_t>(-w, kMostDigits));
            } else {
                width = static_cast<int>(std::min<int64_t>(w, kMostDigits));
            }
        } else {
            // Digits clamp as they accumulate: "%9999d" reaches 999, is held at 511, and stays at
            // 511 after the last digit.
            while (*p >= '0' && *p <= '9')
                width = std::min((width < 0 ? 0 : width) * 10 + (*p++ - '0'), kMostDigits);
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            if (*p == '*') {
                ++p;
                const int64_t v = next.Next().AsSigned();
                precision = v < 0 ? -1 : static_cast<int>(std::min<int64_t>(v, kMostDigits));
            } else {
                while (*p >= '0' && *p <= '9')
                    precision = std::min(precision * 10 + (*p++ - '0'), kMostDigits);
            }
        }
        // h and hh narrow to 16 and 8 bits; ll, I64, j, z and t keep the full 64; l, L, w and I32
        // leave the default 32 bits.
        Length length = Length::Default;
        if (p[0] == 'h' && p[1] == 'h') {
            length = Length::Char;
            p += 2;
        } else if (*p == 'h') {
            length = Length::Short;
            ++p;
        } else if (p[0] == 'l' && p[1] == 'l') {
            length = Length::LongLong;
            p += 2;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            length = Length::LongLong;
            p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            p += 3;
        } else if (*p == 'l' || *p == 'L' || *p == 'w') {
            length = *p == 'l' ? Length::Long : Length::Default;
            ++p;
        } else if (*p == 'j' || *p == 'z' || *p == 't') {
            length = Length::LongLong;
            ++p;
        }
        const char conversion = *p;
        // Anything else, including a '%' at the very end, is copied through as written together
        // with its flags and width. So "50%" stays "50%" and "%y" prints "%y", and no argument is
        // taken apart from any '*' values already read.
        if (conversion == 0 || !std::strchr("diuoxXcsSeEfFgGaApn", conversion)) {
            // Not a conversion: shown as written.
            const char* end = conversion ? p + 1 : p;
            out.Put(start, static_cast<size_t>(end - start));
            p = end;
            continue;
        }
        ++p;
        // Each value is printed on its own through the C library, with a conversion
        // whose type we chose, into a piece big enough for any bounded width.
        char widthText[16] = "";
        char precisionText[16] = "";
        if (width >= 0)
            std::snprintf(widthText, sizeof widthText, "%d", width);
        if (precision >= 0)
            std::snprintf(precisionText, sizeof precisionText, ".%d", precision);
        const auto directive = [&](const char* type) {
            std::snprintf(directiveText, sizeof directiveText, "%%%s%s%s%s", flags.c_str(), widthText, precisionText, type);
            return directiveText;
        };
        char piece[kMostDigits * 2 + 400];
        int n = 0;
        // The argument is taken before the switch, so even %n uses one up and later conversions
        // stay paired with their own arguments.
        const VZCFormatArg arg = next.Next();
        const char conversionText[2] = {conversion, 0};
        char unsignedType[4] = {'l', 'l', conversion, 0};
        switch (conversion) {
        case 'd':
        case 'i':
            n = std::snprintf(piece, sizeof piece, directive("lld"), static_cast<long long>(Narrow(arg.AsSigned(), length)));
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            n = std::snprintf(piece, sizeof piece, directive(unsignedType),
                              static_cast<unsigned long long>(NarrowUnsigned(arg.AsUnsigned(), length)));
            break;
        case 'c': {
            // A zero character would end the text here; it prints nothing.
            const char c = static_cast<char>(arg.AsSigned());
            n = c == 0 ? 0 : std::snprintf(piece, sizeof piece, directive("c"), c);
            break;
        }
        case 's':
        case 'S': n = std::snprintf(piece, sizeof piece, directive("s"), arg.AsText()); break;
        case 'p':
            // %p ignores flags, width and precision and always prints the address in upper-case
            // hex, zero-padded to two digits a byte (16 digits on a 64-bit build).
            n = std::snprintf(piece, sizeof piece, "%0*llX", static_cast<int>(sizeof(void*) * 2),
                              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(arg.AsPointer())));
            break;
        case 'n': break;
        // The remaining letters are the real conversions e, E, f, F, g, G, a and A, printed from a
        // double.
        default: n = std::snprintf(piece, sizeof piece, directive(conversionText), arg.AsReal()); break;
        }
        // snprintf answers the length it wanted, which can exceed the piece; only what the piece
        // holds is put out, and a negative answer adds nothing.
        if (n > 0)
            out.Put(piece, std::min(static_cast<size_t>(n), sizeof piece - 1));
    }
    return out.Finish();
}
