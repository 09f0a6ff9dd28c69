// The per-photo information file of a blackboard photo, written beside the picture as
// "<base>.XML", and the trimming of a blackboard record to the bookshelf's delivery standard.
#pragma once
#include "shared/photo_inf.h"
#include <string>

// Empties the items the plan flag's standard does not use; marks not used become 32 (absent).
void AdjustPhotoInfoForStd(PHOTO_INF *inf, int nPlanFlag);
// Writes the record as a UTF-16LE file with LF line ends. Values are written as XML text
// (&, < and > escaped), so the readers get back exactly what the record held. A record with
// no text and both marks absent has nothing to keep: an existing file is deleted instead.
// 1 when the file was written or rightly removed.
int WritePhotoInfXml(const wchar_t *path, const PHOTO_INF &inf);
// The exact bytes WritePhotoInfXml writes, mark included; empty when nothing is to be written.
void BuildPhotoInfXml(const PHOTO_INF &inf, std::wstring *out);
// Whether an Exif version text says 2.1 or later: the raw four-digit form ("0220") as well as
// a decimal form after a leading letter ("V2.21"). False for an empty text.
int IsExifVer21OrLater(const wchar_t *exifVersion);
