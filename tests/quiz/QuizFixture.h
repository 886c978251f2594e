// A title with a small quiz: the start page is the quiz page (the controller,
// id 40, and its score board, id 41, whose pictures s0 to s9 show the score),
// three question pages (2, 3 and 4: pop-up pages of template 2 whose answer
// buttons, ids 50 to 52, are right at index page - 2, with a MoreInfo, id 55)
// and the end page 9 with the final score (id 60). The bank holds the three
// questions in group 1; the plan has three positions of group 1, at
// (10 + 20 i, 5) of the controller. The options: sound (9) on, narration
// (11) and question videos (12) as the test sets them before opening.
#pragma once

#include "foundation/ObjectRegistry.h"
#include "media/VZCMediaClip.h"
#include "objects/OpenPageObjects.h"
#include "quiz/VZCQuizController.h"
#include "quiz/VZCQuizRecord.h"
#include "script/actions/VZCSendScopeMessageAction.h"
#include "shell/Settings.h"
#include "shell/VZCTitle.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/QuizRecords.h"
#include "tools/titlekit/Sounds.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace quiztesting {

// The name a test's score board shows at the score: s0, s1 ... (built by
// appending, which some optimisers warn of less than "s" + text).
inline std::string ScoreName(int score) {
    std::string name(1, 's');
    name += std::to_string(score);
    return name;
}

class QuizFixture : public objecttesting::ObjectFixture {
protected:
    static constexpr int16_t kController = 40, kBoard = 41, kFirstAnswer = 50, kMoreInfo = 55, kFinal = 60;
    static constexpr int32_t kFirstQuestion = 2, kQuestions = 3, kEndPage = 9;
    static constexpr int kScoreNames = 10;
    // Where the pop-up pages lie in the main window's client area.
    static constexpr int16_t kPopupLeft = 0, kPopupTop = 100;
    // The palette indices of the pictures (the title's palette is grey).
    static constexpr uint8_t kNormal = 30, kDown = 60, kRight = 90, kWrong = 120, kScore = 140;

    void SetUp() override {
        ObjectFixture::SetUp();
        // Failures go to the error log.
        m_Setup->Config().Write("vesk2.ini", "[Directory]\r\nLogErrors=1\r\nDeveloper=1\r\n");
        ResetSettingsForTesting();
        ReadSettings();
        *GetContentPath() = "C:\\art";
        ObjectRegistry::ResetForTesting();
    }
    void TearDown() override {
        ObjectFixture::TearDown();
        DeleteMediaPlayers();
    }

    std::string Log() const { return m_Setup->Program().Read("error.log"); }

    // A picture of one palette index.
    uint16_t Plain(const std::string& name, int width, int height, uint8_t index) {
        return PictureFile(name, width, height, imagewriters::Bytes(static_cast<size_t>(width * height), index));
    }

    // The question pages' answer buttons: command 1 on the right one, 2 on the others.
    titlekit::PanelObject AnswerButton(int16_t k, bool right, int16_t answerIndex) {
        titlekit::QuizButtonFields button;
        button.normal = m_Writer.AddString("qn");
        button.right = m_Writer.AddString("qr");
        button.wrong = m_Writer.AddString("qw");
        button.down = m_Writer.AddString("qd");
        button.isRight = right ? 1 : 0;
        button.answerIndex = answerIndex;
        titlekit::DisplayObjectRecord common;
        common.id = static_cast<int16_t>(kFirstAnswer + k);
        common.rect = AnswerRect(k);
        common.events.push_back({1, {titlekit::SendScopeMessageAction(kController, right ? 1 : 2)}});
        return titlekit::KindObject(titlekit::QuizTypes::Button, common, titlekit::QuizButtonBytes(button));
    }
    static std::array<int16_t, 4> AnswerRect(int k) {
        return {static_cast<int16_t>(10 + 30 * k), 10, static_cast<int16_t>(30 + 30 * k), 20};
    }
    titlekit::PanelObject Controller(int16_t id = kController) {
        titlekit::QuizControllerFields fields;
        fields.endPage = kEndPage;
        fields.scoreBoard = kBoard;
        return titlekit::KindObject(titlekit::QuizTypes::Controller, id, {0, 0, 200, 30},
                                    titlekit::QuizControllerBytes(fields));
    }
    // A pop-up page of template 2 with the objects.
    void PopupPage(int32_t pageId, std::vector<titlekit::PanelObject> objects) {
        titlekit::PanelStream stream;
        stream.panelId = 1;
        stream.objects = std::move(objects);
        titlekit::PageRecord page;
        page.pageType = 1;
        page.templateId = 2;
        page.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
        m_Writer.SetRecord(pageId, titlekit::PageRecordBytes(page));
    }

