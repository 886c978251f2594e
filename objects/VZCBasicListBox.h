// SimpleLBData: list data whose items are the named entries of one of the
// title's entry lists (the user state's navigation lists, 1 to 5), drawn in
// a character style. A typed text finds its entry in the title's collation
// order, and activating an entry has a VISIT action restore the page set it
// holds. Its fields in the list box's record: a 16-bit character style id
// and a 16-bit list id.
#pragma once

#include "objects/VZCListData.h"

#include <cstdint>

// The entry a typed text leads to among count names in the order of the
// comparison: the first whose name does not sort before the text, or the
// last when the text sorts after every name. nameAt(i) gives name i.
template <class NameAt>
int32_t FindTypedEntry(int32_t count, const char* text, int (*compare)(const char*, const char*), NameAt nameAt) {
    if (count <= 0)
        return -1;
    const int32_t last = count - 1;
    if (compare(text, nameAt(last)) > 0)
        return last;
    int32_t low = 0, high = last;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (compare(nameAt(middle), text) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

class VZCNavigationRecord;
class VZCOwnedArray;
class VZCTextStyle;

class VZCBasicListBox : public VZCIndexedListData {
public:
    VZCBool Load(VZCBinaryStream& stream, VZCCollage* listBox) override;
    // Finds the entry list and the character style (message 1068 for a list
    // or a style the title lacks: the list box stays empty, or draws in the
    // device's font) and sets the list style's item extent to a text line.
    VZCBool Prepare(VZCCollage* listBox) override;
    const char* ItemText(int32_t item) override;
    // The languages 1041 and 1034 look for the entry that begins with the
    // text, the others for the first entry that does not sort before it (the
    // last one when the text sorts after all). 0 for an empty text; -1 for an
    // empty list.
    int32_t FindItem(const char* text) override;
    // The entry's name in the style, on the highlight colour when highlighted.
    VZCBool DrawItem(VZCCanvas* canvas, int32_t item, const VZCRect& rect, VZCBool highlight) override;
    // The title's current entry becomes the item's position, and a VISIT
    // action restores the entry's page set at once.
    VZCBool ActivateItem(int32_t item, int32_t value) override;

    // The entry of an item, or null.
    VZCNavigationRecord* Entry(int32_t item) const;

    int32_t m_ListId = 0;
    VZCOwnedArray* m_List = nullptr;
    int32_t m_Count = 0;
    int32_t m_StyleId = 0;
    VZCTextStyle* m_Style = nullptr;

private:
    int32_t FindByPrefix(const char* text) const;
};
