// Compiles the program's resource texts into a C++ source.
//
//   rescomp OUTPUT.cpp FILE...
//
// The kind of each file comes from its name's ending. In all of them lines
// starting with '#' and blank lines are ignored, and texts are UTF-8 stored in
// code page 1253.
//
// .txt: string tables. One string a line: the id, white space, then the text
// with the escapes \n \t \\ \" \xHH.
//
// .dlg: dialog templates. Each starts with "dialog ID" or "dialog NAME"; then
//   style WORD...          popup caption sysmenu modalframe center visible border dlgframe
//   position X Y           dialog units (default 0 0)
//   size CX CY             dialog units
//   font "FACE" POINTS
//   caption "TEXT"
//   KIND ID X Y CX CY [FLAG...] ["TEXT" | ICON-ID]
// where KIND is text, icon, button, list (a list box), combo (a drop-down
// list box; its height holds the dropped list) or edit (a one-line field),
// and FLAG is center, right (texts), default (the default push button),
// ownerdraw, strings, notify, sort, vscroll (lists and combos), disabled,
// hidden, tabstop, notab, group. Lists, combos and edits take the text "".
// Texts take the escapes of the string tables.
//
// .menu: menu templates. Each starts with "menu ID"; then
//   popup [grayed] "TEXT"  a pop-up entry: the lines up to its "end" are its entries
//   item ID [grayed] "TEXT"
//   separator
//   end
// An '&' in a text marks the next character as the entry's key.
//
// .bmp: bitmap files; the program keeps the packed DIB (the file without its
// 14-byte file header). A file name that starts with digits ("1908.bmp",
// "1908-splash.bmp") gives a numbered bitmap, any other name ("PLAYBTN.bmp")
// a bitmap known by that name.
//
// .palette: a resource of the type "PALETTE", numbered or named as bitmaps
// are: the file's bytes as they are (a LOGPALETTE: version, entry count and
// the entries, little-endian).
//
// .wav: a sound of the type "WAVE", numbered or named as bitmaps are
// ("ID_NAVCLICK.wav"): the whole RIFF file.
//
//   rescomp --module OUTPUT.dll FILE.bmp|FILE.ani...
//
// writes a resource module file of bitmaps instead: the resource library that
// is installed beside the program. An .ani file there is an animation of the
// custom type "WINPICS", named after its file ("ECG.ani" is "ECG").
//
// .cursor and .icon: pictures drawn with characters. Each starts with
// "cursor ID hotspot X Y" or "icon ID", followed by one line per row, all of
// one length: '.' transparent, '~' inverts what is under it (cursors only),
// '0' to '9' the system palette's entries 0 to 9 and 'A' to 'J' its entries
// 246 to 255 (the static colours: '0' black, 'J' white).
#include "platform/kernel/ResourceModule.h"
#include "platform/text/Cp1253.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool Unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i >= in.size())
            return false;
        switch (in[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'x': {
            if (i + 2 >= in.size())
                return false;
            const std::string hex = in.substr(i + 1, 2);
            char* end = nullptr;
            const long v = std::strtol(hex.c_str(), &end, 16);
            if (hex.size() != 2 || *end != 0)
                return false;
            // \xHH stands for a code-page byte, kept as a private marker until conversion.
            out += '\x01';
            out += static_cast<char>(v);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// Converts UTF-8 to code page 1253, keeping \xHH bytes as they are.
bool ToCodePage(const std::string& utf8, std::string& out) {
    out.clear();
    std::string run;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\x01' && i + 1 < utf8.size()) {
            out += platform::Utf8ToCp1253(run, '\x02');
            run.clear();
            out += utf8[++i];
            continue;
        }
        run += utf8[i];
    }
    out += platform::Utf8ToCp1253(run, '\x02');
    return out.find('\x02') == std::string::npos;
}

} // namespace

