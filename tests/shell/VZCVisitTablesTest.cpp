#include "shell/VZCVisitTables.h"

#include "foundation/VZCTableRecord.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/TableWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The pages of a small title: name and record offset.
const std::vector<std::pair<std::string, int32_t>> kPages = {
    {"COVER", 0}, {"CONTENTS", 118}, {"SKELETON", 402}, {"HEART", 733}, {"LUNGS", 1020}, {"BRAIN", 1377}};
// An offset that no page of the table has.
constexpr int32_t kUnlistedOffset = 55;
// What the counting child writes once its tables are open.
constexpr uint8_t kReady = 0xFE;

// The counts of the Coverage table in the folder, read by a table of its own.
std::map<std::string, int32_t> ReadCounts(const std::string& windowsFolder, FileErrorCode* opened = nullptr) {
    std::map<std::string, int32_t> counts;
    VZCTableFile table;
    const FileErrorCode error = table.Open((windowsFolder + "Coverage").c_str(), 0);
    if (opened != nullptr)
        *opened = error;
    VZCTableRecord record(&table);
    for (uint32_t n = 1; error == 0 && n <= table.GetRecordCount(); ++n)
        if (table.GoTo(n) == 0 && record.LoadCurrent() == 0)
            counts[record.GetText(0)] = record.GetLong(1);
    return counts;
}

class VZCVisitTablesTest : public ::testing::Test {
protected:
    VZCVisitTablesTest() : m_Engine("LogErrors=1\r\nDeveloper=1\r\n") {}

    void WriteOffsets() { m_Engine.Program().Write("Offsets.DBF", titlekit::OffsetsTableBytes(kPages)); }
    const TempFolder& Program() const { return m_Engine.Program(); }

    EngineSetup m_Engine;
};

TEST_F(VZCVisitTablesTest, BothTablesAreMadeEmptyWhenMissing) {
    VZCVisitTables tables;
    ASSERT_EQ(tables.Open("C:\\"), 1);
    EXPECT_EQ(tables.Coverage().GetRecordCount(), 0u);
    EXPECT_EQ(tables.Offsets().GetRecordCount(), 0u);
    EXPECT_EQ(tables.Count(402), 1); // no page to count without offsets
    tables.Close();
    EXPECT_EQ(Program().Read("Coverage.DBF").size(), 97u);
    EXPECT_EQ(Program().Read("Offsets.DBF").size(), 97u);
    EXPECT_EQ(Program().Read("error.log"), "");
}

TEST_F(VZCVisitTablesTest, VisitsAreCountedByThePageOfTheirOffsetAcrossRuns) {
    WriteOffsets();
    const std::string offsets = Program().Read("Offsets.DBF");
    for (int run = 0; run < 2; ++run) {
        VZCVisitTables tables;
        ASSERT_EQ(tables.Open("C:\\"), 1);
        for (int32_t offset : {733, 733, 0, kUnlistedOffset, 733})
            EXPECT_EQ(tables.Count(offset), 1);
        tables.Close();
    }
    EXPECT_EQ(ReadCounts("C:\\"), (std::map<std::string, int32_t>{{"HEART", 6}, {"COVER", 2}}));
    EXPECT_EQ(Program().Read("Offsets.DBF"), offsets); // only read
}

TEST_F(VZCVisitTablesTest, ADamagedTableIsReportedAndLeftAlone) {
    WriteOffsets();
    {
        VZCVisitTables tables;
        ASSERT_EQ(tables.Open("C:\\"), 1);
        tables.Count(0);
    }
    std::string coverage = Program().Read("Coverage.DBF");
    coverage[97 + 9 + 3] = 'x'; // the count of COVER no longer a number
    Program().Write("Coverage.DBF", coverage);
    VZCVisitTables tables;
    EXPECT_EQ(tables.Open("C:\\"), 0);
    EXPECT_EQ(tables.Count(0), 0);
    tables.Close();
    EXPECT_EQ(Program().Read("Coverage.DBF"), coverage);
    EXPECT_NE(Program().Read("error.log").find("[1003]: "), std::string::npos);
    EXPECT_NE(Program().Read("error.log").find("C:\\Coverage.DBF"), std::string::npos);
}

