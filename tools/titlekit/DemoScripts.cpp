#include "tools/titlekit/DemoScripts.h"

#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/Picture.h"
#include "tools/titlekit/SpriteRecords.h"

#include <cstdio>
#include <string>

namespace titlekit {
namespace {

DemoRect At(int16_t x, int16_t y, int16_t width, int16_t height) {
    return {x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
}

// A Sprite on the page (frames "<stem>0001"...) with the scripts of its own
// scope, whose click (the release of the mouse on it) calls the procedure.
PanelObject Scripted(int16_t id, DemoRect rect, const std::string& stem, int16_t frames,
                     script::Assembler& assembler, std::string_view scope, const std::string& onClick) {
    DisplayObjectRecord common;
    common.id = id;
    common.rect = rect;
    common.style = 0x20; // AutoPlay: it runs with the page
    common.scope = script::ScopeRecord(assembler, scope);
    SpriteFields f;
    f.imageName = stem;
    f.frameCount = frames;
    f.start = {rect[0], rect[1]};
    std::string click = "script on 5 { ";
    click.append(onClick).append("(); }");
    f.eventScripts = {script::EventScriptRecord(assembler, click)};
    return SpriteObject(common, f);
}

Picture Words(int width, int height, std::string_view text, int scale, uint8_t back, uint8_t ink) {
    Picture p(width, height, back);
    p.CentredText((height - 7 * scale) / 2, text, scale, ink);
    return p;
}

} // namespace

namespace ScriptDemo {
DemoRect CounterPicture() { return At(40, 80, 150, 150); }
DemoRect HeartPicture() { return At(220, 80, 150, 150); }
DemoRect CaptionPicture() { return At(40, 250, 330, 30); }
} // namespace ScriptDemo

std::string DemoTitleScripts(script::Assembler& assembler) {
    return script::TitleScriptRecord(assembler, R"(
        scope 0 {
            number clicks = 0;      # the heart's clicks, on every visit to the page
            string word = "even";
        }
        scope 1 {
            builtin text(number n) kind 10;
            # The picture of the count's last digit.
            procedure digitName(number n) { return "n" + text(n % 10); }
            procedure wordFor(number n) {
                if (n % 2 == 0) { return "even"; }
                return "odd";
            }
        })");
}

std::string DemoScriptsPage(TitleWriter& title, script::Assembler& assembler, int16_t templateId) {
    using namespace ScriptDemo;
    PageRecord page;
    page.pageType = 2; // BASE_PAGE
    page.templateId = templateId;
    page.name = title.AddString("\\");
    // The page's own count, and the procedure that shows the count.
    page.scope = script::ScopeRecord(assembler, R"(
        number pageClicks = 0;
        procedure showCount() {
            object(50).Frame = clicks % 10 + 1;
            word = wordFor(clicks);
            object(52).File = "say-" + word;
        })");
    PanelStream stream;
    stream.panelId = 1;
    stream.objects.push_back(BitmapObject(53, At(20, 10, 600, 44), title.AddString("s-banner")));
    // The counter and the heart were pictures named in the pool: their names
    // keep their places there, so that the strings after them (which
    // fixtures of title data name by place) stay where they were.
    title.AddString("n0");
    title.AddString("d-heart");
    // The counter shows the count's last digit as its frame.
    stream.objects.push_back(Scripted(Counter, CounterPicture(), "sc-n", 10, assembler, R"(
        # A click on the counter sets the count back.
        procedure counterClicked() { clicks = 0; showCount(); })", "counterClicked"));
    stream.objects.push_back(Scripted(Heart, HeartPicture(), "sc-heart", 1, assembler, R"(
        number mine = 0;
        # A click on the heart counts.
        procedure heartClicked() {
            clicks = clicks + 1;
            pageClicks = pageClicks + 1;
            mine = mine + 1;
            showCount();
        })", "heartClicked"));
    stream.objects.push_back(BitmapObject(Caption, CaptionPicture(), title.AddString("say-even")));
    ButtonPictures back;
    back.normal = title.AddString("back");
    back.pressed = title.AddString("back-p");
    DisplayObjectRecord common;
    common.id = 26;
    common.rect = DemoLayout::BackButton();
    // The cover is not in the page history: its button goes back there by name.
    common.events.push_back({1, {ChangePageAction(DemoPages::Cover, 1)}});
    stream.objects.push_back(ButtonObject(common, back));
    page.panels.push_back({2, PanelStreamBytes(stream)});
    return PageRecordBytes(page);
}

void AddDemoScriptPictures(std::map<std::string, std::string>& files) {
    const uint8_t night = PaletteIndex(0, 0, 51), white = PaletteIndex(255, 255, 255);
    const uint8_t cream = PaletteIndex(255, 255, 204), red = PaletteIndex(153, 0, 0);
    files["s-banner.dib"] = Words(600, 44, "SCRIPTS: CLICK THE HEART", 4, PaletteIndex(102, 0, 0), white).Bmp();
    for (int digit = 0; digit < 10; ++digit) {
        Picture p = Words(150, 150, std::string(1, static_cast<char>('0' + digit)), 12, cream, night);
        p.Frame(0, 0, 150, 150, 2, red);
        std::string name = "n";
        name += static_cast<char>('0' + digit);
        name += ".dib";
        files[name] = p.Bmp();
        // The same as the counter's frame: a digit each, 0 first.
        char frame[24];
        std::snprintf(frame, sizeof frame, "sc-n%04d.dib", digit + 1);
        files[frame] = files[name];
    }
    // The heart's one frame: the heart's picture of its details.
    files["sc-heart0001.dib"] = files["d-heart.dib"];
    files["say-even.dib"] = Words(330, 30, "AN EVEN COUNT", 3, night, white).Bmp();
    files["say-odd.dib"] = Words(330, 30, "AN ODD COUNT", 3, night, white).Bmp();
}

} // namespace titlekit
