/*
 * Builds the quiz: its pages, the user-state tables, pictures and sounds. AddDemoQuiz first
 * defines the pop-up template. It then fills the user state with one entry per question and the
 * plan of groups to ask from. After that it stores the quiz page, a pop-up per question, the end
 * page and a hint page per topic. Answer buttons and the start and reset buttons send commands to
 * the quiz controller on the quiz page, which names the score board by id. DemoQuizPictures and
 * DemoQuizSounds produce the files these records name, at the sizes the layout rectangles give.
 */
#include "tools/titlekit/DemoQuiz.h"

#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/ButtonRecords.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/QuizRecords.h"
#include "tools/titlekit/Sounds.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace titlekit {
namespace {

constexpr int16_t kWipeLeft = 2;
constexpr int16_t kZoom = 1;
constexpr int16_t kPopupPageType = 1, kBasePageType = 2;
// The pop-up pages of the questions and of the end, with a caption.
constexpr int16_t kQuizPopupTemplate = DemoTemplates::Note + 1;
// The quiz page's objects that the others do not name.
constexpr int16_t kHeading = 42, kIntro = 43, kProgress = 44, kStart = 45, kReset = 46, kContents = 47;
// A question page's objects.
constexpr int16_t kFirstAnswer = 50, kTryAgain = 55, kHint = 56, kQuit = 57;
// Ids of the end page's objects.
constexpr int16_t kFinalScore = 60, kFinalHeading = 61, kClose = 62;
// The narration toggle's id and the option it sets, written into the user state.
constexpr int16_t kNarrationToggle = 94, kNarrationOption = 11;

// Greek capitals and ASCII, as UTF-8 in the source, in code page 1253.
std::string Greek(std::string_view utf8) {
    // Passes ASCII bytes through and decodes each two-byte UTF-8 sequence as the lead's low five
    // bits shifted by six, or'd with the next byte's low six. For capital alpha, 0xCE 0x91 gives
    // 0x380 | 0x11 = 0x391, and 0x391 − 0x2D0 = 0xC1. Any other decoded point becomes '?', and a
    // lead byte with nothing after it is dropped.
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
        } else if (i + 1 < utf8.size()) {
            const char32_t point = (char32_t{byte} & 0x1F) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            // U+0391 (alpha) to U+03A9 (omega) are 0xC1 to 0xD9.
            out.push_back(point >= 0x391 && point <= 0x3A9 ? static_cast<char>(point - 0x2D0) : '?');
        }
    }
    return out;
}

// group is the question's plan group, and topic indexes kTopicNames and the hint pages. lines
// holds its two text rows, and right indexes answers.
struct QuizQuestionText {
    int16_t group;
    int topic; // whose hint page helps
    const char* lines[2];
    const char* answers[DemoQuiz::AnswerCount];
    int right;
};

