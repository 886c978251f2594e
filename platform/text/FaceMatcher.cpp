/*
 * Chooses a scalable font file through fontconfig for a face name, a pitch-and-family byte and a
 * style. Find checks the name against kKnownNames, which routes it to MatchClass. If that fails it
 * tries the name itself as an exact family, and after that the class that the pitch-and-family
 * byte asks for. MatchClass tries the bundled families of the class exactly, then the generic
 * family name loosely. All lookups end in Match, which queries the single fontconfig configuration
 * owned by the shared instance and caches each answer, failures included.
 */
#include "platform/text/FaceMatcher.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cctype>
#include <memory>

namespace platform::text {
namespace {

// Family bits of a pitch-and-family byte, and its fixed-pitch bit.
constexpr uint8_t kFamilyMask = 0xF0;
constexpr uint8_t kFamilyRoman = 0x10;
constexpr uint8_t kFamilyModern = 0x30;
constexpr uint8_t kFixedPitch = 0x01;

// Names are kept lowercase because Find compares them against the lowered, trimmed request.
struct KnownName {
    const char* name;
    FaceClass faceClass;
};

// Faces the title and its platform's dialogs name, by the class of their
// metric-compatible or look-alike replacement.
constexpr KnownName kKnownNames[] = {
    {"arial", FaceClass::Sans},
    {"arial greek", FaceClass::Sans},
    {"helvetica", FaceClass::Sans},
    {"helv", FaceClass::Sans},
    {"ms sans serif", FaceClass::Sans},
    {"microsoft sans serif", FaceClass::Sans},
    {"ms shell dlg", FaceClass::Sans},
    {"ms shell dlg 2", FaceClass::Sans},
    {"system", FaceClass::Sans},
    {"small fonts", FaceClass::Sans},
    {"tahoma", FaceClass::Sans},
    {"verdana", FaceClass::Sans},
    {"times new roman", FaceClass::Serif},
    {"times new roman greek", FaceClass::Serif},
    {"times", FaceClass::Serif},
    {"tms rmn", FaceClass::Serif},
    {"ms serif", FaceClass::Serif},
    {"courier new", FaceClass::Mono},
    {"courier new greek", FaceClass::Mono},
    {"courier", FaceClass::Mono},
    {"fixedsys", FaceClass::Mono},
    {"terminal", FaceClass::Mono},
};

// The faces of each class, best first; all of them carry Greek.
constexpr std::array<const char*, 2> kSans = {"Liberation Sans", "DejaVu Sans"};
constexpr std::array<const char*, 2> kSerif = {"Liberation Serif", "DejaVu Serif"};
constexpr std::array<const char*, 2> kMono = {"Liberation Mono", "DejaVu Sans Mono"};
constexpr const char* kFallbackFamily = "DejaVu Sans";

// Any class other than Serif or Mono gets the sans list.
const std::array<const char*, 2>& FamiliesOf(FaceClass faceClass) {
    switch (faceClass) {
    case FaceClass::Serif: return kSerif;
    case FaceClass::Mono: return kMono;
    case FaceClass::Sans: break;
    }
    return kSans;
}

const char* GenericNameOf(FaceClass faceClass) {
    switch (faceClass) {
    case FaceClass::Serif: return "serif";
    case FaceClass::Mono: return "monospace";
    case FaceClass::Sans: break;
    }
    return "sans-serif";
}

std::string Lowered(std::string_view text) {
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips only ASCII spaces; tabs and other blanks stay.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// Family names compare as fontconfig compares them: without case or blanks.
bool SameFamily(std::string_view a, std::string_view b) {
    // Skips spaces in both names and compares the rest case-insensitively. For example, "Courier
    // New" and "couriernew" match, but "Times" and "Times New Roman" do not, because only one side
    // runs out.
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && a[i] == ' ')
            ++i;
        while (j < b.size() && b[j] == ' ')
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[j])))
            return false;
        ++i;
        ++j;
    }
}

// Some examples: 0x31 gives Mono, 0x01 (no family bits, fixed pitch) gives Mono, and any other
// family bits give Sans.
FaceClass ClassOfPitchAndFamily(uint8_t pitchAndFamily) {
    switch (pitchAndFamily & kFamilyMask) {
    case kFamilyRoman: return FaceClass::Serif;
    case kFamilyModern: return FaceClass::Mono;
    case 0: return (pitchAndFamily & kFixedPitch) ? FaceClass::Mono : FaceClass::Sans;
    default: return FaceClass::Sans;
    }
}

// Lets PatternPtr free the patterns on every early return in Match.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

} // namespace

// A function-local static, so it is built on the first call and destroyed at program exit.
FaceMatcher& FaceMatcher::Shared() {
    static FaceMatcher matcher;
    return matcher;
}

// The configuration may be null; Match then caches and returns nothing for every request.
FaceMatcher::FaceMatcher() : m_Config(FcInitLoadConfigAndFonts()) {}

