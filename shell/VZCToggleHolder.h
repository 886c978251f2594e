// The user state's holder of the option toggles, with the window of the
// options page whose buttons show them.
#pragma once

#include "shell/VZCToggleList.h"

class VZCToggleHolder : public VZCObject {
public:
    VZCToggleList& GetList() { return m_Toggles; }
    VZCWindowObject* GetOptionsWindow() const { return m_OptionsWindow; }
    void SetOptionsWindow(VZCWindowObject* window) { m_OptionsWindow = window; }

    VZCBool Read(VZCBinaryStream& stream) { return m_Toggles.Read(stream); }
    void LoadFromIni() { m_Toggles.LoadFromIni(); }
    void SaveToIni() { m_Toggles.SaveToIni(); }
    int16_t Flip(int32_t objectId) { return m_Toggles.Flip(objectId); }
    int16_t FlipByNumber(int32_t option) { return m_Toggles.FlipByNumber(option, m_OptionsWindow); }
    int16_t GetValue(int32_t objectId) { return m_Toggles.GetValue(objectId); }
    int16_t GetValueByNumber(int32_t option) { return m_Toggles.GetValueByNumber(option); }
    void SaveState() { m_Toggles.SaveState(); }
    void RestoreState() { m_Toggles.RestoreState(); }

private:
    VZCToggleList m_Toggles;
    VZCWindowObject* m_OptionsWindow = nullptr; // not owned
};
