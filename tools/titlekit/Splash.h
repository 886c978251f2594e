// The picture the program shows while the title opens (its bitmap resource
// 1908), drawn by code in the title palette.
#pragma once

#include "tools/titlekit/Picture.h"

namespace titlekit {

constexpr int kSplashWidth = 400;
constexpr int kSplashHeight = 200;

// The title's name over a heart, framed, on the title's night blue.
Picture SplashPicture();

} // namespace titlekit
