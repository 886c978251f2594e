// The demo's Links page and Options page, walked by mouse: a link puts its
// address on the clipboard and has the browser open it (the first time after
// the user agrees to the system's program for web pages); the options switch
// what they name and are kept in the settings.
#include "tests/tools/titlekit/DemoFixture.h"

#include "graphics/VZCImage.h"
#include "media/VZCAmbientSoundController.h"
#include "script/actions/VZCVeskOptionAction.h"
#include "shell/Settings.h"
#include "shell/VZCUserState.h"
#include "tools/titlekit/DemoLinks.h"

#include <filesystem>

namespace {

using namespace demotesting;
namespace Links = titlekit::LinkDemo;

class DemoLinksTest : public DemoFixture {
protected:
    // A button of the cover's bar, below the cover's own panel.
    void ClickBar(const DemoRect& r) {
        Click(DemoRect{r[0], static_cast<int16_t>(r[1] + Layout::NavigationTop), r[2],
                       static_cast<int16_t>(r[3] + Layout::NavigationTop)});
    }
    VZCToggleList& Toggles() { return GetTitle()->GetUserState()->GetToggles().GetList(); }
};

TEST_F(DemoLinksTest, ALinkGoesToTheClipboardAndTheBrowser) {
    ClickBar(Links::LinksButton());
    ExpectShown(titlekit::DemoPages::Links, 0);

    // The first link: the system's program for web pages is offered, and taken.
    Backend().QueueMessageBoxAnswer(IDYES);
    Click(Links::LinkButton(0));
    ASSERT_EQ(Backend().ShownBoxes().size(), 1u);
    EXPECT_NE(Backend().ShownBoxes()[0].text.find("«xdg-open»"), std::string::npos) << Backend().ShownBoxes()[0].text;
    const std::string atlas = std::filesystem::path(m_Engine->Volume().Path()) / "atlas.htm";
    ASSERT_EQ(Backend().OpenedAddresses().size(), 1u);
    EXPECT_EQ(Backend().OpenedAddresses()[0].program, "xdg-open");
    EXPECT_EQ(Backend().OpenedAddresses()[0].address, atlas);
    // The clipboard holds what a browser of the host opens, not the title's drive.
    EXPECT_EQ(Backend().ClipboardText(), atlas);
    // The empty page the program was asked about is gone.
    EXPECT_FALSE(std::filesystem::exists(m_Engine->Program().HostPath("x.htm")));

    // The second link opens in the browser chosen, without asking.
    Click(Links::LinkButton(1));
    EXPECT_EQ(Backend().ShownBoxes().size(), 1u);
    ASSERT_EQ(Backend().OpenedAddresses().size(), 2u);
    EXPECT_EQ(Backend().OpenedAddresses()[1].address, std::filesystem::path(m_Engine->Volume().Path()) / "heart.htm");
    EXPECT_EQ(Backend().ClipboardText(), std::filesystem::path(m_Engine->Volume().Path()) / "heart.htm");
    ExpectShown(titlekit::DemoPages::Links, 0);
}

TEST_F(DemoLinksTest, WithoutABrowserTheLinkIsPastedByHand) {
    Backend().SetAddressOpener(""); // the host has no program for web pages
    ClickBar(Links::LinksButton());
    // Asked for a browser, the user cancels: the address is on the
    // clipboard, with the advice to paste it; later links only advise.
    Backend().QueueCallAt(Backend().Now() + 1000, [] {
        PostMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    Backend().QueueMessageBoxAnswer(IDOK);
    Click(Links::LinkButton(0));
    Backend().QueueMessageBoxAnswer(IDOK);
    Click(Links::LinkButton(1));
    ASSERT_EQ(Backend().ShownBoxes().size(), 2u);
    for (const auto& box : Backend().ShownBoxes())
        EXPECT_NE(box.text.find("Ctrl+V"), std::string::npos) << box.text;
    EXPECT_TRUE(Backend().OpenedAddresses().empty());
    EXPECT_EQ(Backend().ClipboardText(), std::filesystem::path(m_Engine->Volume().Path()) / "heart.htm");
}

TEST_F(DemoLinksTest, TheOptionsSwitchWhatTheyNameAndAreKept) {
    VZCTitle* title = GetTitle();
    ClickBar(Links::OptionsButton());
    ExpectShown(titlekit::DemoPages::Cover, titlekit::DemoPages::Options);
    VZCToggleHolder& holder = title->GetUserState()->GetToggles();
    EXPECT_TRUE(holder.IsOptionsOpen());
    EXPECT_FALSE(IsEmptyHandle(holder.Snapshot())); // the cover, as it lay under the options

    // Sound off, effects off, narration and question videos off.
    for (int i : {0, 1, 2, 3}) {
        const DemoRect r = Links::OptionButton(i);
        ClickPopup(&r);
        EXPECT_EQ(Toggles().GetValueByNumber(Links::Option(i).option), 0) << Links::Option(i).label;
    }
    EXPECT_TRUE(title->IsZoomed()); // the sound-off flag
    EXPECT_TRUE(title->AreEffectsSuppressed());
    // Music off, then on again: the ambient sound follows, and its toggle
    // turning on leaves sound off.
    const DemoRect music = Links::OptionButton(4);
    ClickPopup(&music);
    EXPECT_FALSE(GetAmbientSoundController()->IsEnabled());
    ClickPopup(&music);
    EXPECT_TRUE(GetAmbientSoundController()->IsEnabled());
    EXPECT_EQ(Toggles().GetValueByNumber(9), 0);
    // Sound on again switches the music off.
    const DemoRect sound = Links::OptionButton(0);
    ClickPopup(&sound);
    EXPECT_FALSE(title->IsZoomed());
    EXPECT_EQ(Toggles().GetValueByNumber(13), 0);
    EXPECT_FALSE(GetAmbientSoundController()->IsEnabled());

    // OK keeps them and closes the page, which lets go of its picture.
    const DemoRect ok = Links::OkButton();
    ClickPopup(&ok);
    ExpectShown(titlekit::DemoPages::Cover, 0);
    EXPECT_FALSE(holder.IsOptionsOpen());
    EXPECT_TRUE(IsEmptyHandle(holder.Snapshot()));
    // Without its picture, copying the picture leaves the clipboard alone.
    Backend().SetClipboardText("kept");
    EXPECT_EQ(RunOptionAction(1), 1);
    EXPECT_EQ(Backend().ClipboardText(), "kept");
    // Opened without an options page of its own, no window is remembered.
    EXPECT_EQ(RunOptionAction(7), 1);
    EXPECT_EQ(holder.GetUnderWindow(), nullptr);
    EXPECT_EQ(RunOptionAction(8), 1);
    EXPECT_TRUE(IsEmptyHandle(holder.Snapshot()));

    // Cancel puts back what changed since the page opened.
    ClickBar(Links::OptionsButton());
    ClickPopup(&sound); // off
    const DemoRect cancel = Links::CancelButton();
    ClickPopup(&cancel);
    ExpectShown(titlekit::DemoPages::Cover, 0);
    EXPECT_EQ(Toggles().GetValueByNumber(9), 1);
    EXPECT_FALSE(title->IsZoomed());

    // The settings keep the values when the title closes.
    GetApp()->Exit();
    const VZCString file = FindSettingsFile();
    const struct {
        const char* key;
        int value;
    } kept[] = {{"91", 1}, {"92", 0}, {"93", 0}, {"94", 0}, {"95", 0}};
    for (const auto& k : kept)
        EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Toggles", k.key, -1, file.Text())), k.value) << k.key;
    ASSERT_EQ(GetApp()->Init(VZCStartupArgs{GetModuleHandleA(nullptr), nullptr, const_cast<char*>("")}), 1);
    Settle();
}

} // namespace
