// Files of an album folder that belong to no picture.
#pragma once

// Deletes the photo-information files of the album folder whose picture is not there.
int DeleteOrphanSankouzuXml(const wchar_t *albumFolder);
