// The script data a page, panel, display object, procedure or event script
// carries: its variables and its procedures. The two global scopes have no
// owner.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"
#include "script/VZCProcedure.h"
#include "script/VZCVariable.h"

class VZCBinaryStream;
class VZCComponent;

class VZCScriptScope : public VZCObject {
public:
    VZCScriptScope() = default;
    // Takes the scope out of the scope list (without deleting it again).
    ~VZCScriptScope() override;
    VZCScriptScope(const VZCScriptScope&) = delete;
    VZCScriptScope& operator=(const VZCScriptScope&) = delete;

    void SetOwner(VZCComponent* owner) { m_Owner = owner; }
    VZCComponent* GetOwner() const { return m_Owner; }

    // The variable set (a 16-bit count and the variables), then the
    // procedure set (a 16-bit count and the procedures, read for the owner).
    // 0 when the stream or a variable or procedure fails (logged).
    virtual VZCBool Read(VZCBinaryStream& stream);
    // A deep copy of the variables and procedures for the new owner; null
    // when memory runs out.
    VZCScriptScope* Copy(VZCComponent* owner) const;
    // The same variables and procedures.
    bool Equals(const VZCScriptScope& other) const;
    // Drops every variable and procedure.
    void Clear();

    VZCVariableSet& Variables() { return m_Variables; }
    const VZCVariableSet& Variables() const { return m_Variables; }
    VZCProcedureSet& Procedures() { return m_Procedures; }
    const VZCProcedureSet& Procedures() const { return m_Procedures; }

private:
    VZCComponent* m_Owner = nullptr;
    VZCVariableSet m_Variables;
    VZCProcedureSet m_Procedures;
};
