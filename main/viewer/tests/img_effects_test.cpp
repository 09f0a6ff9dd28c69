// The effect dialogs for real on an image window: the preview one short timer after the last
// change, OK waiting for it, the preview box and its setting, Cancel giving the picture and
// size back, the resize, rotation and colour-reduction dialogs, the deformations' thumbnail,
// centre, axis and background colour, and the transparent-colour picker.
#include <gtest/gtest.h>
#include "edit_fixture.h"
#include "main/startup/globals.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_effect_dialogs.h"
#include "main/viewer/img_effects.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_paint.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"

using namespace viewertest;

namespace {

// Base of the tests below. Run takes steps as lambdas that act while the dialog is open, so a test
// keeps what it wants to check later in locals captured by reference. Pictures that come back
// belong to the test, which frees them with FreePtr.
class ImgEffects : public ::testing::Test, public EditFixture {
protected:
    // The effect's dialog driven by the steps; the result picture (owned by the test) or null.
    void *Run(int kind, std::vector<DialogSteps::Step> steps, int *pOk = nullptr)
    {
        // The steps must stand before the dialog is started: RunEffectDialog comes back after the
        // dialog has been answered, so nothing written below that call could drive it.
        DialogSteps s(std::move(steps));
        void *out = nullptr;
        const int ok = RunEffectDialog(Again(), &out, kind);
        if (pOk) *pOk = ok;
        // Checked for each run: a nonzero return comes with a picture and zero comes with none. A
        // cancelled or refused run therefore leaves the caller nothing to free.
        EXPECT_EQ(ok != 0, out != nullptr);
        return out;
    }
    // The parameters live in the window's record and are fetched anew at each use, so a step sees
    // what the dialog has just written and can also write there itself.
    EFFECT_PARAM &Fx() { return Again()->effect; }
    COLORREF Preview(int x = 0, int y = 0) { return PixelOf(Fx().pPreviewDib, x, y); }
    std::wstring Text(HWND dlg, int id)
    {
        wchar_t t[64] = L"";
        GetDlgItemTextW(dlg, id, t, 64);
        return t;
    }
    void Range(HWND dlg, int bar, int *lo, int *hi, int *pos = nullptr)
    {
        // SIF_ALL fills range, page and position in one call. These are raw bar values; a dialog
        // whose parameter can be negative shifts them, so the tests subtract the offset
        // themselves. lo and hi must be given, pos may be null.
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(GetDlgItem(dlg, bar), SB_CTL, &si);
        *lo = si.nMin;
        *hi = si.nMax;
        if (pos) *pos = si.nPos;
    }
    // Callers pass -1 as the fallback, which tells a key that was not written from a stored 0.
    int ProfileInt(const wchar_t *key, int fallback) { return GetPrivateProfileIntW(L"common", key, fallback, profile.c_str()); }
};

TEST_F(ImgEffects, EveryEffectCommandHasItsKind)
{
    // The order is the meaning: the entry at index k - 1 is the command of kind k, so 20412 at
    // index 2 is kind 3, the brightness run below. Run takes the kind, ExecImageEffect the
    // command.
    const int commands[31] = {20359, 20430, 20412, 20413, 20414, 20415, 20416, 20429, 20418, 20419, 20420,
                              20421, 20422, 20423, 20424, 20425, 20426, 20427, 20428, 20409, 20410, 20408,
                              20479, 20481, 20480, 20482, 20483, 20487, 20484, 20485, 20486};
    for (int k = 1; k <= 31; ++k) EXPECT_EQ(EffectKindFromCommand(commands[k - 1]), k) << commands[k - 1];
    // 20417 and 20411 lie between numbers that are effects, so a plain range check in the mapping
    // would fail here.
    for (int other : {20417, 20411, 20020, 0}) EXPECT_EQ(EffectKindFromCommand(other), 0) << other;
}

TEST_F(ImgEffects, ThePreviewFollowsOneTimerAfterTheLastMoveAndOkWaitsForIt)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 40, 30, Grey100));
    void *out = Run(3, {{L"明るさ", [&](HWND dlg) {
        int lo, hi, pos;
        Range(dlg, 10390, &lo, &hi, &pos);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 200) << "-100 to 100 on a bar from 0";
        EXPECT_EQ(pos, 100);
        EXPECT_EQ(Text(dlg, 10420), L"-100");
        EXPECT_EQ(Text(dlg, 10430), L"100");
        EXPECT_EQ(IsDlgButtonChecked(dlg, 10440), UINT(BST_CHECKED)) << "the preview is on by default";
        EXPECT_EQ(Preview(), RGB(100, 100, 100)) << "the first preview at the default";
        // Three single steps take the value from 0 to 3. The parameter and the label follow at
        // once, while the picture waits for the timer.
        for (int i = 0; i < 3; ++i) Scroll(dlg, 10390, SB_LINERIGHT);
        EXPECT_EQ(Fx().nEffectParam1, 3);
        EXPECT_EQ(Text(dlg, 10410), L"3");
        EXPECT_EQ(Preview(), RGB(100, 100, 100)) << "no preview before the timer";
        // Pumping messages lets the timer arrive. Brightness 3 takes 100 to 108, which fits 2.55
        // levels a step: 100 + 7.65 is 107.65, rounded to 108.
        EXPECT_TRUE(PumpUntil([&] { return Preview() == RGB(108, 108, 108); }, 3000)) << "one preview for the last value";
        // A change and OK at once: OK waits for that change's preview and takes it.
        Scroll(dlg, 10390, SB_PAGERIGHT);
        // Posted right behind the scroll, so OK arrives while the new value has no preview yet.
        // The page adds 10 to the 3, and 13 steps of 2.55 give 133; a result of 108 would mean
        // that OK took the stale preview.
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    }}});
    ASSERT_TRUE(out);
    EXPECT_EQ(PixelOf(out, 5, 5), RGB(133, 133, 133));
    // The preview picture changes hands instead of being kept in the record as well, since the
    // test now frees it.
    EXPECT_FALSE(Fx().pPreviewDib) << "the result is handed over";
    EXPECT_EQ(ProfileInt(L"EfctPreview", -1), 1);
    FreePtr(&out);
}

