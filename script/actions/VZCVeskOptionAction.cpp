/*
 * Carries out the numbered options of the options page. Perform dispatches on the number. Opening
 * stores the options window, the window beneath it and a painted snapshot in the toggle holder,
 * then saves the toggles; option 5 saves them again and option 6 puts the saved ones back, and
 * both then close the page. These holder windows are checked against the title's window list again
 * before use.
 */
#include "script/actions/VZCVeskOptionAction.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCWindowCanvas.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "script/VZCDeferredActionQueue.h"
#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCInternetSettings.h"
#include "script/actions/VZCNetLinkAction.h"
#include "shell/Printing.h"
#include "shell/ShellMediaServices.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleMediaState.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

#include <memory>
#include <new>

namespace {

// Only option 16 is followed in page data by a second 16-bit value.
constexpr int32_t kOptionWithExtra = 16;
// These are toggle numbers in the title's toggle list and the option numbers too, so Perform
// passes the option straight on as a toggle number.
constexpr int32_t kSoundToggle = 9;
constexpr int32_t kEffectsToggle = 10;
constexpr int32_t kAmbientToggle = 13;

VZCToggleHolder* Toggles() {
    VZCUserState* user = GetTitleUserState();
    return user != nullptr ? &user->GetToggles() : nullptr;
}

// The window that shows the component: a display object's or panel's page
// window, or the window of a page.
VZCWindowObject* WindowOf(VZCComponent* component) {
    if (component == nullptr)
        return nullptr;
    if (VZCPanel* panel = component->GetPanel())
        return panel->OwnerWindow();
    VZCTitleWindows* title = GetTitleWindows();
    // A page is matched against a snapshot of the title's window list. A component that is neither
    // on a panel nor a page with a window gives null.
    if (auto* page = dynamic_cast<VZCPage*>(component); page != nullptr && title != nullptr)
        for (VZCWindowObject* window : title->GetWindowList().Snapshot())
            if (window->GetPage() == page)
                return window;
    return nullptr;
}

void EnableAmbientSound(VZCBool enabled) {
    if (ShellMediaServices* media = GetShellMediaServices())
        media->SetAmbientSoundEnabled(enabled);
}

// Sound (9) and ambient sound (13) exclude each other: switching either on
// switches the other off. Effects (10) follow their toggle.
void ApplySoundOption(int32_t option) {
    VZCTitleMediaState* title = GetTitleMediaState();
    VZCToggleHolder* holder = Toggles();
    if (title == nullptr || holder == nullptr)
        return;
    VZCToggleList& toggles = holder->GetList();
    switch (option) {
    case kSoundToggle:
        // The toggle's current value decides. Example: toggle 9 reads 1 and toggle 13 reads 1, so
        // sound is allowed, ambient sound is disabled and toggle 13 is flipped to 0.
        if (toggles.GetValueByNumber(kSoundToggle) != 0) {
            title->ClearSoundOff();
            if (toggles.GetValueByNumber(kAmbientToggle) != 0) {
                EnableAmbientSound(0);
                holder->FlipByNumber(kAmbientToggle);
            }
        } else {
            title->SetSoundOff();
        }
        break;
    case kEffectsToggle:
        if (toggles.GetValueByNumber(kEffectsToggle) != 0)
            title->AllowEffects();
        else
            title->SuppressEffects();
        break;
    case kAmbientToggle:
        if (toggles.GetValueByNumber(kAmbientToggle) != 0) {
            EnableAmbientSound(1);
            if (toggles.GetValueByNumber(kSoundToggle) != 0) {
                title->SetSoundOff();
                holder->FlipByNumber(kSoundToggle);
            }
        } else {
            EnableAmbientSound(0);
        }
        break;
    default: break;
    }
}

} // namespace

VZCBool RunOptionAction(int32_t option) {
    // A failed allocation reports error 1002 and answers 0 instead of throwing.
    std::unique_ptr<VZCVeskOptionAction> action(new (std::nothrow) VZCVeskOptionAction);
    if (!action) {
        OhNoItsAnError(1002);
        return 0;
    }
    action->SetOption(option);
    return action->Perform();
}

VZCBool VZCVeskOptionAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    int32_t option = 0, extra = 0;
    // The stream is checked once after both reads; on failure 0 is returned and no member is
    // touched.
    ReadInt16AsInt(stream, option);
    if (option == kOptionWithExtra)
        ReadInt16AsInt(stream, extra);
    if (!stream)
        return 0;
    m_Option = option;
    m_Extra = extra;
    m_Owner = owner;
    return 1;
}

void VZCVeskOptionAction::SetOption(int32_t option) {
    m_Option = option;
    // Dropping the owner matters to OpenOptions, which takes the window beneath only for an owned
    // action, so option 7 run this way remembers none.
    m_Owner = nullptr;
}

void VZCVeskOptionAction::CopyFrom(const VZCVeskOptionAction& source) {
    CopyHeader(source);
    m_Option = source.m_Option;
    m_Extra = source.m_Extra;
}

VZCBool VZCVeskOptionAction::Invoke() {
    // Options 5 and 6, which close the options page, are queued as a fresh action that carries
    // only the option number. Every other option goes through the base Invoke.
    if (m_Option != 5 && m_Option != 6)
        return VZCAction::Invoke();
    auto* action = dynamic_cast<VZCVeskOptionAction*>(NewActionById(GetTypeId()));
    VZCDeferredActionQueue* queue = GetTitleActionQueue();
    if (action == nullptr)
        return 0;
    action->SetOption(m_Option);
    action->SetQueueOwned(1); // the queue deletes it once it has run
    // Without a queue, or when Append fails, the action is deleted here because the queue never
    // took it.
    if (queue == nullptr || !queue->Append(action)) {
        delete action;
        return 0;
    }
    queue->Post();
    return 1;
}

