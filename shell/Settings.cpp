/*
 * Keeps the settings in one static record, filled by ReadSettings from the section that message
 * 1027 names ("Directory" without it) in the file FindSettingsFile picks, and read back by the
 * getters below. Before ReadSettings runs, each getter answers the record's default. WriteDataPath
 * changes the data path in three places: the record, the same key of that file, and the template
 * set's data root.
 */
#include "shell/Settings.h"

#include "foundation/ErrorReporter.h"
#include "foundation/FileAccess.h"
#include "foundation/PlatformWrappers.h"
#include "foundation/TitleGlobals.h"
#include "platform/win.h"
#include "shell/ShellPageServices.h"
#include "shell/TitleParts.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Strings of the settings are read into buffers of this size.
constexpr uint32_t kValueSize = 512;

// Defaults equal the fallbacks ReadSettings passes, so a key missing from the file leaves the same
// value as never reading it.
struct Values {
    VZCBool read = 0;
    int16_t developer = 0;
    int16_t testSwitch = 0;
    int16_t useOldCD = 1;
    int16_t network = 0;
    VZCString country;
    int16_t logErrors = 0;
    VZCString logFile = "error.log";
    VZCString dataPath;
    int16_t coverage = 0;
    int16_t munge = 0;
    int16_t mungedSprites = 0;
    int16_t canMunge = 0;
    VZCString mungeListPath;
    int16_t forceScreenPaint = 0;
    int32_t minimumKRam = 2500;
    VZCString volumeLabel;
};

// Built on first use, so a getter called before ReadSettings still finds a constructed record.
Values& V() {
    static Values values;
    return values;
}

// A resource string, or the given text when the program lacks it.
std::string Resource(int32_t id, const char* fallback) {
    char text[kMessageBufferSize];
    return LoadMessageText(id, text) ? std::string(text) : std::string(fallback);
}

// Reads the keys of one section of one file.
class SectionReader {
public:
    SectionReader(std::string section, std::string file) : m_Section(std::move(section)), m_File(std::move(file)) {}

    int32_t Int(const std::string& key, int32_t fallback) const {
        return static_cast<int32_t>(
            SysGetPrivateProfileInt(m_Section.c_str(), key.c_str(), fallback, m_File.c_str()));
    }
    int16_t Flag(const std::string& key, int16_t fallback) const { return static_cast<int16_t>(Int(key, fallback)); }
    VZCString Text(const std::string& key, const char* fallback) const {
        char value[kValueSize];
        SysGetPrivateProfileString(m_Section.c_str(), key.c_str(), fallback, value, kValueSize, m_File.c_str());
        return VZCString(value);
    }

private:
    std::string m_Section;
    std::string m_File;
};

// The data path of a "Data" value: a name without a drive is put on the
// program's drive, and one trailing backslash goes. A share name keeps its form.
VZCString DataPathOf(const VZCString& value) {
    std::string path = value.Text();
    const bool share = path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
    const bool drive = path.size() >= 2 && path[1] == ':';
    // With program folder "D:\App\": "\Titles\" becomes "D:\Titles\", then "D:\Titles"; "Data"
    // becomes "D:Data", relative to that drive; "E:\" becomes "E:"; "\\srv\data" keeps its form;
    // an empty value stays empty. Only the first two characters of the program folder, its drive,
    // are taken.
    if (!path.empty() && !share && !drive)
        path = std::string(GetProgramDirectory().Text(), 2) + path;
    // TrimPathEnd edits in place, so the path first goes into a writable, terminated buffer.
    std::vector<char> buffer(path.begin(), path.end());
    buffer.push_back(0);
    TrimPathEnd(buffer.data());
    return VZCString(buffer.data());
}

} // namespace

VZCBool ReadWinIniPath(VZCString& out) {
    out = "";
    char section[kMessageBufferSize];
    // Message 3013 names the WIN.INI section; without it nothing is read, and the answer is 0 with
    // out empty.
    if (!LoadMessageText(3013, section))
        return 0;
    char value[kValueSize];
    GetProfileStringA(section, "Path", "", value, kValueSize);
    out = value;
    return out.IsEmpty() ? 0 : 1;
}

VZCString FindSettingsFile() {
    char name[kMessageBufferSize];
    if (!LoadMessageText(5405, name) || name[0] == 0)
        return VZCString("");
    const std::string program = std::string(GetProgramDirectory().Text()) + name;
    std::string candidate;
    VZCString shared;
    // With "Developer" set in the shared file, an existing file in the program folder is taken
    // before the shared folder's; the shared folder is read from the section that message 1200
    // names.
    if (ReadWinIniPath(shared)) {
        if (SysGetPrivateProfileInt("InstalledApp", "Developer", 0, shared.Text()) != 0 &&
            FileExists(program.c_str()))
            return VZCString(program.c_str());
        // The shared file keeps the folder of the settings under the title's name.
        char folder[kValueSize];
        SysGetPrivateProfileString(Resource(1200, "").c_str(), "Path", "", folder, kValueSize, shared.Text());
        candidate = std::string(folder) + "\\" + name;
        if (FileExists(candidate.c_str()))
            return VZCString(candidate.c_str());
    }
    if (FileExists(program.c_str()))
        return VZCString(program.c_str());
    return VZCString(name);
}

