// The program's compiled-in resources, made by the build from resources/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct ResourceString {
    uint32_t id;
    const char* text; // code page 1253
    uint32_t length;
};

// A cursor or icon: width * height bytes each, top row first. mask: 0 transparent,
// 1 the colour, 2 inverts the screen (cursors); colors: system palette indices.
struct ResourceImage {
    uint32_t id;
    uint16_t width;
    uint16_t height;
    int16_t hotX; // cursors
    int16_t hotY;
    const uint8_t* mask;
    const uint8_t* colors;
};

struct ResourceDialogItem {
    const char* className; // "BUTTON" or "STATIC"
    uint32_t style;        // WS_CHILD and WS_VISIBLE included
    int32_t id;
    int16_t x, y, cx, cy;  // dialog units
    const char* text;      // code page 1253
    uint32_t iconId;       // SS_ICON: the icon resource
};

struct ResourceDialog {
    uint32_t id;      // 0 for a template known by name
    const char* name; // "" for a numbered one
    uint32_t style;
    uint32_t exStyle;
    int16_t x, y, cx, cy; // dialog units
    const char* caption;  // code page 1253
    const char* fontFace;
    int16_t fontSize;
    const ResourceDialogItem* items;
    uint32_t itemCount;
};

// A bitmap (its packed DIB: the bitmap file without its 14-byte file header)
// or a resource of a type the program names itself ("PALETTE", "WAVE": its bytes as
// they were compiled), known by number or, with id 0, by name.
struct ResourceBitmap {
    uint32_t id;
    const char* name; // "" for a numbered one
    const uint8_t* dib;
    uint32_t size;
    const char* type = nullptr; // null for a bitmap
};

struct ResourceTable {
    const ResourceString* strings; // sorted by id
    size_t stringCount;
    const ResourceDialog* dialogs;
    size_t dialogCount;
    const ResourceImage* cursors; // sorted by id
    size_t cursorCount;
    const ResourceImage* icons; // sorted by id
    size_t iconCount;
    const ResourceBitmap* bitmaps;
    size_t bitmapCount;
};

// Defined by the generated resource source linked into the program and the tests.
const ResourceTable& ProgramResources();

// The string with the id, or nullptr.
const ResourceString* FindResourceString(const ResourceTable& table, uint32_t id);
// The dialog template with the number or, for a name, the name without case; or nullptr.
const ResourceDialog* FindResourceDialog(const ResourceTable& table, const char* nameOrId);
const ResourceImage* FindResourceCursor(const ResourceTable& table, uint32_t id);
const ResourceImage* FindResourceIcon(const ResourceTable& table, uint32_t id);
// The resource of the type (null for a bitmap; a type name compares without
// case) with the number or, for a name, the name without case; or nullptr.
const ResourceBitmap* FindResourceBitmap(const ResourceBitmap* bitmaps, size_t count, const char* nameOrId,
                                         const char* type = nullptr);

} // namespace platform
