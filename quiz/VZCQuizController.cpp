/*
 * Implements the quiz controller. ReceiveMessage maps a message id to OnWrong, OnRight, OnStart or
 * OnReset, which change the quiz record's score, answer state, marks and position and refresh the
 * score board. After a right answer, OpenQuestionPage closes the active page and either opens the
 * next question at once or first starts a non-blocking question video. The video's start
 * notification starts a one-second title timer; OnTimer opens the question page once the video
 * stops running or its completion has been notified. DropVideo undoes the timer, the action and
 * the busy state at any point.
 */
#include "quiz/VZCQuizController.h"

#include "foundation/ObjectRegistry.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCDispatchGuard.h"
#include "graphics/readers/VZCBitmapReader.h"
#include "objects/OpenPageObjects.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "platform/win.h"
#include "quiz/VZCQuizRecord.h"
#include "quiz/VZCScoreBoard.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCClosePageAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "script/actions/VZCPlayQTVideoAction.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCTitleTimers.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

#include <new>

namespace {

// Keeps the sums below within the 16-bit rectangle coordinates; for example, 40000 becomes 32767.
int16_t Clamp16(int32_t value) {
    return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN : (value > INT16_MAX ? INT16_MAX : value));
}

// True only when a user state exists and the option's toggle is exactly 1.
bool OptionIsOn(int32_t option) {
    VZCUserState* user = GetTitleUserState();
    return user != nullptr && user->GetToggles().GetValueByNumber(option) == 1;
}

} // namespace

VZCQuizController::~VZCQuizController() {
    DropVideo();
    DeleteMarkImages();
    if (m_Registered)
        ObjectRegistry::Remove(this);
}

void VZCQuizController::DeleteMarkImages() {
    for (VZCImage& image : m_MarkImages)
        DeleteImage(image);
}

VZCBool VZCQuizController::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCDisplayObject::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadInt32BE(stream, m_EndPageId);
    ReadInt16AsInt(stream, m_RightButtonId);
    ReadInt16AsInt(stream, m_WrongButtonId);
    ReadInt16AsInt(stream, m_StartButtonId);
    ReadInt16AsInt(stream, m_ResetButtonId);
    ReadInt16AsInt(stream, m_ScoreBoardId);
    ReadInt16AsInt(stream, m_VideoObjectId);
    ReadInt16AsInt(stream, m_VideoPanelId);
    for (VZCString& name : m_VideoNames)
        ReadString(stream, name);
    ReadInt16AsInt(stream, m_CompanionId);
    ReadString(stream, m_SpareText);
    return stream ? 1 : 0;
}

VZCBool VZCQuizController::AcquireResources() {
    // Registers only once, and never for id -1.
    if (!m_Registered && m_Id != -1)
        m_Registered = ObjectRegistry::Add(this, &m_Id);
    DeleteMarkImages();
    // Resources kMarkResource to kMarkResource + 2, that is 3000 to 3002.
    for (uint16_t i = 0; i < 3; ++i)
        m_MarkImages[i] = LoadBitmapResourceById(static_cast<uint16_t>(kMarkResource + i));
    m_MarkSize = VZCPoint(ImageWidth(m_MarkImages[0]), ImageHeight(m_MarkImages[0]));
    return 1;
}

VZCScoreBoard* VZCQuizController::FindScoreBoard() {
    return m_Owner != nullptr ? dynamic_cast<VZCScoreBoard*>(m_Owner->FindObject(m_ScoreBoardId)) : nullptr;
}

VZCBool VZCQuizController::Draw(VZCCanvas* canvas, const VZCRect* update) {
    const VZCQuizRecord* quiz = GetQuizHelper();
    if (!IsActive() || quiz == nullptr)
        return 1;
    for (int32_t i = 0; i < quiz->PlanCount(); ++i) {
        const int32_t mark = quiz->Mark(i);
        // The mark value indexes m_MarkImages directly, so values outside the known marks are
        // skipped.
        if (mark < VZCQuizRecord::kMarkNone || mark > VZCQuizRecord::kMarkWrong)
            continue;
        const VZCImage& image = m_MarkImages[mark];
        if (IsEmptyHandle(image))
            continue;
        const VZCPoint point = quiz->PlanPoint(i);
        const int32_t x = int32_t{m_Rect.m_Left} + point.m_X;
        const int32_t y = int32_t{m_Rect.m_Top} + point.m_Y;
        // Example: left 100 and point x 20 give x 120 and a target from 120 to 133; an update
        // rectangle from 125 cuts that to 125 to 133, and the source then starts 5 pixels into the
        // picture.
        VZCRect target(Clamp16(x), Clamp16(y), Clamp16(x + kMarkWidth), Clamp16(y + kMarkHeight));
        if (update != nullptr)
            target.Intersect(*update);
        if (target.IsEmpty())
            continue;
        const VZCPoint source(Clamp16(target.m_Left - x), Clamp16(target.m_Top - y));
        DrawBitmap(target, source, image, canvas, m_Transparent);
    }
    return 1;
}

