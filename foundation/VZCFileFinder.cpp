/*
 * Wraps the C runtime's _findfirst and _findnext: the constructor starts a search, First restarts
 * it, and Next advances it. End closes the handle and leaves -1, so a second End or the destructor
 * closes nothing more.
 */
#include "foundation/VZCFileFinder.h"

VZCFileFinder::VZCFileFinder(const VZCString& pattern, uint32_t attribute)
    : m_Pattern(pattern), m_Attribute(attribute != 0 ? attribute : 0x21) {
    m_Search = _findfirst(m_Pattern.Text(), &m_Data);
}

VZCFileFinder::~VZCFileFinder() { End(); }

void VZCFileFinder::End() {
    if (m_Search != -1)
        _findclose(m_Search);
    m_Search = -1;
}

VZCBool VZCFileFinder::First() {
    End();
    m_Data = _finddata_t{};
    m_Search = _findfirst(m_Pattern.Text(), &m_Data);
    return m_Search != -1 ? 1 : 0;
}

VZCBool VZCFileFinder::Next() {
    if (m_Search == -1)
        return 0;
    return _findnext(m_Search, &m_Data) == 0 ? 1 : 0;
}
