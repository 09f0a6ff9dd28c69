// The defaults of new albums, section [CreatAbm] of "Profile.dat".
#pragma once

void LoadCreatAbmSettings();
