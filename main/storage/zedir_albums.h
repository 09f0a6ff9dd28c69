// Albums created from the hierarchy tool's list "new.dat".
#pragma once

void KjCreateZedirAlbums();