namespace {

struct Dialog {
    uint32_t id = 0;
    std::string name;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string fontFace;
    int fontSize = 0;
    struct Item {
        std::string className;
        uint32_t style = 0;
        int id = 0;
        int x = 0, y = 0, cx = 0, cy = 0;
        std::string text;
        uint32_t iconId = 0;
    };
    std::vector<Item> items;
};

struct Menu {
    uint32_t id = 0;
    struct Item {
        int depth = 0;
        uint32_t flags = 0;
        uint32_t id = 0;
        std::string text;
    };
    std::vector<Item> items;
};

struct Image {
    uint32_t id = 0;
    int hotX = 0, hotY = 0;
    std::vector<std::string> rows;
};

struct Resources {
    std::map<uint32_t, std::string> strings;
    std::vector<Dialog> dialogs;
    std::map<uint32_t, Image> cursors;
    std::map<uint32_t, Image> icons;
    std::vector<platform::ModuleBitmap> bitmaps;
    std::vector<std::string> bitmapTypes; // beside bitmaps: "" for a bitmap, else the type's name
    std::vector<Menu> menus;
};

// The id (numbered) or the name of a bitmap or palette file's resource.
void BitmapNameOf(const std::string& file, platform::ModuleBitmap& bitmap) {
    std::string stem = file.substr(file.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find_last_of('.'));
    size_t digits = 0;
    while (digits < stem.size() && std::isdigit(static_cast<unsigned char>(stem[digits])))
        ++digits;
    if (digits > 0 && (digits == stem.size() || stem[digits] == '-'))
        bitmap.id = static_cast<uint32_t>(std::stoul(stem.substr(0, digits)));
    else
        bitmap.name = stem;
}


bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Failure {
    std::string where;
    std::string why;
};

bool ReadStrings(std::istream& in, const std::string& file, Resources& res, Failure& fail) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        fail.where = file + ":" + std::to_string(lineNo);
        if (line.empty() || line[0] == '#')
            continue;
        size_t p = 0;
        while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p])))
            ++p;
        if (p == 0 || p >= line.size() || (line[p] != ' ' && line[p] != '\t')) {
            fail.why = "expected an id and a text";
            return false;
        }
        const uint32_t id = static_cast<uint32_t>(std::stoul(line.substr(0, p)));
        const std::string raw = line.substr(p + 1);
        std::string text, bytes;
        if (!Unescape(raw, text) || !ToCodePage(text, bytes)) {
            fail.why = "bad escape or a character outside code page 1253";
            return false;
        }
        if (!res.strings.emplace(id, bytes).second) {
            fail.why = "string " + std::to_string(id) + " defined twice";
            return false;
        }
    }
    return true;
}

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line at white space; "quoted texts" keep theirs and take escapes.
bool Tokenize(const std::string& line, std::vector<Token>& out) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            std::string raw;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size())
                    raw += line[i++];
                raw += line[i];
            }
            if (i >= line.size())
                return false; // unterminated
            ++i;
            std::string text;
            if (!Unescape(raw, text) || !ToCodePage(text, t.text))
                return false;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                t.text += line[i++];
        }
        out.push_back(t);
    }
    return true;
}

bool ToInt(const Token& t, int& v) {
    if (t.quoted || t.text.empty())
        return false;
    char* end = nullptr;
    const long n = std::strtol(t.text.c_str(), &end, 10);
    if (*end != 0 || n < -32768 || n > 65535)
        return false;
    v = static_cast<int>(n);
    return true;
}

// Calls the reader with the tokens of each line of the file that is neither
// blank nor a comment, its line number in the failure's place; false with the
// failure set when a line's quotes are bad or the reader answers false.
bool ForEachLine(std::istream& in, const std::string& file, Failure& fail,
                 const std::function<bool(const std::vector<Token>&)>& read) {
    std::string line;
    int lineNo = 0;
    std::vector<Token> tok;
    while (std::getline(in, line)) {
        ++lineNo;
        fail.where = file + ":" + std::to_string(lineNo);
        if (line.empty() || line[0] == '#')
            continue;
        if (!Tokenize(line, tok)) {
            fail.why = "bad quoted text";
            return false;
        }
        if (!tok.empty() && !read(tok))
            return false;
    }
    return true;
}

