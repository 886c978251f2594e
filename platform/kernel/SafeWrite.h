// Writing a whole file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file beside it, which is flushed to
// the disk and then renamed over the file. Internal to platform/.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// 0, or the errno of the step that failed (the file is then as it was).
int WriteFileSafely(const std::string& hostPath, std::string_view bytes);

} // namespace platform
