// The link files of the online service: text whose first "URL=" (letters in
// any case) is followed by the address, up to a quotation mark, blank,
// semicolon or line end.
#pragma once

#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest address taken from a link file, and the most of the file read.
constexpr size_t kOnlineLinkMaxAddress = 400;
constexpr size_t kOnlineLinkMaxFile = 4096;

// The address behind the first "URL=" of the bytes, at most
// kOnlineLinkMaxAddress characters; "" without one.
std::string ParseOnlineLink(std::string_view bytes);
// Reads the first kOnlineLinkMaxFile bytes of the file (a Windows path) into
// a buffer of that size and parses them; 0 when the file cannot be read.
VZCBool ReadOnlineLinkFile(const char* path, VZCString& address);
