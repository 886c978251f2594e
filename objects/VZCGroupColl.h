// GroupColl: ties together, on one panel, a list box (Collage), an edit box,
// a scroll bar, a set of member buttons (collage buttons) and a further
// linked view, and keeps them in step as one search list: typing in the edit
// box chooses the matching entry, choosing an entry puts its text into the
// edit box, scrolling the list moves the bar and the bar scrolls the list. It
// spreads the mouse over the objects under it and takes the list's keyboard
// navigation (arrows, page keys, Home, End, Enter). It draws nothing.
//
// Its record adds to the common one (16-bit values): a flag and, when set,
// the list box's id; the same for the edit box and for the scroll bar; a
// member count and the members' ids; a flag and the linked view's id.
#pragma once

#include "objects/VZCCollButton.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>
#include <vector>

class VZCCollage;
class VZCEditBox;
class VZCGroupColl;
class VZCScrollbar;

// A view that follows the list's first visible position. No kind of this
// program is one; a linked view id that names another kind is not linked.
class VZCLinkedView : public VZCDisplayObject {
public:
    // Tells the listener that the view goes.
    ~VZCLinkedView() override;

    virtual int32_t GetPosition() = 0;
    virtual void SetPosition(int32_t position) = 0;
    // Answers the listener before.
    virtual VZCDisplayObject* SetListener(VZCDisplayObject* listener);
    VZCDisplayObject* GetListener() const { return m_Listener; }

protected:
    VZCDisplayObject* m_Listener = nullptr;
};

class VZCGroupColl : public VZCDisplayObject, public VZCCollageLink {
public:
    // The notifications of the linked objects.
    enum Code : int32_t {
        kEditChanged = 1,
        kEditGoing = 2,
        kListChosen = 3,
        kListScrolled = 4,
        kListChanged = 5,
        kListGoing = 6,
        kBarMoved = 7,
        kBarGoing = 8,
        kDropMembers = 9,
        kRefreshMembers = 11,
        kViewMoved = 12,
        kViewGoing = 13,
    };
    // The reasons the group gives the list box for its choices.
    static constexpr int32_t kReasonTyped = 7;
    static constexpr int32_t kReasonFirstLast = 8;
    static constexpr int32_t kReasonPage = 9;
    static constexpr int32_t kReasonStep = 10;

    VZCGroupColl() = default;
    // Unlinks every linked object.
    ~VZCGroupColl() override;

    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Finds the linked objects on the panel (an id of the wrong kind links
    // nothing) and links them; the bar gets the list's range and page.
    VZCBool AcquireResources() override;
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    VZCBool OnMouseDown(const VZCPoint& point) override;
    VZCBool OnMouseUp(const VZCPoint& point, VZCBool keepMedia = 0) override;
    VZCBool OnDoubleClick(const VZCPoint& point) override;
    VZCBool OnMouseMove(const VZCPoint& point) override;
    // The list's navigation keys; 0 for the keys it does not take.
    VZCBool OnKey(const VZCKeyMessage& key) override;
    VZCBool TakeFocus() override;
    VZCBool LoseFocus() override;
    VZCBool CanHoldFocus() override { return 1; }
    VZCBool Notify(int32_t code, const char* text, int32_t value1, int32_t value2) override;

    virtual void Disable(VZCBool redraw);
    virtual void Enable(VZCBool redraw);
    virtual VZCCollage* GetCollage() { return m_Collage; }

    VZCEditBox* GetEditBox() const { return m_EditBox; }
    VZCScrollbar* GetScrollbar() const { return m_Scrollbar; }
    VZCLinkedView* GetLinkedView() const { return m_LinkedView; }
    const std::vector<VZCCollButton*>& GetMembers() const { return m_Members; }

    // ---- what the member buttons see of the group ----
    // The chosen entry's text.
    const char* ItemText() override;
    // A member's click chooses the chosen entry.
    void RunCommand(int32_t value) override;
    // A member goes: the members are dropped.
    void NotifyLink(int32_t code, VZCCollButton* button) override;

    std::vector<int32_t> m_MemberIds;
    VZCCollage* m_Collage = nullptr;
    std::vector<VZCCollButton*> m_Members;
    VZCEditBox* m_EditBox = nullptr;
    VZCScrollbar* m_Scrollbar = nullptr;
    VZCLinkedView* m_LinkedView = nullptr;
    int32_t m_CollageId = 0;
    int32_t m_EditBoxId = 0;
    int32_t m_ScrollbarId = 0;
    int32_t m_LinkedViewId = 0;

private:
    // The object of the id on the panel when it is of the kind, else null.
    template <class Kind>
    Kind* FindKind(int32_t id, VZCObjectTypeId type);
    void Unlink();
    void DropMembers();
    void RefreshMembers();
    // The bar follows the list's size: its range, page and state.
    void FitScrollbar(int32_t pageStep);
    // The objects under the point that share the mouse, topmost first.
    std::vector<VZCDisplayObject*> Candidates(const VZCPoint& point);
    // Chooses the entry a key leads to.
    void Navigate(int32_t command);
};

// The GroupColl keyword's class: when its page window has opened it chooses
// the list's first entry (and switches the input method of a Korean system).
class VZCGroupCollObject : public VZCGroupColl {
public:
    VZCBool Refresh() override;
};
