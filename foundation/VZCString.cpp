/*
 * Implements byte-string text for a multibyte code page: stepping by character, case operations,
 * number parsing and the string classes. Each walk by character steps with CharSize, which answers
 * 2 only for a lead byte followed by a nonzero byte, so double-byte characters stay whole and the
 * terminator is never passed. VZCStringView points at text it does not own, and VZCOwnedString
 * copies text into its own block through CopyIn and Adopt. VZCString adds a buffer mode, marked by
 * m_BufferSize, and slicing by bytes or characters. Equality and ordering of string views ignore
 * case and are bounded by each view's length.
 */
#include "foundation/VZCString.h"

#include "foundation/VZCLanguage.h"
#include "platform/win.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

namespace {

// The getters below answer these variables, and CharSize and UpperCaseChar call through them.
VZCLeadByteTest g_LeadByteTest = IsLeadByte;
VZCCharCaseOp g_UpperCaseOp = UpperCaseCharOp;
VZCCharCaseOp g_LowerCaseOp = LowerCaseCharOp;

// The length of a text that may lack a terminator within `limit` bytes.
size_t LengthWithin(const char* text, size_t limit) {
    // memchr never reads past limit, so the text need not be terminated. Example: "abc" with no
    // terminator and a limit of 3 gives 3.
    const void* zero = std::memchr(text, 0, limit);
    return zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : limit;
}

// Lengths above INT32_MAX are held at INT32_MAX, so that they fit the int32_t lengths used
// throughout.
int32_t ClampLength(size_t length) { return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length); }

// A null text or a limit of 0 or below answers 0. Otherwise the answer is the length up to the
// first zero byte, capped at limit.
int32_t BoundedLength(const char* text, int32_t limit) {
    if (text == nullptr || limit <= 0)
        return 0;
    return static_cast<int32_t>(LengthWithin(text, static_cast<size_t>(limit)));
}

// A text of known length that need not be terminated (pool entries are not):
// the character under the cursor is copied out with a terminator behind it.
class BoundedCursor {
public:
    // A null text counts as length 0, so no byte is ever read from it.
    BoundedCursor(const char* text, int32_t length) : m_Text(text), m_Length(text ? length : 0) {}

    // Copies at most two bytes, never past m_Length, into a three-byte buffer whose last byte
    // stays 0. CharSize and the comparisons therefore see a terminated character even at the edge
    // of an unterminated text. Past the end, the answer is an empty character.
    const char* Current() {
        m_Char[0] = m_Char[1] = m_Char[2] = 0;
        if (m_Pos < m_Length) {
            m_Char[0] = m_Text[m_Pos];
            if (m_Pos + 1 < m_Length)
                m_Char[1] = m_Text[m_Pos + 1];
        }
        return m_Char;
    }
    // A zero byte inside the length also ends the text.
    bool AtEnd() const { return m_Pos >= m_Length || m_Text[m_Pos] == 0; }
    void Step() {
        const int32_t size = CharSize(Current());
        // CharSize answers 0 only when the current character is empty, and a step of 1 keeps the
        // position moving.
        m_Pos += size > 0 ? size : 1;
    }

private:
    const char* m_Text;
    int32_t m_Length;
    int32_t m_Pos = 0;
    char m_Char[3];
};

// TextEqualNoCase (result 1/0) or TextLessNoCase over texts of known length.
VZCBool CompareBoundedNoCase(const VZCStringView& a, const VZCStringView& b, bool less) {
    // Each cursor advances by its own character size. Example: "Ab" against "aB" matches twice,
    // then a ends with its empty character matching b's, giving equal.
    BoundedCursor p(a.RawText(), a.Length());
    BoundedCursor q(b.RawText(), b.Length());
    for (;;) {
        const char* x = p.Current();
        const char* y = q.Current();
        if (!CharsEqualNoCase(x, y))
            return less ? CharLessNoCase(x, y) : 0;
        // This is reached only after x and y have matched, so when a ends here, b's character
        // matched the empty one too.
        if (p.AtEnd())
            return less ? 0 : 1;
        p.Step();
        q.Step();
    }
}