void ReadSettings() {
    Values& v = V();
    const std::string file = FindSettingsFile().Text();
    const SectionReader in(Resource(1027, "Directory"), file);
    v.developer = in.Flag("Developer", 0);
    v.testSwitch = in.Flag("TestSwitch", 0);
    in.Flag("NoMMX", 0);
    in.Flag("BlackWindow", 0);
    v.useOldCD = in.Flag("UseOldCD", 1);
    v.network = in.Flag("Network", 0);
    v.country = in.Text("Country", "");
    v.logErrors = in.Flag("LogErrors", 0);
    // With LogErrors off, the log name keeps its earlier value, "error.log" from load. A log that
    // cannot be opened is passed over and its name kept all the same.
    if (v.logErrors) {
        v.logFile = in.Text("LogFile", "error.log");
        // Every run starts with an empty log.
        int32_t error = 0;
        const HFILE log = OpenFileWithRetry(v.logFile.Text(), OF_CREATE, &error);
        if (log != HFILE_ERROR)
            CloseFile(log);
    }
    // The key is named by message 1029, "Data" without it; a missing key gives an empty data path.
    v.dataPath = DataPathOf(in.Text(Resource(1029, "Data"), ""));
    in.Text("MungeStore", "");
    in.Text("MungeCommon", "");
    in.Text("Pages", "");
    in.Text("SPFPath", "");
    in.Flag("CanScrunge", 0);
    in.Flag("CheckRefs", 0);
    v.coverage = in.Flag("Coverage", 0);
    in.Flag("CanEdit", 0);
    in.Flag("ScrungeDebugOutput", 0);
    v.munge = in.Flag(Resource(1096, "Munge"), 0);
    v.mungedSprites = in.Flag(Resource(1155, "MungedSprites"), 0);
    v.canMunge = in.Flag(Resource(1095, "CanMunge"), 0);
    // With CanMunge off, MungeListPath keeps its earlier value, empty from load, and GetMemberRoot
    // then turns to the template set's data root when there is one.
    if (v.canMunge) {
        v.mungeListPath = in.Text("MungeListPath", "");
        in.Text("MungeListFile", "");
        in.Text("MungeOutputPath", "");
        in.Text("MungeFileSpec", "");
    }
    in.Flag("Display Hotspot", 0);
    v.forceScreenPaint = in.Flag("Force Screen Paint", 0);
    v.minimumKRam = in.Int("MinimumkRAM", 2500);
    in.Int("Top", 0);
    in.Int("Left", 0);
    in.Flag("DisplayPageName", 0);
    v.volumeLabel = in.Text("VolumeLabel", "");
    // Set last, so AreSettingsRead answers 1 only once every value is in.
    v.read = 1;
}

void WriteDataPath(const VZCString& path) {
    V().dataPath = path;
    const std::string file = FindSettingsFile().Text();
    SysWritePrivateProfileString(Resource(1027, "Directory").c_str(), Resource(1029, "Data").c_str(), path.Text(),
                                 file.c_str());
    // Only the data root loses a trailing backslash: "D:\Titles\" goes into the record and the
    // file as is, and "D:\Titles" becomes the root. Without a template set only the record and
    // file change.
    VZCString root = path;
    TrimPathEnd(root);
    if (VZCTemplateSet* set = GetTitleTemplateSet())
        GetShellPageServices()->SetDataRoot(set, root);
}

VZCString* GetContentPath() { return &V().dataPath; }

void TrimPathEnd(char* text) {
    // Only a backslash: "D:" stays "D:", not the relative name "D". The last
    // character is found by whole characters, so a trail byte is not taken for one.
    if (text == nullptr || *text == 0)
        return;
    char* last = text;
    for (char* p = text; *p != 0; p = CharNextA(p))
        last = p;
    if (*last == '\\')
        *last = 0;
}

void TrimPathEnd(VZCString& text) {
    std::string copy = text.Text();
    TrimPathEnd(copy.data());
    // A trim puts a terminator inside the copy, making its C length shorter than its size; only
    // then is the string replaced, otherwise it is left untouched.
    if (std::strlen(copy.c_str()) != copy.size())
        text = copy.c_str();
}

VZCBool AreSettingsRead() { return V().read; }
VZCBool IsDeveloperMode() { return V().developer; }
int16_t GetTestSwitch() { return V().testSwitch; }
int16_t GetUseOldCD() { return V().useOldCD; }
VZCBool IsNetworkInstall() { return V().network; }
const VZCString& GetCountrySetting() { return V().country; }
VZCBool IsLoggingErrors() { return V().logErrors; }
const VZCString& GetLogFilePath() { return V().logFile; }
VZCBool IsCoverageOn() { return V().coverage; }
// Changes only the record; the file keeps its Coverage value.
void SetCoverage(VZCBool on) { V().coverage = on; }
VZCBool UseStoreImages() { return V().munge; }
VZCBool IsMungedSprites() { return V().mungedSprites; }
int16_t GetCanMunge() { return V().canMunge; }
const VZCString& GetMungeListPath() { return V().mungeListPath; }
int16_t GetForceScreenPaint() { return V().forceScreenPaint; }
int32_t GetMinimumKRam() { return V().minimumKRam; }
const VZCString& GetVolumeLabelSetting() { return V().volumeLabel; }

void ResetSettingsForTesting() { V() = Values{}; }