TEST_F(ImgEffects, WithThePreviewOffTheResultIsMadeAtOkAndTheBoxOpensClearedNextTime)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 40, 30, Grey100));
    void *out = Run(4, {{L"コントラスト", [&](HWND dlg) {
        Click(dlg, 10440);
        EXPECT_FALSE(Fx().bPreview);
        // The bar runs from 0 with 100 as its neutral place, so position 150 is contrast 50. Grey
        // 100 is 27.5 below 127.5; doubled that is 55, and 72.5 rounds to the 73 expected below.
        Scroll(dlg, 10390, SB_THUMBPOSITION, 100 + 50);  // contrast 50 doubles the distance from 127.5
        // The condition is never true, so this just runs the message loop for 80 ms and gives a
        // timer left by the scroll the chance to fire.
        PumpUntil([] { return false; }, 80);
        EXPECT_EQ(GetImgWndImageSize(Again()).cx, 40) << "the window shows its own picture";
        Click(dlg, IDOK);
    }}});
    ASSERT_TRUE(out);
    EXPECT_EQ(PixelOf(out, 0, 0), RGB(73, 73, 73));
    FreePtr(&out);
    EXPECT_EQ(ProfileInt(L"EfctPreview", -1), 0);
    bool cleared = false;
    Run(3, {{L"明るさ", [&](HWND dlg) {
        // Both halves count: the box reads the stored 0, and the first preview, which brightness
        // otherwise makes on opening, is left out.
        cleared = IsDlgButtonChecked(dlg, 10440) == BST_UNCHECKED && !Fx().pPreviewDib;
        Click(dlg, IDCANCEL);
    }}});
    EXPECT_TRUE(cleared);
}

TEST_F(ImgEffects, CancelAfterPreviewsLeavesThePictureAndTheWindowSizeAsTheyWere)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 300, 200, Grey100));
    RECT before{};
    GetWindowRect(hwnd, &before);
    // The pointer is kept, not a copy of the pixels: after Cancel the window must hold the very
    // same picture object.
    void *picture = Again()->pDib;
    SIZE previewSize{};
    // Starts at -1 so that the 0 of a cancelled dialog can be told from a value that was not
    // written.
    int ok = -1;
    void *out = Run(22, {{L"拡大・縮小", [&](HWND dlg) {
        EXPECT_EQ(Text(dlg, 10910), L"300");
        EXPECT_EQ(Text(dlg, 10920), L"200");
        Click(dlg, 10180);  // 0.5 times
        PumpUntil([&] { return Fx().pPreviewDib != nullptr; }, 3000);
        // Measured inside the step because Cancel drops the preview. Half of 300 x 200 is 150 x
        // 100.
        previewSize = SizeOf(Fx().pPreviewDib);
        Click(dlg, IDCANCEL);
    }}}, &ok);
    EXPECT_EQ(ok, 0);
    EXPECT_FALSE(out);
    EXPECT_EQ(previewSize.cx, 150);
    EXPECT_EQ(previewSize.cy, 100);
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(Again()->pDib, picture);
    EXPECT_FALSE(Fx().pPreviewDib);
    EXPECT_EQ(GetImgWndImageSize(Again()).cx, 300);
}