bool ReadDialogs(std::istream& in, const std::string& file, Resources& res, Failure& fail) {
    constexpr uint32_t kPopup = 0x80000000u, kChild = 0x40000000u, kVisible = 0x10000000u,
                       kDisabled = 0x08000000u, kCaption = 0x00C00000u, kBorder = 0x00800000u,
                       kDlgFrame = 0x00400000u, kSysMenu = 0x00080000u, kGroup = 0x00020000u,
                       kTabStop = 0x00010000u, kSetFont = 0x40u, kModalFrame = 0x80u, kCenter = 0x800u,
                       kExDlgModalFrame = 0x1u;
    const std::map<std::string, uint32_t> styles = {
        {"popup", kPopup},   {"caption", kCaption},     {"sysmenu", kSysMenu}, {"modalframe", kModalFrame},
        {"center", kCenter}, {"visible", kVisible},     {"border", kBorder},   {"dlgframe", kDlgFrame},
    };
    Dialog* d = nullptr;
    return ForEachLine(in, file, fail, [&](const std::vector<Token>& tok) {
        const std::string& key = tok[0].text;
        if (key == "dialog") {
            if (tok.size() != 2) {
                fail.why = "expected: dialog ID or dialog NAME";
                return false;
            }
            res.dialogs.emplace_back();
            d = &res.dialogs.back();
            int id = 0;
            if (ToInt(tok[1], id) && id > 0)
                d->id = static_cast<uint32_t>(id);
            else
                d->name = tok[1].text;
            return true;
        }
        if (d == nullptr) {
            fail.why = "expected a dialog line first";
            return false;
        }
        if (key == "style") {
            for (size_t i = 1; i < tok.size(); ++i) {
                auto it = styles.find(tok[i].text);
                if (it == styles.end()) {
                    fail.why = "unknown style " + tok[i].text;
                    return false;
                }
                d->style |= it->second;
                if (it->second == kModalFrame)
                    d->exStyle |= kExDlgModalFrame;
            }
        } else if (key == "position" || key == "size") {
            int a = 0, b = 0;
            if (tok.size() != 3 || !ToInt(tok[1], a) || !ToInt(tok[2], b)) {
                fail.why = "expected two numbers";
                return false;
            }
            (key == "size" ? d->cx : d->x) = a;
            (key == "size" ? d->cy : d->y) = b;
        } else if (key == "font") {
            if (tok.size() != 3 || !tok[1].quoted || !ToInt(tok[2], d->fontSize)) {
                fail.why = "expected: font \"FACE\" POINTS";
                return false;
            }
            d->fontFace = tok[1].text;
            d->style |= kSetFont;
        } else if (key == "caption") {
            if (tok.size() != 2 || !tok[1].quoted) {
                fail.why = "expected: caption \"TEXT\"";
                return false;
            }
            d->caption = tok[1].text;
        } else if (key == "text" || key == "icon" || key == "button" || key == "list" || key == "combo" ||
                   key == "edit") {
            Dialog::Item item;
            if (tok.size() < 7 || !ToInt(tok[1], item.id) || !ToInt(tok[2], item.x) || !ToInt(tok[3], item.y) ||
                !ToInt(tok[4], item.cx) || !ToInt(tok[5], item.cy)) {
                fail.why = "expected: KIND ID X Y CX CY [FLAG...] TEXT";
                return false;
            }
            const bool list = key == "list" || key == "combo";
            item.className = key == "button" ? "BUTTON"
                             : key == "list" ? "LISTBOX"
                             : key == "combo" ? "COMBOBOX"
                             : key == "edit"  ? "EDIT"
                                              : "STATIC";
            item.style = kChild | kVisible;
            if (key == "button" || list || key == "edit")
                item.style |= kTabStop;
            if (key == "combo")
                item.style |= 0x3u; // CBS_DROPDOWNLIST
            if (key == "edit")
                item.style |= 0x80u | kBorder; // ES_AUTOHSCROLL
            if (key == "icon")
                item.style |= 0x3u; // SS_ICON
            for (size_t i = 6; i + 1 < tok.size(); ++i) {
                const std::string& f = tok[i].text;
                if (f == "center" && key == "text")
                    item.style |= 0x1u;
                else if (f == "right" && key == "text")
                    item.style |= 0x2u;
                else if (f == "default" && key == "button")
                    item.style |= 0x1u; // BS_DEFPUSHBUTTON
                else if (f == "ownerdraw" && list)
                    item.style |= 0x10u; // LBS_OWNERDRAWFIXED, CBS_OWNERDRAWFIXED
                else if (f == "strings" && list)
                    item.style |= key == "list" ? 0x40u : 0x200u; // LBS_HASSTRINGS, CBS_HASSTRINGS
                else if (f == "notify" && key == "list")
                    item.style |= 0x1u; // LBS_NOTIFY
                else if (f == "sort" && list)
                    item.style |= key == "list" ? 0x2u : 0x100u; // LBS_SORT, CBS_SORT
                else if (f == "vscroll" && list)
                    item.style |= 0x00200000u; // WS_VSCROLL
                else if (f == "disabled")
                    item.style |= kDisabled;
                else if (f == "hidden")
                    item.style &= ~kVisible;
                else if (f == "tabstop")
                    item.style |= kTabStop;
                else if (f == "notab")
                    item.style &= ~kTabStop;
                else if (f == "group")
                    item.style |= kGroup;
                else {
                    fail.why = "unknown flag " + f;
                    return false;
                }
            }
            const Token& last = tok.back();
            if (key == "icon") {
                int icon = 0;
                if (!ToInt(last, icon) || icon <= 0) {
                    fail.why = "expected the icon's id last";
                    return false;
                }
                item.iconId = static_cast<uint32_t>(icon);
            } else if (!last.quoted) {
                fail.why = "expected the text last, in quotes";
                return false;
            } else {
                item.text = last.text;
            }
            d->items.push_back(item);
        } else {
            fail.why = "unknown line " + key;
            return false;
        }
        return true;
    });
}

