// Wave-out, mmio RIFF reading, MCI and the multimedia clock.
#pragma once

#include "platform/types.h"

#include <cstdio> // SEEK_SET, SEEK_CUR, SEEK_END for mmioSeek

typedef UINT MMRESULT;
typedef UINT MMVERSION;
typedef DWORD FOURCC;
typedef char* HPSTR;
typedef HWAVEOUT* LPHWAVEOUT;

// ---- results ----------------------------------------------------------------
#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_NOTENABLED 3
#define MMSYSERR_ALLOCATED 4
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_NOMEM 7
#define MMSYSERR_NOTSUPPORTED 8
#define MMSYSERR_INVALFLAG 10
#define MMSYSERR_INVALPARAM 11

#define WAVERR_BADFORMAT 32
#define WAVERR_STILLPLAYING 33
#define WAVERR_UNPREPARED 34
#define WAVERR_SYNC 35

// ---- wave-out -----------------------------------------------------------------
#define WAVE_MAPPER ((UINT)-1)

#define WAVE_FORMAT_QUERY 0x0001
#define WAVE_ALLOWSYNC 0x0002
#define CALLBACK_TYPEMASK 0x00070000
#define CALLBACK_NULL 0x00000000
#define CALLBACK_WINDOW 0x00010000

#define WAVE_FORMAT_PCM 1
#define WAVE_FORMAT_ADPCM 2
#define WAVE_FORMAT_ALAW 6
#define WAVE_FORMAT_MULAW 7
#define WAVE_FORMAT_DVI_ADPCM 0x11 // IMA ADPCM
#define WAVE_FORMAT_GSM610 0x31

#define WHDR_DONE 0x00000001
#define WHDR_PREPARED 0x00000002
#define WHDR_BEGINLOOP 0x00000004
#define WHDR_ENDLOOP 0x00000008
#define WHDR_INQUEUE 0x00000010

#define WAVECAPS_PITCH 0x0001
#define WAVECAPS_PLAYBACKRATE 0x0002
#define WAVECAPS_VOLUME 0x0004
#define WAVECAPS_LRVOLUME 0x0008

// The records below are laid out as the wave data stores them, without padding.
#pragma pack(push, 1)

struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize; // bytes of format-specific data that follow
};
typedef WAVEFORMATEX* LPWAVEFORMATEX;
typedef const WAVEFORMATEX* LPCWAVEFORMATEX;

struct ADPCMCOEFSET {
    SHORT iCoef1;
    SHORT iCoef2;
};

// MS ADPCM: the format, samples per block and the predictor coefficient pairs.
// Formats with more than the standard seven pairs carry them on behind.
struct ADPCMWAVEFORMAT {
    WAVEFORMATEX wfx;
    WORD wSamplesPerBlock;
    WORD wNumCoef;
    ADPCMCOEFSET aCoef[7];
};

#pragma pack(pop)

static_assert(sizeof(WAVEFORMATEX) == 18 && sizeof(ADPCMWAVEFORMAT) == 50, "stored wave format layout");

struct WAVEHDR {
    LPSTR lpData;
    DWORD dwBufferLength;
    DWORD dwBytesRecorded;
    DWORD_PTR dwUser;
    DWORD dwFlags;
    DWORD dwLoops;
    WAVEHDR* lpNext;
    DWORD_PTR reserved;
};
typedef WAVEHDR* LPWAVEHDR;

struct WAVEOUTCAPSA {
    WORD wMid;
    WORD wPid;
    MMVERSION vDriverVersion;
    CHAR szPname[32];
    DWORD dwFormats;
    WORD wChannels;
    WORD wReserved1;
    DWORD dwSupport;
};
typedef WAVEOUTCAPSA* LPWAVEOUTCAPSA;
typedef WAVEOUTCAPSA WAVEOUTCAPS;
typedef WAVEOUTCAPSA* LPWAVEOUTCAPS;

UINT waveOutGetNumDevs();
// The device by id (0 or WAVE_MAPPER) or by an open handle.
MMRESULT waveOutGetDevCapsA(UINT_PTR deviceOrHandle, LPWAVEOUTCAPSA caps, UINT size);
inline MMRESULT waveOutGetDevCaps(UINT_PTR deviceOrHandle, LPWAVEOUTCAPS caps, UINT size) {
    return waveOutGetDevCapsA(deviceOrHandle, caps, size);
}
MMRESULT waveOutOpen(LPHWAVEOUT handle, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);
MMRESULT waveOutClose(HWAVEOUT handle);
MMRESULT waveOutPrepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT size);
MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT size);
MMRESULT waveOutWrite(HWAVEOUT handle, LPWAVEHDR header, UINT size);
MMRESULT waveOutPause(HWAVEOUT handle);
MMRESULT waveOutRestart(HWAVEOUT handle);
MMRESULT waveOutReset(HWAVEOUT handle);
// Left channel in the low word, right in the high word, 0xFFFF full. An open
// handle has a volume of its own, full when it opens, so that sounds played
// together are faded apart; a null handle means the output's volume over all
// of them, which outlives the handles.
MMRESULT waveOutGetVolume(HWAVEOUT handle, LPDWORD volume);
MMRESULT waveOutSetVolume(HWAVEOUT handle, DWORD volume);