// std::less_equal gives a total order over pointers, so a pointer into another block compares
// without undefined behaviour. Both ends are inclusive, so the terminator's position counts as
// inside.
bool Inside(const char* p, const char* begin, const char* end) {
    const std::less_equal<const char*> le;
    return le(begin, p) && le(p, end);
}

// Accumulates decimal digits, saturating at the 32-bit range.
int32_t ParseDigits(const char* p, bool negative) {
    // Accumulates in 64 bits, held at INT32_MAX + 1 so that negation can still reach INT32_MIN.
    // Example: "2147483648" gives INT32_MIN when negative, while positive it is held to INT32_MAX.
    // Parsing stops at the first non-digit.
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<int64_t>(INT32_MAX) + 1)
            value = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}

// These are the six blank characters of the C locale, tested without calling the locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

// ---- character operations -----------------------------------------------------
VZCLeadByteTest GetLeadByteTest() { return g_LeadByteTest; }
VZCCharCaseOp GetUpperCaseOp() { return g_UpperCaseOp; }
VZCCharCaseOp GetLowerCaseOp() { return g_LowerCaseOp; }

// A character counts as double-byte when CharNextA, which follows the system's ANSI code page,
// steps two bytes from it.
VZCBool IsLeadByte(const char* character) {
    if (character == nullptr)
        return 0;
    return CharNextA(character) - character == 2;
}

// Converts in place: two bytes for a double-byte character and one otherwise.
void UpperCaseCharOp(char* character) {
    if (character != nullptr)
        CharUpperBuffA(character, CharSize(character) == 2 ? 2 : 1);
}

void LowerCaseCharOp(char* character) {
    if (character != nullptr)
        CharLowerBuffA(character, CharSize(character) == 2 ? 2 : 1);
}

// A byte below 0x80 is always single, so the lead-byte test runs only on high bytes. Example: a
// lead byte followed by its trail byte gives 2, while the same lead byte followed by 0 gives 1.
int32_t CharSize(const char* p) {
    if (p == nullptr || *p == 0)
        return 0;
    // A lead byte before the terminator is a character of its own: the
    // terminator is never stepped over.
    if ((static_cast<uint8_t>(*p) & 0x80) != 0 && p[1] != 0 && g_LeadByteTest(p))
        return 2;
    return 1;
}

// ---- VZCStringRef ---------------------------------------------------------------
VZCStringRef::VZCStringRef(const VZCStringView& string) : m_Ptr(string.RawText()) {}

void VZCStringRef::Assign(const VZCStringView& string) { m_Ptr = string.RawText(); }

VZCStringRef& VZCStringRef::operator++() {
    // CharSize answers 0 at the terminator, so ++ stays there.
    m_Ptr += CharSize(m_Ptr);
    return *this;
}

VZCStringRef VZCStringRef::operator+(int32_t n) const { return AdvanceChars(*this, n); }

VZCStringRef& VZCStringRef::operator+=(int32_t n) {
    Advance(n);
    return *this;
}

// Stops early at the terminator or on a null pointer, so advancing too far leaves the ref at the
// terminator.
void VZCStringRef::Advance(int32_t n) {
    for (int32_t i = 0; i < n && m_Ptr != nullptr && *m_Ptr != 0; ++i)
        m_Ptr += CharSize(m_Ptr);
}

// Counts characters rather than bytes, so a double-byte character counts once.
int32_t VZCStringRef::CharCount() const {
    int32_t count = 0;
    for (const char* p = m_Ptr; p != nullptr && *p != 0; p += CharSize(p))
        ++count;
    return count;
}

// An index of 0 or below answers the starting position.
const char* VZCStringRef::AtChar(int32_t index) const {
    VZCStringRef at = *this;
    if (index > 0)
        at.Advance(index);
    return at.Get();
}

// Answers the character index of q when q is a character boundary of this text, up to and
// including the terminator. A q that is never reached also answers 0, the same as the first
// character.
int32_t VZCStringRef::FindIndex(const char* q) const {
    int32_t count = 0;
    for (const char* p = m_Ptr; p != nullptr; p += CharSize(p), ++count) {
        if (p == q)
            return count;
        if (*p == 0)
            break;
    }
    return 0;
}

