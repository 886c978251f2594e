// The title's user-state object.
//
// FIXME: the message caption, and the record read from the title data file
// as far as the title's open needs it: the navigation ids and values, the quiz
// record and the final values are kept; the text-style table, the navigation
// lists and the toggle definitions are read over (their objects come with the
// font tables, the page history and the option toggles), and the page-set
// history and the transition sounds come with the user state's own work.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCString.h"

#include <cstdint>

class VZCBinaryStream;
class VZCQuizRecord;

class VZCUserState : public VZCEntity {
public:
    VZCUserState() = default;
    ~VZCUserState() override;
    VZCUserState(const VZCUserState&) = delete;
    VZCUserState& operator=(const VZCUserState&) = delete;

    // Loads the title's name (string 1200; empty when missing) into the
    // object's name and answers a copy: the caption of every message box.
    VZCString GetMessageCaption();

    // Called while the title opens; nothing to do.
    virtual VZCBool Prepare() { return 1; }
    // Reads the user-state record of the title data file's directory block;
    // 0 when it is cut short or holds a bad count or string index.
    virtual VZCBool Read(VZCBinaryStream& stream);

    VZCQuizRecord* GetQuizRecord() const { return m_QuizRecord; }

    // The first is the navigation panel's back-button object id, the second
    // the navigation panel's id, the third its second button's object id.
    int32_t m_NavigationIds[8] = {};
    int32_t m_NavigationValues[4] = {};
    int16_t m_NavigationCount = 0;
    int32_t m_FinalValues[3] = {};

protected:
    VZCString m_Name;

private:
    VZCQuizRecord* m_QuizRecord = nullptr;
};
