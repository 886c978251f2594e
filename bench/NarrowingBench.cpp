// Narrowing the index as a word is typed: each typed character looks the
// text up among 5,000 Greek entries in the title's language (accents and
// case do not keep a text from its entry), beside the same look-up by plain
// byte comparison over the same entries, each list in its own order.
#include "foundation/VZCLanguage.h"
#include "foundation/VZCTextFolder.h"
#include "objects/VZCBasicListBox.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kEntryCount = 5000;
constexpr int kWordsTyped = 200;

// Code page 1253: capital and small letters, accented vowels.
const char* const kConsonants[] = {"\xE2", "\xE3", "\xE4", "\xE6", "\xE8", "\xEA", "\xEB", "\xEC", "\xED",
                                   "\xEE", "\xF0", "\xF1", "\xF3", "\xF4", "\xF6", "\xF7", "\xF8"};
const char* const kVowels[] = {"\xE1", "\xE5", "\xE7", "\xE9", "\xEF", "\xF5", "\xF9",
                               "\xDC", "\xDD", "\xDE", "\xDF", "\xFC", "\xFD", "\xFE"};
// The same vowels without their accents, as a quick typist types them.
const char* const kPlainVowels[] = {"\xE1", "\xE5", "\xE7", "\xE9", "\xEF", "\xF5", "\xF9",
                                    "\xE1", "\xE5", "\xE7", "\xE9", "\xEF", "\xF5", "\xF9"};

// A generator of our own, so that the entries are the same on every run.
struct Lcg {
    uint32_t state = 2026;
    uint32_t Next(uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    }
};

struct Words {
    std::vector<std::string> entries; // small letters, accented
    std::vector<std::string> typed;   // every prefix of some entries, small letters, no accents
};

Words MakeWords() {
    Lcg random;
    Words words;
    for (int i = 0; i < kEntryCount; ++i) {
        std::string entry, plain;
        const uint32_t syllables = 2 + random.Next(4);
        for (uint32_t s = 0; s < syllables; ++s) {
            const uint32_t c = random.Next(std::size(kConsonants)), v = random.Next(std::size(kVowels));
            entry += kConsonants[c];
            entry += kVowels[v];
            plain += kConsonants[c];
            plain += kPlainVowels[v];
        }
        if (i % (kEntryCount / kWordsTyped) == 0)
            for (size_t n = 1; n <= plain.size(); ++n)
                words.typed.push_back(plain.substr(0, n));
        words.entries.push_back(std::move(entry));
    }
    return words;
}

const Words& TheWords() {
    static const Words words = MakeWords();
    return words;
}

int ByteOrder(const char* a, const char* b) { return std::strcmp(a, b); }

void Narrow(benchmark::State& state, int (*compare)(const char*, const char*)) {
    SetUpLanguage(kLanguageGreek, "");
    std::vector<std::string> entries = TheWords().entries;
    std::sort(entries.begin(), entries.end(),
              [compare](const std::string& a, const std::string& b) { return compare(a.c_str(), b.c_str()) < 0; });
    const std::vector<std::string>& typed = TheWords().typed;
    const auto nameAt = [&entries](int32_t i) { return entries[static_cast<size_t>(i)].c_str(); };
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& text : typed)
            sum += FindTypedEntry(static_cast<int32_t>(entries.size()), text.c_str(), compare, nameAt);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(typed.size()));
}

void BM_NarrowInTheTitlesLanguage(benchmark::State& state) {
    SetUpLanguage(kLanguageGreek, "");
    Narrow(state, PrimaryTextOrder());
}
void BM_NarrowByBytes(benchmark::State& state) { Narrow(state, &ByteOrder); }

BENCHMARK(BM_NarrowInTheTitlesLanguage);
BENCHMARK(BM_NarrowByBytes);

} // namespace
