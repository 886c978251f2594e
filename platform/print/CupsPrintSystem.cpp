// The host's printers, through the CUPS client library.
#include "platform/print/PrintSystem.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace platform::print {
namespace {

// A page of 640 pixels, the most a title prints, gains nothing from more.
constexpr int kMostDpi = 300;
// The least resolution accepted; ResolutionOf clamps any reported value into kLeastDpi..kMostDpi.
constexpr int kLeastDpi = 72;

// An instance is named printer/instance, the same form Submit compares against Destination::name.
std::string NameOf(const cups_dest_t& dest) {
    std::string name = dest.name;
    if (dest.instance != nullptr)
        name += std::string("/") + dest.instance;
    return name;
}

// Stays at kMostDpi when there is no destination info or no default resolution; dots per
// centimetre become dots per inch by 254/100, so 118 per cm gives 299.
int ResolutionOf(cups_dest_t& dest, cups_dinfo_t* info) {
    int dpi = kMostDpi;
    if (info != nullptr)
        if (ipp_attribute_t* a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, &dest, info, "printer-resolution")) {
            ipp_res_t units = IPP_RES_PER_INCH;
            int y = 0;
            const int x = ippGetResolution(a, 0, &y, &units);
            if (x > 0)
                dpi = units == IPP_RES_PER_CM ? x * 254 / 100 : x;
        }
    return std::clamp(dpi, kLeastDpi, kMostDpi);
}

// cupsCopyDestInfo may return null, and then both resolution and paper fall back; media sizes are
// in hundredths of a millimetre, as the A4 fallback of 21000 by 29700 shows.
Destination DescribeDest(cups_dest_t& dest) {
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, &dest);
    const int dpi = ResolutionOf(dest, info);
    cups_size_t size{};
    Destination d;
    if (info != nullptr && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, &dest, info, 0, &size) && size.width > 0 &&
        size.length > 0)
        d = PageOf(NameOf(dest), dpi, size.width, size.length, size.left, size.top, size.right, size.bottom);
    else // A4 with margins of 5 mm
        d = PageOf(NameOf(dest), dpi, 21000, 29700, 500, 500, 500, 500);
    d.isDefault = dest.is_default != 0;
    if (info != nullptr)
        cupsFreeDestInfo(info);
    return d;
}

class CupsPrintSystem final : public PrintSystem {
public:
    // Each call asks CUPS afresh and frees its list before returning; the Destinations keep their
    // own copies of the names.
    std::vector<Destination> Destinations() override {
        std::vector<Destination> out;
        cups_dest_t* dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        for (int i = 0; i < n; ++i)
            out.push_back(DescribeDest(dests[i]));
        cupsFreeDests(n, dests);
        return out;
    }

    // mkstemp creates the file under a unique name and the descriptor is closed at once, since the
    // file is then used by path; an empty string means no file could be made.
    std::string NewDocumentFile(const Destination&) override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/orvik-print-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return {};
        ::close(fd);
        return pattern;
    }

    // Looks the printer up again by its name with instance and sends the file with that
    // destination's saved options; a job id above 0 means CUPS took it.
    bool Submit(const Destination& destination, const std::string& file, const std::string& title) override {
        cups_dest_t* dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        int job = 0;
        for (int i = 0; i < n && job == 0; ++i) {
            if (NameOf(dests[i]) != destination.name)
                continue;
            job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dests[i].name, file.c_str(), title.c_str(), dests[i].num_options,
                                 dests[i].options);
            if (job == 0)
                std::fprintf(stderr, "orvik: the printer %s did not take the job: %s\n", destination.name.c_str(),
                             cupsLastErrorString());
        }
        cupsFreeDests(n, dests);
        ::unlink(file.c_str());
        return job > 0;
    }
};

} // namespace

std::unique_ptr<PrintSystem> MakeCupsPrintSystem() { return std::make_unique<CupsPrintSystem>(); }

} // namespace platform::print
