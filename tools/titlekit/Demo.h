// The demo title: the smallest title the program opens, made entirely here.
#pragma once

#include "tools/titlekit/TitleWriter.h"

#include <string>

namespace titlekit {

// The demo's title data file: one page template with one panel, one start
// page (page 1, record 1) and an empty user state.
TitleWriter DemoTitle();
// Writes the demo's title data file "vesk2.png" into the folder; false when
// it cannot be written.
bool WriteDemoTitle(const std::string& folder);

} // namespace titlekit