const std::vector<QuizQuestionText>& Questions() {
    // Built once on the first call; entry i is the question on page Question(i).
    static const std::vector<QuizQuestionText> questions = {
        {1, 0, {"ΠΟΣΑ ΟΣΤΑ ΕΧΕΙ", "Ο ΕΝΗΛΙΚΑΣ ΑΝΘΡΩΠΟΣ;"}, {"106", "206", "306"}, 1},
        {1, 0, {"ΠΟΙΟ ΕΙΝΑΙ ΤΟ ΜΑΚΡΥΤΕΡΟ", "ΟΣΤΟ ΤΟΥ ΣΩΜΑΤΟΣ;"}, {"Η ΚΝΗΜΗ", "ΤΟ ΒΡΑΧΙΟΝΙΟ", "ΤΟ ΜΗΡΙΑΙΟ"}, 2},
        {1, 0, {"ΠΟΥ ΒΡΙΣΚΕΤΑΙ ΤΟ", "ΜΙΚΡΟΤΕΡΟ ΟΣΤΟ;"}, {"ΣΤΟ ΑΥΤΙ", "ΣΤΗ ΜΥΤΗ", "ΣΤΟ ΔΑΧΤΥΛΟ"}, 0},
        {1, 0, {"ΤΙ ΠΡΟΣΤΑΤΕΥΟΥΝ", "ΤΑ ΠΛΕΥΡΑ;"}, {"ΤΟ ΣΤΟΜΑΧΙ", "ΚΑΡΔΙΑ ΚΑΙ ΠΝΕΥΜΟΝΕΣ", "ΤΑ ΝΕΦΡΑ"}, 1},
        {1, 3, {"ΠΟΣΟ ΖΥΓΙΖΕΙ ΠΕΡΙΠΟΥ", "Ο ΕΓΚΕΦΑΛΟΣ;"}, {"0,4 ΚΙΛΑ", "1,4 ΚΙΛΑ", "4 ΚΙΛΑ"}, 1},
        {1, 3, {"ΠΟΙΟ ΜΕΡΟΣ ΤΟΥ ΕΓΚΕΦΑΛΟΥ", "ΕΙΝΑΙ ΤΟ ΜΕΓΑΛΥΤΕΡΟ;"}, {"ΤΑ ΗΜΙΣΦΑΙΡΙΑ", "Η ΠΑΡΕΓΚΕΦΑΛΙΔΑ", "ΤΟ ΣΤΕΛΕΧΟΣ"}, 0},
        {1, 3, {"ΠΟΙΟ ΜΕΡΟΣ ΚΡΑΤΑ", "ΤΗΝ ΙΣΟΡΡΟΠΙΑ;"}, {"ΤΟ ΣΤΕΛΕΧΟΣ", "Η ΠΑΡΕΓΚΕΦΑΛΙΔΑ", "ΤΑ ΗΜΙΣΦΑΙΡΙΑ"}, 1},
        {2, 1, {"ΠΟΣΕΣ ΚΟΙΛΟΤΗΤΕΣ", "ΕΧΕΙ Η ΚΑΡΔΙΑ;"}, {"ΔΥΟ", "ΤΡΕΙΣ", "ΤΕΣΣΕΡΙΣ"}, 2},
        {2, 2, {"ΠΟΙΟΣ ΠΝΕΥΜΟΝΑΣ", "ΕΙΝΑΙ ΜΙΚΡΟΤΕΡΟΣ;"}, {"Ο ΑΡΙΣΤΕΡΟΣ", "Ο ΔΕΞΙΟΣ", "ΕΙΝΑΙ ΙΣΟΙ"}, 0},
        {0, 1, {"ΠΟΣΟΙ ΣΦΥΓΜΟΙ ΤΟ ΛΕΠΤΟ", "ΣΕ ΗΡΕΜΙΑ;"}, {"ΠΕΡΙΠΟΥ 20", "ΠΕΡΙΠΟΥ 70", "ΠΕΡΙΠΟΥ 150"}, 1},
        {0, 2, {"ΤΙ ΠΑΙΡΝΕΙ ΤΟ ΑΙΜΑ", "ΑΠΟ ΤΟΥΣ ΠΝΕΥΜΟΝΕΣ;"}, {"ΟΞΥΓΟΝΟ", "ΑΖΩΤΟ", "ΗΛΙΟ"}, 0},
        {0, 1, {"ΠΟΙΟ ΟΡΓΑΝΟ ΑΝΤΛΕΙ", "ΤΟ ΑΙΜΑ;"}, {"ΤΑ ΝΕΦΡΑ", "ΤΟ ΣΥΚΩΤΙ", "Η ΚΑΡΔΙΑ"}, 2},
    };
    return questions;
}

// Entry 0 is never asked from: the first question comes from entry 1, and
// so does the second.
constexpr int16_t kPlanGroups[DemoQuiz::PlanLength] = {1, 1, 2, 1, 2, 1};

// Topic index to the name suffix of the hint pages' h-, p- and x- pictures.
const char* const kTopicNames[] = {"skeleton", "heart", "lungs", "brain"};
// Answer letters, passed through Greek before they are drawn.
const char* const kLetters[DemoQuiz::AnswerCount] = {"Α", "Β", "Γ"};

// ---- pictures -------------------------------------------------------------

uint8_t C(uint8_t r, uint8_t g, uint8_t b) { return PaletteIndex(r, g, b); }
const uint8_t kNight = C(0, 0, 51);
// kPaper is given as a colour to the pop-up panel, and turned into a palette index with C where a
// picture needs one.
const Color kPaper{255, 255, 204};

// ButtonFace with dark ink by default and the scale LabelScale picks.
Picture Face(int width, int height, std::string_view label, uint8_t face, bool pressed, uint8_t ink = kNight) {
    return ButtonFace(width, height, label, face, pressed, ink);
}

// Draws line i at x 4 and y top + i·spacing; an empty string leaves its row blank.
Picture Lines(int width, int height, const std::vector<std::string>& lines, int scale, uint8_t back, uint8_t ink,
              int top, int spacing) {
    Picture p(width, height, back);
    for (size_t i = 0; i < lines.size(); ++i)
        p.Text(4, top + static_cast<int>(i) * spacing, lines[i], scale, ink);
    return p;
}

