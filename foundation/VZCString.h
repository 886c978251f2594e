// Text of the engine: 8-bit, zero-terminated, in the code page of the current
// language (1253 for the shipped Greek). A character is one byte, or two when
// its first byte has the top bit set and the lead-byte test accepts it; every
// loop over text steps by whole characters.
//
// VZCStringRef is a bare pointer that steps by characters, VZCStringView a
// non-owning {text, length}, VZCString the everyday owned string. A null text
// and an empty text are both the empty string.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCStringView;

// ---- character operations -----------------------------------------------------
// Reached through process-wide pointers that start at the defaults below.
using VZCLeadByteTest = VZCBool (*)(const char* character);
using VZCCharCaseOp = void (*)(char* character);

VZCLeadByteTest GetLeadByteTest();
VZCCharCaseOp GetUpperCaseOp();
VZCCharCaseOp GetLowerCaseOp();

// True when CharNextA steps exactly two bytes from the character.
VZCBool IsLeadByte(const char* character);
// Fold one character in place (two bytes for a two-byte character).
void UpperCaseCharOp(char* character);
void LowerCaseCharOp(char* character);

// ---- VZCStringRef ---------------------------------------------------------------
class VZCStringRef {
public:
    VZCStringRef() = default;
    VZCStringRef(const char* text) : m_Ptr(text) {} // NOLINT: wraps a text pointer
    explicit VZCStringRef(const VZCStringView& string);

    void Set(const char* text) { m_Ptr = text; }
    void SetRaw(const char* text) { m_Ptr = text; }
    // Takes the string's text pointer (null for an empty string without text).
    void Assign(const VZCStringView& string);

    const char* Get() const { return m_Ptr; }
    operator const char*() const { return m_Ptr; } // NOLINT: reads as a text pointer
    VZCBool IsValid() const { return m_Ptr != nullptr; }
    VZCBool IsNull() const { return m_Ptr == nullptr; }

    // One whole character on; the terminator is never stepped over.
    VZCStringRef& operator++();
    VZCStringRef operator+(int32_t n) const;
    VZCStringRef& operator+=(int32_t n);
    void Advance(int32_t n);

    // Characters before the terminator; 0 for a null pointer.
    int32_t CharCount() const;
    // Characters stepped from here until q; 0 when the terminator comes first.
    int32_t FindIndex(const char* q) const;
    // The character with the index, counting whole characters from here; the
    // terminator for an index past the end (and this character for a negative one).
    const char* AtChar(int32_t index) const;

private:
    const char* m_Ptr = nullptr;
};

// Answer the old position and step once.
VZCStringRef CharPtrPostIncrement(VZCStringRef& p);
VZCStringRef NextChar(VZCStringRef& p);
// A copy of p stepped n characters.
VZCStringRef AdvanceChars(VZCStringRef p, int32_t n);
// Bytes spanned by n characters from p (fewer when the text ends first).
int32_t CharsToBytes(const char* p, int32_t n);
// Bytes of the character at p: 0 at the terminator, 2 for a two-byte character, else 1.
int32_t CharSize(const char* p);

VZCBool SameChar(const char* a, const char* b);
VZCBool DifferentChar(const char* a, const char* b);
// Exact equality of the characters at a and b, both bytes of a two-byte character.
VZCBool CharsEqual(const char* a, const char* b);
VZCBool IsEndOfText(const char* p);
VZCBool CharPtrEqual(const char* a, const char* b);

// ---- VZCStringView ---------------------------------------------------------------
class VZCStringView : public VZCObject {
public:
    VZCStringView() = default;
    VZCStringView(const char* text); // NOLINT: views a C string
    // A view of at most `length` bytes of text (pool entries are not terminated).
    VZCStringView(const char* text, int32_t length);
    VZCStringView(const VZCStringView& other);
    VZCStringView& operator=(const VZCStringView& other);

    void Attach(const char* text);
    void Attach(VZCStringRef text) { Attach(text.Get()); }
    void Share(const VZCStringView& view);

    // The length in bytes. A string made as a buffer for the caller to fill
    // takes its length from what the caller wrote.
    int32_t Length() const;
    VZCBool IsEmpty() const { return Length() == 0; }
    // The text, never null ("" for the empty string).
    const char* Text() const { return m_Text ? m_Text : ""; }
    // The text pointer as held: null for a string that never had text.
    const char* RawText() const { return m_Text; }
    VZCStringRef Ref() const { return VZCStringRef(m_Text); }

protected:
    const char* m_Text = nullptr;
    mutable int32_t m_Length = 0;
    // Size of a caller-filled buffer (see VZCString(int32_t)); 0 for everything else.
    int32_t m_BufferSize = 0;
};

// ---- VZCOwnedString / VZCString --------------------------------------------------
// Owns a heap copy of its text of exactly length + 1 bytes.
class VZCOwnedString : public VZCStringView {
public:
    VZCOwnedString() = default;
    explicit VZCOwnedString(const char* text);
    VZCOwnedString(const VZCOwnedString& other);
    VZCOwnedString(VZCOwnedString&& other) noexcept;
    VZCOwnedString& operator=(const VZCOwnedString& other);
    VZCOwnedString& operator=(VZCOwnedString&& other) noexcept;
    ~VZCOwnedString() override;

