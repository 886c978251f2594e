/*
 * Reads navigation records from a binary stream into an array that owns them. VZCOwnedArray::Read
 * reads a record count, grows its pointer array and has each VZCNavigationRecord read itself, and
 * it appends only records that were read whole.
 */
#include "shell/VZCOwnedArray.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "shell/VZCTitleData.h"

#include <new>
#include <utility>
#include <vector>

namespace {

// The fewest bytes of a navigation record: name, two values, first page, count.
constexpr int64_t kRecordBytes = 12;

} // namespace

VZCBool VZCNavigationRecord::Read(VZCBinaryStream& stream) {
    ReadPooledString(stream, m_Name);
    ReadInt16BE(stream, m_First);
    ReadInt16BE(stream, m_Second);
    int32_t first = 0;
    ReadInt32BE(stream, first);
    int32_t further = 0;
    // ReadFittingCount is given 4, the bytes of one page id, just as the array's Read below gives
    // it kRecordBytes for records.
    if (!ReadFittingCount(stream, 4, further))
        return 0;
    // Page ids go into a local vector and reach m_Pages only when the stream is still good
    // afterwards, so a short record leaves the earlier set and m_HasPages untouched.
    std::vector<int32_t> pages;
    try {
        pages.resize(static_cast<size_t>(further));
    } catch (const std::bad_alloc&) {
        OhNoItsAnError(1002);
        return 0;
    }
    for (int32_t& page : pages)
        ReadInt32BE(stream, page);
    if (!stream)
        return 0;
    m_Pages = VZCPageIdSet(first, std::move(pages));
    m_HasPages = 1;
    return 1;
}

VZCOwnedArray::~VZCOwnedArray() {
    for (int32_t i = 0; i < m_Count; ++i)
        delete m_Elements[i];
    delete[] m_Elements;
}

VZCBool VZCOwnedArray::Read(VZCBinaryStream& stream) {
    int32_t count = 0;
    if (!ReadFittingCount(stream, kRecordBytes, count))
        return 0;
    if (count == 0)
        return 1;
    // Room for the old and the new pointers: with 3 records held and 2 to read, 5 slots.
    auto** elements = new (std::nothrow) VZCNavigationRecord*[static_cast<size_t>(m_Count + count)];
    if (elements == nullptr) {
        OhNoItsAnError(1002);
        return 0;
    }
    for (int32_t i = 0; i < m_Count; ++i)
        elements[i] = m_Elements[i];
    delete[] m_Elements;
    m_Elements = elements;
    for (int32_t i = 0; i < count; ++i) {
        auto* record = new (std::nothrow) VZCNavigationRecord;
        if (record == nullptr) {
            OhNoItsAnError(1002);
            return 0;
        }
        if (!record->Read(stream)) {
            delete record;
            return 0;
        }
        // Records are counted one at a time, so after a later failure m_Count covers only the
        // records read whole, and the destructor frees exactly those.
        m_Elements[m_Count++] = record;
    }
    return 1;
}
