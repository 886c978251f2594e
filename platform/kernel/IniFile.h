// An INI file held as its lines, so that writing one value keeps every other
// line, comment and blank as it was. Section and key names match as the
// platform's profile functions match them: without regard to case. Internal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    // False when the file cannot be read (the object is then empty).
    bool Load(const std::string& hostPath);
    // Writes the file whole, through a temporary beside it; false with errno
    // set when it cannot (the file is then as it was).
    bool Save(const std::string& hostPath) const;

    // The value as written after '=', blanks around it removed.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

private:
    // Index of the section's header line, or npos.
    size_t FindSection(std::string_view section) const;
    // The end of the section that starts at header (the next header or the end).
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, std::string_view key) const;

    std::vector<std::string> m_Lines;
};

} // namespace platform