// ---- mmio: buffered reading of RIFF files ---------------------------------------
#define mmioFOURCC(c0, c1, c2, c3)                                                               \
    ((FOURCC)(BYTE)(c0) | ((FOURCC)(BYTE)(c1) << 8) | ((FOURCC)(BYTE)(c2) << 16) | \
     ((FOURCC)(BYTE)(c3) << 24))
#define FOURCC_RIFF mmioFOURCC('R', 'I', 'F', 'F')
#define FOURCC_LIST mmioFOURCC('L', 'I', 'S', 'T')
#define FOURCC_MEM mmioFOURCC('M', 'E', 'M', ' ')

#define MMIO_READ 0x00000000
#define MMIO_WRITE 0x00000001
#define MMIO_READWRITE 0x00000002
#define MMIO_RWMODE 0x00000003
#define MMIO_ALLOCBUF 0x00010000

#define MMIO_FINDCHUNK 0x0010
#define MMIO_FINDRIFF 0x0020
#define MMIO_FINDLIST 0x0040

#define MMIOERR_BASE 256
#define MMIOERR_FILENOTFOUND (MMIOERR_BASE + 1)
#define MMIOERR_OUTOFMEMORY (MMIOERR_BASE + 2)
#define MMIOERR_CANNOTOPEN (MMIOERR_BASE + 3)
#define MMIOERR_CANNOTCLOSE (MMIOERR_BASE + 4)
#define MMIOERR_CANNOTREAD (MMIOERR_BASE + 5)
#define MMIOERR_CANNOTWRITE (MMIOERR_BASE + 6)
#define MMIOERR_CANNOTSEEK (MMIOERR_BASE + 7)
#define MMIOERR_CANNOTEXPAND (MMIOERR_BASE + 8)
#define MMIOERR_CHUNKNOTFOUND (MMIOERR_BASE + 9)
#define MMIOERR_UNBUFFERED (MMIOERR_BASE + 10)

typedef LRESULT(CALLBACK* LPMMIOPROC)(LPSTR info, UINT message, LPARAM param1, LPARAM param2);

struct MMIOINFO {
    DWORD dwFlags;
    FOURCC fccIOProc; // FOURCC_MEM: a memory file over pchBuffer
    LPMMIOPROC pIOProc;
    UINT wErrorRet; // why mmioOpenA failed
    HANDLE htask;
    LONG cchBuffer;
    HPSTR pchBuffer;
    HPSTR pchNext;
    HPSTR pchEndRead;
    HPSTR pchEndWrite;
    LONG lBufOffset;
    LONG lDiskOffset;
    DWORD adwInfo[3];
    DWORD dwReserved1;
    DWORD dwReserved2;
    HMMIO hmmio;
};
typedef MMIOINFO* LPMMIOINFO;

struct MMCKINFO {
    FOURCC ckid;
    DWORD cksize;
    FOURCC fccType;      // form or list type of a RIFF or LIST chunk
    DWORD dwDataOffset;  // file offset of the chunk's data (of the type, for RIFF and LIST)
    DWORD dwFlags;
};
typedef MMCKINFO* LPMMCKINFO;
typedef const MMCKINFO* LPCMMCKINFO;

// Opens a file by its path for reading, or, with info->fccIOProc FOURCC_MEM,
// a memory file over info->pchBuffer (info->cchBuffer bytes; the bytes stay the
// caller's). NULL on failure, with the reason in info->wErrorRet.
HMMIO mmioOpenA(LPSTR path, LPMMIOINFO info, DWORD flags);
MMRESULT mmioClose(HMMIO mmio, UINT flags);
// Bytes read: fewer at the end of the file, 0 past it, -1 on error.
LONG mmioRead(HMMIO mmio, HPSTR buffer, LONG count);
// The new position, or -1.
LONG mmioSeek(HMMIO mmio, LONG offset, int origin);
// Into the next chunk (flags 0) or the next one that matches: MMIO_FINDCHUNK
// (ckid), MMIO_FINDRIFF and MMIO_FINDLIST (fccType). Within the parent when one is given.
MMRESULT mmioDescend(HMMIO mmio, LPMMCKINFO chunk, LPCMMCKINFO parent, UINT flags);
// To the end of the chunk, past its pad byte when its size is odd.
MMRESULT mmioAscend(HMMIO mmio, LPMMCKINFO chunk, UINT flags);

// ---- MCI ------------------------------------------------------------------------
// No command is sent; the window procedures know the notification codes.
#define MCI_NOTIFY_SUCCESSFUL 0x0001
#define MCI_NOTIFY_SUPERSEDED 0x0002
#define MCI_NOTIFY_ABORTED 0x0004
#define MCI_NOTIFY_FAILURE 0x0008

// ---- time -----------------------------------------------------------------------
DWORD timeGetTime();
