/*
 * Builds, reads and tears down the user state. The constructor has the object and page services
 * make the sprite set and the page-set history. Read makes the text styles, the quiz record and
 * the two transition sounds, and the destructor releases them. Read replaces the title's
 * registered font table: the old table is unregistered if it is registered, then deleted, and the
 * new one is registered only after it reads. The record's fields are read in a fixed order that
 * the data must follow. The sprite set is read only when bytes remain after the record.
 */
#include "shell/VZCUserState.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "shell/ShellGraphicsServices.h"
#include "shell/ShellObjectsServices.h"
#include "shell/ShellPageServices.h"
#include "shell/ShellQuizServices.h"
#include "shell/ShellScriptServices.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

#include <new>

// Hands the set back to the object services that made it in the constructor.
void VZCUserState::SpriteSetDeleter::operator()(VZCSpriteSet* set) const {
    GetShellObjectsServices()->DeleteSpriteSet(set);
}

VZCUserState::VZCUserState()
    : m_SpriteSet(GetShellObjectsServices()->NewSpriteSet()), m_History(GetShellPageServices()->NewPageSetHistory()) {}

VZCUserState::~VZCUserState() {
    // The toggles are written out before anything else is released.
    m_Toggles.SaveToIni();
    ShellScriptServices* script = GetShellScriptServices();
    script->DeleteNavSoundAction(m_TransitionSounds[1]);
    script->DeleteNavSoundAction(m_TransitionSounds[0]);
    ShellGraphicsServices* graphics = GetShellGraphicsServices();
    // The title's font table is unregistered before it is deleted, so graphics never keeps a
    // deleted table.
    if (graphics->GetTitleFontTable() == m_TextStyles)
        graphics->SetTitleFontTable(nullptr);
    graphics->DeleteFontTable(m_TextStyles);
    m_TextStyles = nullptr;
    ShellQuizServices* quiz = GetShellQuizServices();
    if (m_QuizRecord != nullptr)
        quiz->ResetQuizRecord(m_QuizRecord, 1);
    quiz->DeleteQuizRecord(m_QuizRecord);
    m_QuizRecord = nullptr;
    // The magnifier and the system view are only forgotten here, not deleted.
    m_Magnifier = nullptr;
    m_SystemView = nullptr;
    GetShellPageServices()->DeletePageSetHistory(m_History);
    m_History = nullptr;
}

VZCString VZCUserState::GetMessageCaption() {
    // A missing string 1200 empties the name, so an earlier name is not shown.
    if (!m_Name.LoadResource(1200))
        m_Name = "";
    return m_Name;
}

VZCBool VZCUserState::Read(VZCBinaryStream& stream) {
    ShellGraphicsServices* graphics = GetShellGraphicsServices();
    if (graphics->GetTitleFontTable() == m_TextStyles)
        graphics->SetTitleFontTable(nullptr);
    graphics->DeleteFontTable(m_TextStyles);
    m_TextStyles = graphics->NewFontTable();
    // On failure the old table is already gone and no table is registered.
    if (m_TextStyles == nullptr || !graphics->ReadFontTable(m_TextStyles, stream))
        return 0;
    graphics->SetTitleFontTable(m_TextStyles);
    // Eight 16-bit ids, four 32-bit values and a 16-bit count follow the font table. They are
    // checked together at the test below.
    for (int32_t& id : m_NavigationIds)
        ReadInt16AsInt(stream, id);
    for (int32_t& value : m_NavigationValues)
        ReadInt32BE(stream, value);
    ReadInt16BE(stream, m_NavigationCount);
    if (!stream)
        return 0;
    // The page-turning sound, the second first.
    ShellScriptServices* script = GetShellScriptServices();
    // Existing sounds are reused and set up again. A sound that cannot be made stays null and is
    // skipped.
    for (int32_t i = 1; i >= 0; --i) {
        if (m_TransitionSounds[i] == nullptr)
            m_TransitionSounds[i] = script->NewNavSoundAction();
        if (m_TransitionSounds[i] != nullptr)
            script->Setup(m_TransitionSounds[i], "nav\\trns1", -1, -1, 1, 1, 1, nullptr);
    }
    ShellQuizServices* quiz = GetShellQuizServices();
    // The old record goes before the new one is made.
    quiz->DeleteQuizRecord(m_QuizRecord);
    m_QuizRecord = quiz->NewQuizRecord();
    if (m_QuizRecord == nullptr || !quiz->LoadQuizRecord(m_QuizRecord, stream))
        return 0;
    for (VZCOwnedArray& list : m_NavigationLists)
        if (!list.Read(stream))
            return 0;
    if (!m_Toggles.Read(stream))
        return 0;
    // Values read from the title data are overwritten at once from the settings file, before the
    // final values are read.
    m_Toggles.LoadFromIni();
    for (int32_t& value : m_FinalValues)
        ReadInt16AsInt(stream, value);
    if (!stream)
        return 0;
    // The directory block may go on with the title's sprite set. Bytes there
    // that do not read as one cost the title its Sprites, not its opening:
    // the record itself is whole.
    ShellObjectsServices* objects = GetShellObjectsServices();
    // An empty remainder skips the sprite set. A failed read clears the set and logs 1098, and
    // Read still answers 1.
    if (stream.Remaining() > 0 && !objects->ReadSpriteSet(m_SpriteSet.get(), stream)) {
        objects->ClearSpriteSet(m_SpriteSet.get());
        OhNoItsAnError(1098, "The bytes after the user state are not a sprite set: the title has no Sprites");
    }
    return 1;
}

VZCBool VZCUserState::Refresh() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    // The panel is found by the navigation panel's id, the second navigation id.
    VZCPanelBase* panel = first != nullptr ? first->FindPanelBase(m_NavigationIds[1]) : nullptr;
    if (panel == nullptr)
        return 0;
    GetShellPageServices()->RefreshNavigationHistory(panel);
    return 1;
}

VZCOwnedArray* VZCUserState::GetNavigationList(int32_t n) {
    // n counts from 1: 1 gives the first list and 5 the last, while 0 or 6 give null.
    return n >= 1 && n <= kNavigationListCount ? &m_NavigationLists[n - 1] : nullptr;
}

void UpdateOpenScoreBoards() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    // Nothing happens without a title, a first window or a page.
    VZCPageBase* page = first != nullptr ? first->GetPageBase() : nullptr;
    if (page == nullptr)
        return;
    GetShellQuizServices()->UpdateScoreBoards(page);
}