// ---- the commands ----

VZCBool VZCQuizController::ReceiveMessage(const VZCScriptMessage* message) {
    // Held first, so let go of last: a page that a command closes, this
    // controller's own among them, goes only once the command is over.
    VZCDispatchGuard guard;
    // Messages that carry text are ignored, as is every command when there is no quiz record.
    if (message == nullptr || message->m_Text != nullptr || GetQuizHelper() == nullptr)
        return 1;
    const int32_t id = message->m_Message;
    // Kept before the command runs, since the command may close this page.
    VZCPanel* panel = m_Owner;
    if (id == m_WrongButtonId)
        OnWrong();
    else if (id == m_RightButtonId)
        OnRight();
    else if (id == m_StartButtonId)
        OnStart();
    else if (id == m_ResetButtonId)
        OnReset();
    if (panel != nullptr && !panel->IsInputStopped() && !IsAwaitingDeletion(panel))
        panel->Refresh();
    return 1;
}

VZCBool VZCQuizController::AnswersTheQuestionAsked() {
    const VZCQuizRecord* quiz = GetQuizHelper();
    if (quiz == nullptr || !quiz->IsStarted() || quiz->m_PlanDone)
        return 0;
    const VZCQuizItem* question = quiz->CurrentQuestion();
    VZCTitleWindows* title = GetTitleWindows();
    // The question counts only while a window shows its page.
    return question != nullptr && title != nullptr && title->FindWindowByPageId(question->m_PageId) != nullptr ? 1 : 0;
}

void VZCQuizController::OnWrong() {
    VZCQuizRecord* quiz = GetQuizHelper();
    // The sound plays even when the answer does not count.
    PlaySound("@WAV_QWRONG");
    if (!AnswersTheQuestionAsked())
        return;
    // m_AnswerState counts the tries at the current question.
    ++quiz->m_AnswerState;
    quiz->SetMark(quiz->m_Position, VZCQuizRecord::kMarkWrong);
    if (VZCDisplayObjectBase* moreInfo = FindOpenObjectOfType(ObjectTypeIds::MoreInfo))
        moreInfo->ReceiveValue(1);
}

void VZCQuizController::OnRight() {
    VZCQuizRecord* quiz = GetQuizHelper();
    PlaySound("@WAV_QRIGHT");
    if (!AnswersTheQuestionAsked())
        return;
    quiz->ClearAnswerFlags();
    ++quiz->m_AnswerState;
    // Example: right at once gives state 1, so +2 and a right mark; one wrong try first gives
    // state 2, so +1, and the wrong mark stays; later tries score nothing.
    if (quiz->m_AnswerState == 1) {
        quiz->m_Score = static_cast<int16_t>(quiz->m_Score + 2);
        quiz->SetMark(quiz->m_Position, VZCQuizRecord::kMarkRight);
    } else if (quiz->m_AnswerState == 2) {
        quiz->m_Score = static_cast<int16_t>(quiz->m_Score + 1);
    }
    quiz->m_AnswerState = 0;
    ShowScore(0);
    // OpenQuestionPage answers 1 on every path, so the first question picked opens and the
    // position moves on.
    while (const VZCQuizItem* question = quiz->PickNextQuestion()) {
        if (OpenQuestionPage(question->m_PageId, kModeNext)) {
            ++quiz->m_Position;
            return;
        }
    }
    // No question is left: the end page opens in kModeEnd, which picks the third video name.
    quiz->m_PlanDone = 1;
    OpenQuestionPage(m_EndPageId, kModeEnd);
}

void VZCQuizController::OnStart() {
    VZCQuizRecord* quiz = GetQuizHelper();
    // Starting happens only once; a start command on a running quiz just asks the next question.
    if (!quiz->IsStarted())
        quiz->StartQuiz();
    if (const VZCQuizItem* question = quiz->PickNextQuestion())
        OpenQuestionPage(question->m_PageId, kModeStart);
    ShowScore(0);
}

void VZCQuizController::OnReset() {
    VZCQuizRecord* quiz = GetQuizHelper();
    // deleteItems 0; the marks of all kPlanCount positions are then cleared.
    quiz->ResetQuizRecord(0);
    ShowScore(0);
    for (int32_t i = 0; i < VZCQuizRecord::kPlanCount; ++i)
        quiz->SetMark(i, VZCQuizRecord::kMarkNone);
}

void VZCQuizController::ShowScore(VZCBool redraw) {
    const VZCQuizRecord* quiz = GetQuizHelper();
    if (VZCScoreBoard* board = FindScoreBoard(); board != nullptr && quiz != nullptr)
        board->SetScore(quiz->m_Score, redraw);
}

void VZCQuizController::PlaySound(const char* name) {
    // A PlayNavSound action on the stack, set up for the named sound and invoked at once.
    VZCPlayNavSoundAction sound;
    sound.SetTypeId(ActionIds::PlayNavSound);
    sound.Setup(name, -1, -1, 0, 1, 1, this);
    sound.Invoke();
}

