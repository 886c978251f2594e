// The print and printer set-up dialog: the host's printers offered as a menu
// of the backend, and the default printer without asking.
#include "platform/backend.h"
#include "platform/comdlg.h"
#include "platform/comdlg/ExtendedError.h"
#include "platform/kernel.h"
#include "platform/print/PrinterJob.h"
#include "platform/print/PrintSystem.h"
#include "platform/text/Cp1253.h"

#include <algorithm>
#include <cstring>

namespace {

namespace print = platform::print;

// Stores the extended error that the caller reads back, and returns the dialog's failure value.
BOOL Fail(DWORD error) {
    platform::comdlg::SetExtendedError(error);
    return FALSE;
}

// GHND gives zeroed memory, so unset fields stay zero and copying at most CCHDEVICENAME - 1 bytes
// leaves the name terminated.
HGLOBAL MakeDevMode(const print::Destination& d) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEA));
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(block));
    if (mode == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    const std::string name = platform::Utf8ToCp1253(d.name);
    std::memcpy(mode->dmDeviceName, name.data(), std::min<size_t>(name.size(), CCHDEVICENAME - 1));
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmFields = DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY;
    mode->dmOrientation = DMORIENT_PORTRAIT;
    // DEVMODE paper sizes are in tenths of a millimetre: 2480 pixels at 300 dpi give 2480 * 254 /
    // 300 = 2099; the min keeps the value within SHORT.
    mode->dmPaperLength = static_cast<SHORT>(std::min(d.paperHeight * 254 / d.dpi, 32767));
    mode->dmPaperWidth = static_cast<SHORT>(std::min(d.paperWidth * 254 / d.dpi, 32767));
    mode->dmScale = 100;
    mode->dmCopies = 1;
    mode->dmPrintQuality = static_cast<SHORT>(d.dpi);
    GlobalUnlock(block);
    return block;
}

// A DEVNAMES header followed by the driver, device and output strings, each found by a byte offset
// from the block's start; the offsets are WORDs, hence the 0xFFFF limit on the whole block.
HGLOBAL MakeDevNames(const print::Destination& d) {
    static const char kDriver[] = "cups";
    const std::string device = platform::Utf8ToCp1253(d.name);
    const size_t driverAt = sizeof(DEVNAMES), deviceAt = driverAt + sizeof kDriver;
    // The output string is a single zero byte at outputAt, left by GHND's zeroing.
    const size_t outputAt = deviceAt + device.size() + 1, size = outputAt + 1;
    if (size > 0xFFFF)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    const DEVNAMES names{static_cast<WORD>(driverAt), static_cast<WORD>(deviceAt), static_cast<WORD>(outputAt),
                         static_cast<WORD>(d.isDefault ? 1 : 0)};
    std::memcpy(bytes, &names, sizeof names);
    std::memcpy(bytes + driverAt, kDriver, sizeof kDriver);
    std::memcpy(bytes + deviceAt, device.c_str(), device.size() + 1);
    GlobalUnlock(block);
    return block;
}

// The device named in a DEVNAMES block, "" when there is none.
std::string DeviceOf(HGLOBAL block) {
    // A null block, a block shorter than the header or a device offset past its end gives an empty
    // name, and strnlen stops at the block's end when no zero byte is found.
    const size_t size = block != nullptr ? GlobalSize(block) : 0;
    const auto* bytes = static_cast<const char*>(block != nullptr ? GlobalLock(block) : nullptr);
    std::string name;
    if (bytes != nullptr) {
        DEVNAMES names{};
        if (size >= sizeof names) {
            std::memcpy(&names, bytes, sizeof names);
            if (names.wDeviceOffset < size)
                name.assign(bytes + names.wDeviceOffset, strnlen(bytes + names.wDeviceOffset, size - names.wDeviceOffset));
        }
        GlobalUnlock(block);
    }
    return platform::Cp1253ToUtf8(name);
}

// The printer the user picks, the one chosen before offered first; false
// when the menu is dismissed.
bool Choose(std::vector<print::Destination> all, const std::string& current, print::Destination& out) {
    // Moves the printer named current to the front and keeps the others in their order; when none
    // matches, the order is unchanged.
    std::stable_partition(all.begin(), all.end(), [&](const print::Destination& d) { return d.name == current; });
    std::vector<platform::MenuChoice> choices;
    for (size_t i = 0; i < all.size(); ++i) {
        platform::MenuChoice choice;
        // Ids start at 1 so that 0 can mean a dismissed menu; the id minus one indexes the
        // reordered list.
        choice.id = static_cast<unsigned>(i + 1);
        choice.label = all[i].name;
        choices.push_back(choice);
    }
    const unsigned id = platform::CurrentBackend().ShowMenu("Ρύθμιση εκτυπωτή", choices);
    if (id == 0 || id > all.size())
        return false;
    out = all[id - 1];
    return true;
}

} // namespace

BOOL PrintDlgA(LPPRINTDLGA record) {
    // Only these two record sizes are accepted; any other, or a null record, fails with
    // CDERR_STRUCTSIZE.
    if (record == nullptr || (record->lStructSize != 66 && record->lStructSize != sizeof(PRINTDLGA)))
        return Fail(CDERR_STRUCTSIZE);
    print::Destination chosen;
    // Taking the default needs both handles to be empty, and no menu is shown.
    if (record->Flags & PD_RETURNDEFAULT) {
        if (record->hDevMode != nullptr || record->hDevNames != nullptr)
            return Fail(PDERR_RETDEFFAILURE);
        if (!print::DefaultDestination(chosen))
            return Fail(PDERR_NODEFAULTPRN);
    } else {
        std::vector<print::Destination> all;
        if (print::Current() != nullptr)
            all = print::Current()->Destinations();
        if (all.empty())
            return Fail(PDERR_NODEFAULTPRN);
        // The printer named in the caller's old DEVNAMES is offered first; a dismissed menu fails
        // with extended error 0, the usual cancel result.
        if (!Choose(std::move(all), DeviceOf(record->hDevNames), chosen))
            return Fail(0);
    }
    // Both blocks are made before the record changes, so any failure leaves the caller's handles
    // as they were.
    HGLOBAL mode = MakeDevMode(chosen), names = MakeDevNames(chosen);
    if (mode == nullptr || names == nullptr) {
        GlobalFree(mode);
        GlobalFree(names);
        return Fail(CDERR_MEMALLOCFAILURE);
    }
    HDC dc = nullptr;
    // A DC is made only when asked for; if that fails, the new blocks are freed and the record is
    // left untouched.
    if ((record->Flags & PD_RETURNDC) && (dc = print::CreatePrinterDC(chosen)) == nullptr) {
        GlobalFree(mode);
        GlobalFree(names);
        return Fail(PDERR_CREATEICFAILURE);
    }
    // The caller's old blocks are freed only once everything has succeeded, then replaced by the
    // new ones.
    if (record->hDevMode != nullptr)
        GlobalFree(record->hDevMode);
    if (record->hDevNames != nullptr)
        GlobalFree(record->hDevNames);
    record->hDevMode = mode;
    record->hDevNames = names;
    if (dc != nullptr)
        record->hDC = dc;
    platform::comdlg::SetExtendedError(0);
    return TRUE;
}

namespace platform::print {

// Passes null to Use and clears the stored extended error, so one test's printer state does not
// reach the next.
void ResetForTesting() {
    Use(nullptr);
    platform::comdlg::SetExtendedError(0);
}

} // namespace platform::print