// The picture is 340×120, the size the question page shows at (10, 8). The two question rows sit
// at y 6 and 26. The answers, each as letter, dot and text, sit at y 56, 78 and 100 in dark red.
Picture QuestionPicture(const QuizQuestionText& q) {
    std::vector<std::string> lines{Greek(q.lines[0]), Greek(q.lines[1]), ""};
    Picture p = Lines(340, 120, lines, 2, C(kPaper.red, kPaper.green, kPaper.blue), kNight, 6, 20);
    for (int k = 0; k < DemoQuiz::AnswerCount; ++k)
        p.Text(4, 56 + k * 22, Greek(std::string(kLetters[k]) + ". " + q.answers[k]), 2, C(153, 0, 0));
    return p;
}

// ---- records --------------------------------------------------------------

Action Command(int16_t command) { return SendScopeMessageAction(DemoQuiz::ControllerId, command); }

// The quiz page holds the heading, the progress picture, the controller over MarkStrip, the score
// board, the intro and three buttons. Start and reset reach the controller through the same scope
// message the answer buttons use.
std::string QuizPageRecord(TitleWriter& title) {
    using namespace DemoQuizLayout;
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, kHeading, At(20, 10, 600, 44), "qz-head"));
    objects.push_back(Shown(title, kProgress, At(20, 64, 200, 40), "qz-progress"));
    QuizControllerFields controller;
    controller.endPage = DemoQuiz::EndPage;
    controller.right = DemoQuiz::RightCommand;
    controller.wrong = DemoQuiz::WrongCommand;
    controller.start = DemoQuiz::StartCommand;
    controller.reset = DemoQuiz::ResetCommand;
    controller.scoreBoard = DemoQuiz::ScoreBoardId;
    objects.push_back(KindObject(QuizTypes::Controller, DemoQuiz::ControllerId, MarkStrip(),
                                 QuizControllerBytes(controller)));
    // One picture string per score, score-0 to score-MaxScore; the board starts on score-0.
    std::vector<uint16_t> scores;
    for (int s = 0; s <= DemoQuiz::MaxScore; ++s)
        scores.push_back(title.AddString("score-" + std::to_string(s)));
    objects.push_back(
        KindObject(QuizTypes::ScoreBoard, DemoQuiz::ScoreBoardId, ScoreBoard(), ScoreBoardBytes(scores[0], scores)));
    objects.push_back(Shown(title, kIntro, At(20, 120, 340, 200), "qz-intro"));
    objects.push_back(Pressable(title, kStart, StartButton(), "qz-start", {Command(DemoQuiz::StartCommand)}));
    objects.push_back(Pressable(title, kReset, ResetButton(), "qz-reset", {Command(DemoQuiz::ResetCommand)}));
    objects.push_back(Pressable(title, kContents, At(390, 336, 230, 56), "qz-contents",
                                {ChangePageAction(DemoPages::Contents, kZoom)}));
    return PageBytes(title, kBasePageType, DemoTemplates::Topic, objects);
}

// Question i's pop-up holds its picture, one quiz button per answer, the try-again line, and the
// hint and quit buttons.
std::string QuestionPageRecord(TitleWriter& title, int i) {
    using namespace DemoQuizLayout;
    const QuizQuestionText& q = Questions()[static_cast<size_t>(i)];
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, 49, At(10, 8, 340, 120), "qq-" + std::to_string(i)));
    for (int k = 0; k < DemoQuiz::AnswerCount; ++k) {
        const std::string face = "qb-" + std::to_string(k);
        QuizButtonFields button;
        button.normal = title.AddString(face);
        button.right = title.AddString(face + "-right");
        button.wrong = title.AddString(face + "-wrong");
        button.down = title.AddString(face + "-down");
        // Only the button at index right is marked right and sends RightCommand; the others send
        // WrongCommand. Each button has four looks: normal, right, wrong and down.
        button.isRight = k == q.right ? 1 : 0;
        button.answerIndex = static_cast<int16_t>(k);
        const int16_t command = k == q.right ? DemoQuiz::RightCommand : DemoQuiz::WrongCommand;
        objects.push_back(KindObject(QuizTypes::Button,
                                     Common(static_cast<int16_t>(kFirstAnswer + k), AnswerButton(k), {Command(command)}),
                                     QuizButtonBytes(button)));
    }
    // The try-again line starts on qm-blank, index 0, with qm-again as its other picture.
    MultiBitmapFields tryAgain;
    tryAgain.names = {"qm-blank", "qm-again"};
    objects.push_back(MultiBitmapObject(kTryAgain, TryAgain(), tryAgain, kMoreInfoTypeId));
    const int32_t page = DemoQuiz::Question(i);
    // The hint button first closes this pop-up, then changes to the topic's hint page with a left
    // wipe.
    objects.push_back(Pressable(title, kHint, HintButton(), "qz-hint",
                                {ClosePageAction(page), ChangePageAction(DemoQuiz::Hint(q.topic), kWipeLeft)}));
    objects.push_back(Pressable(title, kQuit, QuitButton(), "qz-quit", {ResetQuizAction()}));
    return PageBytes(title, kPopupPageType, kQuizPopupTemplate, objects);
}

