/*
 * Opens files through OpenFile and turns each failure into a question, opening again while the
 * answer is Retry; the other calls are thin wrappers over seek, size, read and close.
 * OpenFileWithRetry makes a fresh RetryingOpen for each call under a CriticalErrorsOff guard. Run
 * repeats OpenFile, and Ask maps each error code to a box, a silent answer or a search for the
 * data volume. AskFileNotFound may rewrite the stored name, so the next attempt opens another
 * path. Between attempts only that name and the flag that the silent search has run are carried.
 */
#include "foundation/FileAccess.h"

#include "foundation/DataVolumeServices.h"
#include "foundation/ErrorReporter.h"
#include "foundation/PlatformWrappers.h"
#include "foundation/ShellServices.h"
#include "platform/win.h"

#include <cstring>
#include <string>

// SetErrorMode answers the mode it replaces, and the destructor puts that mode back, so nested
// guards unwind in reverse order.
CriticalErrorsOff::CriticalErrorsOff() : m_Previous(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
CriticalErrorsOff::~CriticalErrorsOff() { SetErrorMode(m_Previous); }

namespace {

// One open: the name may change (a located file, a new data path), and the
// data volume is searched for without asking at most once.
class RetryingOpen {
public:
    RetryingOpen(const char* name, uint32_t flags) : m_Name(name), m_Flags(flags) {}

    HFILE Run(int32_t& error) {
        HFILE file;
        int32_t answer;
        do {
            answer = 0;
            OFSTRUCT info{};
            file = OpenFile(m_Name.Text(), &info, m_Flags);
            error = info.nErrCode;
            // A handle, or an error code of 0, ends the loop; any answer other than Retry (0
            // included) ends it too, and HFILE_ERROR goes back with the last code.
            if (file != HFILE_ERROR || error == 0)
                break;
            answer = Ask(error);
        } while (answer == kAnswerRetry);
        return file;
    }

private:
    int32_t Ask(int32_t error) {
        const char* name = m_Name.Text();
        // With OF_EXIST a missing file is an answer in itself, so nothing is asked and the loop
        // stops.
        if (error == 2 || error == 3)
            return (m_Flags & OF_EXIST) ? 0 : AskFileNotFound();
        if (error == 4)
            return AskAbortRetryIgnore(1060, name);
        // Code 20 stops the loop without a box and keeps the error.
        if (error == 20)
            return 0;
        if (const int32_t id = FileErrorMessageId(error)) {
            const int32_t answer = AskAbortRetryIgnore(id, name);
            if (answer == kAnswerRetry && HasDriveLetter(name)) {
                VZCString label;
                SysGetVolumeLabel(name, label); // asks the user itself when the drive cannot be read
            }
            // Ignore goes on to the drive chooser: a chosen drive means another attempt, and
            // otherwise the 1001 question decides.
            if (answer != kAnswerIgnore)
                return answer;
            if (GetDataVolumeServices()->ChooseDataDrive(2))
                return kAnswerRetry;
            return AskAbortRetryIgnore(1001, name);
        }
        return AskAbortRetryIgnore(1018, name);
    }

    int32_t AskFileNotFound() {
        DataVolumeServices& volume = *GetDataVolumeServices();
        if (GetShellServices()->IsDeveloperMode()) {
            VZCBool located = 0;
            int32_t answer;
            do {
                answer = AskAbortRetryIgnore(1066, m_Name.Text());
                if (answer != kAnswerRetry)
                    break;
                // The loop asks again until a file is located or the answer is not Retry; only a
                // located file gives another attempt.
                located = volume.FindMissingFile(m_Name);
                // The offer cuts its copy of the name down to a folder; the
                // open is tried again with the file that was found.
                VZCString offered = m_Name;
                volume.OfferNewDataPath(offered);
            } while (!located);
            return located ? kAnswerRetry : 0;
        }
        if (volume.DataVolumePresent())
            return AskAbortRetryIgnore(1001, m_Name.Text());
        // The silent search runs at most once per open, so a second not-found goes straight to the
        // 1001 question.
        if (!m_SearchedSilently) {
            m_SearchedSilently = true;
            const VZCString before = *volume.GetContentPath();
            if (volume.LocateDataVolume() && std::strcmp(before.Text(), volume.GetContentPath()->Text()) != 0) {
                // Example: old root "D:\TITLE", new root "E:\", name "D:\TITLE\A.DBF": rest is
                // "\A.DBF", the root's trailing backslash is dropped, and the result is
                // "E:\A.DBF". When the prefix does not match, the name stays as it is, but the
                // open is still retried.
                if (!before.IsEmpty() && TextStartsWithNoCase(before.Text(), m_Name.Text())) {
                    // The new root takes the old one's place, with one separator between.
                    std::string root = volume.GetContentPath()->Text();
                    const char* rest = m_Name.Text() + before.Length();
                    if (!root.empty() && root.back() == '\\' && *rest == '\\')
                        root.pop_back();
                    m_Name = (root + rest).c_str();
                }
                return kAnswerRetry;
            }
        }
        return AskAbortRetryIgnore(1001, m_Name.Text());
    }

    static bool HasDriveLetter(const char* name) {
        const uint8_t c = static_cast<uint8_t>(name[0]);
        // OR with 0x20 folds ASCII upper case to lower ('C' 0x43 becomes 'c' 0x63), so one range
        // test covers both cases.
        return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && name[1] == ':';
    }

    VZCString m_Name;
    uint32_t m_Flags;
    bool m_SearchedSilently = false;
};

} // namespace

VZCBool FileExists(const char* name) {
    if (name == nullptr)
        return 0;
    OFSTRUCT info{};
    return OpenFile(name, &info, OF_EXIST) != HFILE_ERROR ? 1 : 0;
}

HFILE OpenFileWithRetry(const char* name, uint32_t flags, int32_t* error) {
    int32_t ignored = 0;
    // With no error pointer the code is written to a local and dropped.
    int32_t& code = error != nullptr ? *error : ignored;
    CriticalErrorsOff guard;
    // A null name is opened as the empty string, so the failure goes through the same questions.
    return RetryingOpen(name != nullptr ? name : "", flags).Run(code);
}

int32_t FileSizeOf(HFILE file) {
    // GetFileSize answers only the low 32 bits here; its failure value 0xFFFFFFFF becomes -1 after
    // the cast.
    return static_cast<int32_t>(GetFileSize(reinterpret_cast<HANDLE>(static_cast<intptr_t>(file)), nullptr));
}

int32_t SeekFile(HFILE file, int32_t offset, int32_t origin) {
    CriticalErrorsOff guard;
    return _llseek(file, offset, origin);
}

int32_t ReadFileHuge(HFILE file, void* buffer, int32_t count, int32_t* readError) {
    CriticalErrorsOff guard;
    if (readError != nullptr)
        *readError = 0;
    const int32_t n = _hread(file, buffer, count);
    if (readError != nullptr)
        *readError = static_cast<int32_t>(GetLastError());
    return n;
}

int32_t ReadFileHugeChecked(HFILE file, void* buffer, int32_t count, int32_t* readError) {
    CriticalErrorsOff guard;
    if (readError != nullptr)
        *readError = 0;
    const int32_t n = _hread(file, buffer, count);
    if (n == -1 && readError != nullptr)
        *readError = static_cast<int32_t>(GetLastError());
    return n;
}

int32_t ReadFileChecked(HFILE file, void* buffer, int32_t count, int32_t* readError) {
    CriticalErrorsOff guard;
    if (readError != nullptr)
        *readError = 0;
    // A negative count never reaches _lread: the result is -1, and ERROR_INVALID_PARAMETER is set
    // so that the read error reports it.
    const int32_t n = count < 0 ? -1 : static_cast<int32_t>(_lread(file, buffer, static_cast<UINT>(count)));
    if (count < 0)
        SetLastError(ERROR_INVALID_PARAMETER);
    if (n == -1 && readError != nullptr)
        *readError = static_cast<int32_t>(GetLastError());
    return n;
}

int32_t CloseFile(HFILE file) { return _lclose(file); }
