// Script procedures: event scripts with parameters. A procedure's scope
// holds its locals and, last, its parameter variables; a procedure whose
// script has no codes is a built-in, whose work the built-in table selects
// by the procedure's id.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCList.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCEventScript;

class VZCProcedure : public VZCComponent {
public:
    VZCProcedure();
    ~VZCProcedure() override;
    VZCProcedure(const VZCProcedure&) = delete;
    VZCProcedure& operator=(const VZCProcedure&) = delete;

    int32_t GetKind() override { return kKindProcedure; }

    // The record: 16-bit id, a 16-bit value not used, the 16-bit parameter
    // count, the scope part, then the script; actions in it belong to the
    // owner. 0 when any part fails.
    VZCBool Read(VZCBinaryStream& stream, VZCComponent* owner);
    // Binds the arguments on the value stack (the last pushed to the last
    // parameter), then runs the built-in or the script with its scope among
    // the visible ones. 0 when an argument is missing or of another type,
    // or when the work fails.
    VZCBool Call(VZCComponent* context);
    // A deep copy whose actions belong to the owner; null when memory runs out.
    VZCProcedure* Copy(VZCComponent* owner) const;
    bool Equals(const VZCProcedure& other) const;
    bool IsBuiltin() const;
    VZCEventScript* Script() const { return m_Script; }

    int32_t m_Id = 0;
    int32_t m_ParameterCount = 0;
    int32_t m_Unused = 0;

private:
    VZCBool BindArguments(VZCComponent* context);

    VZCEventScript* m_Script = nullptr;
};

// An owning list of procedures.
class VZCProcedureSet : public VZCListOf<VZCProcedure> {
public:
    // A 16-bit count, then the procedures; one that fails is deleted and
    // ends the read with 0.
    VZCBool Read(VZCBinaryStream& stream, VZCComponent* owner);
    VZCBool CopyFrom(const VZCProcedureSet& other, VZCComponent* owner);
    bool Equals(const VZCProcedureSet& other) const;
    VZCProcedure* FindById(int32_t id) const;
};