// Answers the position from before the step, as p++ does.
VZCStringRef CharPtrPostIncrement(VZCStringRef& p) {
    VZCStringRef old = p;
    ++p;
    return old;
}

VZCStringRef NextChar(VZCStringRef& p) { return CharPtrPostIncrement(p); }

VZCStringRef AdvanceChars(VZCStringRef p, int32_t n) {
    p.Advance(n);
    return p;
}

// Counts the bytes of the first n characters, stopping at the terminator. Example: n = 2 over a
// double-byte character followed by 'a' gives 3.
int32_t CharsToBytes(const char* p, int32_t n) {
    int32_t bytes = 0;
    for (int32_t i = 0; i < n && p != nullptr && p[bytes] != 0; ++i)
        bytes += CharSize(p + bytes);
    return bytes;
}

VZCBool SameChar(const char* a, const char* b) { return *a == *b; }
VZCBool DifferentChar(const char* a, const char* b) { return *a != *b; }

// Two ASCII bytes compare as bytes. Otherwise the first bytes must be equal, and when a is
// double-byte its trail byte must be equal too. Case is not folded.
VZCBool CharsEqual(const char* a, const char* b) {
    const auto x = static_cast<uint8_t>(*a);
    const auto y = static_cast<uint8_t>(*b);
    if (x < 0x80 && y < 0x80)
        return x == y;
    if (x != y)
        return 0;
    return CharSize(a) != 2 || a[1] == b[1];
}

VZCBool IsEndOfText(const char* p) { return *p == 0; }
VZCBool CharPtrEqual(const char* a, const char* b) { return a == b; }

// ---- VZCStringView ---------------------------------------------------------------
VZCStringView::VZCStringView(const char* text) : m_Text(text), m_Length(text ? ClampLength(std::strlen(text)) : 0) {}

// A null text or a length of 0 or below gives length 0. A positive length is taken as given,
// without looking for a terminator.
VZCStringView::VZCStringView(const char* text, int32_t length)
    : m_Text(text), m_Length(text != nullptr && length > 0 ? length : 0) {}

VZCStringView::VZCStringView(const VZCStringView& other)
    : VZCObject(), m_Text(other.m_Text), m_Length(other.Length()) {}

// Zeroing m_BufferSize means the assigned view reads a fixed length and never writes a terminator
// into the source.
VZCStringView& VZCStringView::operator=(const VZCStringView& other) {
    m_Text = other.m_Text;
    m_Length = other.Length();
    m_BufferSize = 0;
    return *this;
}

// The length is measured once, so later changes to the text are not seen.
void VZCStringView::Attach(const char* text) {
    m_Text = text;
    m_Length = text ? ClampLength(std::strlen(text)) : 0;
    m_BufferSize = 0;
}

void VZCStringView::Share(const VZCStringView& view) { *this = view; }

// In buffer mode the length is found again by scanning on each call, and a buffer filled to its
// last byte gets a terminator written there. Example: a buffer of size 8 holding 8 nonzero bytes
// has byte 7 set to 0, giving length 7.
int32_t VZCStringView::Length() const {
    if (m_BufferSize > 0 && m_Text != nullptr) {
        // The caller may have filled the whole buffer without a terminator.
        char* buffer = const_cast<char*>(m_Text);
        const size_t size = static_cast<size_t>(m_BufferSize);
        size_t length = LengthWithin(buffer, size);
        if (length == size) {
            buffer[size - 1] = 0;
            length = size - 1;
        }
        m_Length = static_cast<int32_t>(length);
    }
    return m_Length;
}

// ---- VZCOwnedString -------------------------------------------------------------
VZCOwnedString::VZCOwnedString(const char* text) { Assign(text); }

// Going through Length() bounds a buffer-mode source before it is copied.
VZCOwnedString::VZCOwnedString(const VZCOwnedString& other) : VZCStringView() {
    CopyIn(other.m_Text, other.Length());
}

// Takes over the block and leaves other empty, so other's destructor frees nothing.
VZCOwnedString::VZCOwnedString(VZCOwnedString&& other) noexcept : VZCStringView() {
    m_Text = other.m_Text;
    m_Length = other.m_Length;
    m_BufferSize = other.m_BufferSize;
    other.m_Text = nullptr;
    other.m_Length = 0;
    other.m_BufferSize = 0;
}