bool ReadMenus(std::istream& in, const std::string& file, Resources& res, Failure& fail) {
    constexpr uint32_t kGrayed = 0x1u, kPopup = 0x10u, kSeparator = 0x800u;
    Menu* menu = nullptr;
    int depth = 0; // pop-ups open
    const auto closed = [&] {
        if (menu != nullptr && depth != 0) {
            fail.why = "menu " + std::to_string(menu->id) + ": a pop-up without its end";
            return false;
        }
        return true;
    };
    const bool read = ForEachLine(in, file, fail, [&](const std::vector<Token>& tok) {
        const std::string& key = tok[0].text;
        if (key == "menu") {
            int id = 0;
            if (!closed())
                return false;
            if (tok.size() != 2 || !ToInt(tok[1], id) || id <= 0) {
                fail.why = "expected: menu ID";
                return false;
            }
            for (const Menu& m : res.menus)
                if (m.id == static_cast<uint32_t>(id)) {
                    fail.why = "menu " + std::to_string(id) + " defined twice";
                    return false;
                }
            res.menus.emplace_back();
            menu = &res.menus.back();
            menu->id = static_cast<uint32_t>(id);
            depth = 0;
            return true;
        }
        if (menu == nullptr) {
            fail.why = "expected a menu line first";
            return false;
        }
        Menu::Item item;
        item.depth = depth;
        if (key == "end") {
            if (tok.size() != 1 || depth == 0) {
                fail.why = "an end without its pop-up";
                return false;
            }
            --depth;
            return true;
        }
        if (key == "separator") {
            if (tok.size() != 1) {
                fail.why = "expected: separator";
                return false;
            }
            item.flags = kSeparator;
        } else if (key == "popup" || key == "item") {
            size_t next = 1;
            if (key == "item") {
                int id = 0;
                if (tok.size() < 3 || !ToInt(tok[1], id) || id <= 0) {
                    fail.why = "expected: item ID [grayed] \"TEXT\"";
                    return false;
                }
                item.id = static_cast<uint32_t>(id);
                next = 2;
            } else {
                item.flags = kPopup;
            }
            for (; next + 1 < tok.size(); ++next) {
                if (tok[next].text != "grayed" || tok[next].quoted) {
                    fail.why = "unknown flag " + tok[next].text;
                    return false;
                }
                item.flags |= kGrayed;
            }
            if (next + 1 != tok.size() || !tok[next].quoted) {
                fail.why = "expected the text last, in quotes";
                return false;
            }
            item.text = tok[next].text;
            if (key == "popup")
                ++depth;
        } else {
            fail.why = "unknown line " + key;
            return false;
        }
        menu->items.push_back(item);
        return true;
    });
    return read && closed();
}

