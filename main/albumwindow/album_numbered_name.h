// Numbered variants of a file name: "IMG5.jpg" taken goes on as "IMG6.jpg", "IMG7.jpg", ...
#pragma once

// When a file of the path's name with any extension exists, the path becomes the first free
// numbered variant: trailing digits of the name are the number to count on from (0 without
// them). The path stays when nothing of its name exists or no free variant fits MAX_PATH.
// 1 when the path was changed.
int MakeNumberedFileName(wchar_t *path);