VZCOwnedString& VZCOwnedString::operator=(const VZCOwnedString& other) {
    // The same text pointer means the same block, or both null, so copying is skipped.
    if (other.m_Text != m_Text)
        CopyIn(other.m_Text, other.Length());
    return *this;
}

VZCOwnedString& VZCOwnedString::operator=(VZCOwnedString&& other) noexcept {
    if (this != &other) {
        // This string's own block is freed before it takes other's block.
        Free();
        m_Text = other.m_Text;
        m_Length = other.m_Length;
        m_BufferSize = other.m_BufferSize;
        other.m_Text = nullptr;
        other.m_Length = 0;
        other.m_BufferSize = 0;
    }
    return *this;
}

VZCOwnedString::~VZCOwnedString() { Free(); }

VZCBool VZCOwnedString::Assign(const char* text) {
    // Assigning the string's own text keeps it as it is.
    if (text != nullptr && text == m_Text)
        return 1;
    return CopyIn(text, text ? ClampLength(std::strlen(text)) : 0);
}

VZCBool VZCOwnedString::Assign(const VZCStringView& view) {
    if (view.RawText() != nullptr && view.RawText() == m_Text)
        return 1;
    // BoundedLength checks the view's length against the first zero byte, so a view whose length
    // runs past a terminator copies only up to that terminator.
    return CopyIn(view.RawText(), BoundedLength(view.RawText(), view.Length()));
}

VZCBool VZCOwnedString::CopyIn(const char* text, int32_t length) {
    // Null or empty input leaves the string empty, with no block, and counts as success.
    if (text == nullptr || length <= 0) {
        Free();
        return 1;
    }
    // The copy is made before the old block goes: text may lie inside it.
    char* block = new (std::nothrow) char[static_cast<size_t>(length) + 1];
    // When allocation fails, the old text is freed too and 0 is answered, so the string ends up
    // empty.
    if (block == nullptr) {
        Free();
        return 0;
    }
    std::memcpy(block, text, static_cast<size_t>(length));
    block[length] = 0;
    // Adopt frees the old block only now, once the copy is complete.
    Adopt(block, length);
    return 1;
}

// m_Text is a new[] block owned by this object, and delete[] of null does nothing.
void VZCOwnedString::Free() {
    delete[] m_Text;
    m_Text = nullptr;
    m_Length = 0;
    m_BufferSize = 0;
}

// Takes a new[] block of length + 1 bytes. Free has zeroed m_BufferSize, so the string leaves
// buffer mode.
void VZCOwnedString::Adopt(char* block, int32_t length) {
    Free();
    m_Text = block;
    m_Length = length;
}

// ---- VZCString -------------------------------------------------------------------
VZCString::VZCString(const VZCStringView& view) { Assign(view); }

// Makes a zeroed buffer of n + 1 bytes with length 0 in buffer mode, which Length() rescans after
// callers write into it. Example: VZCString(10) gives 11 bytes and m_BufferSize 11. If allocation
// fails, the string stays empty.
VZCString::VZCString(int32_t n) {
    const size_t size = static_cast<size_t>(n > 0 ? n : 0) + 1;
    char* block = new (std::nothrow) char[size];
    if (block == nullptr)
        return;
    std::memset(block, 0, size);
    m_Text = block;
    m_Length = 0;
    m_BufferSize = static_cast<int32_t>(size);
}

VZCString& VZCString::operator=(const VZCString& other) {
    VZCOwnedString::operator=(other);
    return *this;
}