bool ReadImages(std::istream& in, const std::string& file, bool cursors, Resources& res, Failure& fail) {
    auto& table = cursors ? res.cursors : res.icons;
    const std::string head = cursors ? "cursor" : "icon";
    std::string line;
    int lineNo = 0;
    Image* image = nullptr;
    std::vector<Token> tok;
    while (std::getline(in, line)) {
        ++lineNo;
        fail.where = file + ":" + std::to_string(lineNo);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.compare(0, head.size(), head) == 0) {
            Tokenize(line, tok);
            int id = 0;
            Image img;
            const bool ok = cursors ? tok.size() == 5 && tok[2].text == "hotspot" && ToInt(tok[3], img.hotX) &&
                                          ToInt(tok[4], img.hotY)
                                    : tok.size() == 2;
            if (!ok || !ToInt(tok[1], id) || id <= 0) {
                fail.why = cursors ? "expected: cursor ID hotspot X Y" : "expected: icon ID";
                return false;
            }
            img.id = static_cast<uint32_t>(id);
            auto [it, fresh] = table.emplace(img.id, img);
            if (!fresh) {
                fail.why = head + " " + std::to_string(id) + " defined twice";
                return false;
            }
            image = &it->second;
            continue;
        }
        if (image == nullptr) {
            fail.why = "expected a " + head + " line first";
            return false;
        }
        for (char c : line)
            if (!(c == '.' || (c == '~' && cursors) || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'J'))) {
                fail.why = std::string("unknown picture character '") + c + "'";
                return false;
            }
        if (!image->rows.empty() && line.size() != image->rows[0].size()) {
            fail.why = "rows of different lengths";
            return false;
        }
        if (line.size() > 64 || image->rows.size() >= 64) {
            fail.why = "pictures are at most 64 by 64";
            return false;
        }
        image->rows.push_back(line);
    }
    return true;
}

// A bitmap file (type "") or a file of a resource type of the program's own.
bool ReadBitmap(const std::string& file, Resources& res, Failure& fail, const std::string& type = "") {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::ModuleBitmap bitmap;
    BitmapNameOf(file, bitmap);
    if (type.empty()) {
        if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M') {
            fail = Failure{file, "not a bitmap file"};
            return false;
        }
        bitmap.dib.assign(bytes.begin() + 14, bytes.end());
    } else if (type == "PALETTE") {
        // Version 0x300, then a count of 1 to 256 entries of four bytes each.
        const size_t count = bytes.size() >= 4 ? static_cast<uint8_t>(bytes[2]) | static_cast<uint8_t>(bytes[3]) << 8 : 0;
        if (bytes.size() < 4 || bytes[0] != 0 || bytes[1] != 3 || count == 0 || count > 256 ||
            bytes.size() != 4 + 4 * count) {
            fail = Failure{file, "not a palette of 1 to 256 entries"};
            return false;
        }
        bitmap.dib.assign(bytes.begin(), bytes.end());
    } else if (type == "WAVE") {
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
            fail = Failure{file, "not a wave file"};
            return false;
        }
        bitmap.dib.assign(bytes.begin(), bytes.end());
    }
    for (size_t i = 0; i < res.bitmaps.size(); ++i)
        if (res.bitmaps[i].id == bitmap.id && res.bitmaps[i].name == bitmap.name && res.bitmapTypes[i] == type) {
            fail = Failure{file, "resource defined twice"};
            return false;
        }
    res.bitmaps.push_back(std::move(bitmap));
    res.bitmapTypes.push_back(type);
    return true;
}

// An animation of the custom type "WINPICS" for the resource library, named
// after its file: the library keeps the whole file.
bool ReadAnimation(const std::string& file, std::vector<platform::ModuleResource>& resources, Failure& fail) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2 || bytes[0] != 1 || bytes[1] != 0) {
        fail = Failure{file, "not an animation file"};
        return false;
    }
    platform::ModuleResource animation;
    animation.type = "WINPICS";
    const std::string stem = file.substr(file.find_last_of('/') + 1);
    animation.name = stem.substr(0, stem.size() - 4);
    animation.bytes.assign(bytes.begin(), bytes.end());
    for (const platform::ModuleResource& r : resources)
        if (r.name == animation.name) {
            fail = Failure{file, "animation defined twice"};
            return false;
        }
    resources.push_back(std::move(animation));
    return true;
}

std::string Bytes(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
    }
    return out + "\"";
}