VZCBool VZCVeskOptionAction::Perform() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCToggleHolder* holder = Toggles();
    // A window remembered while the options page was open, when the title
    // still has it.
    auto under = [&]() -> VZCWindowObject* {
        // The remembered window is used only while the title's window list still holds it, so
        // options 0 and 2 skip a window that has closed.
        VZCWindowObject* window = holder != nullptr ? holder->GetUnderWindow() : nullptr;
        return window != nullptr && title != nullptr && title->HasWindow(window) ? window : nullptr;
    };
    switch (m_Option) {
    case 0:
        if (VZCWindowObject* window = under())
            CopyPageToClipboard(window);
        break;
    case 1:
        // An empty picture is neither copied nor printed.
        if (holder != nullptr && !IsEmptyHandle(holder->Snapshot()))
            CopyImageToClipboard(holder->Snapshot(), 0);
        break;
    case 2:
        if (VZCWindowObject* window = under())
            PrintPage(window);
        break;
    case 3:
        if (holder != nullptr && !IsEmptyHandle(holder->Snapshot()))
            PrintImage(holder->Snapshot(), 0);
        break;
    case 4: PrinterSetup(); break;
    // Option 5 keeps the current toggles as the saved state, and option 6 below goes back to that
    // state; both then close the options page.
    case 5:
        if (holder != nullptr)
            holder->SaveState();
        CloseOptionsWindow();
        break;
    case 6:
        if (holder != nullptr)
            holder->RestoreState();
        CloseOptionsWindow();
        break;
    case 7: OpenOptions(); break;
    case 8:
        if (holder != nullptr) {
            // Option 8 frees the snapshot and marks the options page closed, but leaves the
            // remembered windows set.
            DeleteImage(holder->Snapshot());
            holder->SetOptionsOpen(0);
        }
        break;
    case kSoundToggle:
    case kEffectsToggle:
    case kAmbientToggle: ApplySoundOption(m_Option); break;
    case 15:
        // Option 15 runs only when internet settings exist. It deletes the stored browser and
        // online-service choices and writes the don't-offer flag as 0, then launches the browser.
        if (VZCInternetSettings* settings = VZCInternetSettings::Get()) {
            settings->DeleteBrowser();
            settings->DeleteUseOnlineService();
            settings->WriteDontOffer(0);
            VZCNetLinkAction::LaunchBrowser();
        }
        break;
    default: break;
    }
    return 1;
}

void VZCVeskOptionAction::OpenOptions() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCToggleHolder* holder = Toggles();
    if (title == nullptr || holder == nullptr)
        return;
    // The page is marked open first; a missing title or toggle holder returns before that.
    holder->SetOptionsOpen(1);
    // The window under the options page is the one before the last; an
    // action without an owner has no page of options to remember.
    VZCWindowObject* options = WindowOf(m_Owner);
    VZCWindowObject* beneath = nullptr;
    const std::vector<VZCWindowObject*> windows = title->GetWindowList().Snapshot();
    // Example: windows A, B and the options page C give B as the window beneath. With fewer than
    // two windows, or without an owner, it is null.
    if (m_Owner != nullptr && windows.size() >= 2)
        beneath = windows[windows.size() - 2];
    holder->SetUnderWindow(beneath);
    holder->SetOptionsWindow(options);
    // The old snapshot is freed before a new one is taken. The toggles are saved last so that
    // option 6 can put them back.
    DeleteImage(holder->Snapshot());
    TakeSnapshot();
    holder->SaveState();
}

void VZCVeskOptionAction::TakeSnapshot() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCToggleHolder* holder = Toggles();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    if (first == nullptr || holder == nullptr)
        return;
    std::unique_ptr<VZCWindowCanvas> screen(new (std::nothrow) VZCWindowCanvas(first->GetHwnd()));
    if (!screen)
        return;
    VZCRect bounds;
    screen->GetBounds(bounds);
    std::unique_ptr<VZCOffscreenCanvas> picture(VZCOffscreenCanvas::Create(
        static_cast<int16_t>(bounds.Width()), static_cast<int16_t>(bounds.Height()), 0));
    if (!picture || !picture->IsValid())
        return;
    // Every window from the first up to the options page paints itself at
    // its place over the first one.
    for (VZCWindowObject* window : title->GetWindowList().Snapshot()) {
        // Windows are painted in list order, each over the ones before it. The options window and
        // those after it are left out; if it is not in the list, every window is painted.
        if (window == holder->GetOptionsWindow())
            break;
        const VZCPoint origin = window->GetOriginIn(first);
        // Example: a window whose origin in the first window is (40, 30) shifts the picture by
        // (-40, -30), paints, then shifts it back, so each window starts from the same offset.
        picture->Offset(static_cast<int16_t>(-origin.m_X), static_cast<int16_t>(-origin.m_Y));
        window->PaintWithContext(picture.get());
        picture->Offset(origin.m_X, origin.m_Y);
    }
    holder->Snapshot() = picture->GetImage();
    picture->SelectImage(holder->Snapshot()); // the bitmap outlives the canvas
}

void VZCVeskOptionAction::CloseOptionsWindow() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCToggleHolder* holder = Toggles();
    if (title == nullptr || holder == nullptr)
        return;
    VZCWindowObject* options = holder->GetOptionsWindow();
    // The options page is closed through a CLOSEPAGE action for its page id, and only while the
    // title still has its window. The holder forgets the window either way.
    if (options != nullptr && title->HasWindow(options)) {
        VZCClosePageAction close;
        close.SetTypeId(ActionIds::CLOSEPAGE);
        close.SetPage(options->GetPageId());
        close.Invoke();
    }
    holder->SetOptionsWindow(nullptr);
}
