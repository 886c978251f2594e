/*
 * Puts the platform layer back in its start state for tests and offers thin test hooks that
 * forward to the subsystems (drives, limits, modules, version data, printing, menus, beeps).
 * ResetForTesting installs a new headless backend before it resets the subsystems, and hands that
 * backend back so a test can drive it. The other functions only pass their arguments on, except
 * MapDriveForTesting, which builds a drive record, and VersionTranslationBytes, which packs two
 * words into bytes.
 */
#include "platform/testing.h"

#include "platform/Screen.h"
#include "platform/user/Beep.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/gdi/Hooks.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Instance.h"
#include "platform/kernel/Limits.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Registry.h"
#include "platform/movie/Movies.h"
#include "platform/print/PrintSystem.h"
#include "platform/user/Queue.h"
#include "platform/user/Window.h"
#include "platform/version/VersionBlock.h"
#include "platform/winmm/Mmio.h"
#include "platform/winmm/WaveOut.h"

#include <cstring>

namespace platform {

void ResetResourceStringsForTesting();

HeadlessBackend& ResetForTesting() {
    // The reference is taken before the unique_ptr is moved into SetBackend, because `backend` is
    // empty after the move.
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& ref = *backend;
    SetBackend(std::move(backend));
    movie::ResetForTesting();
    windows::ResetForTesting();
    queue::ResetForTesting();
    input::ResetForTesting();
    cursors::ResetForTesting();
    screen::ResetForTesting();
    clipboard::ResetForTesting();
    gdi::ResetForTesting();
    files::ResetForTesting();
    files::ResetSearchesForTesting();
    drives::ResetForTesting();
    modules::ResetForTesting();
    registry::ResetForTesting();
    instance::ResetForTesting();
    print::ResetForTesting();
    limits::ResetForTesting();
    ResetResourceStringsForTesting();
    version::ResetForTesting();
    wave::ResetForTesting();
    beep::ResetForTesting();
    mmio::ResetForTesting();
    return ref;
}

int BeepCountForTesting() { return beep::CountForTesting(); }
void HideResourceMenuForTesting(uint32_t id) { menus::HideTemplateForTesting(id); }

void SetConfigFolderForTesting(const std::string& hostFolder) { drives::SetConfigFolder(hostFolder); }

void MapDriveForTesting(char letter, const std::string& hostFolder, UINT type, const std::string& label,
                        const std::string& network) {
    drives::Drive d;
    d.folder = hostFolder;
    d.type = type;
    d.label = label;
    d.network = network;
    // Only drive C (in either case) is marked as the program drive; every other letter maps as a
    // plain drive.
    d.program = letter == 'C' || letter == 'c';
    drives::Map(letter, d);
}

void UnmapDriveForTesting(char letter) { drives::Unmap(letter); }

void SetMountSourcesForTesting(const std::string& mountTable, const std::string& labelFolder) {
    drives::SetMountSources(mountTable, labelFolder);
}

void SetPhysicalMemoryForTesting(uint64_t bytes) { limits::SetPhysicalMemory(bytes); }
void SetFileLimitForTesting(uint64_t files) { limits::SetFileLimit(files); }
void SetFreeDiskSpaceForTesting(uint64_t bytes) { limits::SetFreeDiskSpace(bytes); }
int LoadedLibraryCountForTesting() { return modules::LoadedLibraryCount(); }

void HideKernelExportForTesting(const char* name) { modules::HideExportForTesting(name); }

void SetVersionBlockForTesting(const std::vector<version::Value>& values) { version::SetValuesForTesting(values); }

// Copies the two 16-bit words as they lie in memory, so the byte order is the host's. For example,
// language 0x0102 and code page 0x0304 give the four bytes 02 01 04 03 on a little-endian host.
std::string VersionTranslationBytes(uint16_t language, uint16_t codePage) {
    const uint16_t words[2] = {language, codePage};
    return std::string(reinterpret_cast<const char*>(words), sizeof words);
}

void HideVersionModuleForTesting() { modules::HideVersionModuleForTesting(); }

void UsePrintFolderForTesting(const std::string& hostFolder) {
    // An empty host folder hands print::Use a null system in place of a folder print system.
    print::Use(hostFolder.empty() ? nullptr : print::MakeFolderPrintSystem(hostFolder));
}

void UseHostPrintersForTesting() { print::Use(print::MakeCupsPrintSystem()); }

} // namespace platform
