/*
 * Reads the table of built-in procedure entries and runs them. Each entry pairs an id with a kind.
 * RunBuiltinProcedure takes the trailing parameter variables as its arguments, with the number set
 * by the kind, and pushes a result onto the script value stack or does its work in place. The
 * kinds draw a random number, shuffle numbers into another variable, make a point or rect,
 * hit-test a display object, turn a number into text, and read or write INI files in the program
 * folder through the Windows profile functions. INI names must be plain file names, and writes are
 * further limited to names ending in .ini.
 */
#include "script/VZCBuiltinProcedure.h"

#include "foundation/ErrorReporter.h"
#include "foundation/TitleGlobals.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCRandom.h"
#include "platform/win.h"
#include "script/ScriptRuntime.h"
#include "script/VZCScopeList.h"
#include "script/VZCValueStack.h"
#include "script/VZCVariable.h"
#include "shell/VZCDisplayObjectBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The most numbers the shuffle draws from.
constexpr int32_t kShuffleLimit = static_cast<int32_t>(VZCVariable::kMaxElements);
// GetPrivateProfileString's buffer.
constexpr uint32_t kIniTextBytes = 512;

// The arguments of a built-in: element 0 of the last k parameter variables.
class Arguments {
public:
    // Too few parameters leave the vector empty, so Present() fails. Example: with 5 parameters
    // and 2 wanted, skip is 3, and the 4th and 5th are kept.
    Arguments(const VZCVariableSet& parameters, int32_t wanted) {
        if (parameters.Count() < wanted)
            return;
        const int32_t skip = parameters.Count() - wanted;
        int32_t i = 0;
        for (VZCListNode* node = parameters.Head(); node != nullptr; node = node->m_Next, ++i)
            if (i >= skip)
                m_Variables.push_back(static_cast<const VZCVariable*>(node->m_Element));
    }
    bool Present() const { return !m_Variables.empty(); }
    // Only element 0 of each argument variable is read.
    int32_t Number(size_t i) const { return m_Variables[i]->GetNumber(0); }
    VZCString Text(size_t i) const { return m_Variables[i]->GetString(0); }
    VZCPoint Point(size_t i) const { return m_Variables[i]->GetPoint(0); }
    const VZCVariable& Variable(size_t i) const { return *m_Variables[i]; }

private:
    std::vector<const VZCVariable*> m_Variables;
};

// The default of 4 covers the rect and INI kinds (section, key, value, file).
int32_t ArgumentCount(int32_t kind) {
    switch (kind) {
    case kBuiltinRandom:
    case kBuiltinNumberText:
        return 1;
    case kBuiltinPoint:
    case kBuiltinHitTest:
        return 2;
    case kBuiltinShuffle:
        return 3;
    default:
        return 4;
    }
}

VZCBool PushResult(const VZCScriptValue& value) { return ValueStack().Push(value); }

VZCBool PushNumber(int32_t n) {
    VZCScriptValue value;
    value.SetNumber(n);
    return PushResult(value);
}

VZCBool PushText(const VZCStringView& text) {
    VZCScriptValue value;
    value.SetString(text);
    return PushResult(value);
}

// Keeps the low 16 bits as signed: 70000 gives 4464, and 40000 gives -25536.
int16_t Low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

// m distinct numbers from 1 to n into number elements 1 to m of the variable
// that the target's object cell names.
void Shuffle(const VZCVariable& target, int32_t m, int32_t n) {
    if (m <= 0 || n <= 0)
        return;
    // The target's object cell names the variable to fill; -1, -1 are passed to the lookup
    // unchanged.
    VZCVariable* into = VZCScopeList::FindVariable(target.GetObjectCell(0), -1, -1);
    if (into == nullptr || into->m_Type != kValueNumber)
        return;
    // Example: m 10, n 5 and an 8-element variable give n 5 and m 5, so every number from 1 to 5
    // is drawn once.
    n = std::min(n, kShuffleLimit);
    m = std::min({m, n, into->ElementCount()});
    std::vector<int32_t> pool;
    // When the pool cannot be allocated, nothing is written.
    try {
        pool.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        return;
    }
    for (int32_t i = 0; i < n; ++i)
        pool[static_cast<size_t>(i)] = i + 1;
    int32_t size = n;
    for (int32_t i = 0; i < m; ++i) {
        // The index is NextRandom(size) minus one, which relies on NextRandom answering a value
        // from 1 to size.
        const int32_t at = static_cast<int32_t>(NextRandom(static_cast<uint32_t>(size))) - 1;
        into->SetNumber(i, pool[static_cast<size_t>(at)]);
        // The drawn slot takes the last live value, so the pool stays distinct. Example: [1,2,3]
        // with index 0 writes 1 and leaves [3,2] with size 2.
        pool[static_cast<size_t>(at)] = pool[static_cast<size_t>(size - 1)];
        --size;
    }
}

// The INI file of a script: a plain file name in the program's folder.
bool IniPath(const VZCString& name, VZCString& path) {
    const char* text = name.Text();
    // A plain name is non-empty, has no backslash, slash or colon, and is not "." or "..".
    // "scores.ini" passes; "../x.ini" does not.
    const bool plain = *text != 0 && std::strpbrk(text, "\\/:") == nullptr && std::strcmp(text, ".") != 0 &&
                       std::strcmp(text, "..") != 0;
    if (!plain) {
        OhNoItsAnError(kScriptMessageBadIniName, text);
        return false;
    }
    path = GetProgramDirectory();
    // The name is appended to the program folder, and the answer reports whether the append
    // succeeded.
    return path.Append(name) != 0;
}

