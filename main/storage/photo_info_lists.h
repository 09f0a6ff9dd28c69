// The drawing names a photo-information file lists: its linked drawings, in file order.
#pragma once
#include <string>
#include <vector>

std::vector<std::wstring> LinkedDrawingNames(const wchar_t *xml);
