/*
 * Keeps an INI file as a vector of its raw lines and answers lookups by scanning them, so an edit
 * changes only the lines it touches. Load splits the file on newlines and drops a trailing
 * carriage return; Save joins the lines with CRLF and writes them through WriteFileSafely.
 * FindSection finds a header by name, SectionEnd runs to the next header, and FindKey searches
 * only between the two. As a result, every public method works on the first matching section and
 * the first matching key in it. Names in the file and names passed in are both trimmed of blanks
 * before they are compared.
 */
#include "platform/kernel/IniFile.h"

#include "platform/kernel/Drives.h"
#include "platform/kernel/SafeWrite.h"

#include <cerrno>
#include <fstream>

namespace platform {
namespace {

// Returns an empty view when s is all blanks; otherwise cuts spaces, tabs, CR and LF from both
// ends, so "  a b \t" gives "a b".
std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The section name of a header line "[name]", or nothing.
std::optional<std::string_view> HeaderName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    // A header with no closing bracket takes the rest of the line as its name, so "[Main" names
    // Main. Text after ']' is ignored: "[Main]x" has close 5, and substr(1, 4) gives Main.
    const size_t close = line.find(']');
    return Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string_view> KeyName(std::string_view line) {
    const std::string_view t = Trim(line);
    // Comment lines starting with ';' and header lines are never keys, even when they contain '='.
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    // The '=' is found in the untrimmed line, and the key is whatever comes before the first '=',
    // so "a=b=c" has key a.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(0, eq));
}

} // namespace

bool IniFile::Load(const std::string& hostPath) {
    // Cleared first, so a failed open leaves the object empty instead of holding the previous
    // file.
    m_Lines.clear();
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the CR of a CRLF ending. Save appends CRLF to every line, so a file read with LF
        // endings is written back with CRLF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_Lines.push_back(line);
    }
    return true;
}

bool IniFile::Save(const std::string& hostPath) const {
    std::string text;
    for (const std::string& line : m_Lines) {
        text += line;
        text += "\r\n";
    }
    const int error = WriteFileSafely(hostPath, text);
    // errno carries the write's error code to the caller; it is left untouched on success.
    if (error != 0)
        errno = error;
    return error == 0;
}

size_t IniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        const auto name = HeaderName(m_Lines[i]);
        // The first header that matches wins, so Get and Set never reach a later section with the
        // same name.
        if (name && drives::NamesEqual(*name, Trim(section)))
            return i;
    }
    return std::string::npos;
}

size_t IniFile::SectionEnd(size_t header) const {
    size_t i = header + 1;
    // Lines before the first header belong to no section, because every key search starts after a
    // header.
    while (i < m_Lines.size() && !HeaderName(m_Lines[i]))
        ++i;
    return i;
}

size_t IniFile::FindKey(size_t header, std::string_view key) const {
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const auto name = KeyName(m_Lines[i]);
        if (name && drives::NamesEqual(*name, Trim(key)))
            return i;
    }
    return std::string::npos;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const size_t header = FindSection(section);
    if (header == std::string::npos)
        return std::nullopt;
    const size_t line = FindKey(header, key);
    if (line == std::string::npos)
        return std::nullopt;
    const std::string& text = m_Lines[line];
    // The value is everything after the first '=', trimmed, so "path = a=b " reads as "a=b".
    return std::string(Trim(std::string_view(text).substr(text.find('=') + 1)));
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    // The key is trimmed but the value is written exactly as given, so a value with blanks at its
    // ends reads back trimmed through Get.
    std::string entry(Trim(key));
    entry += '=';
    entry += value;
    size_t header = FindSection(section);
    if (header == std::string::npos) {
        // A new section goes at the end of the file. It is separated by one blank line unless the
        // file is empty or already ends in a blank line.
        if (!m_Lines.empty() && !Trim(m_Lines.back()).empty())
            m_Lines.emplace_back();
        std::string header = "[";
        header += Trim(section);
        header += ']';
        m_Lines.push_back(std::move(header));
        m_Lines.push_back(std::move(entry));
        return;
    }
    const size_t line = FindKey(header, key);
    if (line != std::string::npos) {
        const std::string& old = m_Lines[line];
        // Keeps the existing key text exactly as written, including its case and any spacing up to
        // '=', and replaces only what follows.
        std::string replaced = old.substr(0, old.find('=') + 1);
        replaced += value;
        m_Lines[line] = std::move(replaced);
        return;
    }
    // After the section's last line that is not blank.
    size_t at = SectionEnd(header);
    // Backs up over trailing blank lines so the new key sits with the section's entries and the
    // blank before the next section stays below it. Example: header at 0, a key at 1, a blank at 2
    // and the next header at 3. SectionEnd gives 3, and the key is inserted at 2.
    while (at > header + 1 && Trim(m_Lines[at - 1]).empty())
        --at;
    m_Lines.insert(m_Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    const size_t header = FindSection(section);
    if (header == std::string::npos)
        return false;
    const size_t line = FindKey(header, key);
    if (line == std::string::npos)
        return false;
    // Only the first matching key is removed; a duplicate later in the section then becomes the
    // one Get returns.
    m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(line));
    return true;
}

bool IniFile::DeleteSection(std::string_view section) {
    const size_t header = FindSection(section);
    if (header == std::string::npos)
        return false;
    // Removes everything from the header up to the next header, including blank lines and
    // comments.
    m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(header),
                  m_Lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    return true;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    // Names come back in file order, including any duplicates.
    for (const std::string& line : m_Lines)
        if (const auto name = HeaderName(line))
            names.emplace_back(*name);
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> names;
    const size_t header = FindSection(section);
    if (header == std::string::npos)
        return names;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i)
        if (const auto name = KeyName(m_Lines[i]))
            names.emplace_back(*name);
    return names;
}

} // namespace platform
