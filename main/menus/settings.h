// The program settings kept in "Profile.dat" (g.set).
#pragma once

void LoadSettings();  // from g.szProfile, at start-up
void SaveSettings();  // back to g.szProfile, at exit and when a settings dialog closes with OK
void FreeSettings();  // the viewer-program list, at exit
// The paint program the picture-edit commands start: [common] PaintPrg, "mspaint" when empty.
const wchar_t *PaintProgramName();
// The sales channel of "url.dat" [sales] com: 1 "QOB", 2 "VAZ", 3 "JUX", else 0.
int GetSalesChannel();
