// Writes a resource library: a module file of our own format that the
// platform's LoadLibraryA loads from the program's folder.
//
//   libcomp OUT FILE...
//
// Each FILE becomes one resource named by its file name without extension, in
// capitals; a ".bmp" file is a bitmap (its bytes after the 14-byte file
// header, as bitmap resources are kept).
//
// The format, little-endian: "ORVIKRES", the resource count (32-bit), then
// for each resource its type (32-bit), its number (32-bit, 0 for a named one),
// the name's length (32-bit, at most 255) and bytes, the data's size (32-bit)
// and bytes.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBitmap = 2;
constexpr size_t kFileHeader = 14;

void Put32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: libcomp OUT FILE...\n";
        return 2;
    }
    std::string out = "ORVIKRES";
    Put32(out, static_cast<uint32_t>(argc - 2));
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::cerr << "libcomp: cannot read " << path << "\n";
            return 1;
        }
        std::string extension = path.extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension != ".bmp" || bytes.size() < kFileHeader || bytes.compare(0, 2, "BM") != 0) {
            std::cerr << "libcomp: " << path << " is not a bitmap file\n";
            return 1;
        }
        bytes.erase(0, kFileHeader);
        std::string name = path.stem().string();
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name.empty() || name.size() > 255) {
            std::cerr << "libcomp: bad resource name for " << path << "\n";
            return 1;
        }
        Put32(out, kBitmap);
        Put32(out, 0);
        Put32(out, static_cast<uint32_t>(name.size()));
        out += name;
        Put32(out, static_cast<uint32_t>(bytes.size()));
        out += bytes;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::cerr << "libcomp: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
