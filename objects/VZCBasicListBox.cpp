/*
 * Supplies a list box with items taken from one of the user state's navigation lists. Load reads
 * the style and list ids. Prepare turns them into the list and text style, sizes each item to one
 * text line and sets the item count. The other methods map item indexes to entries through Entry,
 * which answers null for a missing list or an item out of range. A typed text is matched by prefix
 * for two language ids and by a sorted search otherwise; activating an item runs a VISIT action on
 * its entry.
 */
#include "objects/VZCBasicListBox.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCLanguage.h"
#include "foundation/VZCTextFolder.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCCanvasText.h"
#include "graphics/VZCFontTable.h"
#include "graphics/VZCTextContext.h"
#include "objects/VZCCollage.h"
#include "objects/VZCListStyle.h"
#include "pages/KeywordRegistry.h"
#include "platform/win.h"
#include "script/actions/VZCVisitAction.h"
#include "shell/TitleParts.h"
#include "shell/VZCOwnedArray.h"
#include "shell/VZCUserState.h"

#include <cstring>
#include <memory>

namespace {

// The message number reported for an undefined list or style.
constexpr int32_t kTemporaryError = 1068;

// The languages whose typed texts find their entries by prefix.
bool FindsByPrefix() {
    const int16_t language = GetLanguageId();
    return language == 1041 || language == 1034;
}

} // namespace

VZCBool VZCBasicListBox::Load(VZCBinaryStream& stream, VZCCollage*) {
    int32_t styleId = 0, listId = 0;
    // Both ids are read into locals and stored only when the stream is still good.
    ReadInt16BEToLong(stream, styleId);
    ReadInt16AsInt(stream, listId);
    if (!stream)
        return 0;
    m_StyleId = styleId;
    m_ListId = listId;
    return 1;
}

VZCBool VZCBasicListBox::Prepare(VZCCollage* listBox) {
    VZCUserState* user = GetTitleUserState();
    // A missing user state or list leaves m_List null, reports the error and gives the list box no
    // items.
    m_List = user != nullptr ? user->GetNavigationList(m_ListId) : nullptr;
    if (m_List == nullptr)
        OhNoItsAnError(kTemporaryError, "VZCBasicListBox::Entry list specified was not defined");
    m_Count = m_List != nullptr ? m_List->Count() : 0;
    // The style is looked up only while none is held, so a style found once is kept on later
    // Prepare calls.
    if (m_Style == nullptr) {
        m_Style = VZCFontTable::Find(m_StyleId);
        if (m_Style == nullptr)
            OhNoItsAnError(kTemporaryError, "VZCBasicListBox::Character style specified was not defined");
    }
    if (listBox != nullptr && listBox->GetListStyle() != nullptr) {
        HDC dc = listBox->GetDC();
        // The list box's own DC is used when it has one; otherwise a screen DC is borrowed, and
        // each kind is released by its matching call.
        const bool own = dc != nullptr;
        if (!own)
            dc = GetDC(nullptr);
        int32_t height = 0;
        {
            VZCTextContext text(dc, m_Style, VZCPoint(), nullptr);
            height = text.LineHeight();
        }
        if (own)
            listBox->ReleaseDC(dc);
        else
            ReleaseDC(nullptr, dc);
        listBox->GetListStyle()->SetItemExtent(height);
    }
    SetItemCount(m_Count);
    return 1;
}

VZCNavigationRecord* VZCBasicListBox::Entry(int32_t item) const {
    return m_List != nullptr && IsItem(item) ? m_List->At(item) : nullptr;
}

const char* VZCBasicListBox::ItemText(int32_t item) {
    const VZCNavigationRecord* entry = Entry(item);
    return entry != nullptr ? entry->m_Name.Text() : nullptr;
}

int32_t VZCBasicListBox::FindItem(const char* text) {
    // An empty list answers -1 before any search, and a null text counts as empty.
    if (m_ItemCount <= 0)
        return -1;
    if (text == nullptr)
        text = "";
    if (FindsByPrefix())
        return FindByPrefix(text);
    // A comparison set in m_Compare replaces the title's primary text order, and missing entries
    // compare as empty names. For example, with names Apple, Cherry and Plum, the text Banana
    // finds item 1 and the text Zebra finds item 2, the last.
    return FindTypedEntry(m_ItemCount, text, m_Compare != nullptr ? m_Compare : PrimaryTextOrder(), [this](int32_t item) {
        const VZCNavigationRecord* entry = Entry(item);
        return entry != nullptr ? entry->m_Name.Text() : "";
    });
}

int32_t VZCBasicListBox::FindByPrefix(const char* text) const {
    const size_t length = std::strlen(text);
    // An empty text selects item 0.
    if (length == 0)
        return 0;
    int32_t best = -1;
    size_t bestLength = 0;
    for (int32_t item = 0; item < m_ItemCount; ++item) {
        const VZCNavigationRecord* entry = Entry(item);
        const char* name = entry != nullptr ? entry->m_Name.Text() : "";
        // Only names that share the text's first character count. The name matching the longest
        // prefix wins, the earliest on ties, and a name that begins with the whole text returns at
        // once. For example, the text cab against car then cab: car shares 2 characters, then cab
        // shares 3, so item 1 returns. When no name shares the first character, the answer is 0.
        if (name[0] != text[0])
            continue;
        size_t common = 0;
        while (common < length && name[common] == text[common])
            ++common;
        if (common == length)
            return item;
        if (best == -1 || common > bestLength) {
            best = item;
            bestLength = common;
        }
    }
    return best == -1 ? 0 : best;
}

VZCBool VZCBasicListBox::DrawItem(VZCCanvas* canvas, int32_t item, const VZCRect& rect, VZCBool highlight) {
    const char* name = ItemText(item);
    // A missing canvas or item answers 1 without drawing.
    if (canvas == nullptr || name == nullptr)
        return 1;
    // The highlight fill needs a style for its colour; without one, only the text is drawn.
    if (highlight && m_Style != nullptr) {
        // The fill leaves out its right and bottom edges.
        const VZCRect fill(rect.m_Left, rect.m_Top, static_cast<int16_t>(rect.m_Right + 1),
                           static_cast<int16_t>(rect.m_Bottom + 1));
        canvas->FillRect(fill, m_Style->GetColor(VZCTextStyle::kHighlightBackground));
    }
    VZCCanvasText text(*canvas, m_Style, rect.TopLeft(), rect);
    // Answers 1 when DrawRun succeeds and 0 when it fails.
    return text.Context().DrawRun(-1, name, highlight) ? 1 : 0;
}

VZCBool VZCBasicListBox::ActivateItem(int32_t item, int32_t) {
    VZCNavigationRecord* entry = Entry(item);
    if (entry == nullptr)
        return 0;
    if (VZCUserState* user = GetTitleUserState())
        user->m_CurrentEntry = static_cast<int16_t>(item);
    // The action is made by id and owned here, so it is deleted when ActivateItem returns; any
    // action other than a VISIT answers 0.
    std::unique_ptr<VZCAction> action(NewActionById(ActionIds::VISIT));
    auto* visit = dynamic_cast<VZCVisitAction*>(action.get());
    if (visit == nullptr)
        return 0;
    visit->SetTarget(entry);
    return visit->Execute();
}