TEST_F(ImgEffects, ResizeRestoresAZeroTicksCustomAndAsksBeforeAHugeSize)
{
    ASSERT_TRUE(OpenPicture(L"big.png", 1500, 1400, Grey100));
    std::wstring question;
    bool customTicked = false, restored = false;
    void *out = Run(22, {
        {L"拡大・縮小", [&](HWND dlg) {
             SetDlgItemTextW(dlg, 10910, L"0");
             // The field is taken over when it loses the focus. Setting its text from code moves
             // no focus, so the notification is sent by hand.
             SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(10910, EN_KILLFOCUS), LPARAM(GetDlgItem(dlg, 10910)));
             EXPECT_EQ(Text(dlg, 10910), L"1500") << "0 stands for the size asked for so far";
             SetDlgItemTextW(dlg, 10910, L"700");
             SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(10910, EN_KILLFOCUS), LPARAM(GetDlgItem(dlg, 10910)));
             PumpUntil([&] { return Fx().nEffectParam1 == 700; }, 3000);
             // The height follows from the picture's own proportions: 700 * 1400 / 1500 is 653.3,
             // cut to 653.
             EXPECT_EQ(Fx().nEffectParam2, 653) << "the proportions kept";
             EXPECT_EQ(Text(dlg, 10920), L"653");
             customTicked = IsDlgButtonChecked(dlg, 10260) == BST_CHECKED;
             // The factor applies to the picture's 1500 x 1400 and not to the 700 x 653 just
             // typed, which would give only 1750 wide. The question that comes up is answered by
             // the next step.
             Click(dlg, 10140);  // 2.5 times: 3750 x 3500 is over the limit
         }},
        {L"#box", [&](HWND box) {
             question = BoxText(box);
             PostMessageW(box, WM_COMMAND, IDNO, 0);
         }},
        {L"拡大・縮小", [&](HWND dlg) {
             // The same dialog again, once the box is gone. The parameters and both fields must
             // agree on 700 x 653, and OK then produces that size.
             restored = Fx().nEffectParam1 == 700 && Text(dlg, 10910) == L"700" && Text(dlg, 10920) == L"653";
             Click(dlg, IDOK);
         }},
    });
    EXPECT_TRUE(customTicked);
    EXPECT_NE(question.find(L"3750 x 3500"), std::wstring::npos) << testing::PrintToString(question);
    EXPECT_TRUE(restored) << "No keeps the size before";
    ASSERT_TRUE(out);
    EXPECT_EQ(SizeOf(out).cx, 700);
    EXPECT_EQ(SizeOf(out).cy, 653);
    FreePtr(&out);
}

TEST_F(ImgEffects, RotationShowsTenthsOfADegreeAndTurnsOnItsBackground)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 40, 30, Grey100));
    void *out = Run(21, {{L"回転(度数指定)", [&](HWND dlg) {
        int lo, hi;
        Range(dlg, 10390, &lo, &hi);
        EXPECT_EQ(hi, 3600);
        EXPECT_EQ(Text(dlg, 10430), L"360");
        // The bar counts tenths, so 3600 reads as 360 and 125 as 12.5. The page that follows adds
        // 50 tenths, which makes 175, or 17.5 degrees.
        Scroll(dlg, 10390, SB_THUMBPOSITION, 125);
        EXPECT_EQ(Text(dlg, 10410), L"12.5");
        Scroll(dlg, 10390, SB_PAGERIGHT);
        EXPECT_EQ(Fx().nEffectParam1, 175) << "a page is five degrees";
        Click(dlg, IDOK);
    }}});
    ASSERT_TRUE(out);
    // At 17.5 degrees the 40 x 30 picture needs about 40 * 0.954 + 30 * 0.301 = 47 pixels of
    // width. Its corners no longer reach the canvas corners, so pixel (0, 0) shows the background.
    EXPECT_GT(SizeOf(out).cx, 40) << "the canvas grows";
    EXPECT_EQ(PixelOf(out, 0, 0), RGB(255, 255, 255)) << "white corners for a file without a transparent colour";
    FreePtr(&out);
}

