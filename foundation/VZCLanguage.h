// The language the title runs in, and the character tables that follow from
// it: the Windows language id and ANSI code page, a sort weight for every byte
// and the case maps of the bytes 0x80 to 0xFF.
//
// Until start-up chooses, the language is Greek (1032, code page 1253) with
// the Greek weights and case maps: the title's own texts are Greek.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

struct VZCLanguageEntry {
    const char* m_Country;  // two letters; null ends the table
    const char* m_Language; // three letters
    int16_t m_LanguageId;
    int16_t m_CodePage;
};

// The 29 languages in their fixed order, ended by an entry without a country.
const VZCLanguageEntry* GetLanguageTable();
constexpr int32_t kLanguageCount = 29;

constexpr int16_t kLanguageGreek = 1032;
constexpr int16_t kCodePageGreek = 1253;

int16_t GetLanguageId();
int16_t GetCodePage();

// Chooses the language at start-up from the version block's language and the
// "Country" setting (a country or language code of the table, any case; empty
// or unknown keeps the version block's language), then installs its tables.
// A language id missing from the table keeps the code page there was (the
// Greek one until start-up chooses) with its case maps, and the base sort
// weights unless the id has changes of its own.
void SetUpLanguage(int16_t versionLanguageId, const char* countrySetting);
// Installs the tables of the current language and code page. Applying it
// again gives the same tables.
void ApplyLanguagePatches();
// The case maps of the code page over the Western ones.
void LoadCaseMaps(int16_t codePage);
// The sort weights of the language over the base table.
void PatchSortWeights(int16_t languageId);
// The Greek language and code page with their tables, as before start-up
// chose (tests).
void ResetLanguageForTesting();

// The country code of the current language in the table, or null.
const char* LanguageCountryCode();
// Two numbers the About text prints.
int16_t GetAboutNumber();
int16_t GetAboutSubNumber();
VZCBool IsDoubleByteLanguage();

// Below 0x80 A-Z become a-z; from 0x80 the lower map decides.
uint8_t ToLowerChar(uint8_t byte);
uint8_t SortWeight(uint8_t byte);
// The 256 sort weights of the current language, for loops over texts.
const uint8_t* SortWeights();
// The current case maps; entry k is for byte 0x80 + k, 0 when it has no other case.
const uint8_t* UpperCaseMap();
const uint8_t* LowerCaseMap();

// Lower-cases the character at the start of a two-byte buffer.
void FoldCharCase(char* character);
// Compare one character of each text, folded to lower case.
VZCBool CharsEqualNoCase(const char* a, const char* b);
VZCBool CharLessNoCase(const char* a, const char* b);

// The language-aware comparison used for sorting: negative, 0 or positive.
int32_t CollateCompare(const char* a, const char* b, int32_t limit);
// CollateCompare without a limit; the comparator a sorted list box is given.
int CollateTexts(const char* a, const char* b);
// CollateTexts without the tie-breaks of equal weights (CompareTextPrimary):
// the order in which a typed text finds its entry.
int CollateTextsPrimary(const char* a, const char* b);
