// Language-aware text comparison. Each text is folded into a comparison form
// by the rules of the current language (accents stripped, letters lower-cased,
// ligatures expanded, punctuation removed or blanked, digraphs joined), then
// the two forms are compared by the sort weights, with runs of digits read as
// numbers and ties broken on byte values. German has two passes of its own.
#pragma once

#include "foundation/VZCString.h"

#include <cstdint>

// Negative when a sorts first, positive when after, 0 when equal; the
// magnitude is the 1-based position at which it was decided. A limit of 0 or
// less compares without bound. Null texts count as "".
int32_t CompareText(const char* a, const char* b, int32_t limit);
// CompareText's order without its tie-breaks: texts that differ only where
// the language's weights agree (accents, case) are equal, so that a text
// typed without accents meets the entry that has them.
int32_t CompareTextPrimary(const char* a, const char* b);
// The comparison of CollateTextsPrimary for the current language, chosen
// once for a run of comparisons (a search) rather than at each of them.
using TextOrder = int (*)(const char* a, const char* b);
TextOrder PrimaryTextOrder();

// A text with a working copy that the fold steps change.
class VZCTextFolder : public VZCString {
public:
    explicit VZCTextFolder(const VZCStringView& text);
    VZCTextFolder(const VZCTextFolder&) = delete;
    VZCTextFolder& operator=(const VZCTextFolder&) = delete;
    ~VZCTextFolder() override;

    virtual int32_t Compare(const VZCStringView& other, int32_t limit);
    virtual int32_t CompareDispatch(VZCTextFolder& other, int32_t limit);
    // Rebuilds the working copy from the text and folds it by the language's rules.
    virtual void ApplyLanguageRules(int16_t languageId);
    // Compares the two working copies.
    virtual int32_t CompareFolded(const VZCTextFolder& other, int32_t limit) const;
    virtual int32_t CompareFull(VZCTextFolder& other, int32_t limit);
    virtual int32_t CompareCollated(VZCTextFolder& other, int32_t limit);

    // Working-copy operations.
    void Prepare();
    // Pairs (from, to), up to a zero byte in either place: every from becomes to.
    void ReplacePairs(const char* pairs);
    // The pairs, or the default accent pairs of code page 1252 when null.
    void AccentFold(const char* pairs);
    void RemoveChars(const char* chars);
    // Every occurrence of the byte becomes the replacement text.
    void Expand(char byte, const char* replacement);
    // Every occurrence of the two letters becomes the single byte.
    void Digraph(char byte, const char* letters);
    void LowerAll();

    // The working copy ("" when it could not be allocated).
    const char* Folded() const { return m_Work ? m_Work : ""; }
    int32_t Capacity() const { return m_Capacity; }
    // The bytes the comparisons read: the working copy, or the text itself
    // when no working copy could be allocated.
    const char* ComparisonForm() const { return m_Work ? m_Work : Text(); }

private:
    void ReplaceWork(char* block, int32_t capacity);

    char* m_Work = nullptr;
    int32_t m_Capacity = 0;
};

class VZCGermanTextFolder : public VZCTextFolder {
public:
    explicit VZCGermanTextFolder(const VZCStringView& text) : VZCTextFolder(text) {}
    ~VZCGermanTextFolder() override = default;

    int32_t CompareFolded(const VZCTextFolder& other, int32_t limit) const override;
    int32_t CompareFull(VZCTextFolder& other, int32_t limit) override;
    int32_t CompareCollated(VZCTextFolder& other, int32_t limit) override;

};
