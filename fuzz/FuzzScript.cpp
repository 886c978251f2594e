// Script data read from fuzzed bytes and run: the first byte chooses what the
// rest is (the title's script data, a component's scope, or a Sprite's list of
// event scripts); every procedure is then called and every script run, each
// within the budget of codes, as a stand-in Sprite raises each event.
#include "FuzzSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "objects/VZCDisplayObject.h"
#include "pages/KeywordRegistry.h"
#include "script/ScriptRuntime.h"
#include "script/VZCEventScript.h"
#include "script/VZCProcedure.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "script/VZCScriptSprite.h"
#include "script/VZCValueStack.h"

#include <filesystem>

namespace {

// A Sprite as far as scripts ask, its state taken from the input.
class FuzzSprite : public VZCDisplayObject, public VZCScriptSprite {
public:
    bool GetScriptPoint(int32_t, VZCPoint& out) override {
        out = m_Rect.TopLeft();
        return true;
    }
    bool GetScriptRect(int32_t, VZCRect& out) override {
        out = m_Rect;
        return true;
    }
    bool SetScriptPoint(int32_t, const VZCPoint& value) override {
        m_Rect.Set(value.m_X, value.m_Y, static_cast<int16_t>(value.m_X + 10), static_cast<int16_t>(value.m_Y + 10));
        return true;
    }
    bool SetScriptRect(int32_t, const VZCRect& value) override {
        m_Rect = value;
        return true;
    }
    int32_t ScriptFrameCount() override { return 4; }
    VZCRect ScriptSpriteRect() override { return m_Rect; }
    VZCPoint ScriptHotPoint() override { return VZCPoint(-1, -1); }
    bool ScriptDragPointer(VZCPoint& pointer) override {
        pointer = m_Rect.TopLeft();
        return false;
    }
    int32_t ScriptCurrentFrame() override { return 1; }
    uint32_t ScriptStartTime() override { return 0; }
    int32_t ScriptCycleCount() override { return 1; }
    VZCEventScriptList* ScriptEventList() override { return &m_List; }

    VZCRect m_Rect{0, 0, 10, 10};
    VZCEventScriptList m_List;
};

void CallEach(VZCProcedureSet& procedures, VZCComponent* context) {
    for (VZCListNode* node = procedures.Head(); node != nullptr; node = node->m_Next) {
        // Arguments for the parameters: numbers, which parameters of other types refuse.
        for (int i = 0; i < 3; ++i) {
            VZCScriptValue argument;
            argument.SetNumber(i + 1);
            ValueStack().Push(argument);
        }
        static_cast<VZCProcedure*>(node->m_Element)->Call(context);
        ValueStack().Clear();
    }
}

// The script INI files that the runs wrote, now and then.
void SweepProgramFolder() {
    static int runs = 0;
    if (++runs % 256 != 0)
        return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fuzzsetup::ProgramFolder(), error))
        std::filesystem::remove_all(entry.path(), error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    NumberTypeIds();
    StartScriptRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    VZCBinaryStream stream(data + 1, size - 1);
    FuzzSprite sprite;
    switch (data[0] % 3) {
    case 0:
        if (ReadGlobalScripts(stream))
            CallEach(VZCScopeList::GetAt(1)->Procedures(), &sprite);
        ClearGlobalScripts();
        break;
    case 1: {
        auto* scope = new VZCScriptScope;
        scope->SetOwner(&sprite);
        VZCScopeList::Add(scope);
        if (scope->Read(stream))
            CallEach(scope->Procedures(), &sprite);
        VZCScopeList::Remove(scope);
        break;
    }
    default: {
        FuzzSprite other;
        if (!sprite.m_List.Read(stream, &sprite) || !other.m_List.CopyFrom(sprite.m_List, &other))
            break;
        for (int32_t kind = 0; kind < kSpriteEventCount; ++kind)
            VZCEventScript::OnEvent(sprite.m_List, kind, &sprite, kind & 0xF, &other);
        break;
    }
    }
    ValueStack().Clear();
    SweepProgramFolder();
    return 0;
}
