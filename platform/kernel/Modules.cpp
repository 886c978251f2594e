// Modules: the program itself, and "kernel32.dll", "GDI32.dll" and
// "VERSION.DLL" as built-in modules whose entry points the engine looks up by
// name.
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/ResourceModule.h"
#include "platform/resources.h"
#include "platform/testing.h"
#include "platform/version.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <strings.h>
#include <vector>

namespace {
// The program's own module handle; any non-null value serves.
HMODULE const kProgramModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
// Fixed handles for the built-in modules. In this file they are only compared by value, never
// dereferenced.
HMODULE const kKernelModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x7C800000));
HMODULE const kVersionModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x77C00000));
HMODULE const kGdiModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x77F10000));

// Export names that tests hide from GetProcAddress.
std::set<std::string>& Hidden() {
    static std::set<std::string> hidden;
    return hidden;
}

// Module names that tests hide; only "version" is ever checked.
std::set<std::string>& HiddenModules() {
    static std::set<std::string> hidden;
    return hidden;
}

// Numbered program resources that tests took away, by type ("" for bitmaps)
// in capitals and number.
std::set<std::pair<std::string, uintptr_t>>& HiddenResources() {
    static std::set<std::pair<std::string, uintptr_t>> hidden;
    return hidden;
}

// One entry point of a built-in module, which GetProcAddress finds by exact, case-sensitive name.
struct Export {
    const char* name;
    FARPROC proc;
};

const Export kKernelExports[] = {
    {"GetDiskFreeSpaceA", reinterpret_cast<FARPROC>(&GetDiskFreeSpaceA)},
    {"GetDiskFreeSpaceExA", reinterpret_cast<FARPROC>(&GetDiskFreeSpaceExA)},
};

const Export kGdiExports[] = {
    {"SetAbortProc", reinterpret_cast<FARPROC>(&SetAbortProc)},
    {"StartDocA", reinterpret_cast<FARPROC>(&StartDocA)},
    {"EndDoc", reinterpret_cast<FARPROC>(&EndDoc)},
};

const Export kVersionExports[] = {
    {"GetFileVersionInfoSizeA", reinterpret_cast<FARPROC>(&GetFileVersionInfoSizeA)},
    {"GetFileVersionInfoA", reinterpret_cast<FARPROC>(&GetFileVersionInfoA)},
    {"VerQueryValueA", reinterpret_cast<FARPROC>(&VerQueryValueA)},
};

// Matches the bare module name or the name plus ".dll", ignoring case. "KERNEL32" and
// "kernel32.DLL" match kernel32; "kernel32.exe" does not.
bool Named(LPCSTR name, const char* module) {
    const size_t n = std::strlen(module);
    return strcasecmp(name, module) == 0 || (strncasecmp(name, module, n) == 0 && strcasecmp(name + n, ".dll") == 0);
}

// Built-in modules are recognised by name alone, without touching the file system. The version
// module stops being found once a test hides it.
HMODULE BuiltIn(LPCSTR name) {
    if (name == nullptr)
        return nullptr;
    if (Named(name, "kernel32"))
        return kKernelModule;
    if (Named(name, "gdi32"))
        return kGdiModule;
    if (Named(name, "version") && HiddenModules().count("version") == 0)
        return kVersionModule;
    return nullptr;
}

template <size_t N>
FARPROC Find(const Export (&exports)[N], LPCSTR name) {
    for (const Export& e : exports)
        if (std::strcmp(e.name, name) == 0)
            return e.proc;
    return nullptr;
}

// A resource module loaded from its file.
struct Library {
    // A handle given out by LoadLibraryFile, unique to that load.
    HMODULE handle = nullptr;
    // Raised by each LoadLibraryA of this library; FreeLibrary removes the entry when it falls to
    // zero.
    int32_t count = 0;
    std::vector<platform::ModuleBitmap> bitmaps;
    // Lookup entries that point into the strings and data of bitmaps, so bitmaps must not change
    // after this table is built.
    std::vector<platform::ResourceBitmap> table;
    // Resources of custom types, and their entries in the same order.
    std::vector<platform::ModuleResource> resources;
    std::vector<platform::ResourceBitmap> resourceTable;
};