TEST_F(ImgEffects, ColourReductionOffersTheFileTypesDepthsAndRefusesUnknownTypes)
{
    ASSERT_TRUE(OpenPicture(L"pic.gif", 30, 20, LeftRedRightBlue, CORVELL_IMG_GIF));
    bool noFirstPreview = false, gifNo24 = false;
    int reducedBits = 0;
    void *out = Run(20, {{L"色数変換", [&](HWND dlg) {
        // Unlike brightness, this dialog opens without a preview; the first one comes with a
        // choice of depth.
        noFirstPreview = !Fx().pPreviewDib;
        gifNo24 = !IsWindowEnabled(GetDlgItem(dlg, 11071)) && IsDlgButtonChecked(dlg, 11060) == BST_CHECKED;
        Click(dlg, 11050);  // 4 bits: at once, no timer
        // Read straight after the click with no pumping in between: a preview that waited for a
        // timer would not be there yet.
        reducedBits = GetDibBitCount(Fx().pPreviewDib);
        Click(dlg, 11080);
        Click(dlg, IDOK);
    }}});
    EXPECT_TRUE(noFirstPreview);
    EXPECT_TRUE(gifNo24);
    EXPECT_EQ(reducedBits, 4);
    ASSERT_TRUE(out);
    EXPECT_EQ(GetDibBitCount(out), 4);
    EXPECT_EQ(Fx().nReduceFlags, CORVELL_REDUCE_OPTIMISED | CORVELL_DITHER_FLOYD_STEINBERG);
    // The picture has two colours and a 4-bit palette has room for 16, so an optimised palette
    // keeps the red exact and leaves the dithering no error to spread.
    EXPECT_EQ(PixelOf(out, 0, 0), RGB(255, 0, 0));
    FreePtr(&out);

    // An icon is a picture type the reduction does not know.
    const std::wstring ico = Loose(L"pic.ico");
    {
        void *dib = MakeDib(16, 16, Grey100);
        HICON icon = CreateIconFromDib(dib, nullptr);
        FreePtr(&dib);
        ASSERT_TRUE(icon);
        ICONINFO ii{};
        // GetIconInfo hands out copies of the two bitmaps. They belong to the caller, hence the
        // two DeleteObject calls at the end of the block beside DestroyIcon.
        GetIconInfo(icon, &ii);
        // A one-picture icon file: its directory and the picture as a bitmap with its mask.
        BITMAP bm{};
        GetObjectW(ii.hbmColor, sizeof bm, &bm);
        // Colour takes 4 bytes a pixel. A mask row has one bit a pixel, padded to 4 bytes, so 4
        // bytes a row hold for widths up to 32. Zero bits mean opaque.
        std::vector<uint8_t> colour(size_t(bm.bmWidth) * bm.bmHeight * 4), mask(size_t(bm.bmHeight) * 4, 0);
        BITMAPINFO bi{};
        // The positive height asks for the rows from the bottom up, the order in which an icon
        // file stores them.
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), bm.bmWidth, bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, ii.hbmColor, 0, UINT(bm.bmHeight), colour.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        // 6 bytes of header and 16 bytes for the one directory entry; together they are the 22
        // written below as the offset of the picture.
        std::vector<uint8_t> file(6 + 16);
        file[2] = 1;
        file[4] = 1;
        BITMAPINFOHEADER h = bi.bmiHeader;
        // An icon's bitmap header counts the colour rows and the mask rows together, so 16 rows
        // are declared as 32. The pixel data itself is not doubled.
        h.biHeight *= 2;
        // For a 16 x 16 icon this is 40 + 1024 + 64 = 1128 bytes.
        const DWORD bytes = DWORD(sizeof h + colour.size() + mask.size());
        file[6] = uint8_t(bm.bmWidth);
        file[7] = uint8_t(bm.bmHeight);
        file[10] = 1;
        file[12] = 32;
        // Copied bytewise because offset 14 is not a multiple of 4, so the vector's memory cannot
        // simply be written as a DWORD there.
        memcpy(&file[14], &bytes, 4);
        const DWORD offset = 22;
        memcpy(&file[18], &offset, 4);
        file.insert(file.end(), reinterpret_cast<uint8_t *>(&h), reinterpret_cast<uint8_t *>(&h) + sizeof h);
        file.insert(file.end(), colour.begin(), colour.end());
        file.insert(file.end(), mask.begin(), mask.end());
        ASSERT_TRUE(SaveFile(ico.c_str(), file.data(), DWORD(file.size()), nullptr, nullptr));
        DeleteObject(ii.hbmColor);
        DeleteObject(ii.hbmMask);
        DestroyIcon(icon);
    }
    IMG_WND *rec = Open(ico);
    ASSERT_TRUE(rec);
    // The fixture is pointed at the icon's window, so that the next Run acts on it and not on the
    // GIF.
    hwnd = rec->hWnd;
    std::wstring error;
    int ok = -1;
    // The sole step is a message box: the refusal comes in place of the dialog, with 0 and no
    // picture.
    out = Run(20, {{L"#box", [&](HWND box) {
        error = BoxText(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }}}, &ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(error, L"この画像フォーマットは色数変換できません。");
}

TEST_F(ImgEffects, ColourCorrectionTakesOnlyFullColourPictures)
{
    ASSERT_TRUE(OpenPicture(L"pic.gif", 30, 20, LeftRedRightBlue, CORVELL_IMG_GIF));
    // The GIF's picture is read in full colour, so the window's picture itself is made 8-bit.
    {
        // The new picture is made and checked before the old one is freed, since it is read from
        // the old one. The window's record then owns the 8-bit picture.
        void *eight = ChangeDibFormat(Again()->pDib, 8);
        ASSERT_TRUE(eight);
        FreePtr(&Again()->pDib);
        Again()->pDib = eight;
    }
    std::wstring info;
    int ok = -1;
    Run(8, {{L"#box", [&](HWND box) {
        info = BoxText(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }}}, &ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(info, L"この機能はフルカラーの画像だけを対象としています。");

    ASSERT_TRUE(OpenPicture(L"grey.png", 40, 30, Grey100));
    void *out = Run(8, {{L"色補正", [&](HWND dlg) {
        int lo, hi;
        Range(dlg, 12182, &lo, &hi);
        // From -255 to 255 makes 510 steps with 255 as the neutral place, so 275 below means 20
        // and 155 means -100.
        EXPECT_EQ(hi - lo, 510);
        Scroll(dlg, 12180, SB_THUMBPOSITION, 255 + 20);
        Scroll(dlg, 12182, SB_THUMBPOSITION, 255 - 100);
        EXPECT_EQ(Text(dlg, 12183), L"20");
        EXPECT_EQ(Text(dlg, 12184), L"-100");
        Click(dlg, IDOK);
    }}});
    ASSERT_TRUE(out);
    // Red 100 + 20 is 120, green was not moved, and blue 100 - 100 is 0.
    EXPECT_EQ(PixelOf(out, 1, 1), RGB(120, 100, 0));
    FreePtr(&out);
}

TEST_F(ImgEffects, EffectsWithoutParametersApplyAtOnceAndUndoBringsThePictureBack)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 40, 30, Grey100));
    // No steps are set up because no dialog comes: the effect goes straight onto the window's
    // picture. Inverting 100 gives 255 - 100 = 155.
    ASSERT_EQ(ExecImageEffect(hwnd, Again(), 20424, 0), 1);  // "反転"
    EXPECT_EQ(PixelOf(Again()->pDib, 3, 3), RGB(155, 155, 155));
    ASSERT_TRUE(Again()->pUndoDib) << "the window is marked changed";
    RevertImageEdits(hwnd, Again());
    EXPECT_EQ(PixelOf(Again()->pDib, 3, 3), RGB(100, 100, 100));
    // Reverting uses the undo picture up, so the window counts as unchanged again.
    EXPECT_FALSE(Again()->pUndoDib);
    // The others of that kind: grey, equalisation and edges.
    for (int cmd : {20427, 20425, 20422}) {
        // Run one after another with no revert between them, so each effect works on the result of
        // the one before.
        EXPECT_EQ(ExecImageEffect(hwnd, Again(), cmd, 0), 1) << cmd;
        EXPECT_TRUE(Again()->pUndoDib) << cmd;
    }
}

