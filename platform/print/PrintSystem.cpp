/*
 * Holds the process-wide print system in a static slot that is made on first use. It builds
 * destinations from sheet sizes given in hundredths of a millimetre and looks destinations up in
 * whatever system is in use. The folder print system offers a single PDF destination. Each job is
 * first written to a hidden temporary file in the folder and is then given the next free
 * job-NNNN.pdf name by a hard link, so the job takes its final name in one step.
 */
#include "platform/print/PrintSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::print {
namespace {

std::unique_ptr<PrintSystem>& Slot() {
    // A function-local static made on first use. It stays null until Use installs a system, and
    // Use destroys any system installed before.
    static std::unique_ptr<PrintSystem> system;
    return system;
}

int Pixels(int hundredthsOfMm, int dpi) {
    // Negatives are clamped to 0, and the product is taken in 64 bits before dividing by 2540, the
    // hundredths of a millimetre in an inch; the result is truncated: 21000 at 150 dpi gives
    // 3150000 / 2540 = 1240.
    return static_cast<int>(static_cast<int64_t>(std::max(hundredthsOfMm, 0)) * dpi / 2540);
}

class FolderPrintSystem final : public PrintSystem {
public:
    explicit FolderPrintSystem(std::string folder) : m_Folder(std::move(folder)) {}

    std::vector<Destination> Destinations() override {
        Destination d;
        d.name = "PDF";
        d.isDefault = true;
        d.dpi = 150;
        d.paperWidth = 1240;  // 210 mm
        d.paperHeight = 1754; // 297 mm
        d.printable = RECT{30, 30, d.paperWidth - 30, d.paperHeight - 30};
        return {d};
    }

    std::string NewDocumentFile(const Destination&) override {
        std::string pattern = m_Folder + "/.job-XXXXXX";
        // mkstemp fills in the XXXXXX in place and creates the file. The descriptor is closed at
        // once because only the path is handed back; the empty file stays for the document writer.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return {};
        ::close(fd);
        return pattern;
    }

    bool Submit(const Destination&, const std::string& file, const std::string&) override {
        // Starts after the highest number already in the folder. When another writer takes a name
        // first, link fails with EEXIST and the next number is tried; any other error stops the
        // search.
        for (int n = NextNumber(); n < 100000; ++n) {
            char name[32];
            // At least four digits: 7 gives /job-0007.pdf, and 12345 gives /job-12345.pdf.
            std::snprintf(name, sizeof name, "/job-%04d.pdf", n);
            const std::string target = m_Folder + name;
            // A link never replaces a file already there.
            if (::link(file.c_str(), target.c_str()) == 0) {
                ::unlink(file.c_str());
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        ::unlink(file.c_str());
        // The temporary file is removed on this path too, so the caller's file is gone whichever
        // way Submit ends.
        return false;
    }

private:
    int NextNumber() const {
        int next = 1;
        if (DIR* dir = ::opendir(m_Folder.c_str())) {
            while (const dirent* e = ::readdir(dir)) {
                int n = 0;
                char tail = 0;
                // Only names of the form job-N.pdf count: job-0007.pdf makes next 8. The hidden
                // .job- temporaries begin with a dot and never match the leading "job-".
                if (std::sscanf(e->d_name, "job-%d.pd%c", &n, &tail) == 2 && tail == 'f')
                    next = std::max(next, n + 1);
            }
            ::closedir(dir);
        }
        return next;
    }

    std::string m_Folder;
};

} // namespace

Destination PageOf(const std::string& name, int dpi, int width, int length, int left, int top, int right,
                   int bottom) {
    Destination d;
    d.name = name;
    d.dpi = dpi;
    d.paperWidth = Pixels(width, dpi);
    d.paperHeight = Pixels(length, dpi);
    d.printable = RECT{Pixels(left, dpi), Pixels(top, dpi), d.paperWidth - Pixels(right, dpi),
                       d.paperHeight - Pixels(bottom, dpi)};
    // When the margins meet or cross, no printable area is left, so the whole sheet is used
    // instead.
    if (d.printable.right <= d.printable.left || d.printable.bottom <= d.printable.top)
        d.printable = RECT{0, 0, d.paperWidth, d.paperHeight};
    return d;
}

PrintSystem* Current() { return Slot().get(); }
void Use(std::unique_ptr<PrintSystem> system) { Slot() = std::move(system); }

std::unique_ptr<PrintSystem> MakeFolderPrintSystem(const std::string& folder) {
    return std::make_unique<FolderPrintSystem>(folder);
}

bool DefaultDestination(Destination& out) {
    if (Current() == nullptr)
        return false;
    const std::vector<Destination> all = Current()->Destinations();
    if (all.empty())
        return false;
    const auto it = std::find_if(all.begin(), all.end(), [](const Destination& d) { return d.isDefault; });
    // The first destination flagged as default wins; when none is flagged, the first in the list
    // is taken.
    out = it != all.end() ? *it : all.front();
    return true;
}

bool FindDestination(const std::string& name, Destination& out) {
    if (Current() == nullptr)
        return false;
    // Names compare exactly, byte for byte, and the first match is the one answered.
    for (const Destination& d : Current()->Destinations())
        if (d.name == name) {
            out = d;
            return true;
        }
    return false;
}

} // namespace platform::print
