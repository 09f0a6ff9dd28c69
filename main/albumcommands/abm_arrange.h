// The bookshelf arranged by the albums' photo-organising information: the albums in the order
// of the construction hierarchy, their folders renumbered, and one BOX per run of albums of
// one classification value; and the albums sorted by title.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// The album's [ALBUMXML] value of `key` ("0".."4") from its "kphotoInf.ini" into buf (256
// characters), empty when absent. Always 1.
int ReadAlbumXmlValue(int nAbm, wchar_t *buf, const wchar_t *key);
// The order of the values by the hierarchy's names: a value ranks at the first place of its
// name, a value the hierarchy lacks after all its names in the order such values come, an
// empty value last; equal ranks keep their order. The result lists the values' indexes.
std::vector<int> OrderByHierarchy(const std::vector<std::wstring> &values, std::vector<std::wstring> hierarchy);
// 20946 by key "1" and hierarchy level 1, 20947 by key "2" and level 2. 1 arranged; 0 when the
// folders could not be renumbered (they are put back, message 1609). The album array is then
// stale until the bookshelf is opened again.
int ArrangeAlbumsByHierarchy(HWND owner, int nCmd);
// Seam for tests: the folder renames of the arrangement (null: MoveFileW).
void SetArrangeFolderMover(BOOL(WINAPI *mover)(const wchar_t *from, const wchar_t *to));
