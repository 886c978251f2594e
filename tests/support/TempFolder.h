// A folder of its own for one test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class TempFolder {
public:
    // mkdtemp fills in the XXXXXX of the array itself, so the pattern has to be a writable char
    // array and not a string literal.
    TempFolder() {
        char pattern[] = "/tmp/orvik-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        m_Path = made != nullptr ? made : "/tmp";
    }
    // Owner rights are added back first, so a test that took write or search rights away from the
    // folder does not stop remove_all; every error goes into the error_code, so the destructor
    // never throws.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string HostPath(const std::string& relative) const { return m_Path + "/" + relative; }

    // Writes the bytes to the file (its folders are made), answering its host path.
    std::string Write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path path = HostPath(relative);
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so a Read or
        // Exists right after sees the bytes.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(HostPath(relative));
        return HostPath(relative);
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(HostPath(relative), std::ios::binary);
        // A missing file gives an empty string: the stream fails and both iterators are at end.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(HostPath(relative)); }

private:
    std::string m_Path;
};
