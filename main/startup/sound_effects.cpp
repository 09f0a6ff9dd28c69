// The interface's sound effects from the program folder's "SNDEFCT".
#include "main/startup/sound_effects.h"
#include "main/startup/globals.h"
#include <mmsystem.h>
#include <cwchar>

void PlaySoundEffect(const wchar_t *pszWave)
{
    if (!g.bSound || g.set.InhSnd || !pszWave) return;
    StopSoundEffects();
    wchar_t path[MAX_PATH];
    _snwprintf(path, MAX_PATH - 1, L"%ls\\SNDEFCT\\%ls", g.szInstallDir, pszWave);
    path[MAX_PATH - 1] = 0;
    PlaySoundW(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void StopSoundEffects()
{
    if (g.bSound) sndPlaySoundW(nullptr, 0);
}
