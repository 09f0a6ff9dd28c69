// The older program setting [common] JpegTnQuality that the settings reader takes over.
#pragma once

// Its value, -1 when there was none.
int GetOldJpegTnQuality();
