/*
 * Reads big-endian data within bounds, from a memory block or from a file. Memory reads copy
 * straight from the block at m_Position. File reads go through a 4096-byte window that Fill loads
 * at the absolute position m_FilePosition, so m_BaseOffset only shifts what Seek and Tell report.
 * Every reader goes through ReadBytes, which checks Remaining before copying, so the end and
 * failure rules live in one place; the free readers return the stream so calls chain.
 */
#include "foundation/VZCBinaryStream.h"

#include "platform/kernel.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kFileBufferSize = 4096;
// ReadString keeps this many bytes; its buffer holds them and the terminator.
constexpr int32_t kLongestString = 511;

} // namespace

VZCBinaryStream::VZCBinaryStream(const void* data, size_t size)
    : m_MemorySize(size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size)), m_MemoryMode(1),
      m_MemoryData(static_cast<const uint8_t*>(data)) {
    if (data == nullptr)
        m_MemorySize = 0;
}

VZCBinaryStream::VZCBinaryStream(HFILE file, int32_t baseOffset) : m_BaseOffset(baseOffset), m_File(file) {
    const DWORD size = GetFileSize(reinterpret_cast<HANDLE>(static_cast<intptr_t>(file)), nullptr);
    // A bad handle, an unknown size or a negative base offset fails the stream and drops the
    // handle, so IsOpen answers 0; the handle is not closed here because the caller owns it.
    if (file == HFILE_ERROR || size == INVALID_FILE_SIZE || baseOffset < 0) {
        m_File = HFILE_ERROR;
        m_State = kFailBit;
        return;
    }
    m_FileSize = size;
    m_FilePosition = baseOffset;
}

VZCBinaryStream::VZCBinaryStream(int32_t baseOffset, const char* fileName) : m_BaseOffset(baseOffset) {
    OFSTRUCT info{};
    const HFILE file = fileName != nullptr ? OpenFile(fileName, &info, OF_READ) : HFILE_ERROR;
    const DWORD size = GetFileSize(reinterpret_cast<HANDLE>(static_cast<intptr_t>(file)), nullptr);
    if (file == HFILE_ERROR || size == INVALID_FILE_SIZE || baseOffset < 0) {
        if (file != HFILE_ERROR)
            _lclose(file);
        m_State = kFailBit;
        return;
    }
    m_File = file;
    m_OwnsFile = true;
    m_FileSize = size;
    m_FilePosition = baseOffset;
}

VZCBinaryStream::~VZCBinaryStream() { Close(); }

void VZCBinaryStream::Close() {
    // Only a file the stream opened itself is closed, and a borrowed handle is just forgotten;
    // memory streams keep their block, so IsOpen stays 1 for them.
    if (FileMode() && m_OwnsFile && m_File != HFILE_ERROR)
        _lclose(m_File);
    if (FileMode())
        m_File = HFILE_ERROR;
    m_OwnsFile = false;
    m_BufferLength = 0;
}

VZCBool VZCBinaryStream::IsOpen() const { return FileMode() ? m_File != HFILE_ERROR : 1; }

int64_t VZCBinaryStream::Remaining() const {
    if (Failed())
        return 0;
    // File positions are absolute, so with a base offset past the file's end the difference is
    // negative and is raised to 0.
    return FileMode() ? std::max<int64_t>(0, m_FileSize - m_FilePosition) : m_MemorySize - m_Position;
}

VZCBool VZCBinaryStream::Seek(int32_t position) {
    if (Failed() || !IsOpen())
        return 0;
    // The allowed range is 0..size inclusive, so seeking to the very end is legal: with base
    // offset 100 in a 1000-byte file, positions 0..900 succeed.
    const int64_t size = FileMode() ? m_FileSize - m_BaseOffset : m_MemorySize;
    if (position < 0 || position > size) {
        m_State |= kFailBit;
        return 0;
    }
    m_State &= ~kEofBit;
    if (FileMode())
        m_FilePosition = int64_t(m_BaseOffset) + position;
    else
        m_Position = position;
    return 1;
}

int32_t VZCBinaryStream::Tell() const {
    if (!FileMode())
        return m_Position;
    if (m_File == HFILE_ERROR)
        return -1;
    return static_cast<int32_t>(m_FilePosition - m_BaseOffset);
}

