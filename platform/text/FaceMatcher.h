// Finds the font file for a face name as the engine's fonts ask for it, through
// fontconfig. Internal to the text engine.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct _FcConfig;

namespace platform::text {

enum class FaceClass : uint8_t { Sans, Serif, Mono };

struct FaceChoice {
    std::string path;
    int index = 0;
    // The family as the font file names it, e.g. "Liberation Sans".
    std::string family;
    FaceClass faceClass = FaceClass::Sans;
};

class FaceMatcher {
public:
    // One per process, made on first use.
    static FaceMatcher& Shared();

    FaceMatcher();
    ~FaceMatcher();
    FaceMatcher(const FaceMatcher&) = delete;
    FaceMatcher& operator=(const FaceMatcher&) = delete;

    // The face for a name (case ignored) and the pitch-and-family byte of a
    // font request. Known names of the title's era map to Liberation (or
    // DejaVu) faces with Greek; an installed family of that name with Greek
    // comes next; anything else gets a face of the class the pitch-and-family
    // byte asks for, sans by default. A symbol font gets a serif face with
    // Greek and mathematical signs. Nothing only when no scalable font at all
    // is found.
    std::optional<FaceChoice> Find(std::string_view faceName, uint8_t pitchAndFamily, bool symbol, bool bold,
                                   bool italic);
    // The face that draws the characters the chosen face lacks.
    std::optional<FaceChoice> Fallback(bool bold, bool italic);

private:
    // The nearest style of the family; the font synthesises what the file
    // lacks (fontconfig's own answer about synthesis is not relied on).
    // A face of exactly this family, with Greek; or, when !exact, fontconfig's
    // best answer for the name, whatever its family and languages.
    std::optional<FaceChoice> Match(const std::string& family, bool bold, bool italic, bool exact);
    std::optional<FaceChoice> MatchClass(FaceClass faceClass, bool bold, bool italic);

    _FcConfig* m_Config = nullptr;
    std::map<std::string, std::optional<FaceChoice>> m_Cache;
};

} // namespace platform::text
