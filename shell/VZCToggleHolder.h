// The user state's holder of the option toggles, with the window of the
// options page whose buttons show them and what the option action keeps
// while the options page is open: the window under it, the picture of what
// lay under it, and whether it is open.
#pragma once

#include "shell/VZCToggleList.h"

class VZCImage;

class VZCToggleHolder : public VZCObject {
public:
    VZCToggleHolder();
    // A picture still kept goes with the holder.
    ~VZCToggleHolder() override;
    VZCToggleHolder(const VZCToggleHolder&) = delete;
    VZCToggleHolder& operator=(const VZCToggleHolder&) = delete;

    VZCToggleList& GetList() { return m_Toggles; }
    VZCWindowObject* GetOptionsWindow() const { return m_OptionsWindow; }
    void SetOptionsWindow(VZCWindowObject* window) { m_OptionsWindow = window; }
    VZCWindowObject* GetUnderWindow() const { return m_UnderWindow; }
    void SetUnderWindow(VZCWindowObject* window) { m_UnderWindow = window; }
    VZCImage& Snapshot() { return *m_Snapshot; }
    VZCBool IsOptionsOpen() const { return m_OptionsOpen; }
    void SetOptionsOpen(VZCBool open) { m_OptionsOpen = open ? 1 : 0; }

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
    VZCWindowObject* m_UnderWindow = nullptr;   // not owned
    VZCImage* m_Snapshot;                       // its bitmap is the holder's until option 8 frees it
    VZCBool m_OptionsOpen = 0;
};
