// The tables of picture formats: extension per file kind, and the save dialogs' filters with the
// kind each writes and the kinds that count as it.
#include "main/viewer/img_formats.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>

namespace {

struct KIND_EXTENSION {
    // Unused slots are zero, and In stops at the first zero. The longest lists hold 13 kinds, so a
    // list keeps at least one zero at its end, and kind 0 can never match.
    int kinds[14];
    const wchar_t *ext;
};

constexpr KIND_EXTENSION kExtensions[] = {
    {{1}, L"PCX"},
    {{2}, L"GIF"},
    {{3, 11, 17, 22, 24, 63, 85, 86, 87, 88, 93, 94, 95}, L"TIF"},
    {{4}, L"TGA"},
    {{5, 10, 20, 21, 23, 26, 31, 82, 83, 98, 101, 4104, 4107}, L"JPG"},
    {{6, 74}, L"BMP"},
    {{15, 64}, L"WMF"},
    {{55}, L"RAS"},
    {{75}, L"PNG"},
    {{76}, L"PSD"},
};

enum MATCH { MATCH_CODE, MATCH_JPEG, MATCH_EXIF_JPEG, MATCH_TIFF };

// One save-dialog filter. MATCH_CODE accepts the written code alone; the other values accept a
// whole family of kinds, so a picture can count as the filter's format without having exactly the
// code it writes.
struct SAVE_FILTER {
    int index;
    int code;   // what the filter writes
    MATCH match;
};

constexpr SAVE_FILTER kFilters[] = {
    {0, 6, MATCH_CODE},     {1, 10, MATCH_JPEG},  {2, 4104, MATCH_CODE}, {3, 3, MATCH_TIFF},
    {4, 2, MATCH_CODE},     {5, 1, MATCH_CODE},   {6, 76, MATCH_CODE},   {7, 4, MATCH_CODE},
    {8, 55, MATCH_CODE},    {9, 75, MATCH_CODE},  {10, 15, MATCH_CODE},  {11, 74, MATCH_CODE},
    {12, 98, MATCH_EXIF_JPEG}, {100, 4105, MATCH_CODE},
};

// Looks the filter up by its index field, not by its place in the table, because the indexes jump
// from 12 to 100.
const SAVE_FILTER *Filter(int index)
{
    for (const SAVE_FILTER &f : kFilters)
        if (f.index == index) return &f;
    return nullptr;
}

bool In(const int *kinds, int kind)
{
    for (int i = 0; i < 14 && kinds[i]; ++i)
        if (kinds[i] == kind) return true;
    return false;
}

// The JPEG codes whose files carry Exif.
bool IsExifJpegCode(int kind) { return kind == 98 || kind == 101; }

} // namespace

bool IsTiffKind(int kind)
{
    return kind == 3 || kind == 17 || kind == 63 || kind == 64 || (kind >= 85 && kind <= 88) || (kind >= 93 && kind <= 95);
}

const wchar_t *GetFormatExtension(int nKind)
{
    for (const KIND_EXTENSION &e : kExtensions)
        if (In(e.kinds, nKind)) return e.ext;
    return L"";
}

// An index not in the table gives 6, the code of filter 0, while IsFormatOfFilter answers false
// for the same index.
int FormatCodeOfFilter(int nFilter)
{
    const SAVE_FILTER *f = Filter(nFilter);
    return f ? f->code : 6;
}

bool IsFormatOfFilter(int nFilter, int nKind)
{
    const SAVE_FILTER *f = Filter(nFilter);
    if (!f) return false;
    switch (f->match) {
    case MATCH_JPEG: return IsJpegFormat(nKind) != 0;
    case MATCH_EXIF_JPEG: return IsExifJpegCode(nKind);
    case MATCH_TIFF: return IsTiffKind(nKind);
    default: return nKind == f->code;
    }
}

// The large codes are sorted out first: 4105 and 4107 have filters of their own and must be tested
// before the line that sends everything else above 4104 to filter 0.
int InitialFilterOfKind(int k)
{
    if (k == 4105) return 100;
    if (k == 4107) return 1;
    if (k > 4104) return 0;
    if (k == 4104) return 2;
    if (k == 1) return 5;
    if (k == 2) return 4;
    // TIF kinds are recognised through the extension table, so a kind added to that row starts
    // with filter 3 without a change here.
    if (!lstrcmpW(GetFormatExtension(k), L"TIF")) return 3;
    if (k == 4) return 7;
    if (k == 5 || k == 10 || k == 20 || k == 21 || k == 23 || k == 26 || k == 31 || k == 82 || k == 83) return 1;
    if (k == 15 || k == 64) return 10;
    if (k == 55) return 8;
    if (k == 75) return 9;
    if (k == 76) return 6;
    if (k == 98 || k == 101) return 12;
    return 0;
}

UINT CopyFilterStringOfKind(int k)
{
    // Strings 2801 to 2813 hold the filter pairs 0 to 12 one each.
    if (k > 4104) return k == 4107 ? 2802 : 2801;
    if (k == 4104) return 2803;
    const int filter = InitialFilterOfKind(k);
    // Kind 2, for example, has filter 4 and gives string 2805.
    return filter <= 12 ? UINT(2801 + filter) : 2801;
}
