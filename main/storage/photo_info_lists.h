// The names the reference-drawing links of an information file list, in file order: a photo's
// linked drawings, and a drawing's linked photos.
#pragma once
#include <string>
#include <vector>

std::vector<std::wstring> LinkedDrawingNames(const wchar_t *xml);
std::vector<std::wstring> LinkedPhotoNames(const wchar_t *drawingXml);
