// The publisher code of Velmora books (product variant 2).
#pragma once

// Makes sure "Profile.dat" [common] pblscode holds a four-character code.
void GetPublisherCode();
