#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"

namespace {

struct EDITION_GROUP {
    int group;
    int planFlags[8];  // ends at the first 0
};
constexpr EDITION_GROUP kGroups[] = {
    {1, {1, 2, 3}},
    {2, {9}},
    {3, {11, 12, 13, 14, 21, 22, 23, 24}},
    {4, {5, 6, 7, 51, 61}},
    {5, {70, 71, 72, 73, 75}},
    {6, {8, 111}},
    {7, {25}},
    {8, {16, 17, 18, 19, 26, 27, 29, 30}},
    {9, {15, 62, 74, 80, 81, 82, 83}},
    {11, {90}},
    {12, {301, 304}},
    {13, {302, 303, 305, 306}},
    {14, {28, 31}},
    {20, {511, 521, 531, 561, 571, 581}},
    {40, {801}},
    {41, {802}},
};

} // namespace

PHOTO_INFO_EDITION GetPhotoInfoEdition(int nPlanFlag)
{
    if (nPlanFlag <= 0) return 0;
    for (const EDITION_GROUP &e : kGroups)
        for (int f : e.planFlags) {
            if (!f) break;
            if (f == nPlanFlag) return e.group;
        }
    return 0;
}

int CountFullWidthCharsFor(const wchar_t *text, int nPlanFlag)
{
    if (!text) return 0;
    if (nPlanFlag == 8 || nPlanFlag == 90) {
        int n = 0;
        for (const wchar_t *p = text; *p; p++, n++)
            if (*p >= 0xD800 && *p <= 0xDBFF && p[1]) p++;
        return n;
    }
    int halves = 0;
    for (const wchar_t *p = text; *p; p++) {
        if (*p >= 0xD800 && *p <= 0xDBFF && p[1]) {
            p++;
            halves += 2;
        } else {
            halves += *p <= 0xFF ? 1 : 2;
        }
    }
    return (halves + 1) / 2;
}

int CountFullWidthChars(const wchar_t *text) { return CountFullWidthCharsFor(text, g.bks.nPlanFlag); }
