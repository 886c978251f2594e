// The script data a component may carry: its variable sets and procedures.
//
// FIXME: reads only empty scopes until the script runtime's variable sets and
// procedures exist; a scope that declares any fails its read.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

class VZCBinaryStream;
class VZCComponent;

class VZCScriptScope : public VZCObject {
public:
    VZCScriptScope() = default;

    void SetOwner(VZCComponent* owner) { m_Owner = owner; }
    VZCComponent* GetOwner() const { return m_Owner; }

    // Reads a 16-bit count of variable sets and the sets, then a 16-bit count
    // of procedures and the procedures. Answers 0 when the stream fails.
    VZCBool Read(VZCBinaryStream& stream);

private:
    VZCComponent* m_Owner = nullptr;
};
