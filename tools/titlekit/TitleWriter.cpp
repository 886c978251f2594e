/*
 * Serialises a title data file. TitleWriter collects the version record, the string pool, the
 * template set, the user-state record and numbered records, and Build writes them in that order.
 * It does so through the free Write functions, which append each part to a ByteWriter as counts,
 * presence flags and fixed fields. Build reserves the three header words after the version record
 * and patches them once the pool, directory block and data area are laid out. The action helpers
 * pack their parameters in a fixed order that can differ from their argument order.
 */
#include "tools/titlekit/TitleWriter.h"

#include <fstream>
#include <utility>

namespace titlekit {
namespace {

// The quiz record always holds at least this many questions.
constexpr int kQuizQuestions = 300;

void WriteColor(ByteWriter& out, const Color& c) { out.U8(c.red).U8(c.green).U8(c.blue); }

// A component's script part: the flag, and the scope record when there is one.
void WriteScopePart(ByteWriter& out, const std::optional<std::string>& scope) {
    // Flag 1 followed by the scope bytes, or flag 0 alone.
    out.S16(scope ? 1 : 0);
    if (scope)
        out.Bytes(*scope);
}

void WriteIds(ByteWriter& out, const std::vector<int16_t>& ids) {
    // A count first, then each id.
    out.U16(static_cast<uint16_t>(ids.size()));
    for (int16_t id : ids)
        out.S16(id);
}

void WriteTemplateSet(ByteWriter& out, const TemplateSetHeader& header, const std::deque<TemplateDefinition>& templates) {
    out.U16(header.firstTitle).S16(header.pageWidth).S16(header.pageHeight);
    out.U16(header.secondTitle).U16(header.thirdTitle);
    WriteColor(out, header.color);
    out.S16(header.closeWithoutZoom);
    // Script data: the variables of global scope 0, the variables and
    // procedures of global scope 1, the built-in procedures.
    if (header.scriptData) {
        // When given, these bytes stand in for the three zero counts and the built-in table, so
        // builtinProcedures is then not written.
        out.Bytes(*header.scriptData);
    } else {
        out.U16(0).U16(0).U16(0);
        out.U16(static_cast<uint16_t>(header.builtinProcedures.size()));
        for (const auto& [a, b] : header.builtinProcedures)
            out.S16(a).S16(b);
    }
    out.S16(header.drawMode);
    // The start-page count is 32-bit, unlike the 16-bit counts elsewhere.
    out.U32(static_cast<uint32_t>(header.startPages.size()));
    for (int32_t page : header.startPages)
        out.S32(page);
    out.U16(static_cast<uint16_t>(templates.size()));
    for (const TemplateDefinition& t : templates)
        WriteTemplateDefinition(out, t);
    // The title's event table closes the template set.
    WriteEventTable(out, header.titleEvents);
}

} // namespace

void WriteVersionRecord(ByteWriter& out, const VersionRecord& r) {
    out.String(r.productCode).String(r.versionCode).String(r.thirdString).String(r.fourthString);
    out.String(r.countryCode).String(r.sixthString).String(r.seventhString);
}

void WritePanelDefinition(ByteWriter& out, const PanelDefinition& d) {
    // recordIndex is a flag, then its 32-bit number only when set.
    out.S16(d.panelType).S16(d.panelId).S16(d.recordIndex ? 1 : 0);
    if (d.recordIndex)
        out.S32(*d.recordIndex);
    WriteColor(out, d.color);
    out.S16(d.width).S16(d.height).S16(d.x).S16(d.y).S16(d.slateOption);
}

void WriteTemplateDefinition(ByteWriter& out, const TemplateDefinition& t) {
    // Host and position pairs are each a flag, then both values only when set.
    out.S16(t.pageType).S16(t.templateId).S16(t.host ? 1 : 0);
    if (t.host)
        out.S16(t.host->first).S16(t.host->second);
    out.S16(t.centred).S16(t.pageWidth).S16(t.pageHeight).S16(t.position ? 1 : 0);
    if (t.position)
        out.S16(t.position->first).S16(t.position->second);
    out.S16(t.captionKind).S16(t.shadowWidth);
    for (int16_t option : t.windowOptions)
        out.S16(option);
    out.S16(t.placementFlags).S16(t.captionHeight).S16(t.singleInstance);
    // An ambientSound of 0 doubles as absence: it writes flag 0 and no index.
    out.S16(t.ambientSound != 0 ? 1 : 0);
    if (t.ambientSound != 0)
        out.U16(t.ambientSound);
    out.S16(t.centreInNavigation).S16(t.centringRect ? 1 : 0);
    if (t.centringRect)
        for (int16_t edge : *t.centringRect)
            out.S16(edge);
    // Two id lists, each as a count then its ids.
    WriteIds(out, t.relatedPages);
    WriteIds(out, t.printedPanels);
    out.U16(static_cast<uint16_t>(t.panels.size()));
    for (const PanelDefinition& d : t.panels)
        WritePanelDefinition(out, d);
    WriteEventTable(out, t.events);
}

void WriteQuizRecord(ByteWriter& out, const std::vector<QuizQuestion>& questions,
                     const std::vector<QuizPlanEntry>& plan) {
    // The bank is padded with empty questions up to 300: 5 questions give 300 entries, 295 of them
    // zero, while 320 questions are all written.
    const int count = questions.size() > kQuizQuestions ? static_cast<int>(questions.size()) : kQuizQuestions;
    out.U16(static_cast<uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        const QuizQuestion q = i < static_cast<int>(questions.size()) ? questions[i] : QuizQuestion{};
        out.S16(q.groupId).S32(q.pageId).S32(q.helpReference);
    }
    out.U16(static_cast<uint16_t>(plan.size()));
    for (const QuizPlanEntry& e : plan)
        out.S16(e.groupId).S16(e.x).S16(e.y);
}

void WriteUserStateRecord(ByteWriter& out, const UserStateRecord& r) {
    out.U16(static_cast<uint16_t>(r.textStyles.size()));
    for (const TextStyle& s : r.textStyles) {
        // A zero 16-bit value follows each style's id.
        out.S16(s.id).S16(0);
        WriteColor(out, s.background);
        WriteColor(out, s.text);
        WriteColor(out, s.highlightBackground);
        WriteColor(out, s.highlightText);
        out.S16(s.twips).S16(s.bold).S16(s.italic).S16(s.underline).S16(s.transparent);
        out.String(s.face).S16(s.weight);
    }
    out.U16(static_cast<uint16_t>(r.paragraphFormats.size()));
    for (const ParagraphFormat& f : r.paragraphFormats)
        out.S16(f.id).S16(0).S16(f.textStyle).U8(static_cast<uint8_t>(f.alignment)).S16(f.spaceBefore).S16(f.spaceAfter)
            .S16(f.firstIndent).S16(f.indent);
    // Navigation ids and values are fixed-size arrays written without a count: 8 ids, then 4
    // values.
    for (int16_t id : r.navigationIds)
        out.S16(id);
    for (int32_t value : r.navigationValues)
        out.S32(value);
    out.S16(r.navigationCount);
    WriteQuizRecord(out, r.questions, r.plan);
    // Each of the five lists has its own count, so an empty list writes just a zero count.
    for (const auto& list : r.navigationLists) {
        out.U16(static_cast<uint16_t>(list.size()));
        for (const NavigationRecord& n : list) {
            out.U16(n.name).S16(n.first).S16(n.second).S32(n.firstPage).U16(static_cast<uint16_t>(n.pages.size()));
            for (int32_t page : n.pages)
                out.S32(page);
        }
    }
    out.U16(static_cast<uint16_t>(r.toggles.size()));
    for (const Toggle& t : r.toggles)
        out.S16(t.objectId).S16(t.value).S16(t.option);
    // The three final values, again with no count; the sprite set bytes, when present, end the
    // record.
    for (int16_t value : r.finalValues)
        out.S16(value);
    if (r.spriteSet)
        out.Bytes(*r.spriteSet);
}

Action PlayWaveAction(uint16_t name, int16_t acquireMode, int16_t loopMode, int16_t blocking, int16_t honourQuiet,
                      int16_t start, int16_t second) {
    ByteWriter params;
    // The order differs from the arguments: name, start, second, acquire mode, loop mode,
    // honour-quiet, then blocking.
    params.U16(name);
    for (int16_t v : {start, second, acquireMode, loopMode, honourQuiet, blocking})
        params.S16(v);
    return {8, params.Take()};
}

Action PlayPicsAction(uint16_t name, int16_t x, int16_t y, int16_t overlay, int16_t acquire, int16_t rewindAtFinish,
                      int16_t firstFrame, int16_t lastFrame, int16_t loopCount, int16_t frameRate) {
    ByteWriter params;
    // The order here is name, first and last frame, acquire, loop count, frame rate, overlay,
    // rewind, then x and y.
    params.U16(name);
    for (int16_t v : {firstFrame, lastFrame, acquire, loopCount, frameRate, overlay, rewindAtFinish, x, y})
        params.S16(v);
    return {9, params.Take()};
}

Action DisableAction(int16_t actionType) {
    ByteWriter params;
    params.S16(actionType);
    return {19, params.Take()};
}

Action OpenPageAction(int32_t pageId, int16_t zoom, int16_t typeId) {
    ByteWriter params;
    params.S32(pageId);
    // typeId lets the same page id and zoom parameters serve other action types.
    params.S16(zoom);
    return {typeId, params.Take()};
}

Action ClosePageAction(int32_t pageId) {
    ByteWriter params;
    params.S32(pageId);
    return {16, params.Take()};
}

// No parameters: the action is its type id alone.
Action BackPageAction() { return {14, {}}; }

Action ChangePageAction(int32_t pageId, int16_t transition) {
    ByteWriter params;
    params.S32(pageId);
    params.S16(transition);
    return {2, params.Take()};
}

Action ChangeScrollPageAction(int32_t pageId, int16_t scrollPanelId, int16_t scrollValue) {
    ByteWriter params;
    params.S32(pageId);
    params.S16(scrollPanelId);
    params.S16(scrollValue);
    return {15, params.Take()};
}

void WriteActionList(ByteWriter& out, const std::vector<Action>& actions) {
    out.U16(static_cast<uint16_t>(actions.size()));
    // Each action is its type id followed directly by its parameter bytes, with no length.
    for (const Action& a : actions)
        out.S16(a.typeId).Bytes(a.params);
}

void WriteEventTable(ByteWriter& out, const EventTable& table) {
    out.U16(static_cast<uint16_t>(table.size()));
    for (const EventEntry& e : table) {
        out.S16(e.eventId);
        WriteActionList(out, e.actions);
    }
}

uint32_t RunWord(uint32_t start, uint32_t length, uint32_t next) {
    // Masks to 10, 10 and 12 bits: RunWord(3, 5, 1) gives 0x00C05001, and a start of 1024 wraps to
    // 0.
    return (start & 0x3FF) << 22 | (length & 0x3FF) << 12 | (next & 0xFFF);
}

void WriteHitRegion(ByteWriter& out, const HitRegion& region) {
    out.S16(region.x).S16(region.y).S16(region.extentX).S16(region.extentY);
    // The run count is written between the cell size and the orientation.
    out.U16(region.rows).S16(region.cellSize).U16(static_cast<uint16_t>(region.runs.size())).S16(region.orientation);
    for (uint32_t word : region.runs) {
        // Each run word is split low byte first here, not through ByteWriter's integer writers.
        const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8), static_cast<char>(word >> 16),
                               static_cast<char>(word >> 24)};
        out.Bytes(std::string_view(bytes, 4));
    }
}

