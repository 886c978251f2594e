// The one reader of the program's binary definition data: integers most
// significant byte first, strings with a 16-bit length, from a memory block
// the caller loaded or from a file, optionally shifted by a base offset so
// that a file inside a larger one reads from position 0.
//
// ReadHitRegion lives beside the run-length hit regions it fills
// (graphics/VZCHitRegion.h).
//
// Reads never pass the end of the block or the file: a read that does not fit
// gives zeros, moves to the end and leaves the stream at its end and failed.
// A failed stream stays failed (every later read and seek fails too) until
// Clear, so a record that went wrong is not read on into the next one.
#pragma once

#include "foundation/VZCColor.h"
#include "foundation/VZCObject.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCString.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VZCBinaryStream : public VZCObject {
public:
    // State bits, as the runtime's streams have them.
    static constexpr int kEofBit = 1;
    static constexpr int kFailBit = 2;
    static constexpr int kBadBit = 4;

    // Reads the block, which stays the caller's.
    VZCBinaryStream(const void* data, size_t size);
    // Reads a file the caller opened and closes; position 0 is baseOffset.
    VZCBinaryStream(HFILE file, int32_t baseOffset);
    // Opens the named file for reading and closes it with the stream; a file
    // that cannot be opened leaves the stream failed and not open.
    VZCBinaryStream(int32_t baseOffset, const char* fileName);
    ~VZCBinaryStream() override;
    VZCBinaryStream(const VZCBinaryStream&) = delete;
    VZCBinaryStream& operator=(const VZCBinaryStream&) = delete;

    // To the position (from the block's start, or from the base offset); a
    // position outside 0..size fails the stream and leaves the position.
    VZCBool Seek(int32_t position);
    int32_t Tell() const;
    // Copies count bytes, or fails with the destination zeroed.
    VZCBool ReadBytes(void* destination, int32_t count);
    VZCBool ReadByte(uint8_t& destination);
    // The 16-bit big-endian read, answering whether it succeeded.
    VZCBool ReadInt16BE(int16_t& value);

    // Bytes between the position and the end (0 once failed).
    int64_t Remaining() const;
    VZCBool IsOpen() const;
    VZCBool IsEof() const { return (m_State & kEofBit) != 0; }
    VZCBool IsBad() const { return (m_State & kBadBit) != 0; }
    VZCBool Failed() const { return (m_State & (kFailBit | kBadBit)) != 0; }
    explicit operator bool() const { return !Failed(); }
    int State() const { return m_State; }
    // Forgets the end and the failure, as the runtime's clear.
    void Clear() { m_State = 0; }
    // Closes a file the stream opened; the stream then reads nothing.
    void Close();
    // Marks the stream at its end and failed (a reader found the data bad).
    void Fail() { m_State |= kEofBit | kFailBit; }

private:
    bool FileMode() const { return m_MemoryMode == 0; }
    bool Fill(int64_t at);

    int32_t m_MemorySize = 0;
    int32_t m_Position = 0;
    int16_t m_MemoryMode = 0;
    const uint8_t* m_MemoryData = nullptr;
    int32_t m_BaseOffset = 0;

    int m_State = 0;
    HFILE m_File = -1;
    bool m_OwnsFile = false;
    int64_t m_FileSize = 0;
    int64_t m_FilePosition = 0; // absolute position of the next byte
    std::vector<uint8_t> m_Buffer;
    int64_t m_BufferStart = 0;
    size_t m_BufferLength = 0;
};

// True while the stream has its file (or block) to read.
bool IsStreamOpen(const VZCBinaryStream& stream);
bool IsStreamEof(const VZCBinaryStream& stream);

// The readers: each reads into its destination (zeroed when the read fails)
// and answers the stream, so that reads chain and one test at the end tells
// whether all of them succeeded.
VZCBinaryStream& ReadInt16BE(VZCBinaryStream& stream, int16_t& value);
VZCBinaryStream& ReadUInt16BE(VZCBinaryStream& stream, uint16_t& value);
// A 16-bit field sign-extended: most counts, ids and indices of the data.
VZCBinaryStream& ReadInt16AsInt(VZCBinaryStream& stream, int32_t& value);
VZCBinaryStream& ReadInt16BEToLong(VZCBinaryStream& stream, int32_t& value);
VZCBinaryStream& ReadInt32BE(VZCBinaryStream& stream, int32_t& value);
VZCBinaryStream& ReadUInt32BE(VZCBinaryStream& stream, uint32_t& value);
VZCBinaryStream& ReadDoubleBE(VZCBinaryStream& stream, double& value);
// x and y; first and second; left, top, right and bottom: signed 16-bit each.
VZCBinaryStream& ReadPoint(VZCBinaryStream& stream, VZCPoint& value);
VZCBinaryStream& ReadExtent(VZCBinaryStream& stream, VZCCoordPair& value);
VZCBinaryStream& ReadRect(VZCBinaryStream& stream, VZCRect& value);
// Red, green and blue: a byte each.
VZCBinaryStream& ReadColor(VZCBinaryStream& stream, VZCColor& value);
// Type ids are stored as their numbers (signed 16-bit), taken as they are.
VZCBinaryStream& ReadPageTypeId(VZCBinaryStream& stream, VZCPageTypeId& value);
VZCBinaryStream& ReadPanelTypeId(VZCBinaryStream& stream, VZCPanelTypeId& value);
VZCBinaryStream& ReadObjectTypeId(VZCBinaryStream& stream, VZCObjectTypeId& value);
VZCBinaryStream& ReadActionTypeId(VZCBinaryStream& stream, VZCActionTypeId& value);
VZCBinaryStream& ReadEventId(VZCBinaryStream& stream, VZCEventId& value);
// A signed 16-bit length and that many bytes. A length of 0 or less gives ""
// and reads only the length; one above 511 reads every byte and keeps 511.
VZCBinaryStream& ReadString(VZCBinaryStream& stream, VZCString& value);