// The end pop-up holds three things: its heading, a final score that starts on score-0 and names
// the score board's id, and a button that closes the end page.
std::string EndPageRecord(TitleWriter& title) {
    using namespace DemoQuizLayout;
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, kFinalHeading, At(10, 8, 340, 44), "qz-final"));
    objects.push_back(KindObject(QuizTypes::FinalScore, kFinalScore, FinalScore(),
                                 QuizFinalScoreBytes(title.AddString("score-0"), DemoQuiz::ScoreBoardId)));
    objects.push_back(Pressable(title, kClose, CloseButton(), "qz-close", {ClosePageAction(DemoQuiz::EndPage)}));
    return PageBytes(title, kPopupPageType, kQuizPopupTemplate, objects);
}

// topic must be 0 to 3, the indexes of kTopicNames. The hint page shows the topic's three pictures
// and a button back to the quiz page.
std::string HintPageRecord(TitleWriter& title, int topic) {
    const std::string name = kTopicNames[topic];
    std::vector<PanelObject> objects;
    objects.push_back(Shown(title, 20, At(20, 10, 600, 44), "h-" + name));
    objects.push_back(Shown(title, 21, At(20, 62, 340, 346), "p-" + name));
    objects.push_back(Shown(title, 22, At(390, 62, 185, 150), "x-" + name));
    objects.push_back(Pressable(title, 23, DemoQuizLayout::BackToQuizButton(), "qz-return",
                                {ReturnToQuizAction(DemoQuiz::QuizPage)}));
    return PageBytes(title, kBasePageType, DemoTemplates::Topic, objects);
}

} // namespace

namespace DemoQuiz {
// Takes the question index as the page id's distance from Question(0); any index outside 0 to
// QuestionCount − 1 gives −1. Question(0) + 2 gives entry 2's right answer, 0.
int RightAnswer(int32_t pageId) {
    const int i = pageId - Question(0);
    return i >= 0 && i < QuestionCount ? Questions()[static_cast<size_t>(i)].right : -1;
}
// The same lookup, giving the question's group or −1.
int GroupOf(int32_t pageId) {
    const int i = pageId - Question(0);
    return i >= 0 && i < QuestionCount ? Questions()[static_cast<size_t>(i)].group : -1;
}
// The same lookup, giving the hint page of the question's topic or −1.
int32_t HintOf(int32_t pageId) {
    const int i = pageId - Question(0);
    return i >= 0 && i < QuestionCount ? Hint(Questions()[static_cast<size_t>(i)].topic) : -1;
}
} // namespace DemoQuiz

namespace DemoQuizLayout {
DemoRect QuizButton() { return At(326, 340, 141, 56); }
DemoRect StartButton() { return At(390, 200, 230, 56); }
DemoRect ResetButton() { return At(390, 268, 230, 56); }
DemoRect ScoreBoard() { return At(390, 120, 230, 56); }
DemoRect MarkStrip() { return At(230, 64, 390, 40); }
// Answers are 60 wide at x 10, 80 and 150, 70 apart.
DemoRect AnswerButton(int answer) { return At(static_cast<int16_t>(10 + answer * 70), 136, 60, 40); }
DemoRect HintButton() { return At(10, 216, 150, 36); }
DemoRect QuitButton() { return At(200, 216, 150, 36); }
DemoRect TryAgain() { return At(10, 182, 340, 28); }
DemoRect BackToQuizButton() { return At(390, 336, 230, 56); }
DemoRect FinalScore() { return At(65, 80, 230, 56); }
DemoRect CloseButton() { return At(95, 190, 170, 40); }
} // namespace DemoQuizLayout

