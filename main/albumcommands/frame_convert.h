// A frame's picture written again in another format under the same base name.
#pragma once

struct ABM_WND;

// Frame n's picture as a JPEG of the album's quality under the same name with the extension
// "JPG", carrying the old file's times; the old file goes and the frame names the new one. A
// JPEG stays as it is (1). 0 when the picture cannot be read or written, or another file has
// the JPEG's name, the frame unchanged.
int ConvertFramePictureToJpeg(ABM_WND *abm_w, int nFrame);