// Loaded libraries keyed by LibraryKey. Each map entry owns its Library, so handles and table
// pointers stay valid while the map changes.
std::map<std::string, std::unique_ptr<Library>>& Libraries() {
    static std::map<std::string, std::unique_ptr<Library>> libraries;
    return libraries;
}

// Resources tests give the program beside its compiled ones.
struct ExtraBitmaps {
    std::vector<std::unique_ptr<platform::ModuleBitmap>> owned;
    std::vector<std::string> types; // beside owned: "" for a bitmap
    // Rebuilt whole after every addition, because its entries point into the owned entries' names
    // and data and into the type strings.
    std::vector<platform::ResourceBitmap> table;
};
ExtraBitmaps& Extras() {
    static ExtraBitmaps extras;
    return extras;
}

std::string Lower(LPCSTR name) {
    std::string s = name;
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(const char* name) {
    std::string s = name != nullptr ? name : "";
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A library's key: its Windows path, a bare name being in the program's folder.
std::string LibraryKey(LPCSTR name) {
    // A name with no backslash, slash or colon is placed under C:\, and the whole key is
    // lowercased. So "Anim.DLL" and "c:\anim.dll" share one entry.
    const std::string path = std::strpbrk(name, "\\/:") == nullptr ? std::string("C:\\") + name : std::string(name);
    return Lower(path.c_str());
}

Library* LibraryByName(LPCSTR name) {
    if (name == nullptr || name[0] == 0)
        return nullptr;
    auto it = Libraries().find(LibraryKey(name));
    return it != Libraries().end() ? it->second.get() : nullptr;
}

Library* LibraryByHandle(HMODULE module) {
    for (auto& [name, library] : Libraries())
        if (library->handle == module)
            return library.get();
    return nullptr;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    OFSTRUCT of{};
    const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    // Finds the size by seeking to the end (origin 2) and then back to the start (origin 0). A
    // negative size or a short read means failure.
    const LONG size = _llseek(file, 0, 2);
    _llseek(file, 0, 0);
    bool ok = size >= 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = _hread(file, bytes.data(), size) == size;
    }
    _lclose(file);
    return ok;
}

// Loads the module file; null with the error code when there is no such file
// (126) or it is not a whole module (193).
Library* LoadLibraryFile(LPCSTR name, DWORD& error) {
    // Starts at 126 so each early return reports that the file was not found.
    error = 126;
    if (name == nullptr || name[0] == 0)
        return nullptr;
    const std::string key = LibraryKey(name);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(key, bytes))
        return nullptr;
    auto library = std::make_unique<Library>();
    if (!platform::ReadResourceModule(bytes, library->bitmaps, &library->resources)) {
        error = 193; // not a module of this system
        return nullptr;
    }
    // The tables are built only after the vectors are final, because their entries point into
    // them. Custom-type entries carry id 0 and share their index with resources, which is how
    // FindTyped finds them.
    for (const platform::ModuleBitmap& b : library->bitmaps)
        library->table.push_back(platform::ResourceBitmap{b.id, b.name.c_str(), b.dib.data(),
                                                          static_cast<uint32_t>(b.dib.size())});
    for (const platform::ModuleResource& r : library->resources)
        library->resourceTable.push_back(platform::ResourceBitmap{0, r.name.c_str(), r.bytes.data(),
                                                                  static_cast<uint32_t>(r.bytes.size())});
    // Each load gets a handle 0x10000 above the previous one. The counter only grows, so handles
    // are not reused after FreeLibrary.
    static uintptr_t nextHandle = 0x10000000;
    library->handle = reinterpret_cast<HMODULE>(nextHandle);
    nextHandle += 0x10000;
    Library* loaded = library.get();
    // Stored under the same key LibraryByName searches, so a later LoadLibraryA of the same file
    // only raises the count.
    Libraries()[key] = std::move(library);
    return loaded;
}