void WriteDisplayObjectRecord(ByteWriter& out, const DisplayObjectRecord& r) {
    out.S16(r.id).S16(r.secondId).U16(r.style);
    // The style bits decide what is written. The rectangle is skipped under 0x100, and a region is
    // written only under 0x800, as an empty one when unset, so a region set without that bit is
    // dropped.
    if ((r.style & 0x100) == 0)
        out.S16(r.rect[0]).S16(r.rect[1]).S16(r.rect[2]).S16(r.rect[3]);
    out.U16(r.cursor).S16(r.visible).S16(r.zOrder);
    if ((r.style & 0x800) != 0)
        WriteHitRegion(out, r.region.value_or(HitRegion{}));
    out.S16(r.transparent);
    WriteEventTable(out, r.events);
    WriteScopePart(out, r.scope);
    // The kind's bytes come last, with no length.
    out.Bytes(r.kindBytes);
}

std::string DisplayObjectRecordBytes(const DisplayObjectRecord& record) {
    ByteWriter out;
    WriteDisplayObjectRecord(out, record);
    return out.Take();
}

std::string ImageObjectBytes(const ImageObjectBar& bar) {
    ByteWriter out;
    out.U16(bar.style).S16(bar.rect[0]).S16(bar.rect[1]).S16(bar.rect[2]).S16(bar.rect[3]);
    out.U16(bar.mediaName).U16(bar.cursor).S16(bar.autoStart).S16(bar.stopBoth);
    for (const auto& point : {bar.playPoint, bar.stopPoint, bar.markerPoint})
        out.S16(point[0]).S16(point[1]);
    return out.Take();
}

