// The program settings kept in "Profile.dat" (g.set).
#pragma once

void LoadSettings();  // from g.szProfile, at start-up
void SaveSettings();  // back to g.szProfile, at exit