FaceMatcher::~FaceMatcher() {
    if (m_Config)
        FcConfigDestroy(m_Config);
}

std::optional<FaceChoice> FaceMatcher::Match(const std::string& family, bool bold, bool italic, bool exact) {
    // The key encodes every argument. For example, ("Arial", bold, upright, exact) becomes
    // "Arial|bn=".
    const std::string key =
        family + (bold ? "|b" : "|r") + (italic ? "i" : "n") + (exact ? "=" : "~");
    if (auto cached = m_Cache.find(key); cached != m_Cache.end())
        return cached->second;
    // Inserts an empty answer before any work is done, so every early return below leaves a cached
    // failure. std::map references stay valid while the function runs.
    std::optional<FaceChoice>& result = m_Cache[key];
    if (!m_Config)
        return result;

    PatternPtr pattern(FcPatternCreate());
    if (!pattern)
        return result;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Asking for Greek makes fontconfig prefer faces that cover it, even when the match is not
    // exact.
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("el"));
    // The configuration's substitutions must run before the defaults, and both must run before
    // FcFontMatch.
    if (!FcConfigSubstitute(m_Config, pattern.get(), FcMatchPattern))
        return result;
    FcDefaultSubstitute(pattern.get());
    FcResult outcome = FcResultNoMatch;
    PatternPtr match(FcFontMatch(m_Config, pattern.get(), &outcome));
    if (!match)
        return result;

    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return result;
    // Bitmap-only faces are rejected even when fontconfig offers them.
    if (FcPatternGetBool(match.get(), FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
        return result;

    FaceChoice choice;
    choice.path = reinterpret_cast<const char*>(file);
    FcChar8* name = nullptr;
    bool familyMatches = false;
    // Takes the first family name as the default, but prefers any listed name that SameFamily
    // equates with the request.
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        const std::string_view found = reinterpret_cast<const char*>(name);
        if (i == 0)
            choice.family = found;
        if (SameFamily(found, family)) {
            choice.family = found;
            familyMatches = true;
            break;
        }
    }
    // Only exact matches demand both the requested family and Greek coverage. A language that
    // matches with a different territory still counts as Greek.
    if (exact) {
        FcLangSet* languages = nullptr;
        const bool greek = FcPatternGetLangSet(match.get(), FC_LANG, 0, &languages) == FcResultMatch &&
                           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("el")) != FcLangDifferentLang;
        if (!familyMatches || !greek)
            return result;
    }

    // Lookups that fail leave face index 0 and proportional spacing.
    int index = 0, spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    FcPatternGetInteger(match.get(), FC_SPACING, 0, &spacing);
    choice.index = index;
    // Only Mono or Sans come from here; callers replace the class when they know better.
    choice.faceClass = spacing == FC_MONO ? FaceClass::Mono : FaceClass::Sans;
    result = choice;
    return result;
}

// The chosen class overwrites the spacing-derived one, so a serif face reports Serif.
std::optional<FaceChoice> FaceMatcher::MatchClass(FaceClass faceClass, bool bold, bool italic) {
    for (const char* family : FamiliesOf(faceClass)) {
        if (auto choice = Match(family, bold, italic, true)) {
            choice->faceClass = faceClass;
            return choice;
        }
    }
    // Not one of the faces the program installs: whatever the host answers.
    if (auto choice = Match(GenericNameOf(faceClass), bold, italic, false)) {
        choice->faceClass = faceClass;
        return choice;
    }
    return std::nullopt;
}

// A symbol request ignores the name and goes straight to serif faces.
std::optional<FaceChoice> FaceMatcher::Find(std::string_view faceName, uint8_t pitchAndFamily, bool symbol,
                                            bool bold, bool italic) {
    if (symbol)
        return MatchClass(FaceClass::Serif, bold, italic);
    const std::string name = Trimmed(faceName);
    const std::string lowered = Lowered(name);
    for (const KnownName& known : kKnownNames) {
        if (lowered == known.name)
            return MatchClass(known.faceClass, bold, italic);
    }
    const FaceClass asked = ClassOfPitchAndFamily(pitchAndFamily);
    if (!name.empty()) {
        if (auto choice = Match(name, bold, italic, true)) {
            // A monospaced match stays Mono; otherwise the asked class is used, except that Mono
            // becomes Sans. For example, a proportional face found for a byte with modern family
            // bits reports Sans.
            if (choice->faceClass != FaceClass::Mono)
                choice->faceClass = asked == FaceClass::Mono ? FaceClass::Sans : asked;
            return choice;
        }
    }
    return MatchClass(asked, bold, italic);
}

// Tries the bundled fallback family exactly first, then fontconfig's answer for the generic sans
// family.
std::optional<FaceChoice> FaceMatcher::Fallback(bool bold, bool italic) {
    if (auto choice = Match(kFallbackFamily, bold, italic, true))
        return choice;
    return Match(GenericNameOf(FaceClass::Sans), bold, italic, false);
}

} // namespace platform::text
