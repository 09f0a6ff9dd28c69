// The interface's sound effects from the program folder's "SNDEFCT".
#include "main/startup/sound_effects.h"
#include "main/startup/globals.h"
#include <mmsystem.h>
#include <cwchar>

void PlaySoundEffect(const wchar_t *pszWave)
{
    if (g.set.InhSnd || !pszWave || !SoundAvailable()) return;
    StopSoundEffects();
    wchar_t path[MAX_PATH];
    _snwprintf(path, MAX_PATH - 1, L"%ls\\SNDEFCT\\%ls", g.szInstallDir, pszWave);
    path[MAX_PATH - 1] = 0;
    PlaySoundW(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void StopSoundEffects()
{
    // Before the first question nothing can have been played.
    if (g.bSound > 0) sndPlaySoundW(nullptr, 0);
}

bool SoundAvailable()
{
    if (g.bSound < 0) g.bSound = PlaySoundW(nullptr, nullptr, 0) ? 1 : 0;
    return g.bSound > 0;
}