TEST_F(ImgEffects, NoiseAndEmbossTakeTheirChannelAndDirectionAtOnce)
{
    ASSERT_TRUE(OpenPicture(L"grey.png", 40, 30, Grey100));
    int channel = -1;
    void *out = Run(12, {{L"ノイズ", [&](HWND dlg) {
        HWND combo = GetDlgItem(dlg, 11030);
        EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
        SendMessageW(combo, CB_SETCURSEL, 2, 0);
        // CB_SETCURSEL changes the choice without notifying the parent, so the dialog learns of it
        // through this message. Entry 2 becomes parameter 2.
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(11030, CBN_SELCHANGE), LPARAM(combo));
        channel = Fx().nEffectParam2;
        Scroll(dlg, 10390, SB_THUMBPOSITION, 80);
        Click(dlg, IDOK);
    }}});
    EXPECT_EQ(channel, 2) << "green";
    ASSERT_TRUE(out);
    // Red and blue must be untouched in the whole row, but one changed green is enough, since
    // noise may leave single pixels as they were.
    bool onlyGreen = true, anyGreen = false;
    for (int x = 0; x < 40; ++x) {
        const COLORREF c = PixelOf(out, x, 10);
        onlyGreen &= GetRValue(c) == 100 && GetBValue(c) == 100;
        anyGreen |= GetGValue(c) != 100;
    }
    EXPECT_TRUE(onlyGreen && anyGreen);
    FreePtr(&out);

    int direction = -1;
    bool startsAboveLeft = false;
    out = Run(14, {{L"エンボス", [&](HWND dlg) {
        startsAboveLeft = IsDlgButtonChecked(dlg, 11001) == BST_CHECKED && Fx().nEffectParam2 == 1;
        // The direction is the button's number less 11000: 11001 is direction 1 on opening, 11006
        // is 6.
        Click(dlg, 11006);
        direction = Fx().nEffectParam2;
        Click(dlg, IDOK);
    }}});
    EXPECT_TRUE(startsAboveLeft);
    EXPECT_EQ(direction, 6);
    ASSERT_TRUE(out);
    EXPECT_EQ(PixelOf(out, 5, 5), RGB(128, 128, 128)) << "a flat picture is flat grey";
    FreePtr(&out);
}

// Adds nothing to the fixture; it gives the deformation tests a suite name of their own.
class ImgDeformations : public ImgEffects {};

