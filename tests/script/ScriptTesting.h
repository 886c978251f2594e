// Script values made by hand, and scripts, scopes and expressions assembled
// from text and read back as the engine reads them from page data.
#pragma once

#include "foundation/VZCBinaryStream.h"
#include "script/ScriptRuntime.h"
#include "script/VZCEventScript.h"
#include "script/VZCExpression.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "script/VZCScriptValue.h"
#include "script/VZCValueStack.h"
#include "script/VZCVariable.h"
#include "tools/titlekit/ScriptAssembler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace scripttesting {

inline VZCScriptValue Number(int32_t n) {
    VZCScriptValue v;
    v.SetNumber(n);
    return v;
}
inline VZCScriptValue Real(double r) {
    VZCScriptValue v;
    v.SetReal(r);
    return v;
}
inline VZCScriptValue Logical(bool b) {
    VZCScriptValue v;
    v.SetLogical(b ? 1 : 0);
    return v;
}
inline VZCScriptValue Text(const std::string& s) {
    VZCScriptValue v;
    v.SetString(VZCStringView(s.c_str()));
    return v;
}
inline VZCScriptValue Pt(int16_t x, int16_t y) {
    VZCScriptValue v;
    v.SetPoint(VZCPoint(x, y));
    return v;
}
inline VZCScriptValue Rc(int16_t l, int16_t t, int16_t r, int16_t b) {
    VZCScriptValue v;
    v.SetRect(VZCRect(l, t, r, b));
    return v;
}

// A scope read from assembled declarations, in the scope list (or, for a
// procedure's or script's, out of it) while it lives; the owner is optional.
class ListedScope {
public:
    ListedScope(titlekit::script::Assembler& assembler, const std::string& text, VZCComponent* owner = nullptr) {
        const std::string bytes = titlekit::script::ScopeRecord(assembler, text);
        m_Scope = new VZCScriptScope;
        m_Scope->SetOwner(owner);
        VZCScopeList::Add(m_Scope);
        VZCBinaryStream stream(bytes.data(), bytes.size());
        m_Read = m_Scope->Read(stream) != 0;
    }
    ~ListedScope() { VZCScopeList::Remove(m_Scope); }
    ListedScope(const ListedScope&) = delete;
    ListedScope& operator=(const ListedScope&) = delete;
    bool Read() const { return m_Read; }
    VZCScriptScope* operator->() const { return m_Scope; }
    VZCScriptScope& operator*() const { return *m_Scope; }

private:
    VZCScriptScope* m_Scope = nullptr;
    bool m_Read = false;
};

// An event script assembled from text and read back; null when it does not read.
inline std::unique_ptr<VZCEventScript> ReadScript(titlekit::script::Assembler& assembler, const std::string& text,
                                                  VZCComponent* owner = nullptr) {
    const std::string bytes = titlekit::script::EventScriptRecord(assembler, text);
    auto script = std::make_unique<VZCEventScript>();
    VZCBinaryStream stream(bytes.data(), bytes.size());
    if (!script->Read(stream, owner) || stream.Remaining() != 0)
        return nullptr;
    return script;
}

// An expression assembled from text and read back.
inline bool ReadExpression(titlekit::script::Assembler& assembler, const std::string& text, VZCExpression& out) {
    titlekit::script::Expression e;
    if (!assembler.Expression(text, e)) {
        ADD_FAILURE() << assembler.Error();
        return false;
    }
    const std::string bytes = titlekit::script::ExpressionBytes(e);
    VZCBinaryStream stream(bytes.data(), bytes.size());
    return out.Read(stream) && stream.Remaining() == 0;
}

// The title's script data assembled from text into the global scopes and
// the built-in table, as the template set reads it.
inline bool LoadGlobals(titlekit::script::Assembler& assembler, const std::string& text) {
    const std::string bytes = titlekit::script::TitleScriptRecord(assembler, text);
    VZCBinaryStream stream(bytes.data(), bytes.size());
    return ReadGlobalScripts(stream) && stream.Remaining() == 0;
}

// A variable by its name in the assembler's text, through the scope list.
inline VZCVariable* Find(const titlekit::script::Assembler& assembler, const std::string& name) {
    for (const auto& [id, v] : assembler.Names().variables)
        if (v.name == name)
            return VZCScopeList::FindVariable(id, -1, -1);
    return nullptr;
}

// The statements run as an event script's with the context; the value
// stack is left as it was found. 0 when they do not read or fail.
inline VZCBool RunStatements(titlekit::script::Assembler& assembler, const std::string& body,
                             VZCComponent* context = nullptr) {
    const std::unique_ptr<VZCEventScript> script = ReadScript(assembler, "script on 4 { " + body + " }");
    EXPECT_NE(script, nullptr);
    const VZCBool status = script != nullptr ? script->Run(context) : 0;
    EXPECT_EQ(ValueStack().Depth(), 0);
    return status;
}

} // namespace scripttesting