TEST_F(VZCVisitTablesTest, ATableWithoutTheFieldsOfItsKindIsRefused) {
    Program().Write("Offsets.DBF", titlekit::TableBytes({{"NAME", 'C', 8}, {"OFFSET", 'N', 10}}, {{"COVER", "0"}}));
    VZCVisitTables tables;
    EXPECT_EQ(tables.Open("C:\\"), 0);
    tables.Close();
    EXPECT_NE(Program().Read("error.log").find("Offsets.DBF"), std::string::npos);
}

// A child process counts visits as fast as it can and tells the parent of
// each completed one through a pipe; the parent kills it at a random moment
// and then opens the table as the next start would. Every count must be at
// least the number of completed visits of its page, and at most one page may
// hold the one visit that was in flight.
TEST_F(VZCVisitTablesTest, AKilledProgramNeverLosesACompletedVisit) {
    WriteOffsets();
    std::mt19937 random(20240521);
    std::map<std::string, int32_t> completed;
    int64_t visits = 0;
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const unsigned seed = random();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            std::mt19937 pick(seed);
            VZCVisitTables tables;
            if (!tables.Open("C:\\"))
                ::_exit(3);
            if (::write(channel[1], &kReady, 1) != 1)
                ::_exit(5);
            // Bounded, should the parent never come to kill it.
            for (int i = 0; i < 2000000; ++i) {
                const uint8_t page = static_cast<uint8_t>(pick() % (kPages.size() + 1));
                const int32_t offset = page < kPages.size() ? kPages[page].second : kUnlistedOffset;
                if (!tables.Count(offset))
                    ::_exit(4);
                if (::write(channel[1], &page, 1) != 1)
                    ::_exit(5);
            }
            ::_exit(0);
        }
        ::close(channel[1]);
        // Mostly while it counts; every fourth time anywhere from its start
        // on, through the opening (or making) of the tables.
        uint8_t page = 0;
        const auto take = [&] {
            if (page == kReady)
                return;
            ++visits;
            if (page < kPages.size())
                ++completed[kPages[page].first];
        };
        if (round % 4 != 3) {
            // Wait for some visits to be done whatever the machine's load,
            // so that the kill falls while the table is being written.
            ASSERT_EQ(::read(channel[0], &page, 1), 1);
            const int wanted = 1 + static_cast<int>(random() % 40);
            for (int seen = 0; seen < wanted; ++seen) {
                ASSERT_EQ(::read(channel[0], &page, 1), 1);
                take();
            }
            ::usleep(static_cast<useconds_t>(random() % 500));
        } else {
            ::usleep(static_cast<useconds_t>(random() % 12000));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);
        while (::read(channel[0], &page, 1) == 1)
            take();
        ::close(channel[0]);

        FileErrorCode opened = -1;
        const std::map<std::string, int32_t> counts = ReadCounts("C:\\", &opened);
        if (completed.empty() && !Program().Exists("Coverage.DBF"))
            continue; // killed before it made the table
        ASSERT_EQ(opened, 0) << "the table does not open after the kill";
        int inFlight = 0;
        for (const auto& [name, count] : completed)
            EXPECT_TRUE(counts.count(name) != 0) << name << " lost its visits";
        for (const auto& [name, count] : counts) {
            SCOPED_TRACE(name);
            const int32_t extra = count - (completed.count(name) != 0 ? completed[name] : 0);
            EXPECT_GE(extra, 0); // no count went down
            EXPECT_LE(extra, 1);
            inFlight += extra == 1 ? 1 : 0;
            completed[name] = count; // the next start goes on from what the table holds
        }
        EXPECT_LE(inFlight, 1);
    }
    EXPECT_GT(visits, kRounds); // the kills fell while visits were being counted
    std::printf("%lld visits counted in %d runs\n", static_cast<long long>(visits), kRounds);
    EXPECT_EQ(Program().Read("error.log"), "");
}

} // namespace