// A bitmap (type null) or a resource of a type of the program's own.
const platform::ResourceBitmap* FindItem(HMODULE module, LPCSTR name, const char* type) {
    if (module == nullptr || module == kProgramModule) {
        // A numbered resource that a test hid stays missing even if a test also added one with
        // that number, because this check comes before the extras.
        if (IS_INTRESOURCE(name) &&
            HiddenResources().count({Upper(type), reinterpret_cast<uintptr_t>(name)}) != 0)
            return nullptr;
        // A test's resource stands in for a compiled one of the same name.
        if (const auto* b = platform::FindResourceBitmap(Extras().table.data(), Extras().table.size(), name, type))
            return b;
        const platform::ResourceTable& program = platform::ProgramResources();
        return platform::FindResourceBitmap(program.bitmaps, program.bitmapCount, name, type);
    }
    // Only bitmaps are looked up in a library here; a library's custom types are reached through
    // FindTyped.
    if (Library* library = LibraryByHandle(module); library != nullptr && type == nullptr)
        return platform::FindResourceBitmap(library->table.data(), library->table.size(), name);
    return nullptr;
}

// A library's resource of a custom type, by name; null with the error set.
const platform::ResourceBitmap* FindTyped(HMODULE module, LPCSTR name, LPCSTR type) {
    Library* library = LibraryByHandle(module);
    // The error becomes 1814 as soon as any resource of the type is seen, so the reported code
    // tells a missing type from a missing name. Numbered names never match a library's custom
    // resources.
    DWORD error = 1813; // the module has no resources of the type
    for (size_t i = 0; library != nullptr && i < library->resources.size(); ++i) {
        if (strcasecmp(library->resources[i].type.c_str(), type) != 0)
            continue;
        error = 1814; // no resource of the name
        if (name != nullptr && !IS_INTRESOURCE(name) && strcasecmp(library->resources[i].name.c_str(), name) == 0)
            return &library->resourceTable[i];
    }
    SetLastError(error);
    return nullptr;
}

} // namespace

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    // Bitmaps, and the types the program names itself; a resource library
    // holds bitmaps and resources of custom types (its animations).
    const bool programModule = module == nullptr || module == kProgramModule;
    // A string type asked of a library goes to its custom resources. A string type asked of the
    // program module goes to FindItem instead.
    if (type != nullptr && !IS_INTRESOURCE(type) && !programModule) {
        const platform::ResourceBitmap* found = FindTyped(module, name, type);
        return reinterpret_cast<HRSRC>(const_cast<platform::ResourceBitmap*>(found));
    }
    // A null type, or any numbered type other than RT_BITMAP, is not supported.
    if (type == nullptr || (IS_INTRESOURCE(type) && type != RT_BITMAP)) {
        SetLastError(1813); // the module has no resources of the type
        return nullptr;
    }
    // RT_BITMAP is passed on as a null type, which is the form bitmaps are keyed by.
    const platform::ResourceBitmap* bitmap = FindItem(module, name, type == RT_BITMAP ? nullptr : type);
    if (bitmap == nullptr) {
        SetLastError(1814); // no resource of the name
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<platform::ResourceBitmap*>(bitmap));
}

// The HRSRC is the ResourceBitmap itself, so loading just returns its data pointer; nothing is
// copied or allocated.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr)
        return nullptr;
    return const_cast<uint8_t*>(reinterpret_cast<const platform::ResourceBitmap*>(resource)->dib);
}

LPVOID LockResource(HGLOBAL resource) { return resource; }

// LoadResource allocated nothing, so there is nothing to free.
BOOL FreeResource(HGLOBAL) { return FALSE; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
    return resource != nullptr ? reinterpret_cast<const platform::ResourceBitmap*>(resource)->size : 0;
}

HMODULE GetModuleHandleA(LPCSTR name) {
    // A null name stands for the program's own module.
    if (name == nullptr)
        return kProgramModule;
    if (HMODULE module = BuiltIn(name))
        return module;
    if (Library* library = LibraryByName(name))
        return library->handle;
    SetLastError(126); // the module was not found
    return nullptr;
}