void WriteImages(std::ostringstream& out, const char* name, const std::map<uint32_t, Image>& images) {
    for (const auto& [id, img] : images) {
        std::string mask, colors;
        for (const std::string& row : img.rows)
            for (char c : row) {
                mask += c == '.' ? '\0' : (c == '~' ? '\2' : '\1');
                colors += c >= '0' && c <= '9' ? static_cast<char>(c - '0')
                                               : (c >= 'A' && c <= 'J' ? static_cast<char>(246 + (c - 'A')) : '\0');
            }
        out << "const uint8_t k" << name << "Mask" << id << "[] = " << Bytes(mask) << ";\n";
        out << "const uint8_t k" << name << "Colors" << id << "[] = " << Bytes(colors) << ";\n";
    }
    out << "const ResourceImage k" << name << "s[] = {\n";
    for (const auto& [id, img] : images) {
        const size_t w = img.rows.empty() ? 0 : img.rows[0].size();
        out << "    {" << id << "u, " << w << ", " << img.rows.size() << ", " << img.hotX << ", " << img.hotY
            << ", k" << name << "Mask" << id << ", k" << name << "Colors" << id << "},\n";
    }
    if (images.empty())
        out << "    {0u, 0, 0, 0, 0, nullptr, nullptr},\n";
    out << "};\n";
}

