// The photo-information edition group a plan flag implies, and the length measure of the
// photo-information fields.
#pragma once

// A group of editions that share their photo-information items: 0 for none, else one of
// 1..9, 11..14, 20, 40, 41 (identifiers, not an order).
using PHOTO_INFO_EDITION = int;

// The group of a plan flag; 0 for a plan flag without photo-information items of its own.
PHOTO_INFO_EDITION GetPhotoInfoEdition(int nPlanFlag);

// Length of `text` in full-width units for the open bookshelf's plan flag: on plan flags 8
// and 90 every character counts one (a surrogate pair once); otherwise a unit up to U+00FF
// counts a half, every other character one, and the halves are rounded up.
int CountFullWidthChars(const wchar_t *text);
// The same for a given plan flag.
int CountFullWidthCharsFor(const wchar_t *text, int nPlanFlag);