TEST_F(ImgDeformations, TheSphereOpensOnThePictureSizeAndTakesItsCentreFromTheThumbnail)
{
    ASSERT_TRUE(OpenPicture(L"wide.png", 400, 300, Quadrants));
    void *out = Run(23, {{L"球面", [&](HWND dlg) {
        int lo, hi, pos;
        Range(dlg, 10490, &lo, &hi);
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 400);
        // Opens at half of the shorter side, 300 / 2, while the bar reaches as far as the longer
        // side, 400.
        EXPECT_EQ(Text(dlg, 10486), L"150");
        EXPECT_EQ(Text(dlg, 10488), L"400");
        EXPECT_EQ(Text(dlg, 10500), L"(200,150)");
        Range(dlg, 10498, &lo, &hi, &pos);
        // The bar starts at 0 and is shifted by one picture width: position 600 is x = 200, the
        // middle. Vertically the shift is the height, so 450 is y = 150.
        EXPECT_EQ(hi - 400, 800) << "the centre runs from -400 to 800";
        EXPECT_EQ(pos, 600);
        Range(dlg, 10499, &lo, &hi, &pos);
        EXPECT_EQ(hi - 300, 600);
        EXPECT_EQ(pos, 450);
        EXPECT_EQ(Fx().crBack, RGB(255, 255, 255));
        // The thumbnail lies where the frame was, fitted into it and centred; a click at its
        // top-left corner is the picture's (0, 0).
        RECT frame{};
        GetWindowRect(GetDlgItem(dlg, 10485), &frame);
        EXPECT_EQ(frame.right - frame.left, 0) << "the frame gives its place to the thumbnail";
        POINT corner{-1, -1};
        const Shot shot = ClientShot(dlg);
        // Row by row from the top, so the first red pixel is the thumbnail's corner and not the
        // red centre mark further down. The break leaves the columns, and corner.x being set ends
        // the rows.
        for (int y = 0; y < shot.h && corner.x < 0; ++y)
            for (int x = 0; x < shot.w / 2; ++x)
                if (shot.At(x, y) == RGB(255, 0, 0)) {
                    corner = {x, y};
                    break;
                }
        ASSERT_GE(corner.x, 0) << "the red quadrant of the thumbnail";
        SendMessageW(dlg, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
        EXPECT_EQ(Fx().nEffectParam2, 0);
        EXPECT_EQ(Fx().nEffectParam3, 0);
        EXPECT_EQ(Text(dlg, 10500), L"(0,0)");
        // The red mark of the centre reaches 2 pixels beyond the thumbnail's corner.
        EXPECT_EQ(ClientShot(dlg).At(corner.x - 2, corner.y - 2), RGB(255, 0, 0));
        // The centre moved outside the picture leaves no mark.
        Scroll(dlg, 10498, SB_THUMBPOSITION, 0);
        EXPECT_EQ(Fx().nEffectParam2, -400);
        // The scroll's label has a space after the comma, the one on opening and after a click has
        // none. The comparison is exact, so both forms matter.
        EXPECT_EQ(Text(dlg, 10500), L"(-400, 0)");
        EXPECT_NE(ClientShot(dlg).At(corner.x - 2, corner.y - 2), RGB(255, 0, 0));
        Click(dlg, IDOK);
    }}});
    ASSERT_TRUE(out);
    FreePtr(&out);
}

TEST_F(ImgDeformations, TheWaveNumberIsStoredFromTheTopAndTheTiltDrawsTheAxis)
{
    ASSERT_TRUE(OpenPicture(L"wide.png", 400, 300, Grey100));
    std::vector<int> stored;
    Run(25, {{L"波1", [&](HWND dlg) {
        // The bar runs against the stored value, which is 999 less the position. Hence 999 stores
        // 0 and 1 stores 998, as compared after the dialog.
        EXPECT_EQ(Text(dlg, 10489), L"899") << "999 - 100";
        EXPECT_EQ(Text(dlg, 10494), L"1");
        EXPECT_EQ(Text(dlg, 10493), L"999");
        EXPECT_EQ(Text(dlg, 10497), L"1");
        EXPECT_EQ(Text(dlg, 10496), L"100");
        Scroll(dlg, 10492, SB_THUMBPOSITION, 999);
        stored.push_back(Fx().nEffectParam3);
        Scroll(dlg, 10492, SB_THUMBPOSITION, 1);
        stored.push_back(Fx().nEffectParam3);
        Click(dlg, IDCANCEL);
    }}});
    EXPECT_EQ(stored, (std::vector<int>{0, 998}));

    // A tilt of 0 draws the axis across the thumbnail's middle row: the red rows lie where the
    // grey thumbnail's middle is, for the cylinder (centre in p2, p3) and wave 2 (p1, p2).
    for (int kind : {24, 26}) {
        int redRows = 0, redOffRow = 0, middle = -1, redRow = -1;
        Run(kind, {{kind == 24 ? L"円柱" : L"波2", [&](HWND dlg) {
            EXPECT_EQ(Text(dlg, 10511), L"180");
            Scroll(dlg, 10510, SB_THUMBPOSITION, 0);
            const Shot shot = ClientShot(dlg);
            int top = -1, bottom = -1;
            for (int y = 0; y < shot.h; ++y) {
                int red = 0, grey = 0;
                for (int x = 0; x < shot.w / 2; ++x) {
                    red += shot.At(x, y) == RGB(255, 0, 0);
                    grey += shot.At(x, y) == RGB(100, 100, 100);
                }
                // A row belongs to the thumbnail if it has over 100 grey or over 100 red pixels.
                // Red must count too, because the axis hides the grey of the rows it covers.
                if (grey > 100 || red > 100) {
                    if (top < 0) top = y;
                    bottom = y;
                }
                if (red > 100) {
                    ++redRows;
                    redRow = y;
                } else {
                    // Red in rows too short to be the axis is summed apart: a tilted line would
                    // spread over many rows and show up here.
                    redOffRow += red;
                }
            }
            middle = (top + bottom) / 2;
            Click(dlg, IDCANCEL);
        }}});
        EXPECT_GE(redRows, 1) << kind;
        EXPECT_LE(redRows, 3) << "a line two pixels thick, kind " << kind;
        EXPECT_LE(std::abs(redRow - middle), 2) << kind;
        EXPECT_LE(redOffRow, 4) << "at most the line's round ends, kind " << kind;
    }
}

