// The title's user-state object: what the title keeps about the user's
// journey and preferences beside the pages: the page-set history, the
// navigation panel's ids, the five navigation lists, the text styles, the
// quiz record, the option toggles, and the magnifier window, system view and
// scroll panel that the pages share.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCString.h"
#include "shell/VZCOwnedArray.h"
#include "shell/VZCToggleHolder.h"

#include <cstdint>
#include <memory>

class VZCBinaryStream;
class VZCFontTable;
class VZCPageSetHistory;
class VZCPlayNavSoundAction;
class VZCQuizRecord;
class VZCSpriteSet;
class VZCSysViewContext;
class VZCWindowObject;

class VZCUserState : public VZCEntity {
public:
    static constexpr int32_t kNavigationListCount = 5;

    VZCUserState();
    // Writes every toggle back to section "Toggles" of the settings file.
    ~VZCUserState() override;
    VZCUserState(const VZCUserState&) = delete;
    VZCUserState& operator=(const VZCUserState&) = delete;

    // Loads the title's name (string 1200; empty when missing) into the
    // object's name and answers a copy: the caption of every message box.
    VZCString GetMessageCaption();

    // The title's sprite set: Sprites loaded apart from any page, which clip
    // rectangles place and show.
    VZCSpriteSet& GetSpriteSet() { return *m_SpriteSet; }

    // Called while the title opens; nothing to do.
    virtual VZCBool Prepare() { return 1; }
    // Reads the user-state record of the title data file's directory block
    // (text styles, navigation ids and values, quiz record, navigation lists,
    // toggles, which then take their values from the settings file, final
    // values) and, when the block goes on, the title's sprite set; 0 when the
    // record is cut short or holds a bad count or string index. Bytes after
    // the record that are not a sprite set are logged and leave the set
    // empty.
    virtual VZCBool Read(VZCBinaryStream& stream);
    // The navigation panel of the title's first window refreshes its page-set
    // history; 0 when that window has no such panel.
    virtual VZCBool Refresh();

    // Navigation list n (1 to 5), else null.
    VZCOwnedArray* GetNavigationList(int32_t n);
    VZCToggleHolder& GetToggles() { return m_Toggles; }
    VZCPlayNavSoundAction* GetTransitionSound(int32_t n) const {
        return n == 0 || n == 1 ? m_TransitionSounds[n] : nullptr;
    }
    VZCQuizRecord* GetQuizRecord() const { return m_QuizRecord; }
    VZCFontTable* GetTextStyles() const { return m_TextStyles; }
    VZCPageSetHistory& GetPageSetHistory() { return *m_History; }

    // The open magnifier page window, or null; it clears itself when it goes.
    VZCWindowObject* GetMagnifier() const { return m_Magnifier; }
    void SetMagnifier(VZCWindowObject* window) { m_Magnifier = window; }
    void ClearMagnifier() { m_Magnifier = nullptr; }
    // The current system view, or null; it clears itself when it goes.
    VZCSysViewContext* GetSystemView() const { return m_SystemView; }
    void SetSystemView(VZCSysViewContext* view) { m_SystemView = view; }
    // The scroll panel of PRESCROLL; -1 until set.
    int32_t GetScrollPanelId() const { return m_ScrollPanelId; }
    void SetScrollPanelId(int32_t id) { m_ScrollPanelId = id; }

    VZCStringView m_Label;
    int32_t m_PageSetPosition = -2;
    // The first is the navigation panel's back-button object id, the second
    // the navigation panel's id, the third its second button's object id.
    int32_t m_NavigationIds[8] = {};
    int32_t m_NavigationValues[4] = {};
    int16_t m_NavigationCount = 0;
    int32_t m_FinalValues[3] = {};
    // The position of the entry last chosen in a list box of the entry lists.
    int16_t m_CurrentEntry = 0;

protected:
    // The display objects make and delete the set.
    struct SpriteSetDeleter {
        void operator()(VZCSpriteSet* set) const;
    };
    std::unique_ptr<VZCSpriteSet, SpriteSetDeleter> m_SpriteSet;
    VZCString m_Name;

private:
    // Made by the page engine; it does not own its snapshots.
    VZCPageSetHistory* m_History = nullptr;
    VZCFontTable* m_TextStyles = nullptr;
    VZCOwnedArray m_NavigationLists[kNavigationListCount];
    VZCQuizRecord* m_QuizRecord = nullptr;
    VZCToggleHolder m_Toggles;
    // The two page-turning sounds, set up after the read.
    VZCPlayNavSoundAction* m_TransitionSounds[2] = {nullptr, nullptr};
    VZCWindowObject* m_Magnifier = nullptr;
    VZCSysViewContext* m_SystemView = nullptr;
    int32_t m_ScrollPanelId = -1;
};

// After a quiz reset: the first score board of each panel of the title's
// first window shows score 0.
void UpdateOpenScoreBoards();
