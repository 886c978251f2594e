// The open files of OpenFile and the searches of _findfirst. Internal.
#pragma once

namespace platform::files {

// Closes every open file and search, and clears the error mode (tests).
void ResetForTesting();

} // namespace platform::files

namespace platform::files {

// Ends every open _findfirst search (tests).
void ResetSearchesForTesting();

} // namespace platform::files