bool VZCBinaryStream::Fill(int64_t at) {
    if (m_Buffer.empty())
        m_Buffer.resize(kFileBufferSize);
    m_BufferStart = at;
    // The length is cleared before seeking, so a failed fill leaves no stale window for ReadBytes
    // to copy from.
    m_BufferLength = 0;
    // _llseek takes a LONG, so positions past INT32_MAX cannot be reached and count as a failed
    // fill.
    if (at > INT32_MAX || _llseek(m_File, static_cast<LONG>(at), 0) != at)
        return false;
    const LONG n = _hread(m_File, m_Buffer.data(), static_cast<LONG>(m_Buffer.size()));
    if (n <= 0)
        return false;
    m_BufferLength = static_cast<size_t>(n);
    return true;
}

VZCBool VZCBinaryStream::ReadBytes(void* destination, int32_t count) {
    auto* out = static_cast<uint8_t*>(destination);
    // A negative count, or a null destination with bytes to copy, fails the stream without zeroing
    // anything.
    if (count < 0 || (out == nullptr && count > 0)) {
        m_State |= kFailBit;
        return 0;
    }
    // A zero-byte read touches nothing but still reports an earlier failure.
    if (count == 0)
        return Failed() ? 0 : 1;
    if (Failed() || !IsOpen() || Remaining() < count) {
        // A short read ends the stream there; nothing of it reaches the reader.
        std::memset(out, 0, static_cast<size_t>(count));
        m_State |= kEofBit | kFailBit;
        if (!FileMode())
            m_Position = m_MemorySize;
        else if (m_File != HFILE_ERROR)
            m_FilePosition = std::max(m_FilePosition, m_FileSize);
        return 0;
    }
    if (!FileMode()) {
        std::memcpy(out, m_MemoryData + m_Position, static_cast<size_t>(count));
        m_Position += count;
        return 1;
    }
    int32_t done = 0;
    while (done < count) {
        const int64_t at = m_FilePosition;
        // Copies what the window holds from the position on; when the position lies outside the
        // window, Fill reloads it starting there and the loop copies again.
        if (at >= m_BufferStart && at < m_BufferStart + static_cast<int64_t>(m_BufferLength)) {
            const size_t offset = static_cast<size_t>(at - m_BufferStart);
            const size_t n = std::min<size_t>(m_BufferLength - offset, static_cast<size_t>(count - done));
            std::memcpy(out + done, m_Buffer.data() + offset, n);
            done += static_cast<int32_t>(n);
            m_FilePosition += static_cast<int64_t>(n);
        } else if (!Fill(at)) {
            // The file changed under us or could not be read: a bad stream.
            std::memset(out, 0, static_cast<size_t>(count));
            m_State |= kEofBit | kFailBit | kBadBit;
            return 0;
        }
    }
    return 1;
}

VZCBool VZCBinaryStream::ReadByte(uint8_t& destination) { return ReadBytes(&destination, 1); }

VZCBool VZCBinaryStream::ReadInt16BE(int16_t& value) { return ::ReadInt16BE(*this, value) ? 1 : 0; }

bool IsStreamOpen(const VZCBinaryStream& stream) { return stream.IsOpen() != 0; }
bool IsStreamEof(const VZCBinaryStream& stream) { return stream.IsEof() != 0; }

namespace {

// Reads n bytes most significant first into an unsigned value; 0 on failure.
uint64_t ReadBigEndian(VZCBinaryStream& stream, int n) {
    uint8_t bytes[8] = {};
    if (!stream.ReadBytes(bytes, n))
        return 0;
    uint64_t v = 0;
    // Shifts each byte in below the earlier ones: bytes 0x12 0x34 give 0x1234.
    for (int i = 0; i < n; ++i)
        v = (v << 8) | bytes[i];
    return v;
}

} // namespace

VZCBinaryStream& ReadInt16BE(VZCBinaryStream& stream, int16_t& value) {
    // Goes through uint16_t so the top bit becomes the sign: bytes FF FE give -2.
    value = static_cast<int16_t>(static_cast<uint16_t>(ReadBigEndian(stream, 2)));
    return stream;
}

VZCBinaryStream& ReadUInt16BE(VZCBinaryStream& stream, uint16_t& value) {
    value = static_cast<uint16_t>(ReadBigEndian(stream, 2));
    return stream;
}

VZCBinaryStream& ReadInt16AsInt(VZCBinaryStream& stream, int32_t& value) {
    int16_t v = 0;
    ReadInt16BE(stream, v);
    value = v;
    return stream;
}

VZCBinaryStream& ReadInt16BEToLong(VZCBinaryStream& stream, int32_t& value) { return ReadInt16AsInt(stream, value); }

