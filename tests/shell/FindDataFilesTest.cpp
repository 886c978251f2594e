// Finding a missing data file with the open-file dialog, driven by scripted
// input as a person would, and the path parts it uses.
#include "shell/FindDataFiles.h"

#include "platform/headless/InputScript.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class FindDataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("");
        m_Data.Write("data/art/pic.bmp", "here");
        m_Data.Write("data/art/notes.txt", "n");
        m_Other.Write("Other/PIC.BMP", "there");
        m_Other.Write("Other/pic2.bmp", "2");
        platform::MapDriveForTesting('E', m_Data.Path(), DRIVE_CDROM, "VEVUDODU");
        platform::MapDriveForTesting('F', m_Other.Path(), DRIVE_FIXED);
    }
    void Script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(m_Engine->Backend(), text, error)) << error;
    }

    std::unique_ptr<EngineSetup> m_Engine;
    TempFolder m_Data, m_Other;
};

TEST_F(FindDataFilesTest, AFileOfTheSameNameReplacesTheMissingOne) {
    const struct {
        const char* why;
        const char* input;
        VZCBool found;
        const char* path;
    } cases[] = {
        // The dialog opens in the missing file's folder, with its name proposed.
        {"the proposed name in the folder it opens in", "key RETURN\n", 1, "E:\\data\\art\\pic.bmp"},
        {"the same name elsewhere, in other case", "key BACK\ntype F:\\other\\PIC.BMP\nkey RETURN\n", 1,
         "F:\\other\\PIC.bmp"},
        {"another name", "type F:\\other\\pic2.bmp\nkey RETURN\n", 0, "E:\\data\\art\\pic.bmp"},
        {"cancelled", "key ESCAPE\n", 0, "E:\\data\\art\\pic.bmp"},
        // A folder typed is entered, and a name chosen from there.
        {"a folder, then a name", "type F:\\other\nkey RETURN\ntype PIC.BMP\nkey RETURN\n", 1,
         "F:\\other\\PIC.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Script(c.input);
        VZCString file = "E:\\data\\art\\pic.bmp";
        EXPECT_EQ(FindMissingFile(file), c.found);
        EXPECT_STREQ(file.Text(), c.path);
    }
}

TEST_F(FindDataFilesTest, TheOpenFileDialogAnswersTheFullPath) {
    // A pattern typed filters the files; a file of the list is chosen by keys.
    Script("type *.txt\nkey RETURN\nkey TAB\nkey DOWN\nkey RETURN\n");
    VZCString file = "";
    ASSERT_EQ(OpenFileDialog(file, "E:\\data\\art", "Choose", "Programs (*.exe)|*.exe|"), 1);
    EXPECT_STREQ(file.Text(), "E:\\data\\art\\notes.txt");
    Script("key ESCAPE\n");
    EXPECT_EQ(OpenFileDialog(file, "E:\\data\\art", "Choose", "Programs (*.exe)|*.exe|"), 0);
    EXPECT_STREQ(file.Text(), "E:\\data\\art\\notes.txt");
}

TEST_F(FindDataFilesTest, PathsSplitIntoTheirParts) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"E:\\data\\art\\pic.bmp", "E:\\data\\art\\", "pic.bmp", ".bmp"},
        {"D:\\x", "D:\\", "x", ""},
        {"D:\\a.b\\c.d.e", "D:\\a.b\\", "c.d.e", ".d.e"},
    };
    for (const auto& c : cases) {
        VZCString folder, name, extension;
        PathFolderPart(c.path, folder);
        PathFileNamePart(c.path, name);
        PathExtensionPart(c.path, extension);
        EXPECT_STREQ(folder.Text(), c.folder) << c.path;
        EXPECT_STREQ(name.Text(), c.name) << c.path;
        EXPECT_STREQ(extension.Text(), c.extension) << c.path;
    }
    // A character by its place, counting whole characters; never past the end.
    const VZCStringRef text = "abc";
    EXPECT_EQ(text.AtChar(1), text.Get() + 1);
    EXPECT_EQ(text.AtChar(9), text.Get() + 3);
    EXPECT_EQ(text.AtChar(-2), text.Get());
}

} // namespace