// ---- opening the questions ----

void VZCQuizController::OpenPageNow(int32_t pageId) {
    VZCOpenPageAction open;
    open.SetTypeId(ActionIds::OPENPAGE);
    open.SetPage(pageId, 0);
    open.Perform();
}

VZCBool VZCQuizController::OpenQuestionPage(int32_t pageId, int32_t mode) {
    // Stored so that the end of a question video can open it.
    m_QuestionPageId = pageId;
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* active = title != nullptr ? title->GetActiveWindow() : nullptr;
    // The active page closes first, so only the question's page stays open.
    if (active != nullptr) {
        VZCClosePageAction close;
        close.SetTypeId(ActionIds::CLOSEPAGE);
        close.SetPage(active->GetPageId());
        close.Perform();
    }
    if (OptionIsOn(kVideoOption))
        StartQuestionVideo(mode);
    else
        OpenPageNow(m_QuestionPageId);
    return 1;
}

VZCAction* VZCQuizController::MakeQuestionVideo(const VZCString& name, VZCBool& setUp) {
    // nothrow, so a failed allocation takes the open-at-once path.
    auto* video = new (std::nothrow) VZCPlayQTVideoAction;
    if (video == nullptr) {
        setUp = 0;
        return nullptr;
    }
    // The whole movie, bound when it plays, once, in the video object's place.
    setUp = video->Setup(name, -1, -1, 0, -1, 0, this, m_VideoPanelId, m_VideoObjectId, 1, 1);
    return video;
}

void VZCQuizController::DropVideo() {
    // The timer stops before the action is deleted, so OnTimer never looks at a deleted video.
    StopPoll();
    delete m_Video;
    m_Video = nullptr;
    m_VideoRunning = 0;
    EndVideoBusy();
}

void VZCQuizController::EndVideoBusy() {
    // Pops and ends only the busy state that StartQuestionVideo began, keeping the title's busy
    // calls balanced.
    if (m_VideoBusy)
        if (VZCTitleBusy* title = GetTitleBusy()) {
            title->PopBusy();
            title->EndBusy();
        }
    m_VideoBusy = 0;
}

void VZCQuizController::StartQuestionVideo(int32_t mode) {
    DropVideo();
    VZCBool setUp = 0;
    // A mode outside 0 to 2 uses the first video name.
    m_Video = MakeQuestionVideo(m_VideoNames[mode >= 0 && mode < 3 ? mode : 0], setUp);
    if (m_Video == nullptr) {
        OpenPageNow(m_QuestionPageId);
        return;
    }
    VZCTitleBusy* title = GetTitleBusy();
    // The busy state begins only for a video whose setup succeeded, and never twice.
    if (title != nullptr && setUp && !m_VideoBusy) {
        title->BeginBusy();
        title->PushBusy();
        m_VideoBusy = 1;
    }
    // Listeners are added before the action runs, so its start and completion reach OnNotify and
    // OnNotifyLate.
    m_Video->MakeNonBlocking();
    m_Video->AddStartListener(this);
    m_Video->AddCompletionListener(this);
    m_Video->InvokeSelf(0);
}

void VZCQuizController::OnNotify(VZCSubscription* record, intptr_t sender) {
    // Only notifications from the current video count; event records and other senders are
    // ignored.
    if (record == nullptr || record->m_IsEventRecord || m_Video == nullptr ||
        reinterpret_cast<VZCAction*>(sender) != m_Video)
        return;
    m_VideoRunning = 1;
    StartPoll();
}

void VZCQuizController::OnNotifyLate(VZCSubscription* record, intptr_t sender) {
    if (record == nullptr || record->m_IsEventRecord || m_Video == nullptr ||
        reinterpret_cast<VZCAction*>(sender) != m_Video)
        return;
    // Ends the busy state only; the page opens on the next timer tick.
    m_VideoRunning = 0;
    EndVideoBusy();
}

void VZCQuizController::OnTimer(int32_t) {
    // Keeps waiting while the video runs and no completion has been notified.
    if (m_Video != nullptr && m_Video->IsRunning() && m_VideoRunning)
        return;
    EndQuestionVideo();
}

void VZCQuizController::EndQuestionVideo() {
    StopPoll();
    if (m_Video != nullptr)
        m_Video->SetFinished(1);
    DropVideo();
    OpenPageNow(m_QuestionPageId);
}

VZCBool VZCQuizController::StartPoll() {
    VZCTitleTimers* title = GetTitleTimers();
    // A running poll is not started twice; m_Polling holds what StartTimer answered.
    if (title == nullptr || m_Polling)
        return 0;
    m_Polling = title->StartTimer(this, nullptr, kPollPeriod);
    return m_Polling;
}

VZCBool VZCQuizController::StopPoll() {
    VZCTitleTimers* title = GetTitleTimers();
    // Cleared first, so a later StartPoll can start again even when there is no title to stop the
    // timer.
    m_Polling = 0;
    return title != nullptr ? title->StopTimer(this, -1) : 0;
}
