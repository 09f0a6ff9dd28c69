// Photo information and reference-drawing information as display text.
#pragma once

// The information of the file as lines of text: each item as its label in 【 】 and its value,
// or the value alone with noLabels; with useShelfMask the items the bookshelf's PhotoXmlInfo
// mask chooses; isDrawing for a reference-drawing information file. An AllocPtr block the
// caller frees with FreePtr; null only when memory runs out.
wchar_t *MakePhotoInfoText(const wchar_t *xmlPath, int noLabels, int useShelfMask, int isDrawing);
