/*
 * Checks how VZCToggleList reads toggle definitions from a binary stream, looks values up by
 * object id or by option number, flips values, saves and restores them, and loads and stores them
 * in the [Toggles] section of vesk2.ini. It also checks that VZCToggleHolder forwards these calls
 * to its list. The fixture swaps in Record as the option runner, so each option the list applies
 * is appended to one shared vector, and the tests compare that vector against the options they
 * expect, in order. Most tests begin with ReadThree.
 */
#include "shell/VZCToggleList.h"

#include "foundation/VZCBinaryStream.h"
#include "shell/VZCToggleHolder.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Keeps the low 16 bits and writes the high byte first. For example, 266 gives the bytes 0x01
// 0x0A, and -1 gives 0xFF 0xFF, which the bad-record test reads as a negative count.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// A definition record: the count, then object id, value and option number.
std::string Definitions(const std::vector<std::array<int, 3>>& toggles) {
    // Three toggles make 2 + 3 * 6 = 20 bytes.
    std::string bytes = Be16(static_cast<int>(toggles.size()));
    for (const auto& t : toggles)
        bytes += Be16(t[0]) + Be16(t[1]) + Be16(t[2]);
    return bytes;
}

// A function-local static, so Record, which is a plain function pointer with no captures, and the
// test bodies see the same vector.
std::vector<int32_t>& Applied() {
    static std::vector<int32_t> options;
    return options;
}

// Returns 1 for every option, so each applied option counts as run.
VZCBool Record(int32_t option) {
    Applied().push_back(option);
    return 1;
}

class VZCToggleListTest : public ::testing::Test {
protected:
    VZCToggleListTest() {
        // Cleared before each test, because the static outlives the fixture.
        Applied().clear();
        // SetOptionRunner hands back the runner it replaces, and the destructor puts that runner
        // back.
        m_Previous = SetOptionRunner(Record);
    }
    ~VZCToggleListTest() override { SetOptionRunner(m_Previous); }

    // Reads the toggles sound (object 12, option 9), effects (13, 10) and
    // ambient sound (14, 13, off by definition).
    void ReadThree() {
        const std::string bytes = Definitions({{12, 1, 9}, {13, 1, 10}, {14, 0, 13}});
        VZCBinaryStream stream(bytes.data(), bytes.size());
        ASSERT_TRUE(m_List.Read(stream));
    }
    // Reads the settings file that SaveToIni and LoadFromIni work on.
    std::string Ini() const { return m_Engine.Config().Read("vesk2.ini"); }

    EngineSetup m_Engine;
    VZCToggleList m_List;
    VZCOptionRunner m_Previous = nullptr;
};

TEST_F(VZCToggleListTest, TogglesAreReadInDefinitionOrder) {
    ReadThree();
    ASSERT_EQ(m_List.Count(), 3);
    const VZCToggle* first = m_List.First();
    EXPECT_EQ(first->m_ObjectId, 12);
    EXPECT_EQ(first->m_Value, 1);
    EXPECT_EQ(first->m_Option, 9);
    // The saved value stays 0 until SaveState is called.
    EXPECT_EQ(first->m_SavedValue, 0);
    EXPECT_EQ(m_List.GetValue(14), 0);
    // GetValue takes an object id, while GetValueByNumber takes an option number; option 10
    // belongs to object 13.
    EXPECT_EQ(m_List.GetValueByNumber(10), 1);
    EXPECT_EQ(m_List.GetValue(99), 0) << "no such toggle";
    EXPECT_EQ(m_List.GetValueByNumber(99), 0);
    // Reading the definitions applies no option.
    EXPECT_TRUE(Applied().empty());
}