    // Copies the text in; nothing changes when it is this string's own text.
    // An allocation failure leaves the string empty and answers 0.
    VZCBool Assign(const char* text);
    VZCBool Assign(VZCStringRef text) { return Assign(text.Get()); }
    VZCBool Assign(const VZCStringView& view);

protected:
    VZCBool CopyIn(const char* text, int32_t length);
    void Free();
    // Takes a block of length + 1 bytes that holds the text and its terminator.
    void Adopt(char* block, int32_t length);
};

class VZCString : public VZCOwnedString {
public:
    VZCString() = default;
    VZCString(const char* text) : VZCOwnedString(text) {} // NOLINT: converts like a C string
    VZCString(VZCStringRef text) : VZCOwnedString(text.Get()) {} // NOLINT
    VZCString(const VZCStringView& view);                         // NOLINT
    // A writable buffer of n + 1 bytes, first byte 0, for the caller to fill
    // through Buffer(); its length follows what the caller writes there.
    explicit VZCString(int32_t n);
    VZCString(const VZCString& other) = default;
    VZCString(VZCString&& other) noexcept = default;
    VZCString& operator=(const VZCString& other);
    VZCString& operator=(VZCString&& other) noexcept = default;
    VZCString& operator=(const char* text) {
        Assign(text);
        return *this;
    }
    ~VZCString() override = default;

    // The writable text of a buffer-form string (nullptr otherwise) and its size.
    char* Buffer() { return m_BufferSize != 0 ? const_cast<char*>(m_Text) : nullptr; }
    int32_t BufferSize() const { return m_BufferSize; }

    // Appends; an allocation failure leaves the string empty and answers 0.
    VZCBool Append(const VZCStringView& b);
    VZCBool Append(const char* text);

    // Overwrites one byte; positions outside the text change nothing.
    void SetCharAt(char byte, int32_t position);
    // The decimal form of the value ("%d").
    VZCBool SetInt(int32_t value);
    VZCBool FromNumber(int32_t value) { return SetInt(value); }
    // The resource string with the id; 0 and the string unchanged when there is none.
    VZCBool LoadResource(uint32_t id);

    // Substrings. A byte position counts bytes, a character index whole characters.
    VZCString From(int32_t position) const;
    VZCString MidToEnd(int32_t position) const { return From(position); }
    VZCString Left(int32_t n) const;
    VZCString UpTo(int32_t n) const;
    // From byte position p up to, not including, the character with index n
    // (n = -1: to the end; p < 0: empty).
    VZCString Mid(int32_t position, int32_t n) const;
    // From byte position p through the character with index n.
    VZCString SpanThrough(int32_t position, int32_t n) const;
    VZCString Right(int32_t n) const;
    // From the start up to, not including, q (a pointer into this text).
    VZCString Before(const char* q) const;

    // The first position at which t matches, or null.
    VZCStringRef Find(const char* t) const;
    // The first character that is one of the characters of set, or null.
    VZCStringRef FindAnyOf(const char* set) const;

private:
    VZCString Slice(int32_t begin, int32_t end) const;
};

// Equality of strings ignores case through the current language's case maps.
bool operator==(const VZCString& a, const VZCString& b);
bool operator==(const VZCString& a, const char* b);

VZCString ConcatStrings(const VZCStringView& a, const VZCStringView& b);
// A copy of the text from start up to, not including, end (end null: to the
// terminator; start null: the empty string).
VZCString SubstringBetween(const char* start, const char* end);
VZCString StringFrom(const char* p);

// One of the constant names the styled-text code keeps for the program's life.
class StaticName : public VZCString {
public:
    using VZCString::VZCString;
    ~StaticName() override = default;
};

// ---- free text functions -----------------------------------------------------------
// Each treats a null text as "".
int32_t TextLength(const char* text);
VZCStringRef CopyTextToString(char* destination, const char* source);
char* AppendText(char* destination, const char* source);
// Case-sensitive byte order (as strcmp). The language-aware comparison with a
// limit lives with the text folders.
int32_t CompareText(const char* a, const char* b);
// atoi and atof; a value beyond the 32-bit range is clamped.
int32_t TextToInt(const char* text);
double TextToDouble(const char* text);
// An optional sign, then decimal digits up to the first non-digit; none gives 0.
int32_t TextToIntStrict(const char* text);
// Writes the decimal form backwards ending at `end` (which receives the
// terminator); the buffer must hold 12 bytes up to and including end.
VZCStringRef IntToText(int32_t value, char* end);

VZCBool IsNullText(const char* text);
VZCBool IsNotNullText(const char* text);

char AsciiUpper(char c);
// Upper-cases one character in place: top-bit bytes through the upper-case
// operation, a-z to A-Z.
void UpperCaseChar(char* character);
char* UpperCaseText(char* text);
char* LowerCaseText(char* text);

// Case-insensitive comparisons through the current language's case maps.
VZCBool TextEqualNoCase(const char* a, const char* b);
VZCBool TextLessNoCase(const char* a, const char* b);
VZCBool TextStartsWithNoCase(const char* prefix, const char* text);
VZCBool StringsEqual(const VZCStringView& a, const VZCStringView& b);
VZCBool StringsDiffer(const VZCStringView& a, const VZCStringView& b);
VZCBool StringLess(const VZCStringView& a, const VZCStringView& b);

// The first place in text where pattern matches character by character; an
// empty pattern answers the text itself; null when there is none.
const char* FindSubstring(const char* text, const char* pattern);
VZCStringRef FindText(VZCStringRef text, const char* pattern);
