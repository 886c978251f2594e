#include "shell/VZCUserState.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCFontTable.h"
#include "pages/VZCNavigationPanel.h"
#include "pages/KeywordRegistry.h"
#include "quiz/VZCQuizRecord.h"
#include "quiz/VZCScoreBoard.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"

#include "script/actions/VZCPlayWaveAction.h"

#include <new>

VZCUserState::VZCUserState() { m_History.SetOwnsElements(0); }

VZCUserState::~VZCUserState() {
    m_Toggles.SaveToIni();
    delete m_TransitionSounds[1];
    delete m_TransitionSounds[0];
    if (GetTitleFontTable() == m_TextStyles)
        SetTitleFontTable(nullptr);
    delete m_TextStyles;
    m_TextStyles = nullptr;
    if (m_QuizRecord != nullptr)
        m_QuizRecord->ResetQuizRecord(1);
    delete m_QuizRecord;
    m_QuizRecord = nullptr;
    m_Magnifier = nullptr;
    m_SystemView = nullptr;
}

VZCString VZCUserState::GetMessageCaption() {
    if (!m_Name.LoadResource(1200))
        m_Name = "";
    return m_Name;
}

VZCBool VZCUserState::Read(VZCBinaryStream& stream) {
    if (GetTitleFontTable() == m_TextStyles)
        SetTitleFontTable(nullptr);
    delete m_TextStyles;
    m_TextStyles = new (std::nothrow) VZCFontTable;
    if (m_TextStyles == nullptr || !m_TextStyles->Read(stream))
        return 0;
    SetTitleFontTable(m_TextStyles);
    for (int32_t& id : m_NavigationIds)
        ReadInt16AsInt(stream, id);
    for (int32_t& value : m_NavigationValues)
        ReadInt32BE(stream, value);
    ReadInt16BE(stream, m_NavigationCount);
    if (!stream)
        return 0;
    // The page-turning sound, the second first.
    for (int32_t i = 1; i >= 0; --i) {
        if (m_TransitionSounds[i] == nullptr)
            m_TransitionSounds[i] = new (std::nothrow) VZCPlayNavSoundAction;
        if (m_TransitionSounds[i] != nullptr)
            m_TransitionSounds[i]->Setup("nav\\trns1", -1, -1, 1, 1, 1, nullptr);
    }
    delete m_QuizRecord;
    m_QuizRecord = new (std::nothrow) VZCQuizRecord;
    if (m_QuizRecord == nullptr || !m_QuizRecord->LoadQuizRecord(stream))
        return 0;
    for (VZCOwnedArray& list : m_NavigationLists)
        if (!list.Read(stream))
            return 0;
    if (!m_Toggles.Read(stream))
        return 0;
    m_Toggles.LoadFromIni();
    for (int32_t& value : m_FinalValues)
        ReadInt16AsInt(stream, value);
    if (!stream)
        return 0;
    // The directory block may go on with the title's sprite set. Bytes there
    // that do not read as one cost the title its Sprites, not its opening:
    // the record itself is whole.
    if (stream.Remaining() > 0 && !m_SpriteSet.Read(stream)) {
        m_SpriteSet.Sprites().RemoveAll();
        m_SpriteSet.m_Folder = "";
        OhNoItsAnError(1098, "The bytes after the user state are not a sprite set: the title has no Sprites");
    }
    return 1;
}

VZCBool VZCUserState::Refresh() {
    VZCTitle* title = GetTitle();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    VZCPanel* panel = first != nullptr ? first->FindPanel(m_NavigationIds[1]) : nullptr;
    if (panel == nullptr)
        return 0;
    // A panel of another kind under the navigation panel's id has no history to step.
    if (auto* navigation = dynamic_cast<VZCNavigationPanel*>(panel))
        navigation->RefreshHistory();
    return 1;
}

VZCOwnedArray* VZCUserState::GetNavigationList(int32_t n) {
    return n >= 1 && n <= kNavigationListCount ? &m_NavigationLists[n - 1] : nullptr;
}

void UpdateOpenScoreBoards() {
    VZCTitle* title = GetTitle();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    VZCPage* page = first != nullptr ? first->GetPage() : nullptr;
    if (page == nullptr)
        return;
    for (VZCPanel* panel = page->m_Panels.First(); panel != nullptr; panel = page->m_Panels.Next(panel)) {
        VZCDisplayObjectList& objects = panel->Objects();
        for (VZCDisplayObjectBase* object = objects.First(); object != nullptr; object = objects.Next(object))
            if (object->GetTypeId() == ObjectTypeIds::ScoreBoard) {
                if (auto* board = dynamic_cast<VZCScoreBoard*>(object))
                    board->SetScore(0, 1);
                break;
            }
    }
}