// Button id 16, opening the quiz page with a left wipe.
PanelObject DemoQuizEntry(TitleWriter& title) {
    return Pressable(title, 16, DemoQuizLayout::QuizButton(), "qz-entry",
                     {ChangePageAction(DemoQuiz::QuizPage, kWipeLeft)});
}

void AddDemoQuiz(TitleWriter& title) {
    using namespace DemoQuizLayout;
    // The pop-up template of the question and end pages, one pale panel over the whole page.
    TemplateDefinition& popup = title.AddTemplate();
    popup.pageType = kPopupPageType;
    popup.templateId = kQuizPopupTemplate;
    popup.position = std::make_pair(PopupLeft, PopupTop);
    popup.pageWidth = PopupWidth;
    popup.pageHeight = PopupHeight;
    popup.captionHeight = PopupCaption;
    PanelDefinition panel;
    panel.panelId = 1;
    panel.color = kPaper;
    panel.width = PopupWidth;
    panel.height = PopupHeight;
    popup.panels.push_back(panel);

    // One user-state entry per question: its group, its page and its topic's hint page.
    UserStateRecord& user = title.UserState();
    for (int i = 0; i < DemoQuiz::QuestionCount; ++i) {
        const QuizQuestionText& q = Questions()[static_cast<size_t>(i)];
        user.questions.push_back({q.group, DemoQuiz::Question(i), DemoQuiz::Hint(q.topic)});
    }
    // One plan step per entry of kPlanGroups; the second field steps by 30 from 10 (10, 40, 70,
    // …), and the third is 13 each time.
    for (int i = 0; i < DemoQuiz::PlanLength; ++i)
        user.plan.push_back({kPlanGroups[i], static_cast<int16_t>(10 + i * 30), 13});
    user.toggles.push_back(Toggle{kNarrationToggle, 1, kNarrationOption});

    // The records are stored after the user state is filled; each record function adds its strings
    // to the title as it runs.
    title.SetRecord(DemoQuiz::QuizPage, QuizPageRecord(title));
    for (int i = 0; i < DemoQuiz::QuestionCount; ++i)
        title.SetRecord(DemoQuiz::Question(i), QuestionPageRecord(title, i));
    title.SetRecord(DemoQuiz::EndPage, EndPageRecord(title));
    for (int topic = 0; topic < DemoPages::TopicCount; ++topic)
        title.SetRecord(DemoQuiz::Hint(topic), HintPageRecord(title, topic));
}

// The picture is 230×56, the size of both the score board and the final score, in green ink on
// white.
Picture DemoScorePicture(int score) {
    return Face(230, 56, Greek("ΒΑΘΜΟΣ: ") + std::to_string(score), C(255, 255, 255), false, C(0, 102, 0));
}

