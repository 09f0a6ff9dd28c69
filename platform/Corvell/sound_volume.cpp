// The wave output volume around a fading piece of music.
#include "platform/Corvell/media_files.h"
#include <mmsystem.h>

namespace {

bool g_saved;
// Left channel in the low word, right in the high; it counts only once g_saved is true.
DWORD g_volume;

bool HaveDevice() { return waveOutGetNumDevs() > 0; }

} // namespace

CORVELL_API void SaveVolume(void)
{
    DWORD v = 0;
    if (HaveDevice() && waveOutGetVolume(reinterpret_cast<HWAVEOUT>(0), &v) == MMSYSERR_NOERROR) {
        g_volume = v;
        g_saved = true;
    }
}

CORVELL_API void FadeOutVolume(int nMs)
{
    DWORD v = 0;
    if (!HaveDevice() || waveOutGetVolume(reinterpret_cast<HWAVEOUT>(0), &v) != MMSYSERR_NOERROR) return;
    constexpr int kSteps = 30;
    const DWORD left = LOWORD(v), right = HIWORD(v);
    // Steps from 29/30 of the volume down to 0/30, so it ends silent and stays so until
    // RestoreVolume.
    for (int k = kSteps - 1; k >= 0; --k) {
        const DWORD l = left * DWORD(k) / kSteps, r = right * DWORD(k) / kSteps;
        if (waveOutSetVolume(reinterpret_cast<HWAVEOUT>(0), MAKELONG(l, r)) != MMSYSERR_NOERROR) return;
        // 1000 ms gives 30 sleeps of 33 ms; below 30 ms the division yields 0.
        Sleep(DWORD(nMs > 0 ? nMs / kSteps : 0));
    }
}

CORVELL_API void RestoreVolume(void)
{
    if (g_saved && HaveDevice()) waveOutSetVolume(reinterpret_cast<HWAVEOUT>(0), g_volume);
}
