// The interface's sound effects.
#pragma once

// Plays the program's "SNDEFCT" sound `pszWave` asynchronously, when sound is there and not off.
void PlaySoundEffect(const wchar_t *pszWave);
void StopSoundEffects();
// Whether sound can play here. The system is asked when a sound is first wanted, not at the
// start: asking loads the sound library.
bool SoundAvailable();
