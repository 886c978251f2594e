// The demo's scripts: the title's global script data (a click count, a word
// and the procedures that name pictures), and the Scripts page, whose page
// scope keeps its own count and a procedure that shows the count, and whose
// Sprites carry their own procedures, which their click scripts call: a
// click on the heart counts and changes what the counter and the caption
// show, a click on the counter sets it back to 0.
#pragma once

#include "tools/titlekit/Demo.h"
#include "tools/titlekit/ScriptAssembler.h"

#include <map>
#include <string>

namespace titlekit {

namespace ScriptDemo {
// Object ids on the Scripts page.
constexpr int16_t Counter = 50; // shows the count's last digit
constexpr int16_t Heart = 51;   // counts the clicks
constexpr int16_t Caption = 52; // says whether the count is odd or even
// Where they lie on the page (main window client coordinates).
DemoRect CounterPicture();
DemoRect HeartPicture();
DemoRect CaptionPicture();
} // namespace ScriptDemo

// The title's script data (TemplateSetHeader::scriptData), assembled first.
std::string DemoTitleScripts(script::Assembler& assembler);
// The Scripts page's record.
std::string DemoScriptsPage(TitleWriter& title, script::Assembler& assembler, int16_t templateId);
// The Scripts page's pictures, added to the demo's ("NAME.dib" to BMP bytes).
void AddDemoScriptPictures(std::map<std::string, std::string>& files);

} // namespace titlekit
