/*
 * Creates, deletes, resets and loads quiz records for the shell, passing the work on to
 * VZCQuizRecord, and zeroes a page's score boards.
 */
#include "quiz/QuizServicesForShell.h"

#include "objects/VZCDisplayObject.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "quiz/VZCQuizRecord.h"
#include "quiz/VZCScoreBoard.h"

#include <new>

// With nothrow, a failed allocation answers null instead of throwing.
VZCQuizRecord* QuizServicesForShell::NewQuizRecord() { return new (std::nothrow) VZCQuizRecord; }

void QuizServicesForShell::DeleteQuizRecord(VZCQuizRecord* record) { delete record; }

void QuizServicesForShell::ResetQuizRecord(VZCQuizRecord* record, VZCBool deleteItems) {
    record->ResetQuizRecord(deleteItems);
}

VZCBool QuizServicesForShell::LoadQuizRecord(VZCQuizRecord* record, VZCBinaryStream& stream) {
    return record->LoadQuizRecord(stream);
}

void QuizServicesForShell::UpdateScoreBoards(VZCPageBase* page) {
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