std::string Generate(const Resources& res) {
    std::ostringstream out;
    out << "// Generated by rescomp from resources/. Do not edit.\n"
        << "#include \"platform/resources.h\"\n\nnamespace platform {\nnamespace {\n"
        << "const ResourceString kStrings[] = {\n";
    for (const auto& [id, bytes] : res.strings)
        out << "    {" << id << "u, " << Bytes(bytes) << ", " << bytes.size() << "u},\n";
    if (res.strings.empty())
        out << "    {0u, \"\", 0u},\n";
    out << "};\n";
    for (size_t d = 0; d < res.dialogs.size(); ++d) {
        out << "const ResourceDialogItem kDialogItems" << d << "[] = {\n";
        for (const auto& item : res.dialogs[d].items)
            out << "    {\"" << item.className << "\", 0x" << std::hex << item.style << std::dec << "u, " << item.id
                << ", " << item.x << ", " << item.y << ", " << item.cx << ", " << item.cy << ", "
                << Bytes(item.text) << ", " << item.iconId << "u},\n";
        if (res.dialogs[d].items.empty())
            out << "    {\"STATIC\", 0u, 0, 0, 0, 0, 0, \"\", 0u},\n";
        out << "};\n";
    }
    out << "const ResourceDialog kDialogs[] = {\n";
    for (size_t d = 0; d < res.dialogs.size(); ++d) {
        const Dialog& g = res.dialogs[d];
        out << "    {" << g.id << "u, " << Bytes(g.name) << ", 0x" << std::hex << g.style << "u, 0x" << g.exStyle
            << std::dec << "u, " << g.x << ", " << g.y << ", " << g.cx << ", " << g.cy << ", " << Bytes(g.caption)
            << ", " << Bytes(g.fontFace) << ", " << g.fontSize << ", kDialogItems" << d << ", " << g.items.size()
            << "u},\n";
    }
    if (res.dialogs.empty())
        out << "    {0u, \"\", 0u, 0u, 0, 0, 0, 0, \"\", \"\", 0, nullptr, 0u},\n";
    out << "};\n";
    WriteImages(out, "Cursor", res.cursors);
    WriteImages(out, "Icon", res.icons);
    for (size_t i = 0; i < res.bitmaps.size(); ++i)
        out << "const uint8_t kBitmapDib" << i << "[] = "
            << Bytes(std::string(res.bitmaps[i].dib.begin(), res.bitmaps[i].dib.end())) << ";\n";
    out << "const ResourceBitmap kBitmaps[] = {\n";
    for (size_t i = 0; i < res.bitmaps.size(); ++i)
        out << "    {" << res.bitmaps[i].id << "u, " << Bytes(res.bitmaps[i].name) << ", kBitmapDib" << i << ", "
            << res.bitmaps[i].dib.size() << "u, "
            << (res.bitmapTypes[i].empty() ? std::string("nullptr") : "\"" + res.bitmapTypes[i] + "\"") << "},\n";
    if (res.bitmaps.empty())
        out << "    {0u, \"\", nullptr, 0u, nullptr},\n";
    out << "};\n";
    for (size_t m = 0; m < res.menus.size(); ++m) {
        out << "const ResourceMenuItem kMenuItems" << m << "[] = {\n";
        for (const auto& item : res.menus[m].items)
            out << "    {" << item.depth << ", 0x" << std::hex << item.flags << std::dec << ", " << item.id << "u, "
                << Bytes(item.text) << "},\n";
        if (res.menus[m].items.empty())
            out << "    {0, 0, 0u, \"\"},\n";
        out << "};\n";
    }
    out << "const ResourceMenu kMenus[] = {\n";
    for (size_t m = 0; m < res.menus.size(); ++m)
        out << "    {" << res.menus[m].id << "u, kMenuItems" << m << ", " << res.menus[m].items.size() << "u},\n";
    if (res.menus.empty())
        out << "    {0u, nullptr, 0u},\n";
    out << "};\n";
    out << "} // namespace\n\nconst ResourceTable& ProgramResources() {\n"
        << "    static const ResourceTable table{kStrings, " << res.strings.size() << "u, kDialogs, "
        << res.dialogs.size() << "u, kCursors, " << res.cursors.size() << "u, kIcons, " << res.icons.size()
        << "u, kBitmaps, " << res.bitmaps.size() << "u, kMenus, " << res.menus.size()
        << "u};\n    return table;\n}\n\n} // namespace platform\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: rescomp OUTPUT.cpp FILE... | rescomp --module OUTPUT.dll FILE.bmp|FILE.ani...\n";
        return 2;
    }
    if (std::string(argv[1]) == "--module") {
        if (argc < 3) {
            std::cerr << "usage: rescomp --module OUTPUT.dll FILE.bmp|FILE.ani...\n";
            return 2;
        }
        Resources res;
        std::vector<platform::ModuleResource> animations;
        for (int a = 3; a < argc; ++a) {
            Failure fail;
            const bool ok = EndsWith(argv[a], ".ani") ? ReadAnimation(argv[a], animations, fail)
                                                      : EndsWith(argv[a], ".bmp") && ReadBitmap(argv[a], res, fail);
            if (!ok) {
                std::cerr << argv[a] << ": " << (fail.why.empty() ? "not a bitmap file" : fail.why) << "\n";
                return 1;
            }
        }
        const std::vector<uint8_t> bytes = platform::WriteResourceModule(res.bitmaps, animations);
        std::ofstream file(argv[2], std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file ? 0 : 1;
    }
    Resources res;
    for (int a = 2; a < argc; ++a) {
        const std::string file = argv[a];
        std::ifstream in(file);
        if (!in) {
            std::cerr << file << ": cannot open\n";
            return 1;
        }
        Failure fail;
        bool ok = false;
        if (EndsWith(file, ".txt"))
            ok = ReadStrings(in, file, res, fail);
        else if (EndsWith(file, ".dlg"))
            ok = ReadDialogs(in, file, res, fail);
        else if (EndsWith(file, ".cursor") || EndsWith(file, ".icon"))
            ok = ReadImages(in, file, EndsWith(file, ".cursor"), res, fail);
        else if (EndsWith(file, ".bmp"))
            ok = ReadBitmap(file, res, fail);
        else if (EndsWith(file, ".palette"))
            ok = ReadBitmap(file, res, fail, "PALETTE");
        else if (EndsWith(file, ".wav"))
            ok = ReadBitmap(file, res, fail, "WAVE");
        else if (EndsWith(file, ".menu"))
            ok = ReadMenus(in, file, res, fail);
        else
            fail = Failure{file, "unknown kind of resource file"};
        if (!ok) {
            std::cerr << fail.where << ": " << fail.why << "\n";
            return 1;
        }
    }
    for (size_t i = 0; i < res.dialogs.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (res.dialogs[i].id == res.dialogs[j].id && res.dialogs[i].name == res.dialogs[j].name) {
                std::cerr << "dialog " << res.dialogs[i].id << res.dialogs[i].name << " defined twice\n";
                return 1;
            }
    // Write only when changed, so a rebuild does not recompile for nothing.
    const std::string text = Generate(res);
    {
        std::ifstream old(argv[1], std::ios::binary);
        std::stringstream buf;
        buf << old.rdbuf();
        if (old && buf.str() == text)
            return 0;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << text;
    return file ? 0 : 1;
}