PanelObject KindObject(int16_t typeId, DisplayObjectRecord common, std::string kindBytes) {
    // Any kindBytes already on common are replaced.
    common.kindBytes = std::move(kindBytes);
    return PanelObject{typeId, std::move(common)};
}

PanelObject KindObject(int16_t typeId, int16_t id, std::array<int16_t, 4> rect, std::string kindBytes) {
    // A default common record: only the id and rect differ from the defaults.
    DisplayObjectRecord common;
    common.id = id;
    common.rect = rect;
    return KindObject(typeId, std::move(common), std::move(kindBytes));
}

std::string PanelObjectRecordBytes(const PanelObject& object) {
    // When ownRecord is set, the common record is ignored entirely.
    return object.ownRecord ? *object.ownRecord : DisplayObjectRecordBytes(object.record);
}

void WritePanelStream(ByteWriter& out, const PanelStream& panel) {
    out.S16(panel.panelId);
    out.U16(static_cast<uint16_t>(panel.objects.size()));
    for (const PanelObject& object : panel.objects) {
        // Each object is its type id followed by its record bytes, with no length between objects.
        out.S16(object.typeId);
        out.Bytes(PanelObjectRecordBytes(object));
    }
    WriteEventTable(out, panel.events);
    WriteScopePart(out, panel.scope);
}

