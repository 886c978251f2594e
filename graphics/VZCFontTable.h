// The title's text appearance: text styles (face, size, weight, colours) and
// paragraph formats (alignment, spacing, indents and the style they use),
// read once from the title's definition data and named by 16-bit ids.
#pragma once

#include "foundation/VZCColor.h"
#include "foundation/VZCList.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypes.h"
#include "graphics/VZCImage.h"
#include "platform/types.h"

#include <cstdint>

class VZCBinaryStream;

class VZCTextStyle : public VZCObject {
public:
    // The colours, in the order the record holds them (GetColor's index).
    enum ColorIndex : int32_t {
        kBackground = 0,
        kText = 1,
        kHighlightBackground = 2,
        kHighlightText = 3,
    };

    VZCTextStyle() = default;
    // Deletes the font the text output made for the style.
    ~VZCTextStyle() override;
    VZCTextStyle(const VZCTextStyle&) = delete;
    VZCTextStyle& operator=(const VZCTextStyle&) = delete;

    // Reads one record; 0 when the stream failed on the way.
    VZCBool Read(VZCBinaryStream& stream);
    // One of the four colours; black for any other index.
    VZCColor GetColor(int32_t which) const;
    // The weight GDI is asked for: the weight itself, or 700 bold and 400 plain.
    int32_t EffectiveWeight() const;

    int32_t m_Id = 0;
    int32_t m_Reserved = 0;
    VZCColor m_BackColor{255, 255, 255};
    VZCColor m_TextColor;
    VZCColor m_HighlightBackColor;
    VZCColor m_HighlightTextColor;
    int32_t m_Size = 200; // twips
    int16_t m_Bold = 0;
    int16_t m_Italic = 0;
    int16_t m_Underline = 0;
    int16_t m_Transparent = 1; // no background box unless highlighted
    VZCString m_FaceName{"Arial"};
    HFONT m_Font = nullptr; // made by the text output on first use
    int32_t m_Weight = 0;   // 0: by the bold flag
};

class VZCParagraphFormat : public VZCObject {
public:
    VZCParagraphFormat() = default;
    // Deletes the picture's bitmap when there is one.
    ~VZCParagraphFormat() override;
    VZCParagraphFormat(const VZCParagraphFormat&) = delete;
    VZCParagraphFormat& operator=(const VZCParagraphFormat&) = delete;

    // Reads one record; 0 when the stream failed on the way.
    VZCBool Read(VZCBinaryStream& stream);
    // The style of the format's style id in the title's table, found on the
    // first call and kept; none when the title has no such style.
    VZCTextStyle* GetStyle();

    int32_t m_Id = 0;
    int32_t m_Reserved = 0;
    int32_t m_StyleId = 0;
    VZCTextStyle* m_Style = nullptr;
    VZCImage m_Picture; // not filled by the title's data
    VZCString m_PictureName;
    char m_Alignment = 'L'; // 'C' centred, 'R' right, anything else left
    int32_t m_SpaceBefore = 0;
    int32_t m_SpaceAfter = 0;
    int32_t m_FirstIndent = 0;
    int32_t m_RestIndent = 0;
};

class VZCFontTable : public VZCObject {
public:
    VZCFontTable();
    // Deletes both lists with their records; the title no longer looks here.
    ~VZCFontTable() override;
    VZCFontTable(const VZCFontTable&) = delete;
    VZCFontTable& operator=(const VZCFontTable&) = delete;

    // Reads the styles and then the formats: a 16-bit count and the records,
    // twice. Answers 0 when the stream is cut short or holds a bad count, and
    // without memory; the records read whole stay in the table.
    VZCBool Read(VZCBinaryStream& stream);

    // The first style of the table with the id, or none (also without a table).
    static VZCTextStyle* Find(VZCFontTable* table, int32_t id);
    // The same in the running title's table.
    static VZCTextStyle* Find(int32_t id);

    VZCListOf<VZCTextStyle>& Styles() { return m_Styles; }
    VZCListOf<VZCParagraphFormat>& Formats() { return m_Formats; }

private:
    VZCListOf<VZCTextStyle> m_Styles;
    VZCListOf<VZCParagraphFormat> m_Formats;
};

// The running title's table: the user state hands over the table it reads and
// owns (null when it has none); the table's destructor takes itself back.
void SetTitleFontTable(VZCFontTable* table);
VZCFontTable* GetTitleFontTable();