// Scripts write INI files only: the program's own files lie in the same
// folder (its resource library, the title data file, the tables), and a
// title must not overwrite them.
bool WritableIniName(const VZCString& name) {
    const char* text = name.Text();
    const size_t length = std::strlen(text);
    if (length < 4)
        return false;
    const char* tail = text + length - 4;
    // OR-ing with 0x20 lowers ASCII letters, so ".INI" and ".Ini" match as well. "a.ini" passes;
    // "ini" (3 characters) does not.
    return tail[0] == '.' && (tail[1] | 0x20) == 'i' && (tail[2] | 0x20) == 'n' && (tail[3] | 0x20) == 'i';
}

} // namespace

VZCBool VZCBuiltinProcedureSet::Read(VZCBinaryStream& stream) {
    int32_t count = 0;
    // Each entry takes 4 bytes: two 16-bit values.
    if (!ReadFittingCount(stream, 4, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0, kind = 0;
        // The inner call's result is the stream the outer call reads from, so the id is read
        // before the kind.
        if (!ReadInt16AsInt(ReadInt16AsInt(stream, id), kind))
            return 0;
        auto* entry = new (std::nothrow) VZCBuiltinProcedure(id, kind);
        // An entry the set does not take is deleted, and the stream is failed.
        if (entry == nullptr || !Append(entry)) {
            delete entry;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}

VZCBuiltinProcedure* VZCBuiltinProcedureSet::Find(int32_t id) const {
    // A linear search; with duplicate ids the first entry wins.
    for (VZCListNode* node = Head(); node != nullptr; node = node->m_Next) {
        auto* entry = static_cast<VZCBuiltinProcedure*>(node->m_Element);
        if (entry->m_Id == id)
            return entry;
    }
    return nullptr;
}

VZCBool RunBuiltinProcedure(const VZCBuiltinProcedure& entry, const VZCVariableSet& parameters,
                            VZCComponent* context) {
    // Any kind outside kBuiltinRandom to kBuiltinNumberText answers 0 before any argument is read.
    if (entry.m_Kind < kBuiltinRandom || entry.m_Kind > kBuiltinNumberText)
        return 0;
    const Arguments a(parameters, ArgumentCount(entry.m_Kind));
    if (!a.Present())
        return 0;
    switch (entry.m_Kind) {
    case kBuiltinRandom: {
        const int32_t n = a.Number(0);
        // A count of 0 or less pushes 1 without drawing.
        return PushNumber(n <= 0 ? 1 : static_cast<int32_t>(NextRandom(static_cast<uint32_t>(n))));
    }
    case kBuiltinShuffle:
        // Answers 1 even when the shuffle writes nothing.
        Shuffle(a.Variable(0), a.Number(1), a.Number(2));
        return 1;
    case kBuiltinPoint: {
        VZCScriptValue value;
        value.SetPoint(VZCPoint(Low16(a.Number(0)), Low16(a.Number(1))));
        return PushResult(value);
    }
    case kBuiltinRect: {
        VZCScriptValue value;
        value.SetRect(VZCRect(Low16(a.Number(0)), Low16(a.Number(1)), Low16(a.Number(2)), Low16(a.Number(3))));
        return PushResult(value);
    }
    case kBuiltinHitTest: {
        // The object is looked up in the given context. When it is not found, the result is
        // logical 0.
        VZCDisplayObjectBase* object = a.Variable(0).FindObject(0, context);
        VZCScriptValue value;
        value.SetLogical(object != nullptr && object->HitTest(a.Point(1)) ? 1 : 0);
        return PushResult(value);
    }
    case kBuiltinNumberText: {
        VZCString text;
        text.SetInt(a.Number(0));
        return PushText(text);
    }
    default:
        break;
    }
    // The INI kinds: section, key, a value, file.
    VZCString path;
    // The name is checked before any read or write. A name that is not plain answers 0.
    if (!IniPath(a.Text(3), path))
        return 0;
    const VZCString section = a.Text(0), key = a.Text(1);
    const bool writes = entry.m_Kind == kBuiltinWriteIniNumber || entry.m_Kind == kBuiltinWriteIniString;
    // Reads accept any plain name; writes need the .ini ending as well.
    if (writes && !WritableIniName(a.Text(3))) {
        // As a file that cannot be written: nothing is written, and the call goes on.
        OhNoItsAnError(kScriptMessageNotIniFile, a.Text(3).Text());
        return 1;
    }
    switch (entry.m_Kind) {
    case kBuiltinIniNumber:
        return PushNumber(static_cast<int32_t>(
            GetPrivateProfileIntA(section.Text(), key.Text(), a.Number(2), path.Text())));
    case kBuiltinIniString: {
        char buffer[kIniTextBytes] = {};
        const VZCString fallback = a.Text(2);
        // The zeroed 512-byte buffer receives the value; the profile API cuts longer values to fit
        // with a terminator.
        GetPrivateProfileStringA(section.Text(), key.Text(), fallback.Text(), buffer, kIniTextBytes, path.Text());
        return PushText(VZCStringView(buffer));
    }
    case kBuiltinWriteIniNumber: {
        VZCString text;
        // The number is written as decimal text.
        text.SetInt(a.Number(2));
        WritePrivateProfileStringA(section.Text(), key.Text(), text.Text(), path.Text());
        return 1;
    }
    // Any remaining kind writes the text argument under the section and key.
    default: {
        const VZCString text = a.Text(2);
        WritePrivateProfileStringA(section.Text(), key.Text(), text.Text(), path.Text());
        return 1;
    }
    }
}
