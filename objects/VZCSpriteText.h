// The text forms in which scripts read and set a Sprite's points, rects and
// path: decimal numbers joined by ", " ("12, -3"; "0, 0, 40, 30"), a path
// as its points each followed by "; " ("0, 0; 5, 5; "). Reading takes the
// numbers as fields between blanks, tabs and commas.
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"

#include <string>
#include <string_view>
#include <vector>

// The blanks that TrimText takes off by default.
inline constexpr std::string_view kTrimCharacters = " \t\n\r";

// Whether the character is one of the characters.
bool IsOneOf(char character, std::string_view characters);
// The text without the characters at either end.
std::string TrimText(std::string_view text, std::string_view characters = kTrimCharacters);
// Takes the first field off the text: commas and blanks are trimmed from
// both ends, the field runs up to the first blank, tab or comma, and the text
// keeps what follows that separator. False, with an empty field, when the
// text is empty.
bool NextField(std::string& field, std::string& text);
// An optional sign and one to ten digits.
bool IsIntegerText(std::string_view text);
// Not an integer text: an optional sign, digits with at most one point, and
// optionally "e" or "E" and an integer text.
bool IsRealText(std::string_view text);

std::string PointToText(const VZCPoint& point);
std::string RectToText(const VZCRect& rect);
std::string PathToText(const std::vector<VZCPoint>& path);
std::string RealToText(double value);
// False when the text is not a real (or integer) text.
bool TextToReal(std::string_view text, double& value);

// Two integer fields; false when one is missing, is not an integer text or
// does not fit 16 bits, and the point is then left as it was.
bool TextToPoint(std::string_view text, VZCPoint& point);
// Up to four fields: left, top, right and bottom, the edges the text does
// not reach keeping their values; false when a field is not an integer
// text or does not fit 16 bits (the rect is then left as it was).
bool TextToRect(std::string_view text, VZCRect& rect);
// The points of a path text, pairs of integer fields separated by blanks,
// commas or semicolons; the number of points, 0 (and no points) as soon as
// a field is not an integer text or a pair is incomplete.
int32_t TextToPath(std::string_view text, std::vector<VZCPoint>& points);