TEST_F(ImgDeformations, TheBackgroundOfOneDeformationIsTheNextOnesStartingColour)
{
    ASSERT_TRUE(OpenPicture(L"wide.png", 120, 90, Grey100));
    void *out = Run(28, {{L"楕円", [&](HWND dlg) {
        EXPECT_EQ(Text(dlg, 10515), L"60");
        EXPECT_EQ(Text(dlg, 10519), L"45");
        // Written straight into the parameters in place of a choice in the colour dialog. OK is
        // what stores it in the profile.
        Fx().crBack = RGB(0, 0, 255);
        Click(dlg, IDOK);
    }}});
    ASSERT_TRUE(out);
    FreePtr(&out);
    EXPECT_EQ(ProfileInt(L"MrgnClr", -1), int(RGB(0, 0, 255)));
    COLORREF start = 0;
    out = Run(31, {{L"地震", [&](HWND dlg) {
        // Taken before the line below overwrites it: the earthquake starts from the stored blue
        // although it does not store its own green.
        start = Fx().crBack;
        Fx().crBack = RGB(0, 255, 0);
        Click(dlg, IDOK);
    }}});
    FreePtr(&out);
    EXPECT_EQ(start, RGB(0, 0, 255));
    EXPECT_EQ(ProfileInt(L"MrgnClr", -1), int(RGB(0, 0, 255))) << "the earthquake does not keep its colour";
    Run(30, {{L"モザイク", [&](HWND dlg) {
        start = Fx().crBack;
        EXPECT_EQ(Text(dlg, 10521), L"8");
        Click(dlg, IDCANCEL);
    }}});
    EXPECT_EQ(start, RGB(0, 0, 0)) << "the mosaic has no outside";
}

TEST_F(ImgDeformations, TheTypeButtonsAndTheColourDialogChangeThePreviewAtOnce)
{
    ASSERT_TRUE(OpenPicture(L"wide.png", 120, 90, Grey100));
    int variant = -1;
    bool colourAsked = false;
    void *out = Run(27, {
        {L"楕円形にぼかす", [&](HWND dlg) {
             EXPECT_EQ(IsDlgButtonChecked(dlg, 10501), UINT(BST_CHECKED));
             Click(dlg, 10504);
             variant = Fx().nVariant;
             // Posted, so that this step can return before the colour dialog opens; that dialog
             // holds its caller until the next step cancels it.
             PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(10520, BN_CLICKED), LPARAM(GetDlgItem(dlg, 10520)));
         }},
        {L"色", [&](HWND colour) {
             colourAsked = true;
             PostMessageW(colour, WM_COMMAND, IDCANCEL, 0);
         }},
        {L"楕円形にぼかす", [&](HWND dlg) {
             EXPECT_EQ(Fx().crBack, RGB(255, 255, 255)) << "a cancelled choice changes nothing";
             Click(dlg, IDOK);
         }},
    });
    EXPECT_EQ(variant, 3);
    EXPECT_TRUE(colourAsked);
    ASSERT_TRUE(out);
    // The corner lies outside the ellipse and (60, 45) is its centre in a 120 x 90 picture, where
    // the source grey must survive.
    EXPECT_EQ(PixelOf(out, 0, 0), RGB(255, 255, 255)) << "outside the ellipse the background";
    EXPECT_EQ(PixelOf(out, 60, 45), RGB(100, 100, 100));
    FreePtr(&out);
}

// The sharp ellipse takes its type from the same eight buttons as every deformation.
TEST_F(ImgDeformations, TheEllipsesTypeButtonsTakeTheirVariant)
{
    ASSERT_TRUE(OpenPicture(L"wide.png", 120, 90, Grey100));
    int variant = -1;
    bool enabled = false;
    void *out = Run(28, {{L"楕円", [&](HWND dlg) {
                              enabled = IsWindowEnabled(GetDlgItem(dlg, 10506)) != FALSE;
                              Click(dlg, 10506);
                              // The variant is the button's number less 10501, so 10506 gives 5,
                              // just as 10504 gave 3 in the blurred ellipse.
                              variant = Fx().nVariant;
                              Click(dlg, IDOK);
                          }}});
    EXPECT_TRUE(enabled);
    EXPECT_EQ(variant, 5);
    FreePtr(&out);
}

