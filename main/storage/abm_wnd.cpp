// The album record's persistent settings to and from the profile header.
#include "main/storage/abm_wnd.h"
#include "shared/album_profile/album_records.h"

namespace {

// The array bound N comes from the destination, so a text too long for it is cut to N - 1
// characters: 127 for the 128-character szName, 32 for szVelmoraId. The source must be a
// terminated text.
template <size_t N>
void CopyText(wchar_t (&dst)[N], const wchar_t *src)
{
    // wcsncpy fills the rest of the array with zeros after a short text, but adds no terminator
    // when the source has N - 1 characters or more; the next line covers that case.
    wcsncpy(dst, src, N - 1);
    dst[N - 1] = 0;
}

} // namespace

// Clearing the header first leaves zero or the type's own defaults in whatever the record has no
// field for. Callers finish the job: SaveAlbumProfile replaces nNum with the count of frames it
// writes, and SaveToAlbumProfile puts the stored reserved bytes back. A new persistent setting
// needs a line here and one in AbmWndFromHdr, or it is lost on one of the two ways.
void AbmWndToHdr(ALBUMPROFILEHDRG9 *h, const ABM_WND *a)
{
    *h = ALBUMPROFILEHDRG9{};
    h->nNum = a->nNum;
    CopyText(h->szName, a->szName);
    h->nCover = a->nCover;
    h->nLayout = a->nLayout;
    h->AbmSfc = a->AbmSfc;
    // The size is taken from the destination here and in AbmWndFromHdr, so both bookmark arrays
    // must have the same size.
    memcpy(h->bookmark, a->bookmark, sizeof h->bookmark);
    h->nThumbCx = a->nThumbCx;
    h->nThumbCy = a->nThumbCy;
    CopyText(h->szLinkDir, a->szLinkDir);
    h->rcWnd = a->rcWnd;
    h->nZoom = a->nZoom;
    h->HideSldr = a->HideSldr;
    h->HidePgNum = a->HidePgNum;
    h->PgngOrdr = a->PgngOrdr;
    h->HideCurl = a->HideCurl;
    h->nAbmKind = a->nAbmKind;
    h->Play1Snd = a->Play1Snd;
    h->ThumbType = a->ThumbType;
    h->nProtectMark = 0;  // the previous layout's mark is never written again
    h->YokoTitle = a->YokoTitle;
    h->AbmBkTtlF = a->AbmBkTtlF;
    h->AbmTxtF = a->AbmTxtF;
    h->Opening = a->Opening;
    h->TagDisp = a->TagDisp;
    h->nCoverFrame = a->nCoverFrame;
    h->nShelfThumbFrame = a->nShelfThumbFrame;
    h->FixThumb = a->FixThumb;
    CopyText(h->szCopyright, a->szCopyright);
    CopyText(h->szDescription, a->szDescription);
    h->DspIco = a->DspIco;
    h->bBgmOnOpen = a->bBgmOnOpen;
    h->ndbktn = a->ndbktn;
    h->ndbktxt = a->ndbktxt;
    h->ndtai = a->ndtai;
    h->stdwdt = a->stdwdt;
    h->hidekm = a->hidekm;
    h->hidelam = a->hidelam;
    h->hidelm = a->hidelm;
    h->jpegq = a->jpegq;
    h->j2kq = a->j2kq;
    h->ftc = a->ftc;
    h->tc = a->tc;
    h->ndselr = a->ndselr;
    CopyText(h->szVelmoraId, a->szVelmoraId);
    h->XmlView = a->XmlView;
}

