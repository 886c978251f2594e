/*
 * Formats points, rects, paths and reals as text and parses them back for the Sprite's script
 * properties. Formatting joins decimal numbers with ", ", and a path puts "; " after each point.
 * NextField and the local Fields helper trim the text, cut one field at the first separator and
 * keep the rest. The integer parsers first check the text with IsIntegerText and then range-check
 * the value. Each parser writes its output only once every field has parsed.
 */
#include "objects/VZCSpriteText.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// These separators end a field, while kFieldTrim also strips line breaks from both ends before
// each cut.
constexpr std::string_view kFieldSeparators = " \t,";
constexpr std::string_view kFieldTrim = ", \t\n\r";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of an integer text that fits the range.
bool ToInteger(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    // IsIntegerText allows at most ten digits, so the digit loop below cannot overflow 64 bits.
    if (!IsIntegerText(text))
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    int64_t v = 0;
    for (; i < text.size(); ++i)
        v = v * 10 + (text[i] - '0'); // ten digits stay far below 2^63
    if (negative)
        v = -v;
    // The range check comes after the sign is applied, so "-32768" fits 16 bits and "32768" does
    // not.
    if (v < low || v > high)
        return false;
    value = v;
    return true;
}

bool ToInt16(std::string_view text, int16_t& value) {
    int64_t v = 0;
    if (!ToInteger(text, INT16_MIN, INT16_MAX, v))
        return false;
    value = static_cast<int16_t>(v);
    return true;
}

// The fields of a text, split as NextField splits, with more separators.
std::vector<std::string> Fields(std::string_view text, std::string_view separators, std::string_view trim) {
    // Fields works as NextField does, with the separator and trim sets passed in. The path parser
    // needs this to treat ';' as a separator.
    std::vector<std::string> fields;
    std::string rest(text);
    for (;;) {
        rest = TrimText(rest, trim);
        if (rest.empty())
            return fields;
        const size_t end = rest.find_first_of(separators);
        fields.push_back(rest.substr(0, end));
        rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    }
}

} // namespace

bool IsOneOf(char character, std::string_view characters) {
    return characters.find(character) != std::string_view::npos;
}

std::string TrimText(std::string_view text, std::string_view characters) {
    size_t first = 0, last = text.size();
    while (first < last && IsOneOf(text[first], characters))
        ++first;
    while (last > first && IsOneOf(text[last - 1], characters))
        --last;
    return std::string(text.substr(first, last - first));
}

bool NextField(std::string& field, std::string& text) {
    // Trimming first makes "12 , -3" give "12", leave ", -3", and then give "-3" on the next call.
    text = TrimText(text, kFieldTrim);
    if (text.empty()) {
        field.clear();
        return false;
    }
    const size_t end = text.find_first_of(kFieldSeparators);
    field = text.substr(0, end);
    text = end == std::string::npos ? std::string() : text.substr(end + 1);
    return true;
}

bool IsIntegerText(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    // A sign alone, or eleven or more digits, is rejected here. An empty text is rejected as well.
    if (text.empty() || text.size() > 10)
        return false;
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

bool IsRealText(std::string_view text) {
    // Integer texts are excluded, so "12" is not real but "1.5", ".5" and "1e3" are. "1e" fails
    // because the exponent is empty.
    if (IsIntegerText(text))
        return false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    size_t i = 0, digits = 0, points = 0;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            ++digits;
        else if (text[i] == '.' && points == 0)
            ++points;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != 'e' && text[i] != 'E')
        return false;
    return IsIntegerText(text.substr(i + 1));
}

std::string PointToText(const VZCPoint& point) {
    return std::to_string(point.m_X) + ", " + std::to_string(point.m_Y);
}

std::string RectToText(const VZCRect& rect) {
    return std::to_string(rect.m_Left) + ", " + std::to_string(rect.m_Top) + ", " + std::to_string(rect.m_Right) +
           ", " + std::to_string(rect.m_Bottom);
}

std::string PathToText(const std::vector<VZCPoint>& path) {
    std::string text;
    for (const VZCPoint& point : path)
        text += PointToText(point) + "; ";
    return text;
}

std::string RealToText(double value) {
    char buffer[64];
    // %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

bool TextToReal(std::string_view text, double& value) {
    const std::string field = TrimText(text);
    if (!IsIntegerText(field) && !IsRealText(field))
        return false;
    // errno is cleared so that ERANGE afterwards can only come from this strtod.
    errno = 0;
    const double v = std::strtod(field.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TextToPoint(std::string_view text, VZCPoint& point) {
    std::string rest(text), x, y;
    VZCPoint read;
    // The fields go into a local point, so on failure the caller's point stays as it was. Fields
    // after the second are ignored.
    if (!NextField(x, rest) || !NextField(y, rest) || !ToInt16(x, read.m_X) || !ToInt16(y, read.m_Y))
        return false;
    point = read;
    return true;
}

bool TextToRect(std::string_view text, VZCRect& rect) {
    std::string rest(text), field;
    // Parsing starts from the current rect, so "5, 5" changes only left and top. Fields after the
    // fourth are ignored.
    VZCRect read = rect;
    int16_t* const edges[] = {&read.m_Left, &read.m_Top, &read.m_Right, &read.m_Bottom};
    for (int16_t* edge : edges) {
        if (!NextField(field, rest))
            break;
        if (!ToInt16(field, *edge))
            return false;
    }
    rect = read;
    return true;
}

int32_t TextToPath(std::string_view text, std::vector<VZCPoint>& points) {
    // The path's own form puts "; " after every point, so a semicolon
    // separates as a comma does.
    const std::vector<std::string> fields = Fields(text, " \t,;", ", \t\n\r;");
    // An odd count such as "1, 2, 3" answers 0 and leaves the caller's vector untouched.
    if (fields.size() % 2 != 0)
        return 0;
    std::vector<VZCPoint> read;
    for (size_t i = 0; i < fields.size(); i += 2) {
        VZCPoint point;
        if (!ToInt16(fields[i], point.m_X) || !ToInt16(fields[i + 1], point.m_Y))
            return 0;
        read.push_back(point);
    }
    // The output is replaced only after every pair has parsed.
    points = std::move(read);
    return static_cast<int32_t>(points.size());
}