VZCBool VZCString::Append(const VZCStringView& b) {
    const char* tail = b.RawText();
    // A null tail counts as success and changes nothing.
    if (tail == nullptr)
        return 1;
    // The tail is bounded by its first zero byte, and it may lie in this string's own block,
    // because both copies finish before Adopt frees that block.
    const int32_t tailLength = BoundedLength(tail, b.Length());
    const int32_t headLength = Length();
    const int64_t total = static_cast<int64_t>(headLength) + tailLength;
    // A total at or above INT32_MAX is refused, just like a failed allocation.
    char* block = total < INT32_MAX ? new (std::nothrow) char[static_cast<size_t>(total) + 1] : nullptr;
    if (block == nullptr) {
        // On failure the string is emptied and 0 is answered.
        Free();
        return 0;
    }
    if (headLength > 0)
        std::memcpy(block, m_Text, static_cast<size_t>(headLength));
    if (tailLength > 0)
        std::memcpy(block + headLength, tail, static_cast<size_t>(tailLength));
    block[total] = 0;
    Adopt(block, static_cast<int32_t>(total));
    return 1;
}

VZCBool VZCString::Append(const char* text) { return Append(VZCStringView(text)); }

void VZCString::SetCharAt(char byte, int32_t position) {
    // Buffer mode allows any position below the last byte, even one beyond the current length.
    const int32_t limit = m_BufferSize > 0 ? m_BufferSize - 1 : Length();
    if (m_Text == nullptr || position < 0 || position >= limit)
        return;
    const_cast<char*>(m_Text)[position] = byte;
    // Writing 0 before the stored length shortens it. Example: "hello" after SetCharAt(0, 2) reads
    // "he", with length 2.
    if (byte == 0 && position < m_Length)
        m_Length = position;
}

VZCBool VZCString::SetInt(int32_t value) {
    char digits[16];
    // Any int32_t takes at most 11 characters with %d, which fits in 16 bytes along with the
    // terminator.
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    return CopyIn(digits, n);
}

VZCBool VZCString::LoadResource(uint32_t id) {
    // Resource strings come from the program's own module.
    char buffer[512];
    // LoadStringA answers the number of characters copied, 0 when the resource is missing, and
    // cuts a longer string to fit the buffer.
    const int length = LoadStringA(GetModuleHandleA(nullptr), id, buffer, sizeof buffer);
    if (length <= 0)
        return 0;
    return CopyIn(buffer, length);
}

// Works on byte offsets [begin, end), clamped to the text, and an empty or reversed range gives an
// empty string. Example: "abcdef" with Slice(2, 4) gives "cd".
VZCString VZCString::Slice(int32_t begin, int32_t end) const {
    const int32_t length = Length();
    if (begin < 0)
        begin = 0;
    if (end > length)
        end = length;
    VZCString result;
    if (m_Text != nullptr && end > begin)
        result.CopyIn(m_Text + begin, end - begin);
    return result;
}

VZCString VZCString::From(int32_t position) const { return Slice(position, Length()); }

// n counts characters and is converted to bytes, so a double-byte character is never split.
VZCString VZCString::Left(int32_t n) const {
    if (n <= 0)
        return VZCString();
    return Slice(0, CharsToBytes(m_Text, n));
}

VZCString VZCString::UpTo(int32_t n) const {
    if (n < 0)
        return VZCString();
    // UpTo(n) covers positions 0 through n. At INT32_MAX, n + 1 would overflow, so the whole
    // string is answered instead.
    return n == INT32_MAX ? *this : Left(n + 1);
}

VZCString VZCString::Mid(int32_t position, int32_t n) const {
    if (position < 0)
        return VZCString();
    // position is a byte offset, but n is converted to bytes from the start of the string, not
    // from position. Example: "abcdef" with Mid(2, 4) gives "cd", and a negative n runs to the
    // end.
    const int32_t end = n < 0 ? Length() : CharsToBytes(m_Text, n);
    return Slice(position, end);
}

VZCString VZCString::SpanThrough(int32_t position, int32_t n) const {
    if (position < 0 || n < 0)
        return VZCString();
    // Uses the same convention as Mid, but the end lies after n + 1 characters. Example: "abcdef"
    // with SpanThrough(2, 3) gives "cd".
    return Slice(position, n == INT32_MAX ? Length() : CharsToBytes(m_Text, n + 1));
}

VZCString VZCString::Right(int32_t n) const {
    if (n <= 0)
        return VZCString();
    // Counts the characters, then skips count - n of them by byte size. Example: "abcde" with
    // Right(2) skips 3 and gives "de", while an n at or above the count gives the whole string.
    const int32_t count = Ref().CharCount();
    if (n < count)
        return From(CharsToBytes(m_Text, count - n));
    return *this;
}

