// The quiz controller of a quiz page: it answers the page's commands (a
// right answer, a wrong one, start and reset; the page's buttons send them as
// object messages), plays the right and wrong sounds, counts the score into
// the quiz record and onto the score board of its panel, draws a mark for
// each position of the plan, and opens the page of each next question,
// after a short video when the user has question videos on (option 12).
#pragma once

#include "foundation/VZCPoint.h"
#include "foundation/VZCString.h"
#include "graphics/VZCImage.h"
#include "objects/VZCDisplayObject.h"

#include <cstdint>

class VZCAction;
class VZCScoreBoard;

class VZCQuizController : public VZCDisplayObject {
public:
    // The picture resources of the marks: none, right, wrong.
    static constexpr uint16_t kMarkResource = 3000;
    // A mark's rectangle.
    static constexpr int16_t kMarkWidth = 13;
    static constexpr int16_t kMarkHeight = 14;
    // The user-state option that plays a video before each question.
    static constexpr int32_t kVideoOption = 12;
    // How often a running question video is looked at, in ms.
    static constexpr int32_t kPollPeriod = 1000;
    // The open modes: the question asked by the start command, one asked
    // after a right answer, and the end page.
    static constexpr int32_t kModeStart = 0;
    static constexpr int32_t kModeNext = 1;
    static constexpr int32_t kModeEnd = 2;

    VZCQuizController() = default;
    // Stops the poll, drops a pending video, deletes the mark pictures and
    // leaves the object registry.
    ~VZCQuizController() override;

    // The common record, then the end page (32-bit); the right, wrong,
    // start and reset command ids, the score board's id, the video's object
    // and panel ids (16-bit each); the three video names; the companion's id
    // (16-bit) and a text. 0 when the record is cut short.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Registers the controller by its id and loads the mark pictures (one
    // that does not load stays empty and is not drawn). Answers 1.
    VZCBool AcquireResources() override;
    // A mark for each plan position, at the position's point from the
    // controller's top-left corner.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;
    // The four commands by their ids, tried in the order wrong, right, start,
    // reset; the panel is then redrawn unless its page closed. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // The question video started.
    void OnNotify(VZCSubscription* record, intptr_t sender) override;
    // The question video finished.
    void OnNotifyLate(VZCSubscription* record, intptr_t sender) override;
    // Once the question video has ended, its question's page opens.
    void OnTimer(int32_t tick) override;

    // A title timer looks at the question video every second.
    virtual VZCBool StartPoll();
    virtual VZCBool StopPoll();

    // The score board of the controller's panel, or null.
    VZCScoreBoard* FindScoreBoard();
    const VZCImage& MarkImage(int32_t mark) const { return m_MarkImages[mark]; }

    int32_t m_EndPageId = 0;
    VZCImage m_MarkImages[3];
    VZCPoint m_MarkSize;
    int32_t m_ScoreBoardId = 0;
    VZCString m_SpareText;
    int32_t m_RightButtonId = 0;
    int32_t m_WrongButtonId = 0;
    int32_t m_StartButtonId = 0;
    int32_t m_ResetButtonId = 0;
    int32_t m_QuestionPageId = 0;
    VZCAction* m_Video = nullptr;
    int16_t m_VideoRunning = 0;
    int32_t m_VideoObjectId = 0;
    int32_t m_VideoPanelId = 0;
    VZCString m_VideoNames[3];
    int32_t m_CompanionId = 0;

protected:
    // The movie action (PLAYQTVIDEO) that plays a question video in the
    // video object's place, or null when none can be made: the page then
    // opens at once.
    // setUp tells whether its setup succeeded (a failed one still plays its
    // part, without the busy state).
    virtual VZCAction* MakeQuestionVideo(const VZCString& name, VZCBool& setUp);

private:
    // Whether an answer counts: the quiz runs, its plan is not used up, and
    // the question it asks is open. A question page that a step back
    // reopened after the quiz ended or moved on asks nothing any more: its
    // answers sound, and neither score, mark nor lead on.
    static VZCBool AnswersTheQuestionAsked();
    void OnWrong();
    void OnRight();
    void OnStart();
    void OnReset();
    // Plays a sound of the program's ("@NAME") through PlayNavSound.
    void PlaySound(const char* name);
    // Closes the active page, then opens the page, or plays the question
    // video first. Answers 1.
    VZCBool OpenQuestionPage(int32_t pageId, int32_t mode);
    void StartQuestionVideo(int32_t mode);
    // The question video is over: it goes and the question's page opens.
    void EndQuestionVideo();
    // A video still pending goes without opening anything.
    void DropVideo();
    void EndVideoBusy();
    void OpenPageNow(int32_t pageId);
    void ShowScore(VZCBool redraw);
    void DeleteMarkImages();

    VZCBool m_Registered = 0;
    // The busy state that the video's start began; its end owes the ending.
    VZCBool m_VideoBusy = 0;
    VZCBool m_Polling = 0;
};
