#include "shell/VZCUserState.h"

#include "foundation/VZCBinaryStream.h"
#include "quiz/VZCQuizRecord.h"
#include "shell/VZCTitleData.h"

#include <new>

namespace {

// The fewest bytes of a text style, a paragraph format, a navigation record
// and a toggle definition.
constexpr int64_t kTextStyleBytes = 30;
constexpr int64_t kParagraphFormatBytes = 15;
constexpr int64_t kNavigationRecordBytes = 12;
constexpr int64_t kToggleBytes = 6;

bool ReadCount(VZCBinaryStream& stream, int64_t recordBytes, int32_t& count) {
    ReadInt16AsInt(stream, count);
    if (stream && count >= 0 && count * recordBytes <= stream.Remaining())
        return true;
    stream.Fail();
    return false;
}

void Skip(VZCBinaryStream& stream, int32_t bytes) {
    uint8_t skipped[32];
    while (bytes > 0 && stream) {
        const int32_t n = bytes < int32_t(sizeof skipped) ? bytes : int32_t(sizeof skipped);
        stream.ReadBytes(skipped, n);
        bytes -= n;
    }
}

// FIXME: the text-style table (styles, then paragraph formats) is the font
// table's to read; read over here until it exists.
bool SkipTextStyles(VZCBinaryStream& stream) {
    int32_t styles = 0;
    if (!ReadCount(stream, kTextStyleBytes, styles))
        return false;
    for (int32_t i = 0; i < styles && stream; ++i) {
        VZCString face;
        Skip(stream, 26);
        ReadString(stream, face);
        Skip(stream, 2);
    }
    int32_t formats = 0;
    if (!ReadCount(stream, kParagraphFormatBytes, formats))
        return false;
    Skip(stream, formats * int32_t(kParagraphFormatBytes));
    return static_cast<bool>(stream);
}

// FIXME: the navigation records belong to the page history: a pooled name,
// two 16-bit values and a page-id set, stored as its first page id (32-bit),
// a 16-bit count and that many further 32-bit page ids. Read over here.
bool SkipNavigationList(VZCBinaryStream& stream) {
    int32_t records = 0;
    if (!ReadCount(stream, kNavigationRecordBytes, records))
        return false;
    for (int32_t i = 0; i < records && stream; ++i) {
        VZCString name;
        ReadPooledString(stream, name);
        Skip(stream, 4 + 4);
        int32_t ids = 0;
        if (!ReadCount(stream, 4, ids))
            return false;
        Skip(stream, ids * 4);
    }
    return static_cast<bool>(stream);
}

// FIXME: the toggle definitions go to the toggle list of the option toggles;
// read over here until it exists.
bool SkipToggles(VZCBinaryStream& stream) {
    int32_t toggles = 0;
    if (!ReadCount(stream, kToggleBytes, toggles))
        return false;
    Skip(stream, toggles * int32_t(kToggleBytes));
    return static_cast<bool>(stream);
}

} // namespace

VZCUserState::~VZCUserState() { delete m_QuizRecord; }

VZCString VZCUserState::GetMessageCaption() {
    if (!m_Name.LoadResource(1200))
        m_Name = "";
    return m_Name;
}

VZCBool VZCUserState::Read(VZCBinaryStream& stream) {
    if (!SkipTextStyles(stream))
        return 0;
    for (int32_t& id : m_NavigationIds)
        ReadInt16AsInt(stream, id);
    for (int32_t& value : m_NavigationValues)
        ReadInt32BE(stream, value);
    ReadInt16BE(stream, m_NavigationCount);
    if (!stream)
        return 0;
    delete m_QuizRecord;
    m_QuizRecord = new (std::nothrow) VZCQuizRecord;
    if (m_QuizRecord == nullptr || !m_QuizRecord->LoadQuizRecord(stream))
        return 0;
    for (int list = 1; list <= 5; ++list)
        if (!SkipNavigationList(stream))
            return 0;
    if (!SkipToggles(stream))
        return 0;
    for (int32_t& value : m_FinalValues)
        ReadInt16AsInt(stream, value);
    return stream ? 1 : 0;
}