TEST_F(VZCToggleListTest, ABadDefinitionRecordFailsAndKeepsTheTogglesReadWhole) {
    const struct {
        const char* why;
        std::string bytes;
        int kept;
    } cases[] = {
        {"negative count", Be16(-1), 0},
        {"count beyond the bytes", Be16(3) + Be16(12) + Be16(1) + Be16(9), 0},
        {"empty", "", 0},
        {"no toggles", Be16(0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCToggleList list;
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        // Only the zero-count record reads successfully. In every case the count stays 0, even
        // when the first of three promised toggles is complete in the bytes.
        EXPECT_EQ(list.Read(stream), c.bytes == Be16(0) ? 1 : 0);
        EXPECT_EQ(list.Count(), c.kept);
    }
}

TEST_F(VZCToggleListTest, FlippingTwiceGivesTheValueBack) {
    ReadThree();
    // Flip returns the new value: object 12 goes from 1 to 0, then back to 1.
    EXPECT_EQ(m_List.Flip(12), 0);
    EXPECT_EQ(m_List.Flip(12), 1);
    // Option 13 belongs to object 14, so this flips object 14 from 0 to 1, as the next line
    // confirms.
    EXPECT_EQ(m_List.FlipByNumber(13, nullptr), 1);
    EXPECT_EQ(m_List.GetValue(14), 1);
    EXPECT_EQ(m_List.FlipByNumber(13, nullptr), 0);
    // An unknown id or number changes nothing and returns 0.
    EXPECT_EQ(m_List.Flip(99), 0);
    EXPECT_EQ(m_List.FlipByNumber(99, nullptr), 0);
    EXPECT_TRUE(Applied().empty()) << "a flip applies nothing by itself";
}

TEST_F(VZCToggleListTest, RestoringUndoesTheChangesSinceTheSaveAndAppliesThem) {
    ReadThree();
    m_List.SaveState();
    m_List.RestoreState();
    EXPECT_TRUE(Applied().empty()) << "nothing changed";
    // Object 13 goes from 1 to 0, then option 13 flips object 14 from 0 to 1. The restore sets
    // both back and applies the options of the changed toggles, 10 and then 13, in list order.
    m_List.Flip(13);
    m_List.FlipByNumber(13, nullptr);
    m_List.RestoreState();
    EXPECT_EQ(Applied(), (std::vector<int32_t>{10, 13}));
    EXPECT_EQ(m_List.GetValue(13), 1);
    EXPECT_EQ(m_List.GetValue(14), 0);
}

TEST_F(VZCToggleListTest, ValuesComeFromSectionTogglesAndAStoredZeroAppliesItsOption) {
    ReadThree();
    m_Engine.Config().Write("vesk2.ini", "[Directory]\r\n[Toggles]\r\n12=0\r\n13=1\r\n");
    // A stored 1 runs no option. Object 12's stored 0 runs option 9, and object 14, which keeps
    // its 0, runs option 13.
    m_List.LoadFromIni();
    EXPECT_EQ(m_List.GetValue(12), 0);
    EXPECT_EQ(m_List.GetValue(13), 1);
    EXPECT_EQ(m_List.GetValue(14), 0) << "absent: keeps its value";
    // 14 is absent but 0 by definition, so it runs its option as a stored 0 would.
    EXPECT_EQ(Applied(), (std::vector<int32_t>{9, 13}));
}

TEST_F(VZCToggleListTest, EveryToggleIsWrittenToSectionTogglesAndReadBack) {
    ReadThree();
    m_List.Flip(13);
    // Object 13 was flipped to 0, and object 14 is 0 by definition, so the three lines are
    // expected to be 12=1, 13=0 and 14=0.
    m_List.SaveToIni();
    const std::string ini = Ini();
    EXPECT_NE(ini.find("[Toggles]"), std::string::npos) << ini;
    for (const char* line : {"12=1", "13=0", "14=0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;

    VZCToggleList again;
    const std::string bytes = Definitions({{12, 0, 9}, {13, 1, 10}, {14, 1, 13}});
    VZCBinaryStream stream(bytes.data(), bytes.size());
    ASSERT_TRUE(again.Read(stream));
    // The second list's definitions give 12=0 and 14=1, but it ends with the values from the file,
    // so stored values replace defined ones.
    again.LoadFromIni();
    EXPECT_EQ(again.GetValue(12), 1);
    EXPECT_EQ(again.GetValue(13), 0);
    EXPECT_EQ(again.GetValue(14), 0);
}

TEST_F(VZCToggleListTest, TheHolderForwardsToItsList) {
    VZCToggleHolder holder;
    const std::string bytes = Definitions({{12, 1, 9}});
    VZCBinaryStream stream(bytes.data(), bytes.size());
    ASSERT_TRUE(holder.Read(stream));
    // The recorded options window is used only while the title has it.
    holder.SetOptionsWindow(reinterpret_cast<VZCWindowObject*>(0x1000));
    // Unlike the list's FlipByNumber, the holder's version takes only the number. Option 9 flips
    // object 12 from 1 to 0, and Flip(12) then sets it back to 1.
    EXPECT_EQ(holder.FlipByNumber(9), 0);
    EXPECT_EQ(holder.GetValueByNumber(9), 0);
    EXPECT_EQ(holder.Flip(12), 1);
    EXPECT_EQ(holder.GetValue(12), 1);
}

} // namespace