std::map<std::string, std::string> DemoQuizPictures() {
    std::map<std::string, std::string> files;
    const auto add = [&](const std::string& name, const Picture& picture) { files[name + ".dib"] = picture.Bmp(); };
    const uint8_t grey = C(204, 204, 204), dim = C(153, 153, 153), paper = C(kPaper.red, kPaper.green, kPaper.blue);
    // A normal face in grey and a pressed NAME-p face in a dimmer grey, the pair Pressable names.
    // Each size matches its button's rectangle, for example 141×56 for QuizButton.
    const auto addButton = [&](const std::string& name, int width, int height, const std::string& label) {
        add(name, Face(width, height, label, grey, false));
        add(name + "-p", Face(width, height, label, dim, true));
    };
    addButton("qz-entry", 141, 56, Greek("ΚΟΥΙΖ"));
    addButton("qz-start", 230, 56, Greek("ΕΝΑΡΞΗ"));
    addButton("qz-reset", 230, 56, Greek("ΜΗΔΕΝΙΣΜΟΣ"));
    addButton("qz-return", 230, 56, Greek("ΣΤΟ ΚΟΥΙΖ"));
    addButton("qz-hint", 150, 36, Greek("ΒΟΗΘΕΙΑ"));
    addButton("qz-quit", 150, 36, Greek("ΤΕΛΟΣ"));
    addButton("qz-contents", 230, 56, Greek("ΠΕΡΙΕΧΟΜΕΝΑ"));
    addButton("qz-close", 170, 40, Greek("ΚΛΕΙΣΙΜΟ"));
    add("qz-head", Face(600, 44, Greek("ΚΟΥΙΖ ΑΝΑΤΟΜΙΑΣ"), C(102, 0, 0), false, C(255, 255, 255)));
    add("qz-progress", Face(200, 40, Greek("ΠΡΟΟΔΟΣ"), C(0, 51, 102), false, C(255, 255, 255)));
    add("qz-final", Face(340, 44, Greek("ΤΕΛΙΚΗ ΒΑΘΜΟΛΟΓΙΑ"), C(0, 51, 102), false, C(255, 255, 255)));
    add("qz-intro", Lines(340, 200,
                          {Greek("ΕΞΙ ΕΡΩΤΗΣΕΙΣ ΓΙΑ"), Greek("ΤΟ ΑΝΘΡΩΠΙΝΟ ΣΩΜΑ."), "",
                           Greek("ΣΩΣΤΟ ΜΕ ΤΗΝ ΠΡΩΤΗ: 2"), Greek("ΜΕ ΤΗ ΔΕΥΤΕΡΗ: 1"), "", Greek("ΠΑΤΗΣΤΕ ΕΝΑΡΞΗ.")},
                          2, paper, kNight, 10, 26));
    // Four looks per answer, all 60×40 like AnswerButton: normal, down (dim), right (green) and
    // wrong (red). The last three are drawn pressed.
    for (int k = 0; k < DemoQuiz::AnswerCount; ++k) {
        const std::string name = "qb-" + std::to_string(k);
        const std::string letter = Greek(kLetters[k]);
        add(name, Face(60, 40, letter, grey, false));
        add(name + "-down", Face(60, 40, letter, dim, true));
        add(name + "-right", Face(60, 40, letter, C(51, 204, 51), true));
        add(name + "-wrong", Face(60, 40, letter, C(255, 51, 51), true));
    }
    // qm-blank is plain paper, the try-again line's empty look.
    add("qm-blank", Picture(340, 28, paper));
    add("qm-again", Lines(340, 28, {Greek("ΛΑΘΟΣ. ΞΑΝΑ ΔΟΚΙΜΗ!")}, 2, paper, C(204, 0, 0), 7, 0));
    for (int i = 0; i < DemoQuiz::QuestionCount; ++i)
        add("qq-" + std::to_string(i), QuestionPicture(Questions()[static_cast<size_t>(i)]));
    for (int s = 0; s <= DemoQuiz::MaxScore; ++s)
        add("score-" + std::to_string(s), DemoScorePicture(s));
    return files;
}

// One chime per score, 0.4 seconds of 16-bit sound at 11025 samples a second. Each is a tone of
// 392 + 40·s Hz with its octave: score 0 gives 392 and 784 Hz, score 3 gives 512 and 1024 Hz.
std::map<std::string, std::string> DemoQuizSounds() {
    std::map<std::string, std::string> files;
    // A chime that rises with the score.
    for (int s = 0; s <= DemoQuiz::MaxScore; ++s)
        files["Quiz/QuizWavs/score" + std::to_string(s) + ".wav"] =
            PcmWave(Tone(11025, 0.4, {392.0 + 40.0 * s, 2 * (392.0 + 40.0 * s)}, 9000, 4.0), 11025, 16);
    return files;
}

// A 13×14 mark framed in dark grey: 1 draws a green tick, 2 a red cross, and any other value
// leaves it empty.
Picture QuizMark(int mark) {
    const uint8_t back = C(204, 204, 204);
    // The controller draws a mark into 13 x 14 pixels.
    Picture p(13, 14, back);
    p.Frame(0, 0, 13, 14, 1, C(51, 51, 51));
    if (mark == 1) {
        p.Line(3, 7, 5, 10, 2, C(0, 153, 0));
        p.Line(5, 10, 10, 3, 2, C(0, 153, 0));
    } else if (mark == 2) {
        p.Line(3, 3, 9, 10, 2, C(204, 0, 0));
        p.Line(9, 3, 3, 10, 2, C(204, 0, 0));
    }
    return p;
}

// Writes marks 0, 1 and 2 as 3000-none, 3001-right and 3002-wrong. The first failed write returns
// false and leaves the files already written in place.
bool WriteQuizMarks(const std::string& folder) {
    const char* const names[] = {"3000-none.bmp", "3001-right.bmp", "3002-wrong.bmp"};
    for (int mark = 0; mark < 3; ++mark)
        if (!WriteBytes(folder + "/" + names[mark], QuizMark(mark).Bmp()))
            return false;
    return true;
}

} // namespace titlekit