bool ReadFittingCount(VZCBinaryStream& stream, int64_t recordBytes, int32_t& count) {
    ReadInt16AsInt(stream, count);
    // Accepts the count only when that many records fit in what is left, so count 10 with 8-byte
    // records needs 80 bytes; a negative count, a failed read or too few bytes marks the stream
    // failed, and later reads fail too.
    if (stream && count >= 0 && count * recordBytes <= stream.Remaining())
        return true;
    stream.Fail();
    return false;
}

VZCBinaryStream& ReadInt32BE(VZCBinaryStream& stream, int32_t& value) {
    value = static_cast<int32_t>(static_cast<uint32_t>(ReadBigEndian(stream, 4)));
    return stream;
}

VZCBinaryStream& ReadUInt32BE(VZCBinaryStream& stream, uint32_t& value) {
    value = static_cast<uint32_t>(ReadBigEndian(stream, 4));
    return stream;
}

VZCBinaryStream& ReadDoubleBE(VZCBinaryStream& stream, double& value) {
    const uint64_t bits = ReadBigEndian(stream, 8);
    std::memcpy(&value, &bits, sizeof value);
    return stream;
}

VZCBinaryStream& ReadString(VZCBinaryStream& stream, VZCString& value) {
    value = "";
    int16_t length = 0;
    // A failed length read, or a length of 0 or less, leaves the empty string with only the length
    // consumed.
    if (!ReadInt16BE(stream, length) || length <= 0)
        return stream;
    // Zero-filled so that whatever is kept is terminated.
    char text[kLongestString + 1] = {};
    const int32_t kept = std::min<int32_t>(length, kLongestString);
    // The whole length is checked first, so a string cut off by the end reads none of its bytes
    // and leaves the position just after the length.
    if (stream.Remaining() < length) {
        stream.Fail(); // the string runs past the end: nothing of it is read
        return stream;
    }
    stream.ReadBytes(text, kept);
    // Bytes past the 511 kept are read and dropped in 64-byte steps: length 600 keeps 511 and
    // skips 89, as 64 and then 25.
    for (int32_t rest = length - kept; rest > 0;) {
        char skipped[64];
        const int32_t n = std::min<int32_t>(rest, sizeof skipped);
        if (!stream.ReadBytes(skipped, n))
            return stream;
        rest -= n;
    }
    value = text;
    return stream;
}

VZCBinaryStream& ReadPoint(VZCBinaryStream& stream, VZCPoint& value) {
    int16_t x = 0, y = 0;
    ReadInt16BE(ReadInt16BE(stream, x), y);
    // If either coordinate fails, the result is the default point rather than half a value.
    value = stream ? VZCPoint(x, y) : VZCPoint();
    return stream;
}

VZCBinaryStream& ReadExtent(VZCBinaryStream& stream, VZCCoordPair& value) {
    int16_t first = 0, second = 0;
    ReadInt16BE(ReadInt16BE(stream, first), second);
    value = stream ? VZCCoordPair(first, second) : VZCCoordPair();
    return stream;
}

VZCBinaryStream& ReadRect(VZCBinaryStream& stream, VZCRect& value) {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    ReadInt16BE(ReadInt16BE(ReadInt16BE(ReadInt16BE(stream, left), top), right), bottom);
    if (stream)
        value.Set(left, top, right, bottom);
    else
        value.Set(0, 0, 0, 0);
    return stream;
}

VZCBinaryStream& ReadColor(VZCBinaryStream& stream, VZCColor& value) {
    uint8_t rgb[3] = {};
    stream.ReadBytes(rgb, 3);
    value = VZCColor(rgb[0], rgb[1], rgb[2]);
    return stream;
}

namespace {

template <class Id>
VZCBinaryStream& ReadTypeId(VZCBinaryStream& stream, Id& value) {
    int16_t v = 0;
    ReadInt16BE(stream, v);
    // The number goes to Set without a range check here; after a failed read it is 0.
    value.Set(v);
    return stream;
}

} // namespace

VZCBinaryStream& ReadPageTypeId(VZCBinaryStream& stream, VZCPageTypeId& value) { return ReadTypeId(stream, value); }
VZCBinaryStream& ReadPanelTypeId(VZCBinaryStream& stream, VZCPanelTypeId& value) { return ReadTypeId(stream, value); }
VZCBinaryStream& ReadObjectTypeId(VZCBinaryStream& stream, VZCObjectTypeId& value) {
    return ReadTypeId(stream, value);
}
VZCBinaryStream& ReadActionTypeId(VZCBinaryStream& stream, VZCActionTypeId& value) {
    return ReadTypeId(stream, value);
}
VZCBinaryStream& ReadEventId(VZCBinaryStream& stream, VZCEventId& value) { return ReadTypeId(stream, value); }