std::string PanelStreamBytes(const PanelStream& panel) {
    ByteWriter out;
    WritePanelStream(out, panel);
    return out.Take();
}

void WriteNavigationPanelRecord(ByteWriter& out, const NavigationPanelRecord& r) {
    out.S16(r.homeTemplateId);
    // Exactly three values follow the home template id, with no count.
    for (int16_t value : r.values)
        out.S16(value);
    out.U16(static_cast<uint16_t>(r.entries.size()));
    for (const NavigationEntry& e : r.entries)
        out.S32(e.pageId).S16(e.value).U16(e.label).S32(e.secondValue);
    out.U16(static_cast<uint16_t>(r.headers.size()));
    for (const NavigationHeader& h : r.headers)
        out.U16(h.label).S16(h.first).S16(h.second).S32(h.third).S16(h.fourth);
    out.S32(r.hiddenPageId);
}

std::string NavigationPanelBytes(const PanelStream& panel, const NavigationPanelRecord& record) {
    ByteWriter out;
    WritePanelStream(out, panel);
    // The navigation record follows the panel stream directly.
    WriteNavigationPanelRecord(out, record);
    return out.Take();
}

void WritePageRecord(ByteWriter& out, const PageRecord& r) {
    out.S16(r.pageType).S16(r.templateId).S16(r.x).S16(r.y).U16(r.name);
    WriteScopePart(out, r.scope);
    out.U16(static_cast<uint16_t>(r.panels.size()));
    for (const PagePanel& p : r.panels)
        out.S16(p.panelType).Bytes(p.stream);
    WriteEventTable(out, r.events);
}

