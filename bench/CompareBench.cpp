// Comparing and sorting the titles of a list box: 10,000 Greek titles made
// from syllables, in the title's own language and in a language that folds.
#include "foundation/VZCComparePolicy.h"
#include "foundation/VZCLanguage.h"
#include "foundation/VZCString.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Both benchmark loops go over all 10,000 titles in each iteration.
constexpr int kTitleCount = 10000;

// Code page 1253 letters: capitals, small letters and accented vowels.
const char* const kConsonants[] = {"\xE2", "\xE3", "\xE4", "\xE6", "\xE8", "\xEA", "\xEB", "\xEC", "\xED",
                                   "\xEE", "\xF0", "\xF1", "\xF3", "\xF4", "\xF6", "\xF7", "\xF8"};
const char* const kVowels[] = {"\xE1", "\xE5", "\xE7", "\xE9", "\xEF", "\xF5", "\xF9",
                               "\xDC", "\xDD", "\xDE", "\xDF", "\xFC", "\xFD", "\xFE"};

// A small generator of our own, so the titles are the same on every run.
struct Lcg {
    uint32_t state = 12345;
    // A linear congruential step, wrapping mod 2^32 through unsigned overflow. The low 8 bits are
    // dropped before reducing mod n, giving a value in [0, n); n must not be zero.
    uint32_t Next(uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    }
};

std::vector<std::string> MakeTitles() {
    Lcg random;
    std::vector<std::string> titles;
    titles.reserve(kTitleCount);
    for (int i = 0; i < kTitleCount; ++i) {
        std::string title;
        // Each title has 1 to 4 words, and each word has 1 to 4 consonant-vowel syllables.
        const uint32_t words = 1 + random.Next(4);
        for (uint32_t w = 0; w < words; ++w) {
            if (w > 0)
                title += ' ';
            const uint32_t syllables = 1 + random.Next(4);
            for (uint32_t s = 0; s < syllables; ++s) {
                title += kConsonants[random.Next(std::size(kConsonants))];
                title += kVowels[random.Next(std::size(kVowels))];
            }
            // About one word in six ends with the extra byte.
            if (random.Next(6) == 0)
                title += "\xF2"; // final sigma
        }
        // Every word starts with a byte from kConsonants, so the first byte is one of those.
        // Subtracting 0x20 moves it, for example from 0xE2 to 0xC2.
        title[0] = static_cast<char>(static_cast<uint8_t>(title[0]) - 0x20); // a capital first letter
        // About one title in five gets a trailing number from 0 to 199.
        if (random.Next(5) == 0) {
            title += ' ';
            title += std::to_string(random.Next(200));
        }
        titles.push_back(std::move(title));
    }
    return titles;
}

const std::vector<std::string>& Titles() {
    // Built once, on first use; every benchmark then sorts and compares the same titles.
    static const std::vector<std::string> titles = MakeTitles();
    return titles;
}

// The pointers stay valid because the static vector is never changed after it is built.
std::vector<const char*> TitlePointers() {
    std::vector<const char*> pointers;
    for (const std::string& t : Titles())
        pointers.push_back(t.c_str());
    return pointers;
}

void UseLanguage(int16_t language) { SetUpLanguage(language, ""); }

void BM_CompareAdjacentTitles(benchmark::State& state) {
    // range(0) is the language code registered below, 1032 or 1033.
    UseLanguage(static_cast<int16_t>(state.range(0)));
    const std::vector<const char*> titles = TitlePointers();
    for (auto _ : state) {
        int64_t sum = 0;
        for (size_t i = 1; i < titles.size(); ++i)
            sum += CollateTexts(titles[i - 1], titles[i]) < 0;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(titles.size() - 1));
    // Greek is set back afterwards, so the benchmarks that follow run under the title's language.
    UseLanguage(kLanguageGreek);
}

void BM_SortTitles(benchmark::State& state) {
    UseLanguage(static_cast<int16_t>(state.range(0)));
    const std::vector<const char*> titles = TitlePointers();
    for (auto _ : state) {
        // The copy is made inside the timed loop, so each sort starts from the generated order;
        // the copy's cost is counted too.
        std::vector<const char*> sorted = titles;
        std::sort(sorted.begin(), sorted.end(), [](const char* a, const char* b) { return CollateTexts(a, b) < 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(titles.size()));
    UseLanguage(kLanguageGreek);
}

// As the list box sorts: each comparison wraps both texts into search keys.
void BM_SortTitlesThroughPolicy(benchmark::State& state) {
    // No language is set here; CollateTexts runs under whichever language was set last.
    const VZCComparePolicy policy(CollateTexts);
    std::vector<VZCString> titles;
    for (const std::string& t : Titles())
        titles.emplace_back(t.c_str());
    for (auto _ : state) {
        std::vector<const VZCString*> sorted;
        for (const VZCString& t : titles)
            sorted.push_back(&t);
        std::sort(sorted.begin(), sorted.end(), [&](const VZCString* a, const VZCString* b) {
            VZCSearchKey x(*a), y(*b);
            return CompareKeys(policy, x, y) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(titles.size()));
}

// 1032: the title's Greek, compared as it stands; 1033: folded before comparing.
BENCHMARK(BM_CompareAdjacentTitles)->Arg(1032)->Arg(1033);
// One sort of 10,000 titles takes milliseconds, so results are shown in that unit.
BENCHMARK(BM_SortTitles)->Arg(1032)->Arg(1033)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTitlesThroughPolicy)->Unit(benchmark::kMillisecond);

} // namespace
