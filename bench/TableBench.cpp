// Counting a page visit with "Coverage" on (find the page's name by its
// offset, update its record, hand it to the system) against the least that
// any counting costs: writing one record's bytes to the same file and
// flushing them. Tables of a title of 200 pages, every page counted before.
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/VZCVisitTables.h"
#include "tests/support/TempFolder.h"
#include "tools/titlekit/TableWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPages = 200;
constexpr long kRecordLength = 19;
constexpr long kHeaderLength = 97;

struct VisitTablesOnDisc {
    VisitTablesOnDisc() {
        platform::ResetForTesting();
        platform::MapDriveForTesting('C', folder.Path(), DRIVE_FIXED);
        std::vector<std::pair<std::string, int32_t>> offsets;
        std::vector<std::vector<std::string>> counts;
        for (int i = 0; i < kPages; ++i) {
            offsets.emplace_back("PAGE" + std::to_string(i), 1000 + 137 * i);
            counts.push_back({"PAGE" + std::to_string(i), "1"});
        }
        folder.Write("Offsets.DBF", titlekit::OffsetsTableBytes(offsets));
        folder.Write("Coverage.DBF",
                     titlekit::TableBytes({{"PAGE", 'C', 8}, {"ACCESSED", 'N', 10}}, counts));
    }
    TempFolder folder;
};

void BM_CountVisit(benchmark::State& state) {
    VisitTablesOnDisc disc;
    VZCVisitTables tables;
    if (!tables.Open("C:\\")) {
        state.SkipWithError("the tables do not open");
        return;
    }
    int page = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.Count(1000 + 137 * page));
        page = (page + 7) % kPages;
    }
    tables.Close();
}
BENCHMARK(BM_CountVisit);

// The yardstick: one record's bytes written in place through the runtime's
// buffered file and flushed, as the table engine writes a count.
void BM_WriteRecordBytes(benchmark::State& state) {
    VisitTablesOnDisc disc;
    FILE* file = std::fopen(disc.folder.HostPath("Coverage.DBF").c_str(), "rb+");
    if (file == nullptr) {
        state.SkipWithError("the table does not open");
        return;
    }
    const char record[kRecordLength + 1] = " PAGE0            2";
    int page = 0;
    for (auto _ : state) {
        std::fseek(file, kHeaderLength + kRecordLength * page, SEEK_SET);
        std::fwrite(record, 1, kRecordLength, file);
        std::fflush(file);
        page = (page + 7) % kPages;
    }
    std::fclose(file);
}
BENCHMARK(BM_WriteRecordBytes);

} // namespace
