#include "foundation/VZCBinaryStream.h"

VZCBool VZCBinaryStream::ReadInt16BE(int16_t& value) {
    value = 0;
    if (m_Failed || m_Size - m_Position < 2) {
        m_Failed = 1;
        m_Position = m_Size;
        return 0;
    }
    value = static_cast<int16_t>((m_Data[m_Position] << 8) | m_Data[m_Position + 1]);
    m_Position += 2;
    return 1;
}