    // Writes the quiz and opens the title with the quiz page's objects (the
    // controller, unless told not to, the score board and the extra ones).
    bool OpenQuiz(std::vector<titlekit::PanelObject> extra = {}, bool withController = true) {
        Plain("qn", 20, 10, kNormal);
        Plain("qd", 20, 10, kDown);
        Plain("qr", 20, 10, kRight);
        Plain("qw", 20, 10, kWrong);
        Plain("m0", 20, 10, 200);
        Plain("m1", 20, 10, 210);
        std::vector<uint16_t> scores;
        for (int s = 0; s < kScoreNames; ++s)
            scores.push_back(Plain(ScoreName(s), 10, 10, static_cast<uint8_t>(kScore + s)));

        titlekit::TemplateDefinition& popup = m_Writer.AddTemplate();
        popup.pageType = 1;
        popup.templateId = 2;
        popup.pageWidth = 200;
        popup.pageHeight = 100;
        popup.position = std::make_pair(kPopupLeft, kPopupTop);
        titlekit::PanelDefinition panel;
        panel.width = 200;
        panel.height = 100;
        popup.panels.push_back(panel);

        titlekit::UserStateRecord& user = m_Writer.UserState();
        for (int i = 0; i < kQuestions; ++i) {
            user.questions.push_back({1, kFirstQuestion + i, 100 + i});
            user.plan.push_back({1, static_cast<int16_t>(10 + 20 * i), 5});
        }
        user.toggles = {{91, 1, 9}, {92, m_Narration, 11}, {93, m_Videos, 12}};

        for (int i = 0; i < kQuestions; ++i) {
            std::vector<titlekit::PanelObject> objects;
            for (int16_t k = 0; k < 3; ++k)
                objects.push_back(AnswerButton(k, k == i, k));
            titlekit::MultiBitmapFields more;
            more.names = {"m0", "m1"};
            objects.push_back(titlekit::MultiBitmapObject(kMoreInfo, {10, 30, 30, 40}, more, titlekit::kMoreInfoTypeId));
            PopupPage(kFirstQuestion + i, objects);
        }
        PopupPage(kEndPage, {titlekit::KindObject(titlekit::QuizTypes::FinalScore, kFinal, {10, 10, 20, 20},
                                                  titlekit::QuizFinalScoreBytes(scores[0], kBoard))});

        std::vector<titlekit::PanelObject> objects;
        if (withController)
            objects.push_back(Controller());
        objects.push_back(titlekit::KindObject(titlekit::QuizTypes::ScoreBoard, kBoard, {300, 0, 310, 10},
                                               titlekit::ScoreBoardBytes(scores[0], scores)));
        for (titlekit::PanelObject& object : extra)
            objects.push_back(std::move(object));
        if (!OpenWith(objects))
            return false;
        Settle();
        return true;
    }

    // Lets virtual time pass while the messages (the action queue among them) are handled.
    void Settle(uint32_t milliseconds = 600) {
        const DWORD end = timeGetTime() + milliseconds;
        while (static_cast<int32_t>(end - timeGetTime()) > 0) {
            Sleep(10);
            Pump();
        }
        Pump();
        UpdateWindow(GetMainWindow());
    }

    VZCQuizRecord* Quiz() { return GetQuizHelper(); }
    VZCQuizController* TheController() { return dynamic_cast<VZCQuizController*>(FindOpenObject(kController)); }

    // A command to the controller as the pages' buttons send it.
    void Command(int32_t command, int32_t target = kController) {
        VZCSendScopeMessageAction send;
        send.m_Mode = VZCSendScopeMessageAction::kModeMessage;
        send.m_Arguments[0] = target;
        send.m_Message = command;
        send.Perform();
        Settle();
    }

    // The question page shown in the active window, or 0.
    int32_t Question() {
        VZCWindowObject* active = m_Title->GetActiveWindow();
        const int32_t page = active != nullptr ? active->GetPageId() : 0;
        return page >= kFirstQuestion && page < kFirstQuestion + kQuestions ? page : 0;
    }
    static int RightIndex(int32_t question) { return question - kFirstQuestion; }

    // A click on answer k of the active window's question.
    void Answer(int k) {
        VZCWindowObject* active = m_Title->GetActiveWindow();
        ASSERT_NE(active, nullptr);
        const std::array<int16_t, 4> r = AnswerRect(k);
        const VZCPoint point(static_cast<int16_t>((r[0] + r[2]) / 2), static_cast<int16_t>((r[1] + r[3]) / 2));
        active->OnButtonDown(point);
        active->OnButtonUp(point);
        // The sound starts as the queue runs the command, and plays 400 ms.
        Settle(100);
        m_HeardRight = Playing("@WAV_QRIGHT");
        m_HeardWrong = Playing("@WAV_QWRONG");
        Settle();
    }
    VZCDisplayObject* OnActivePage(int32_t id) {
        VZCWindowObject* active = m_Title->GetActiveWindow();
        VZCPanel* panel = active != nullptr ? active->FindPanel(1) : nullptr;
        return panel != nullptr ? static_cast<VZCDisplayObject*>(panel->FindObject(id)) : nullptr;
    }

    // The narration of a final score, two seconds long, where the pages find it.
    void NarrationFile(int score) {
        m_Setup->Program().Write("art/Quiz/QuizWavs/score" + std::to_string(score) + ".wav",
                                 titlekit::PcmWave(titlekit::Tone(11025, 2.0, {440.0}, 8000), 11025, 16));
    }

    // The screen's palette index at a client point of a pop-up page.
    static uint8_t PopupPixel(int x, int y) { return MainPixel(x + kPopupLeft, y + kPopupTop); }

    // Whether a shared clip of the name plays.
    static bool Playing(const char* name) {
        VZCMediaClipList& clips = GetMediaPlayerList();
        for (VZCMediaClip* clip = clips.First(); clip != nullptr; clip = clips.Next(clip))
            if (clip->GetName() == name && clip->IsPlaying())
                return true;
        return false;
    }

    int16_t m_Narration = 1;
    int16_t m_Videos = 0;
    // What the latest answer played.
    bool m_HeardRight = false;
    bool m_HeardWrong = false;
};

} // namespace quiztesting