class ImgTransparentPick : public ImgEffects {};

// What the picker showed, caught by a thread timer inside its loop before the click.
Shot s_picking;
// At file level because the timer callback is a plain function pointer, for which a lambda may not
// capture anything. The test sets it before the picker starts.
HWND s_pickWindow;

TEST_F(ImgTransparentPick, TheColourUnderAClickBecomesTheGifsTransparentColour)
{
    ASSERT_TRUE(OpenPicture(L"two.png", 40, 30, LeftRedRightBlue));
    std::vector<std::wstring> boxes;
    s_pickWindow = hwnd;
    DialogSteps steps({
        {L"#box", [&](HWND box) {
             boxes.push_back(BoxText(box));
             PostMessageW(box, WM_COMMAND, IDOK, 0);
             PostMouse(hwnd, WM_MOUSEMOVE, 30, 10);
             // A timer without a window is called from whichever loop dispatches messages, here
             // the picker's. The system chooses its id, so the callback kills it by the id it
             // receives and runs once. The 150 ms leave time for the pointer move to be drawn.
             SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
                 KillTimer(nullptr, id);
                 s_picking = ClientShot(s_pickWindow);
                 PostMouse(s_pickWindow, WM_LBUTTONDOWN, 30, 10, MK_LBUTTON);
             });
         }},
        {L"#box", [&](HWND box) {
             boxes.push_back(BoxText(box));
             PostMessageW(box, WM_COMMAND, IDOK, 0);
         }},
    });
    ASSERT_EQ(ExecImageEffect(hwnd, Again(), 20359, 0), 1);
    ASSERT_EQ(boxes.size(), 2u);
    // While picking, the blue half (the colour under the pointer) showed the grey hatch on
    // white; the red half stayed red.
    int hatch = 0, white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 22; x < 40; ++x) {
            hatch += s_picking.At(x, y) == RGB(128, 128, 128);
            white += s_picking.At(x, y) == RGB(255, 255, 255);
        }
    EXPECT_GT(hatch, 20);
    EXPECT_GT(white, 200);
    EXPECT_EQ(s_picking.At(5, 5), RGB(255, 0, 0));
    EXPECT_NE(boxes[0].find(L"透過色"), std::wstring::npos);
    EXPECT_NE(boxes[1].find(L"透過GIF"), std::wstring::npos);
    IMG_WND *rec = Again();
    EXPECT_EQ(rec->nFileType, unsigned(CORVELL_IMG_GIF));
    EXPECT_EQ(_wcsicmp(GetFileExtension(rec->szFile), L"GIF"), 0);
    // The colour is read back from the file, not from the window, so it shows that the blue under
    // (30, 10) was really written into the GIF.
    EXPECT_EQ(GetTransparentColor(rec->szFile), LONG(RGB(0, 0, 255)));
    EXPECT_FALSE(rec->pUndoDib) << "the converted file is the new picture";
    // The converted picture lies in the temporary folder: closing the window offers to keep it.
    std::wstring offer;
    // Set up before DestroyWindow because the question comes up while the window is closing. No
    // answers it without keeping the file.
    DialogSteps closing({{L"#box", [&](HWND box) {
        offer = BoxText(box);
        PostMessageW(box, WM_COMMAND, IDNO, 0);
    }}});
    DestroyWindow(hwnd);
    EXPECT_NE(offer.find(L"保存しますか"), std::wstring::npos);
}

TEST_F(ImgTransparentPick, ARightClickOrEscapeGivesUpWithoutAChange)
{
    ASSERT_TRUE(OpenPicture(L"two.png", 40, 30, LeftRedRightBlue));
    // Kept as a copy to compare with the name in the record after each attempt: giving up must not
    // move the window to a converted file.
    const std::wstring file = Again()->szFile;
    for (UINT giveUp : {UINT(WM_RBUTTONDOWN), UINT(WM_KEYDOWN)}) {
        DialogSteps steps({{L"#box", [&](HWND box) {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            PostMouse(hwnd, WM_MOUSEMOVE, 5, 5);
            // Both ways are posted behind the box's OK and the pointer move, so the picker is
            // already following the mouse when it is told to stop.
            if (giveUp == WM_KEYDOWN) PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
            else PostMouse(hwnd, WM_RBUTTONDOWN, 5, 5, MK_RBUTTON);
        }}});
        EXPECT_EQ(ExecImageEffect(hwnd, Again(), 20430, 0), 0);
        EXPECT_EQ(Again()->szFile, file);
        EXPECT_FALSE(Again()->pUndoDib);
        // The picker must also let go of the mouse, or later clicks would still go to the image
        // window.
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

} // namespace
