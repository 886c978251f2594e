/*
 * Reads the title data's version record and checks it against the running build. ReadVersionRecord
 * reads the five base strings into a temporary record and copies them in at once, then reads the
 * file record's two extra strings. CheckVersionRecord compares the country code first and the
 * version code second, and asks the user on a mismatch. A Retry answer runs both checks again, Ok
 * or Ignore accept the record, and any other answer rejects it.
 */
#include "shell/VZCVersionRecord.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCLanguage.h"
#include "shell/Settings.h"
#include "shell/VersionInfo.h"

#include <string>

namespace {

// "2.0" from "20": the first two characters with a full stop between them,
// as many as there are.
std::string DottedVersion(const char* code) {
    // "20" gives "2.0", "2" gives "2." and "" gives ".".
    std::string text;
    if (code[0] != 0)
        text += code[0];
    text += '.';
    if (code[0] != 0 && code[1] != 0)
        text += code[1];
    return text;
}

} // namespace

VZCBinaryStream& ReadVersionRecord(VZCBinaryStream& stream, VZCVersionFileRecord& record) {
    VZCVersionRecord head;
    ReadString(stream, head.m_ProductCode);
    ReadString(stream, head.m_VersionCode);
    ReadString(stream, head.m_ThirdString);
    ReadString(stream, head.m_FourthString);
    ReadString(stream, head.m_CountryCode);
    static_cast<VZCVersionRecord&>(record) = head;
    ReadString(stream, record.m_SixthString);
    ReadString(stream, record.m_SeventhString);
    // The caller tests the returned stream to see whether all seven strings were read.
    return stream;
}

int32_t AskVersionMismatch(int32_t developerId, int32_t userId, const char* buildValue, const char* dataValue) {
    // Developer mode offers Abort, Retry and Ignore under the developer message. Others get Retry
    // and Cancel under the user message, with the build value shown before the data value.
    if (IsDeveloperMode())
        return AskAbortRetryIgnore(developerId, buildValue, dataValue);
    return AskRetryCancel(userId, buildValue, dataValue);
}

bool CheckVersionRecord(const VZCVersionRecord& record) {
    const VZCString country = record.GetCountryCode();
    const VZCString version = record.GetVersionCode();
    int32_t answer;
    do {
        // Reset each round, so a Retry does not repeat once both checks pass.
        answer = kAnswerOk;
        // A language without a country code in the table cannot match any file.
        const char* buildCountry = LanguageCountryCode();
        if (buildCountry == nullptr || StringsDiffer(VZCStringView(buildCountry), country)) {
            answer = AskVersionMismatch(1253, 1251, buildCountry != nullptr ? buildCountry : "", country.Text());
            // This jumps to the loop test, so a country mismatch skips the version check for this
            // round.
            continue;
        }
        const char* buildVersion = GetVersionCode();
        // Both codes are shown dotted; for example, build "20" and data "21" appear as "2.0" and
        // "2.1".
        if (StringsDiffer(version, VZCStringView(buildVersion)))
            answer = AskVersionMismatch(1267, 1266, DottedVersion(buildVersion).c_str(),
                                        DottedVersion(version.Text()).c_str());
    } while (answer == kAnswerRetry);
    // Ignore accepts the record despite the mismatch; Abort or Cancel give false.
    return answer == kAnswerOk || answer == kAnswerIgnore;
}