HMODULE LoadLibraryA(LPCSTR name) {
    // Built-in modules are not reference-counted, and FreeLibrary on them always returns TRUE.
    if (HMODULE module = BuiltIn(name))
        return module;
    DWORD error = 126;
    // A library that is already loaded is reused and its count raised instead of reading the file
    // again.
    Library* library = LibraryByName(name);
    if (library == nullptr)
        library = LoadLibraryFile(name, error);
    if (library != nullptr) {
        ++library->count;
        return library->handle;
    }
    SetLastError(error);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
    if (module == kKernelModule || module == kVersionModule || module == kGdiModule)
        return TRUE;
    for (auto it = Libraries().begin(); it != Libraries().end(); ++it)
        if (it->second->handle == module) {
            // When the last load is freed, the entry and every pointer into its resources go away.
            // The function returns at once, so the erased iterator is never advanced.
            if (--it->second->count == 0)
                Libraries().erase(it);
            return TRUE;
        }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // Lookups by number and hidden names fail. Only the built-in modules have exports here, so a
    // loaded library also fails with 127.
    if (name != nullptr && !IS_INTRESOURCE(name) && Hidden().count(name) == 0) {
        FARPROC proc = nullptr;
        if (module == kKernelModule)
            proc = Find(kKernelExports, name);
        else if (module == kVersionModule)
            proc = Find(kVersionExports, name);
        else if (module == kGdiModule)
            proc = Find(kGdiExports, name);
        if (proc != nullptr)
            return proc;
    }
    SetLastError(127); // the procedure was not found
    return nullptr;
}

namespace platform::modules {

void HideExportForTesting(const char* name) { Hidden().insert(name); }
void HideVersionModuleForTesting() { HiddenModules().insert("version"); }
// Clears every test setting and drops all loaded libraries whatever their counts.
void ResetForTesting() {
    Hidden().clear();
    HiddenModules().clear();
    HiddenResources().clear();
    Libraries().clear();
    Extras().owned.clear();
    Extras().types.clear();
    Extras().table.clear();
}

int LoadedLibraryCount() { return static_cast<int>(Libraries().size()); }

} // namespace platform::modules

namespace platform {

// Bitmaps are stored under the empty type, the same key FindItem builds from a null type.
void HideResourceBitmapForTesting(uint32_t id) { HideResourceForTesting("", id); }

void HideResourceForTesting(const std::string& type, uint32_t id) {
    HiddenResources().insert({Upper(type.c_str()), id});
}

void AddResourceBitmapForTesting(uint32_t id, const std::string& name, const std::vector<uint8_t>& dib) {
    AddResourceForTesting("", id, name, dib);
}

void AddResourceForTesting(const std::string& type, uint32_t id, const std::string& name,
                           const std::vector<uint8_t>& bytes) {
    ExtraBitmaps& extras = Extras();
    // A later one of the same type, number and name takes the earlier one's place.
    for (size_t i = 0; i < extras.owned.size(); ++i)
        if (extras.owned[i]->id == id && strcasecmp(extras.owned[i]->name.c_str(), name.c_str()) == 0 &&
            Upper(extras.types[i].c_str()) == Upper(type.c_str())) {
            extras.owned.erase(extras.owned.begin() + static_cast<std::ptrdiff_t>(i));
            extras.types.erase(extras.types.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    extras.owned.push_back(std::make_unique<ModuleBitmap>(ModuleBitmap{id, name, bytes}));
    extras.types.push_back(type);
    // The whole table is rebuilt because erasing and appending move the type strings it points to.
    // An empty type is stored as null, which marks the entry as a bitmap.
    extras.table.clear();
    for (size_t i = 0; i < extras.owned.size(); ++i) {
        const ModuleBitmap& b = *extras.owned[i];
        extras.table.push_back(ResourceBitmap{b.id, b.name.c_str(), b.dib.data(), static_cast<uint32_t>(b.dib.size()),
                                              extras.types[i].empty() ? nullptr : extras.types[i].c_str()});
    }
}

} // namespace platform
