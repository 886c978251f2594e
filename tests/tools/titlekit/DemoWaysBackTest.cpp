// The demo as a newcomer meets it: every branch of the cover leads back to
// the cover, and no button's label runs past the face it is drawn on.
#include "tests/tools/titlekit/DemoFixture.h"

#include "tools/titlekit/DemoIndex.h"
#include "tools/titlekit/DemoLinks.h"
#include "tools/titlekit/DemoMenus.h"
#include "tools/titlekit/DemoQuiz.h"
#include "tools/titlekit/DemoSprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace demotesting;

class DemoWaysBackTest : public DemoFixture {
protected:
    // A rectangle of the cover's bar, or of the navigation panel, which lie
    // in the same place below the pages' own panel.
    void ClickBar(const DemoRect& r) {
        Click(DemoRect{r[0], static_cast<int16_t>(r[1] + Layout::NavigationTop), r[2],
                       static_cast<int16_t>(r[3] + Layout::NavigationTop)});
    }
    void ClickIn(bool bar, const DemoRect& r) { bar ? ClickBar(r) : Click(r); }
};

TEST_F(DemoWaysBackTest, EveryBranchOfTheCoverLeadsBackToIt) {
    const struct {
        const char* branch;
        bool inBar; // the button lies in the cover's bar
        DemoRect button;
        int32_t page;
        // The page's own way back, when it has one besides the navigation's.
        DemoRect ownWay;
    } branches[] = {
        {"enter", false, Layout::EnterButton(), Pages::Contents, {}},
        {"menus", false, titlekit::MenuDemo::MenusButton(), Pages::Menus, {}},
        {"quiz", false, titlekit::DemoQuizLayout::QuizButton(), titlekit::DemoQuiz::QuizPage, {}},
        {"scripts", false, Layout::ScriptsButton(), Pages::Scripts, Layout::BackButton()},
        {"sprites", false, titlekit::SpriteDemo::SpritesButton(), Pages::Sprites,
         titlekit::SpriteDemo::CoverButton()},
        {"index", true, titlekit::DemoIndex::Button(), titlekit::DemoIndex::Page, {}},
        {"links", true, titlekit::LinkDemo::LinksButton(), Pages::Links, Layout::BackButton()},
    };
    for (const auto& b : branches) {
        SCOPED_TRACE(b.branch);
        ClickIn(b.inBar, b.button);
        ExpectShown(b.page, 0);
        // The navigation's Cover button, and the page's own way where it has one.
        ClickBar(Layout::NavigationCoverButton());
        ExpectShown(Pages::Cover, 0);
        if (b.ownWay != DemoRect{}) {
            ClickIn(b.inBar, b.button);
            ExpectShown(b.page, 0);
            Click(b.ownWay);
            ExpectShown(Pages::Cover, 0);
        }
    }
}

TEST_F(DemoWaysBackTest, DeeperInTheNavigationTheCoverIsOneClickAway) {
    Click(Layout::EnterButton());
    Click(Layout::TopicButton(1));
    Click(Layout::DetailsButton());
    ExpectShown(Pages::Topic(1), Pages::Details(1));
    ClickPopup(nullptr);
    Click(Layout::NextButton());
    ExpectShown(Pages::Topic(2), 0);
    ClickBar(Layout::NavigationCoverButton());
    ExpectShown(Pages::Cover, 0);
    // The title goes on from there as from its start.
    Click(Layout::EnterButton());
    ExpectShown(Pages::Contents, 0);
}

// An 8-bit BMP of the demo as rows of palette indices, top row first.
struct Indexed {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

Indexed Decode(const std::string& bmp) {
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bmp.data() + at, 4);
        return v;
    };
    Indexed picture;
    if (bmp.size() < 54 || bmp.compare(0, 2, "BM") != 0)
        return picture;
    const uint32_t offset = u32(10);
    const int width = static_cast<int>(u32(18)), height = static_cast<int>(u32(22));
    const size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
    if (width <= 0 || height <= 0 || offset + stride * static_cast<size_t>(height) > bmp.size())
        return picture;
    picture.width = width;
    picture.height = height;
    for (int y = height - 1; y >= 0; --y) {
        const char* row = bmp.data() + offset + stride * static_cast<size_t>(y);
        picture.pixels.insert(picture.pixels.end(), row, row + width);
    }
    return picture;
}

TEST(DemoLabelsTest, EveryButtonLabelStaysClearOfItsFacesEdge) {
    const std::map<std::string, std::string> pictures = titlekit::DemoPictures();
    const uint8_t light = titlekit::PaletteIndex(255, 255, 255), shadow = titlekit::PaletteIndex(51, 51, 51);
    // A face's raised edge, and the columns inside it that a label leaves to
    // the face, in the resting look and the pressed one.
    constexpr int kEdge = 2, kClear = 2;
    int faces = 0;
    for (const auto& [file, bmp] : pictures) {
        const std::string name = file.substr(0, file.size() - 4);
        // The other look of a button: pressed, or (for the options) off.
        for (const char* look : {"-p.dib", "-off.dib"}) {
            const auto other = pictures.find(name + look);
            if (other == pictures.end())
                continue;
            const auto looks = {std::make_pair(file, &bmp), std::make_pair(other->first, &other->second)};
            for (const auto& [what, face] : looks) {
                const Indexed p = Decode(*face);
                ASSERT_GT(p.width, 0) << what;
                // Only pictures with the raised or sunken edge of a face.
                const uint8_t corner = p.At(0, 0), far = p.At(p.width - 1, p.height - 1);
                if (!((corner == light && far == shadow) || (corner == shadow && far == light)))
                    continue;
                ++faces;
                // The face's colour: what most of its inside shows.
                std::map<uint8_t, int> counts;
                for (int y = kEdge; y < p.height - kEdge; ++y)
                    for (int x = kEdge; x < p.width - kEdge; ++x)
                        ++counts[p.At(x, y)];
                uint8_t colour = 0;
                for (const auto& [index, count] : counts)
                    if (count > counts[colour])
                        colour = index;
                int left = 0, right = 0;
                for (int y = kEdge; y < p.height - kEdge; ++y)
                    for (int d = kEdge; d < kEdge + kClear; ++d) {
                        left += p.At(d, y) != colour;
                        right += p.At(p.width - 1 - d, y) != colour;
                    }
                EXPECT_EQ(left, 0) << what << ": the label reaches the left edge";
                EXPECT_EQ(right, 0) << what << ": the label reaches the right edge";
            }
        }
    }
    // The check saw the demo's faces (the navigation's, the topics', the options'...).
    EXPECT_GT(faces, 40);
}

} // namespace
