// An album header taken into the album record at bookshelf open, and written back.
#include <gtest/gtest.h>
#include "main/storage/abm_wnd.h"
#include "shared/album_profile/album_records.h"

// Each case starts from one well-formed header, changes a field or two, and checks what
// TakeAbmHdrAtOpen makes of it. A thumbnail side that is zero, negative or too large costs the
// header both sides, not just the bad one: 600 by 50 becomes 192 * 136 / 96 = 272 by 192, where
// 192 is the height passed to the call. A frame number has to be below nNum, so with four frames 4
// falls back to 0 and 3 is kept.
TEST(AlbumWnd, HeaderValuesOutOfRangeAtBookshelfOpen)
{
    // The two default fonts carry different face names, so a mix-up between title and text font
    // would show in the "empty fonts" case.
    LOGFONTW defTitle{}, defText{};
    wcscpy(defTitle.lfFaceName, L"既定の題字");
    wcscpy(defText.lfFaceName, L"既定の本文");
    struct {
        const char *what;
        void (*edit)(ALBUMPROFILEHDRG9 &);
        void (*check)(const ABM_WND &, int rebuild);
    } cases[] = {
        {"thumbnail width 600", [](ALBUMPROFILEHDRG9 &h) { h.nThumbCx = 600; h.nThumbCy = 50; },
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nThumbCx, 192 * 136 / 96); EXPECT_EQ(a.nThumbCy, 192); }},
        {"thumbnail width 0", [](ALBUMPROFILEHDRG9 &h) { h.nThumbCx = 0; },
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nThumbCx, 272); }},
        {"thumbnail height 0", [](ALBUMPROFILEHDRG9 &h) { h.nThumbCy = 0; },
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nThumbCx, 272); EXPECT_EQ(a.nThumbCy, 192); }},
        {"thumbnail height 600", [](ALBUMPROFILEHDRG9 &h) { h.nThumbCy = 600; },
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nThumbCx, 272); EXPECT_EQ(a.nThumbCy, 192); }},
        {"thumbnail width below 0", [](ALBUMPROFILEHDRG9 &h) { h.nThumbCx = -136; },
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nThumbCx, 272); EXPECT_EQ(a.nThumbCy, 192); }},
        {"thumbnail kept", [](ALBUMPROFILEHDRG9 &) {},
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nThumbCx, 136); EXPECT_EQ(a.nThumbCy, 96); }},
        {"cover 9", [](ALBUMPROFILEHDRG9 &h) { h.nCover = 9; }, [](const ABM_WND &a, int) { EXPECT_EQ(a.nCover, 0); }},
        {"layout -1", [](ALBUMPROFILEHDRG9 &h) { h.nLayout = -1; }, [](const ABM_WND &a, int) { EXPECT_EQ(a.nLayout, 7); }},
        {"mount 8", [](ALBUMPROFILEHDRG9 &h) { h.AbmSfc = 8; }, [](const ABM_WND &a, int) { EXPECT_EQ(a.AbmSfc, 3); }},
        {"thumb type 3", [](ALBUMPROFILEHDRG9 &h) { h.ThumbType = 3; },
         [](const ABM_WND &a, int rebuild) { EXPECT_EQ(a.ThumbType, 1); EXPECT_EQ(rebuild, 1); }},
        {"protection mark", [](ALBUMPROFILEHDRG9 &h) { h.nProtectMark = 5; h.nAbmKind = 0; },
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nAbmKind, 1); }},
        {"count 0", [](ALBUMPROFILEHDRG9 &h) { h.nNum = 0; }, [](const ABM_WND &a, int) { EXPECT_EQ(a.nNum, 6); }},
        {"cover frame past the end", [](ALBUMPROFILEHDRG9 &h) { h.nNum = 4; h.nCoverFrame = 4; h.nShelfThumbFrame = 3; },
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nCoverFrame, 0); EXPECT_EQ(a.nShelfThumbFrame, 3); }},
        {"sound on open", [](ALBUMPROFILEHDRG9 &h) { h.Play1Snd = 1; }, [](const ABM_WND &a, int) { EXPECT_EQ(a.Play1Snd, 0); }},
        {"jpeg quality 0", [](ALBUMPROFILEHDRG9 &h) { h.jpegq = 0; }, [](const ABM_WND &a, int) { EXPECT_EQ(a.jpegq, 70); }},
        {"empty fonts", [](ALBUMPROFILEHDRG9 &) {},
         [](const ABM_WND &a, int) {
             // The header is zero-initialized and this case edits nothing, so both face names
             // reach the call empty and the passed defaults have to fill them.
             EXPECT_STREQ(a.AbmBkTtlF.lfFaceName, L"既定の題字");
             EXPECT_STREQ(a.AbmTxtF.lfFaceName, L"既定の本文");
         }},
        {"zoom", [](ALBUMPROFILEHDRG9 &h) { h.nZoom = 150; },
         [](const ABM_WND &a, int) { EXPECT_EQ(a.nZoom, 150); EXPECT_EQ(a.nPrevZoom, 150); }},
    };
    for (auto &c : cases) {
        ALBUMPROFILEHDRG9 h{};
        // Some fallbacks equal these starting values (count 6, layout 7, mount 3). The cases still
        // prove something, because the edit overwrites the header's value and the record starts at
        // zero, so the number can come only from the call.
        h.nNum = 6;
        h.nThumbCx = 136;
        h.nThumbCy = 96;
        h.nLayout = 7;
        h.AbmSfc = 3;
        h.jpegq = 90;
        c.edit(h);
        ABM_WND a{};
        a.XmlView = 1;
        // Neither 0 nor 1, so a flag the call leaves unset cannot pass for an answer.
        int rebuild = -1;
        TakeAbmHdrAtOpen(&a, &h, 192, 70, &defTitle, &defText, &rebuild);
        SCOPED_TRACE(c.what);
        c.check(a, rebuild);
        EXPECT_EQ(a.XmlView, 1) << "left to LoadAlbumProfile";
    }
}

TEST(AlbumWnd, RecordToHeaderNeverWritesTheProtectionMark)
{
    ABM_WND a{};
    a.nNum = 3;
    wcscpy(a.szName, L"検査");
    wcscpy(a.szVelmoraId, L"0123456789ABCDEF0123456789ABCDEF");
    a.tc = RGB(1, 2, 3);
    ALBUMPROFILEHDRG9 h;
    // Set beforehand, so the 0 expected below can only have been written by AbmWndToHdr.
    h.nProtectMark = 1;
    AbmWndToHdr(&h, &a);
    EXPECT_EQ(h.nProtectMark, 0);
    EXPECT_EQ(h.nNum, 3);
    EXPECT_STREQ(h.szVelmoraId, a.szVelmoraId);
    // The way back goes into a fresh zeroed record, so name and colour must have travelled through
    // the header.
    ABM_WND back{};
    AbmWndFromHdr(&back, &h);
    EXPECT_STREQ(back.szName, L"検査");
    EXPECT_EQ(back.tc, RGB(1, 2, 3));
}
