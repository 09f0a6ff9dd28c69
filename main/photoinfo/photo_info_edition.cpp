#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"
#include "shared/editions/editions.h"

PHOTO_INFO_EDITION GetPhotoInfoEdition(int nPlanFlag) { return PhotoInfoEditionOf(nPlanFlag); }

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