std::string PageRecordBytes(const PageRecord& r) {
    ByteWriter out;
    WritePageRecord(out, r);
    return out.Take();
}

uint16_t TitleWriter::AddString(std::string_view bytes) {
    // Duplicates are kept as new entries; the index is the new size, so the first string is 1.
    m_Strings.emplace_back(bytes);
    return static_cast<uint16_t>(m_Strings.size());
}

uint16_t TitleWriter::FindString(std::string_view bytes) const {
    // Linear search in which the first match wins, so position i answers i + 1.
    for (size_t i = 0; i < m_Strings.size(); ++i)
        if (m_Strings[i] == bytes)
            return static_cast<uint16_t>(i + 1);
    return 0;
}

TemplateDefinition& TitleWriter::AddTemplate(const TemplateDefinition& definition) {
    // A deque keeps the returned reference valid when later templates are added.
    m_Templates.push_back(definition);
    return m_Templates.back();
}

// Setting the same number again replaces its bytes.
void TitleWriter::SetRecord(int32_t n, std::string bytes) { m_Records[n] = std::move(bytes); }

TitleFile TitleWriter::Build() const {
    TitleFile file;
    ByteWriter out;
    WriteVersionRecord(out, m_Version);
    // headerAt marks the three 32-bit header words, written as zeros now and patched at the end.
    file.headerAt = static_cast<int32_t>(out.Size());
    out.U32(0).U32(0).U32(0); // A, B and C, filled in below
    file.headerEnd = static_cast<int32_t>(out.Size());

    out.U16(static_cast<uint16_t>(m_Strings.size()));
    for (const std::string& s : m_Strings)
        out.String(s);
    // The pool size counts from the end of the header and includes the pool's 16-bit count.
    file.poolSize = static_cast<int32_t>(out.Size()) - file.headerEnd;

    WriteTemplateSet(out, m_Header, m_Templates);
    file.userStateAt = static_cast<int32_t>(out.Size());
    // User-state bytes given through SetUserStateBytes take precedence over UserState().
    if (m_UserStateBytes)
        out.Bytes(*m_UserStateBytes);
    else
        WriteUserStateRecord(out, m_UserState);
    file.directoryEnd = static_cast<int32_t>(out.Size());

    // The map is sorted, so its last key sets the count: records 0 and 3 give 4 entries.
    const int32_t count = m_Records.empty() ? 0 : m_Records.rbegin()->first + 1;
    out.U32(static_cast<uint32_t>(count));
    ByteWriter data;
    // Missing numbers get -1, and the others get their offset within the separate data buffer:
    // records 0 and 3 of 10 bytes each write 0, -1, -1, 10.
    for (int32_t n = 0; n < count; ++n) {
        const auto it = m_Records.find(n);
        if (it == m_Records.end()) {
            out.S32(-1);
            continue;
        }
        file.recordOffsets[n] = static_cast<int32_t>(data.Size());
        out.S32(static_cast<int32_t>(data.Size()));
        data.Bytes(it->second);
    }
    // The data area starts right after the offset table.
    file.dataArea = static_cast<int32_t>(out.Size());
    out.Bytes(data.Data());

    // Fill in A, B and C now that every part's position is known.
    out.PatchU32(file.headerAt, static_cast<uint32_t>(file.dataArea));
    out.PatchU32(file.headerAt + 4, static_cast<uint32_t>(file.poolSize));
    out.PatchU32(file.headerAt + 8, static_cast<uint32_t>(file.directoryEnd));
    file.bytes = out.Take();
    return file;
}

bool TitleWriter::WriteFile(const std::string& path) const { return WriteBytes(path, Build().bytes); }

bool WriteBytes(const std::string& path, const std::string& bytes) {
    // trunc replaces any existing file; the result is false if the open or the write failed.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace titlekit
