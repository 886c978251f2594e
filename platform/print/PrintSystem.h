// Where printed documents go: the host's print system (CUPS), a folder that
// receives each job as a PDF file (headless runs and tests), or nowhere (no
// printer installed). Internal to platform/.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::print {

// A printer as the layer's printer DCs see it: its page in pixels.
struct Destination {
    std::string name; // UTF-8
    bool isDefault = false;
    int dpi = 300;
    int paperWidth = 0;  // the whole sheet, pixels
    int paperHeight = 0;
    RECT printable{};    // the part of the sheet the printer marks, pixels
};

// The page of a sheet in hundredths of a millimetre (as CUPS gives media),
// at a resolution.
Destination PageOf(const std::string& name, int dpi, int width, int length, int left, int top, int right,
                   int bottom);

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual std::vector<Destination> Destinations() = 0;
    // A host file to write a new document of the destination into; "" when
    // none can be made.
    virtual std::string NewDocumentFile(const Destination& destination) = 0;
    // Hands the finished document over (the file is then the system's);
    // false when the job could not be submitted.
    virtual bool Submit(const Destination& destination, const std::string& file, const std::string& title) = 0;
};

// The print system in use, or null: no printer.
PrintSystem* Current();
void Use(std::unique_ptr<PrintSystem> system);

// The destinations of the host's CUPS server; none when there is no server.
std::unique_ptr<PrintSystem> MakeCupsPrintSystem();
// One printer, "PDF", that writes each job into the folder as "job-NNNN.pdf"
// (the first free number): an A4 sheet at 150 pixels an inch, with margins of
// 30 pixels.
std::unique_ptr<PrintSystem> MakeFolderPrintSystem(const std::string& folder);

// No print system, and no error of the print dialog left (tests).
void ResetForTesting();

// The default destination of the print system in use, or the first; false
// when there is none.
bool DefaultDestination(Destination& out);
// The destination of that name (UTF-8); false when there is none.
bool FindDestination(const std::string& name, Destination& out);

} // namespace platform::print
