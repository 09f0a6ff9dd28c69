// The interface's sound effects.
#pragma once

// Plays the program's "SNDEFCT" sound `pszWave` asynchronously, when sound is there and not off.
void PlaySoundEffect(const wchar_t *pszWave);
void StopSoundEffects();
