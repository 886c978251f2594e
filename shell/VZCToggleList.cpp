/*
 * Reads option toggles from the title data, looks them up by object id or option number, flips and
 * answers their values, and copies them to and from section "Toggles" of the settings file.
 * Applying an option goes through one replaceable function pointer: it starts as the script
 * services' option action, SetOptionRunner swaps it, and ApplyOption calls it. RestoreState
 * compares against the values stored by the last SaveState. Lookups are linear and stop at the
 * first match, so a later toggle with the same id or number is never found.
 */
#include "shell/VZCToggleList.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/ShellMediaServices.h"
#include "shell/ShellObjectsServices.h"
#include "shell/ShellPageServices.h"
#include "shell/ShellScriptServices.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// The toggles start with the VeskOption action as their runner.
VZCBool RunOptionAction(int32_t option) { return GetShellScriptServices()->RunOptionAction(option); }

// Shared by every toggle; while it is null, ApplyOption does nothing.
VZCOptionRunner g_OptionRunner = RunOptionAction;

constexpr const char* kSection = "Toggles";
// Object id, value and option number.
constexpr int64_t kToggleBytes = 6;

// The key is the signed decimal id, so 1234 gives "1234" and -5 gives "-5". Sixteen bytes hold any
// 32-bit value with its sign and terminator.
void KeyOf(int32_t objectId, char (&key)[16]) { std::snprintf(key, sizeof key, "%ld", static_cast<long>(objectId)); }

int16_t FlipToggle(VZCToggle* toggle) {
    if (toggle == nullptr)
        return 0;
    // Any nonzero value counts as on: 0 becomes 1, while 1, 5 or -1 become 0.
    toggle->m_Value = toggle->m_Value == 0 ? 1 : 0;
    return toggle->m_Value;
}

} // namespace

VZCOptionRunner SetOptionRunner(VZCOptionRunner runner) {
    VZCOptionRunner previous = g_OptionRunner;
    g_OptionRunner = runner;
    return previous;
}

void VZCToggle::ApplyOption() {
    if (g_OptionRunner != nullptr)
        g_OptionRunner(m_Option);
}

VZCBool VZCToggleList::Read(VZCBinaryStream& stream) {
    int32_t count = 0;
    // A 0 from the count check returns before any toggle is made.
    if (!ReadFittingCount(stream, kToggleBytes, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* toggle = new (std::nothrow) VZCToggle;
        if (toggle == nullptr) {
            // Toggles appended earlier stay in the list.
            OhNoItsAnError(1002);
            return 0;
        }
        int32_t objectId = 0, option = 0;
        int16_t value = 0;
        // The id and option number are 16-bit fields widened to int32_t. The stream is tested once
        // after all three reads, so a short record deletes only the toggle that was not filled.
        ReadInt16AsInt(stream, objectId);
        ReadInt16BE(stream, value);
        ReadInt16AsInt(stream, option);
        if (!stream) {
            delete toggle;
            return 0;
        }
        toggle->m_ObjectId = objectId;
        toggle->m_Value = value;
        toggle->m_Option = option;
        // A toggle the list did not append is deleted here.
        if (!Append(toggle)) {
            delete toggle;
            OhNoItsAnError(1002);
            return 0;
        }
    }
    return 1;
}

VZCToggle* VZCToggleList::FindByObjectId(int32_t objectId) {
    for (VZCToggle* toggle = First(); toggle != nullptr; toggle = Next(toggle))
        if (toggle->m_ObjectId == objectId)
            return toggle;
    return nullptr;
}

VZCToggle* VZCToggleList::FindByNumber(int32_t option) {
    for (VZCToggle* toggle = First(); toggle != nullptr; toggle = Next(toggle))
        if (toggle->m_Option == option)
            return toggle;
    return nullptr;
}

int16_t VZCToggleList::Flip(int32_t objectId) { return FlipToggle(FindByObjectId(objectId)); }

int16_t VZCToggleList::FlipByNumber(int32_t option, VZCWindowObject* optionsWindow) {
    VZCToggle* toggle = FindByNumber(option);
    if (toggle == nullptr)
        return 0;
    // The value flips even when the window has gone; only the button update is skipped then.
    const int16_t value = FlipToggle(toggle);
    VZCTitleWindows* title = GetTitleWindows();
    // The recorded window may have closed since: use it only while the title has it.
    if (optionsWindow == nullptr || title == nullptr || !title->HasWindow(optionsWindow))
        return value;
    VZCPageBase* page = optionsWindow->GetPageBase();
    VZCPanel* panel = page != nullptr ? page->m_Panels.First() : nullptr;
    // Only the first panel of the options page is told to redraw the button.
    if (panel != nullptr)
        GetShellObjectsServices()->ApplyAndRedrawToggleButton(panel, toggle->m_ObjectId);
    return value;
}

int16_t VZCToggleList::GetValue(int32_t objectId) {
    const VZCToggle* toggle = FindByObjectId(objectId);
    return toggle != nullptr ? toggle->m_Value : 0;
}

int16_t VZCToggleList::GetValueByNumber(int32_t option) {
    const VZCToggle* toggle = FindByNumber(option);
    return toggle != nullptr ? toggle->m_Value : 0;
}

void VZCToggleList::SaveState() {
    for (VZCToggle* toggle = First(); toggle != nullptr; toggle = Next(toggle))
        toggle->m_SavedValue = toggle->m_Value;
}

void VZCToggleList::RestoreState() {
    for (VZCToggle* toggle = First(); toggle != nullptr; toggle = Next(toggle)) {
        // Unchanged toggles are skipped, so options run only for real changes. For example, saved
        // 1 and current 0 sets the value back to 1 and runs the option once.
        if (toggle->m_Value == toggle->m_SavedValue)
            continue;
        toggle->m_Value = toggle->m_SavedValue;
        toggle->ApplyOption();
    }
}

void VZCToggleList::LoadFromIni() {
    const VZCString file = FindSettingsFile();
    for (VZCToggle* toggle = First(); toggle != nullptr; toggle = Next(toggle)) {
        char key[16];
        KeyOf(toggle->m_ObjectId, key);
        // The default is the current value's magnitude, so a toggle without an entry keeps its
        // value. A toggle that was 0 in the title data with no entry therefore runs its option
        // too.
        const UINT value = GetPrivateProfileIntA(kSection, key, std::abs(static_cast<int>(toggle->m_Value)), file.Text());
        // Only the low 16 bits are kept, so a stored 65536 reads as 0 and runs the option.
        toggle->m_Value = static_cast<int16_t>(value & 0xFFFF);
        if (toggle->m_Value == 0)
            toggle->ApplyOption();
    }
    // Whether the ambient sound plays is decided again with the toggles read.
    GetShellMediaServices()->SetAmbientSoundEnabled(1);
}

// Two toggles with the same object id share one key, so the later write wins.
void VZCToggleList::SaveToIni() {
    const VZCString file = FindSettingsFile();
    for (VZCToggle* toggle = First(); toggle != nullptr; toggle = Next(toggle)) {
        char key[16];
        char value[16];
        KeyOf(toggle->m_ObjectId, key);
        std::snprintf(value, sizeof value, "%d", static_cast<int>(toggle->m_Value));
        WritePrivateProfileStringA(kSection, key, value, file.Text());
    }
}