VZCString VZCString::Before(const char* q) const {
    const int32_t length = Length();
    // A q outside this text, or exactly at its terminator, answers a copy of the whole string.
    if (m_Text == nullptr || q == nullptr || !Inside(q, m_Text, m_Text + length))
        return *this;
    return Slice(0, static_cast<int32_t>(q - m_Text));
}

VZCStringRef VZCString::Find(const char* t) const {
    // An empty string finds nothing, not even an empty pattern.
    if (IsEmpty())
        return VZCStringRef();
    return VZCStringRef(FindSubstring(m_Text, t));
}

VZCStringRef VZCString::FindAnyOf(const char* set) const {
    if (m_Text == nullptr || set == nullptr)
        return VZCStringRef();
    // The first character of the text that matches any character of set byte for byte, as
    // CharsEqual compares, or null when none does.
    for (const char* p = m_Text; *p != 0; p += CharSize(p))
        for (const char* s = set; *s != 0; s += CharSize(s))
            if (CharsEqual(p, s))
                return VZCStringRef(p);
    return VZCStringRef();
}

// StringsEqual ignores case, and so does this operator.
bool operator==(const VZCString& a, const VZCString& b) { return StringsEqual(a, b) != 0; }
bool operator==(const VZCString& a, const char* b) { return StringsEqual(a, VZCStringView(b)) != 0; }

VZCString ConcatStrings(const VZCStringView& a, const VZCStringView& b) {
    VZCString result(a);
    result.Append(b);
    return result;
}

VZCString SubstringBetween(const char* start, const char* end) {
    if (start == nullptr)
        return VZCString();
    if (end == nullptr)
        return VZCString(start);
    // std::less orders pointers from different blocks. The copy stops early at a zero byte inside
    // the range.
    const std::less<const char*> lt;
    if (lt(end, start))
        return VZCString();
    const auto span = static_cast<size_t>(end - start);
    return VZCString(VZCStringView(start, ClampLength(LengthWithin(start, span))));
}

VZCString StringFrom(const char* p) { return VZCString(p); }

// ---- free text functions -----------------------------------------------------------
int32_t TextLength(const char* text) { return text ? ClampLength(std::strlen(text)) : 0; }

VZCStringRef CopyTextToString(char* destination, const char* source) {
    if (destination == nullptr)
        return VZCStringRef();
    // The destination must hold the source and its terminator, and a null source copies an empty
    // text.
    std::strcpy(destination, source ? source : "");
    return VZCStringRef(destination);
}

char* AppendText(char* destination, const char* source) {
    // The destination must have room for both texts and one terminator.
    if (destination != nullptr && source != nullptr)
        std::strcat(destination, source);
    return destination;
}

// Null reads as empty text, and the sign of the answer follows strcmp.
int32_t CompareText(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }

int32_t TextToInt(const char* text) {
    if (text == nullptr)
        return 0;
    // Example: "  -42x" skips the blanks and gives -42.
    while (IsBlank(*text))
        ++text;
    return TextToIntStrict(text);
}

