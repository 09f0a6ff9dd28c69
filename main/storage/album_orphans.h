// Files of an album folder that belong to no picture.
#pragma once

// Deletes every information file "*.XML" of the album folder (sub-folders aside) that has no
// other file of its name beside it; the photos a deleted drawing information was linked to
// lose the link. Always 1.
int DeleteOrphanSankouzuXml(const wchar_t *albumFolder);
