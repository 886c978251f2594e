/*
 * Wraps one WAVE sound as a media clip. Load opens a VZCWavePlayback on either a program resource,
 * whose bytes a WaveResource keeps, or a file path. Play, Stop, Rewind, Pause and Resume forward
 * to that playback, and the position queries read its byte counts. Play, Rewind, Pause, Resume and
 * the queries check m_Playback for null first. Completion messages reach the playback through
 * OnWaveDone.
 */
#include "media/VZCWaveSound.h"

#include "foundation/ErrorReporter.h"
#include "media/VZCWavePlayback.h"
#include "media/WaveResource.h"
#include "script/VZCAction.h"
#include "shell/VZCMessageRecord.h"
#include "shell/VZCTitleBusy.h"

#include <new>

VZCWaveSound::~VZCWaveSound() {
    // The playback is stopped and freed before the resource is deleted, the reverse of Load, which
    // hands the resource's bytes to Open.
    VZCWavePlayback::Stop(m_Playback);
    VZCWavePlayback::Free(m_Playback);
    m_Playback = nullptr;
    delete m_Resource;
}

VZCBool VZCWaveSound::Load(VZCAction* user) {
    // Open reports its result through status.
    int32_t status = VZCWavePlayback::kBadFile;
    VZCBool resource = 0;
    // resource comes back nonzero when the name denotes a program resource; path is then used as
    // the resource name, otherwise as a file path.
    const VZCString path = ResolveMediaName(user, ".wav", resource);
    if (resource) {
        // A reload drops the earlier resource before building the new one.
        delete m_Resource;
        m_Resource = new (std::nothrow) WaveResource(path.Text());
        // Open is skipped when the holder could not be created or found no bytes.
        if (m_Resource != nullptr && m_Resource->Data() != nullptr)
            m_Playback = VZCWavePlayback::Open(nullptr, status, m_OwnerValue, m_Resource->Data(), m_Resource->Size());
    } else {
        m_Playback = VZCWavePlayback::Open(path.Text(), status, m_OwnerValue);
    }
    // A clip without playback is reported as error 1001 with the shown name, e.g. a name "door"
    // gives "door.wav", and its Play keeps answering 0.
    if (m_Playback == nullptr) {
        VZCString shown = m_Name;
        shown.Append(".wav");
        OhNoItsAnError(1001, shown.Text());
    } else if (!CanPlayWaveFormat(m_Playback->Format())) {
        // It stays loaded, but every play of it fails.
        OhNoItsAnError(kUnplayableSoundMessage);
    }
    // Failures are reported rather than returned, so Load answers 1 in every case.
    return 1;
}

VZCBool VZCWaveSound::Play(VZCAction*) {
    if (m_Playback == nullptr)
        return 0;
    // A clip that is playing or part-way through is rewound to 0, so each Play starts at the
    // beginning.
    if (!IsAtStart())
        VZCWavePlayback::Rewind(m_Playback, 0);
    VZCTitleBusy* title = GetTitleBusy();
    VZCWindowObject* window = title != nullptr ? title->GetFirstWindow() : nullptr;
    // Without a first window nothing is started, yet the call answers 1.
    if (window == nullptr)
        return 1;
    // A sound from the disc may take a moment to start.
    const bool busy = m_Resource == nullptr && !title->IsBusy();
    if (busy)
        title->BeginBusy();
    int32_t status = 0;
    // The two values are those given to SetPlayValues, 0 until it is called.
    const VZCBool started = VZCWavePlayback::Play(m_Playback, m_StartValue, m_SecondValue, window->GetHwnd(), status);
    if (busy)
        title->EndBusy();
    return started;
}

VZCBool VZCWaveSound::Stop() {
    VZCWavePlayback::Stop(m_Playback);
    if (VZCTitleBusy* title = GetTitleBusy())
        title->RefreshCursor();
    return 1;
}

VZCBool VZCWaveSound::Rewind(int16_t flag) {
    // Only flag 0 rewinds, and users are notified only after a real rewind; any other flag, or no
    // playback, does nothing and still answers 1.
    if (flag == 0 && m_Playback != nullptr) {
        VZCWavePlayback::Rewind(m_Playback, 0);
        NotifyUsersRewound();
    }
    return 1;
}

VZCBool VZCWaveSound::OnWaveDone(VZCMessageRecord* message, VZCAction*) {
    if (message != nullptr)
        VZCWavePlayback::OnDone(m_Playback, reinterpret_cast<WAVEHDR*>(message->m_LParam));
    return 1;
}

VZCBool VZCWaveSound::SetWaveListener(VZCEntity* listener) { return SetTitleWaveListener(listener); }

VZCBool VZCWaveSound::ClearWaveListener(VZCEntity* listener) { return ClearTitleWaveListener(listener); }

int32_t VZCWaveSound::GetLength() { return m_Playback != nullptr ? static_cast<int32_t>(m_Playback->DataBytes()) : 0; }

int32_t VZCWaveSound::GetPosition() {
    return m_Playback != nullptr ? static_cast<int32_t>(m_Playback->BytesPlayed()) : 0;
}

VZCBool VZCWaveSound::IsPlaying() {
    return m_Playback != nullptr && m_Playback->State() == VZCWavePlayback::kPlaying ? 1 : 0;
}

VZCBool VZCWaveSound::IsPaused() {
    return m_Playback != nullptr && m_Playback->State() == VZCWavePlayback::kPaused ? 1 : 0;
}

VZCBool VZCWaveSound::IsAtStart() { return !IsPlaying() && GetPosition() == 0 ? 1 : 0; }

VZCBool VZCWaveSound::IsAtEnd() {
    // Both counts are compared unsigned; without a playback both are 0, so the clip counts as at
    // its end, and with length 1000 and position 1000 it answers 1.
    return static_cast<uint32_t>(GetPosition()) >= static_cast<uint32_t>(GetLength()) ? 1 : 0;
}

void VZCWaveSound::SetPlayValues(int32_t start, int32_t second) {
    // Both values are narrowed to 16 bits, e.g. 70000 becomes 4464.
    m_StartValue = static_cast<int16_t>(start);
    m_SecondValue = static_cast<int16_t>(second);
}

VZCBool VZCWaveSound::Pause() { return m_Playback != nullptr ? VZCWavePlayback::Pause(m_Playback) : 0; }

VZCBool VZCWaveSound::Resume() { return m_Playback != nullptr ? VZCWavePlayback::Resume(m_Playback) : 0; }