double TextToDouble(const char* text) {
    if (text == nullptr)
        return 0;
    while (IsBlank(*text))
        ++text;
    // from_chars rejects a leading '+', so both signs are removed here and the minus is applied
    // afterwards.
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    double value = 0;
    // from_chars reads the C locale's form whatever the host's locale is.
    const auto result = std::from_chars(text, text + std::strlen(text), value);
    // When no number follows the blanks and sign, the answer is 0.
    if (result.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

int32_t TextToIntStrict(const char* text) {
    if (text == nullptr)
        return 0;
    // No blanks are skipped, so text that starts with a blank gives 0.
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    return ParseDigits(text, negative);
}

// Writes the digits backward so that they end at end, which receives the terminator, and answers
// where they begin. The buffer needs up to 11 bytes ahead of end. Example: -305 fills "-305" just
// before end.
VZCStringRef IntToText(int32_t value, char* end) {
    if (end == nullptr)
        return VZCStringRef();
    char* p = end;
    *p = 0;
    // Negation in unsigned arithmetic turns INT32_MIN into 2147483648 without overflow.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // The do/while loop writes "0" for zero.
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    return VZCStringRef(p);
}

VZCBool IsNullText(const char* text) { return text == nullptr; }
VZCBool IsNotNullText(const char* text) { return text != nullptr; }

// Only a to z change, and every other byte, high ones included, stays as it is.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

void UpperCaseChar(char* character) {
    // A high byte goes through the case operation, which converts a double-byte character as a
    // whole.
    if ((static_cast<uint8_t>(*character) & 0x80) != 0)
        g_UpperCaseOp(character);
    else
        *character = AsciiUpper(*character);
}

char* UpperCaseText(char* text) {
    // Steps by character, so a trail byte is never converted on its own.
    for (char* p = text; p != nullptr && *p != 0; p += CharSize(p))
        UpperCaseChar(p);
    return text;
}

char* LowerCaseText(char* text) {
    // This is the same walk as UpperCaseText, applying FoldCharCase to each character.
    for (char* p = text; p != nullptr && *p != 0; p += CharSize(p))
        FoldCharCase(p);
    return text;
}

VZCBool TextEqualNoCase(const char* a, const char* b) {
    // Null reads as empty. a's terminator is checked only after a match, so b has ended at the
    // same point.
    a = a ? a : "";
    b = b ? b : "";
    for (;;) {
        if (!CharsEqualNoCase(a, b))
            return 0;
        if (*a == 0)
            return 1;
        a += CharSize(a);
        b += CharSize(b);
    }
}

VZCBool TextLessNoCase(const char* a, const char* b) {
    // Texts are ordered by their first differing character under CharLessNoCase, and equal texts
    // answer 0.
    a = a ? a : "";
    b = b ? b : "";
    for (;;) {
        if (!CharsEqualNoCase(a, b))
            return CharLessNoCase(a, b);
        if (*a == 0)
            return 0;
        a += CharSize(a);
        b += CharSize(b);
    }
}

VZCBool TextStartsWithNoCase(const char* prefix, const char* text) {
    prefix = prefix ? prefix : "";
    text = text ? text : "";
    while (CharsEqualNoCase(prefix, text)) {
        if (*prefix == 0)
            return 1;
        prefix += CharSize(prefix);
        text += CharSize(text);
    }
    // The mismatch may be the end of the prefix against more text, which still counts as a match,
    // so an empty prefix answers 1.
    return *prefix == 0;
}

VZCBool StringsEqual(const VZCStringView& a, const VZCStringView& b) {
    const int32_t la = a.Length();
    const int32_t lb = b.Length();
    // An empty text equals only another empty one. Anything else is compared without case, bounded
    // by both lengths.
    if (la == 0 || lb == 0)
        return la == lb;
    return CompareBoundedNoCase(a, b, false);
}

VZCBool StringsDiffer(const VZCStringView& a, const VZCStringView& b) { return !StringsEqual(a, b); }

VZCBool StringLess(const VZCStringView& a, const VZCStringView& b) {
    // The same text pointer answers 0 without comparing, and that includes two null views.
    if (a.RawText() == b.RawText())
        return 0;
    return CompareBoundedNoCase(a, b, true);
}

const char* FindSubstring(const char* text, const char* pattern) {
    if (text == nullptr)
        return nullptr;
    // Tries each character position in order and matches byte for byte through CharsEqual. A null
    // or empty pattern answers text, and no match answers null. Example: "abcbc" with "bc" answers
    // text + 1.
    if (pattern == nullptr || *pattern == 0)
        return text;
    for (const char* p = text; *p != 0; p += CharSize(p)) {
        const char* r = p;
        const char* q = pattern;
        while (*q != 0 && CharsEqual(r, q)) {
            // Matching characters have the same size in both texts, so one size steps both.
            const int32_t size = CharSize(q);
            r += size;
            q += size;
        }
        if (*q == 0)
            return p;
    }
    return nullptr;
}

VZCStringRef FindText(VZCStringRef text, const char* pattern) { return VZCStringRef(FindSubstring(text.Get(), pattern)); }