void AbmWndFromHdr(ABM_WND *a, const ALBUMPROFILEHDRG9 *h)
{
    a->nNum = h->nNum;
    CopyText(a->szName, h->szName);
    a->nCover = h->nCover;
    a->nLayout = h->nLayout;
    a->AbmSfc = h->AbmSfc;
    memcpy(a->bookmark, h->bookmark, sizeof a->bookmark);
    a->nThumbCx = h->nThumbCx;
    a->nThumbCy = h->nThumbCy;
    CopyText(a->szLinkDir, h->szLinkDir);
    a->rcWnd = h->rcWnd;
    // Only one zoom is stored, so the previous zoom starts out equal to it.
    a->nZoom = a->nPrevZoom = h->nZoom;
    a->HideSldr = h->HideSldr;
    a->HidePgNum = h->HidePgNum;
    a->PgngOrdr = h->PgngOrdr;
    a->HideCurl = h->HideCurl;
    a->nAbmKind = h->nAbmKind;
    a->Play1Snd = h->Play1Snd;
    a->ThumbType = h->ThumbType;
    a->YokoTitle = h->YokoTitle;
    a->AbmBkTtlF = h->AbmBkTtlF;
    a->AbmTxtF = h->AbmTxtF;
    a->Opening = h->Opening;
    a->TagDisp = h->TagDisp;
    a->nCoverFrame = h->nCoverFrame;
    a->nShelfThumbFrame = h->nShelfThumbFrame;
    a->FixThumb = h->FixThumb;
    CopyText(a->szCopyright, h->szCopyright);
    CopyText(a->szDescription, h->szDescription);
    a->DspIco = h->DspIco;
    a->bBgmOnOpen = h->bBgmOnOpen;
    a->ndbktn = h->ndbktn;
    a->ndbktxt = h->ndbktxt;
    a->ndtai = h->ndtai;
    a->stdwdt = h->stdwdt;
    a->hidekm = h->hidekm;
    a->hidelam = h->hidelam;
    a->hidelm = h->hidelm;
    a->jpegq = h->jpegq;
    a->j2kq = h->j2kq;
    a->ftc = h->ftc;
    a->tc = h->tc;
    a->ndselr = h->ndselr;
    CopyText(a->szVelmoraId, h->szVelmoraId);
    a->XmlView = h->XmlView;
}

// The header is copied whole first and then corrected in the record, so `h` itself keeps the
// stored values.
void TakeAbmHdrAtOpen(ABM_WND *a, const ALBUMPROFILEHDRG9 *h, int nDpi, int nOldJpegQuality,
                      const LOGFONTW *lfDefBkTitle, const LOGFONTW *lfDefTxt, int *pRebuildThumbs)
{
    // AbmWndFromHdr overwrites XmlView, so the record's own value is held here and put back after
    // the copy.
    int xmlView = a->XmlView;
    AbmWndFromHdr(a, h);
    a->XmlView = xmlView;
    // This must come before the frame index checks below: with a stored count of 0, a cover frame
    // of 4 is kept because the count is already 6.
    if (a->nNum == 0) a->nNum = 6;
    if (a->nCover < 0 || a->nCover > 5) a->nCover = 0;
    if (a->nLayout < 0 || a->nLayout > 7) a->nLayout = 7;
    if (a->AbmSfc < 0 || a->AbmSfc > 7) a->AbmSfc = 3;
    // A thumbnail cell of no size (or past any screen) in either direction is damage: both take
    // the default, never a cell nothing can be fitted into.
    if (a->nThumbCx <= 0 || a->nThumbCx > 512 || a->nThumbCy <= 0 || a->nThumbCy > 512) {
        // Multiplying before dividing keeps the fraction of the scale: 144 DPI gives 204 x 144,
        // while 144 / 96 taken first would give 1 and an unscaled cell.
        a->nThumbCx = nDpi * 136 / 96;
        a->nThumbCy = nDpi * 96 / 96;
    }
    // The mark is read from the header because the record has no field for it; from here on it
    // lives as nAbmKind, which AbmWndToHdr does store.
    if (h->nProtectMark) a->nAbmKind = 1;
    a->Play1Snd = 0;
    int rebuild = 0;
    if (a->ThumbType == 3) {
        a->ThumbType = 1;
        rebuild = 1;
    }
    // The caller may pass null when it does not need to know; otherwise it gets 0 or 1, never an
    // untouched value.
    if (pRebuildThumbs) *pRebuildThumbs = rebuild;
    // Frame indexes count from 0, so with 6 frames 5 is kept and 6 falls back to the first frame.
    if (a->nCoverFrame >= a->nNum) a->nCoverFrame = 0;
    if (a->nShelfThumbFrame >= a->nNum) a->nShelfThumbFrame = 0;
    if (a->jpegq == 0 && nOldJpegQuality != -1) a->jpegq = nOldJpegQuality;
    if (!a->AbmBkTtlF.lfFaceName[0] && lfDefBkTitle) a->AbmBkTtlF = *lfDefBkTitle;
    if (!a->AbmTxtF.lfFaceName[0] && lfDefTxt) a->AbmTxtF = *lfDefTxt;
}
