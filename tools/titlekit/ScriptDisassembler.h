// The script disassembler: compiled script records printed back in the
// assembler's text form. Code arrays in the assembler's own layout print
// as if, while and break; any other program prints as labels and plain
// codes, and any expression or value the readable forms cannot say prints
// as postfix(...) or value(...), so that the text assembles to the same
// record. Variables and procedures declared in what is printed are named
// (by the assembler's names when given, else v<id> and p<id>); others are
// referred to by id.
#pragma once

#include "tools/titlekit/ScriptAssembler.h"
#include "tools/titlekit/ScriptRecords.h"

#include <string>
#include <string_view>

namespace titlekit::script {

std::string PrintExpression(const script::Expression& expression, const Names* names = nullptr);
std::string PrintScope(const script::Scope& scope, const Names* names = nullptr);
std::string PrintScript(const EventScript& script, const Names* names = nullptr);
std::string PrintTitle(const TitleScripts& scripts, const Names* names = nullptr);

// From record bytes; false (and the text empty) when the bytes are not one
// whole record of the kind.
bool DisassembleScope(std::string_view bytes, std::string& text, const Names* names = nullptr);
bool DisassembleScript(std::string_view bytes, std::string& text, const Names* names = nullptr);
bool DisassembleTitle(std::string_view bytes, std::string& text, const Names* names = nullptr);
// The script data of a whole title data file (its template set's item 7).
bool DisassembleTitleFile(std::string_view file, std::string& text);

} // namespace titlekit::script
