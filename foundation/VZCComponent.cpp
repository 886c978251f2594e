/*
 * Defaults for every component hook: properties answer unknown, there is no canvas, panel or
 * device context, and Update, Activate and Deactivate succeed. It also manages the component's
 * script scope through the script services. ReadHandler reads an optional scope from a stream,
 * DropScope disposes of it, and FireEvent hands events to the script runtime for routing.
 */
#include "foundation/VZCComponent.h"

#include "foundation/ScriptServices.h"
#include "foundation/VZCBinaryStream.h"

namespace {
// Every component's tag but a script procedure's.
constexpr int32_t kClassTag = 0;
// This property passes every type check without being asked about.
constexpr int32_t kPropertyAnyType = 32;
} // namespace

VZCComponent::~VZCComponent() {
    DropScope();
    // m_Children's destructor deletes every child.
}

void VZCComponent::DropScope() {
    if (m_Scope == nullptr)
        return;
    // The global list owns the scopes it holds: removing deletes.
    ScriptServices* scripts = GetScriptServices();
    // A scope that is not in the list, as for procedures and event scripts (see ReadHandler), is
    // deleted here instead, so a scope is never deleted twice.
    if (!scripts->RemoveFromScopeList(m_Scope))
        scripts->DeleteScope(m_Scope);
    // Cleared so that a second call, from the destructor for example, does nothing.
    m_Scope = nullptr;
}

void VZCComponent::FireEvent(VZCEventId eventId, int32_t typeId) {
    GetScriptServices()->RouteEvent(this, eventId, typeId);
}

void VZCComponent::HandleMessage(VZCMessageRecord*) {}
VZCBool VZCComponent::QueryFlag(int32_t) { return 0; }
VZCString VZCComponent::GetDataPath() { return VZCString(); }
HDC VZCComponent::GetDC() { return nullptr; }
VZCBool VZCComponent::ReleaseDC(HDC) { return 0; }
VZCCanvas* VZCComponent::GetCanvas() { return nullptr; }
VZCBool VZCComponent::ReleaseCanvas(VZCCanvas*) { return 0; }
VZCBool VZCComponent::Update(int32_t) { return 1; }
VZCPanel* VZCComponent::GetPanel() { return nullptr; }
VZCBool VZCComponent::EndActivity() { return 0; }
int32_t VZCComponent::GetIntProperty(int32_t, int32_t*) { return kPropertyUnknown; }
int32_t VZCComponent::SetIntProperty(int32_t, int32_t) { return kPropertyUnknown; }
int32_t VZCComponent::GetBoolProperty(int32_t, VZCBool*) { return kPropertyUnknown; }
int32_t VZCComponent::SetBoolProperty(int32_t, VZCBool) { return kPropertyUnknown; }
int32_t VZCComponent::GetStringProperty(int32_t, VZCString*) { return kPropertyUnknown; }
int32_t VZCComponent::SetStringProperty(int32_t, const char*) { return kPropertyUnknown; }
int32_t VZCComponent::DescribeProperty(int32_t, int32_t*) { return kPropertyTypeUnknown; }
int32_t VZCComponent::GetTag() { return kClassTag; }
int32_t VZCComponent::GetKind() { return kKindPlain; }
VZCBool VZCComponent::Activate() { return 1; }
VZCBool VZCComponent::Deactivate() { return 1; }

int32_t VZCComponent::CheckPropertyType(int32_t id, int32_t expectedType) {
    // Id 32 returns before DescribeProperty is asked. Otherwise, for example, a string property
    // (type 3) checked against integer (1) answers 7.
    if (id == kPropertyAnyType)
        return kPropertyOk;
    const int32_t type = DescribeProperty(id, nullptr);
    if (type == kPropertyTypeUnknown)
        return kPropertyUnknown;
    return type == expectedType ? kPropertyOk : kPropertyWrongType;
}

VZCBool VZCComponent::ReadHandler(VZCBinaryStream& stream) {
    // The flag is a big-endian 16-bit value. When it is 0 the read succeeds and any scope already
    // held stays.
    int16_t flag = 0;
    if (!stream.ReadInt16BE(flag))
        return 0;
    if (flag == 0)
        return 1;
    // Reading twice replaces the scope read before.
    DropScope();
    ScriptServices* scripts = GetScriptServices();
    VZCScriptScope* scope = scripts->NewScope(this);
    if (scope == nullptr)
        return 0;
    m_Scope = scope;
    const int32_t kind = GetKind();
    // Procedures and event scripts keep their scope out of the global list, so DropScope deletes
    // it directly.
    if (kind != kKindProcedure && kind != kKindEventScript)
        scripts->AddToScopeList(scope);
    // When ReadScope fails, the scope stays attached and is disposed of by DropScope later.
    return scripts->ReadScope(scope, stream);
}
