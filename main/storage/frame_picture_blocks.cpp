// Picture blocks of frames: JFIF, JPEG 2000, the null marker, or a DIB block, as the album
// profile keeps them per frame, and the blocks made from the frames' files.
#include "main/storage/frame_picture_blocks.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/album_files.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/frame_media.h"
#include "main/storage/storage_hooks.h"
#include "main/startup/globals.h"
#include "shared/album_profile/album_profile.h"
#include <shlwapi.h>
#include <vector>
#include <cstring>
#include <atomic>

namespace {

constexpr char kNullMark[16] = "tolvarnullthumb";
std::atomic<long> g_unpausedChanges{0};

// Picture blocks change only while the album-animation thread sits in its pause (or does not
// run); a change seen otherwise is counted so tests can catch it.
void NotePictureChange()
{
    MY_THREAD *t = GetAlbumAnimationThread();
    if (IsMyThreadRunning(t) && !(t->dwPauseAck && t->nSuspend > 0)) ++g_unpausedChanges;
}

bool IsDibBlock(const void *p, size_t cb)
{
    if (cb < sizeof(BITMAPINFOHEADER)) return false;
    const auto *h = static_cast<const BITMAPINFOHEADER *>(p);
    if (h->biSize != sizeof(BITMAPINFOHEADER) || h->biWidth <= 0 || h->biHeight == 0 || h->biPlanes != 1) return false;
    if (h->biBitCount != 24 && h->biBitCount != 32) return false;
    size_t stride = (size_t(h->biWidth) * h->biBitCount + 31) / 32 * 4;
    return sizeof(BITMAPINFOHEADER) + stride * size_t(h->biHeight < 0 ? -h->biHeight : h->biHeight) <= cb;
}

LONG TransparentColorOfFile(const wchar_t *path) { return GetPictureFileTransparentColor(path); }

} // namespace

// A JPEG has no transparent colour: its file need not be opened to tell.
LONG GetPictureFileTransparentColor(const wchar_t *path)
{
    if (!path || !path[0]) return -1;
    const wchar_t *ext = GetFileExtension(path);
    const bool jpeg = !_wcsicmp(ext, L"jpg") || !_wcsicmp(ext, L"jpeg") || !_wcsicmp(ext, L"jpe");
    return jpeg ? -1 : GetTransparentColor(path);
}

int GetFramePictureKind(const void *pBlock, size_t cb)
{
    if (!pBlock || reinterpret_cast<uintptr_t>(pBlock) < CORVELL_NOT_A_BLOCK || !cb) return FRMPIC_NONE;
    const auto *b = static_cast<const uint8_t *>(pBlock);
    if (cb >= 14 && !memcmp(b + 10, "JFIF", 4)) return FRMPIC_JFIF;
    if (cb > 8 && b[4] == 0xFF && b[5] == 0x4F && b[6] == 0xFF && b[7] == 0x51) return FRMPIC_J2K;
    if (cb >= 15 && !memcmp(b, kNullMark, 15)) return FRMPIC_NULLMARK;
    if (IsThisAnimation(pBlock)) return FRMPIC_ANIMATION;
    if (IsDibBlock(pBlock, cb)) return FRMPIC_DIB;
    return FRMPIC_NONE;
}

void *CreateNullThumbBlock()
{
    void *p = AllocPtr(16);
    if (p) memcpy(p, kNullMark, 16);
    return p;
}

void *DibFromFramePicture(const void *pBlock, int nAnimMode, int nAnimIndex)
{
    size_t cb = GetPtrLen(pBlock);
    const auto *b = static_cast<const uint8_t *>(pBlock);
    switch (GetFramePictureKind(pBlock, cb)) {
    case FRMPIC_JFIF:
    case FRMPIC_J2K: {
        uint32_t n = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        if (n > cb - 4) n = uint32_t(cb - 4);
        return DibFromMemoryImage(b + 4, n);
    }
    case FRMPIC_DIB: return GetPtrCopy(pBlock);
    case FRMPIC_ANIMATION: return GetDibFromAnimation(pBlock, nAnimMode, nAnimIndex);
    }
    return nullptr;
}

SIZE DecodeSizeForRotation(SIZE want, int nRotation)
{
    int r = ((nRotation % 360) + 360) % 360;
    if (r == 90 || r == 270) return SIZE{want.cy, want.cx};
    if (r % 90 == 0) return want;
    // Any other angle needs the whole picture inside the turned canvas: decode at the larger side.
    LONG m = want.cx > want.cy ? want.cx : want.cy;
    return SIZE{m, m};
}

void *TurnFramePicture(void *pDib, int nRotation, SIZE fit, LONG crBackground)
{
    int r = ((nRotation % 360) + 360) % 360;
    if (!pDib || r == 0) return pDib;
    int32_t params[CORVELL_3D_PARAMS] = {CORVELL_3D_ROTATE, r * 100};
    params[9] = int32_t(crBackground != -1 ? COLORREF(crBackground) : GetSysColor(COLOR_BTNFACE));
    void *turned = Get3dTransformedDib(pDib, params);
    if (!turned) return pDib;
    FreePtr(&pDib);
    if (fit.cx > 0 && fit.cy > 0) {
        int w = 0, h = 0;
        GetDibSize(turned, &w, &h);
        if (w > fit.cx || h > fit.cy) {
            void *fitted = GetJustifyedDib(turned, fit.cx, fit.cy, 0, 1, 0);
            if (fitted) {
                FreePtr(&turned);
                turned = fitted;
            }
        }
    }
    return turned;
}

LONG GetFrameTransparentColor(const ABM_WND *a, int i)
{
    if (!a || i < 0 || i >= a->nNum) return -1;
    ABM_FRAME f{};
    if (a->lpFrame) {
        f = a->lpFrame[i];
    } else {
        // A closed album's frame comes from its profile.
        wchar_t profile[MAX_PATH];
        ALBUMPROFILEHDRG9 hdr{};
        std::vector<ABM_PROFILE_FRAME> frames;
        if (!GetAbmProfilePath(a, profile) || !ReadAbmProfileFile(profile, &hdr, &frames) || size_t(i) >= frames.size())
            return -1;
        f = frames[size_t(i)].frame;
    }
    if (!f.szFile[0]) return -1;
    wchar_t path[MAX_PATH];
    lstrcpynW(path, f.szFile, MAX_PATH);
    if (f.nKind != ABM_KIND_LINK && !GetAbmFilePath(a, path)) return -1;
    const LONG t = TransparentColorOfFile(path);
    if (t == -1 && f.nRotation) return LONG(GetSysColor(COLOR_BTNFACE));
    return t;
}

void *ReadFrameThumbFromProfile(const ABM_WND *a, int i)
{
    // An open album's pictures are in memory; its profile may be behind them.
    if (!a || a->hWnd || i < 0) return nullptr;
    wchar_t profile[MAX_PATH];
    if (!GetAbmProfilePath(a, profile)) return nullptr;
    ABM_PROFILE_READER r{};
    if (!OpenAbmProfile(&r, profile)) return nullptr;
    const int32_t count = int32_t(uint32_t(r.hdr[8]) | uint32_t(r.hdr[9]) << 8 | uint32_t(r.hdr[10]) << 16 | uint32_t(r.hdr[11]) << 24);
    void *block = nullptr;
    ABM_FRAME f{};
    uint32_t len = 0;
    bool found = false;
    if (i < count) {
        for (int k = 0; k <= i; ++k) {
            if (!ReadAbmFrameHead(&r, &f, &len)) break;
            if (k < i) {
                if (!SkipAbmBytes(&r, len)) break;
                continue;
            }
            found = true;
        }
    }
    if (found && len) {
        block = AllocPtr(len);
        if (block && !ReadAbmBytes(&r, block, len)) FreePtr(&block);
    }
    CloseAbmProfile(&r);
    if (!block) return nullptr;
    const int kind = GetFramePictureKind(block, GetPtrLen(block));
    void *dib = nullptr;
    if (kind == FRMPIC_ANIMATION && GetFrameFlag(&f, FRMFLAG_ANIMATED)) {
        dib = GetDibFromAnimation(block, 0, 0);
    } else if (kind == FRMPIC_JFIF || kind == FRMPIC_J2K) {
        dib = DibFromFramePicture(block);
    } else if (kind != FRMPIC_NULLMARK) {
        return block;  // the kept picture itself
    } else if (f.szFile[0]) {
        // The marker sends the reader to the frame's file, read at a closed album's block size.
        wchar_t path[MAX_PATH];
        lstrcpynW(path, f.szFile, MAX_PATH);
        if (f.nKind == ABM_KIND_LINK || GetAbmFilePath(a, path)) {
            // Fitted to the frame's box; a closed album's frames have none (no window lays them
            // out), and its pictures are read at its blocks' size.
            SIZE want = GetAlbumFrameBox(a, i);
            if (want.cx <= 0 || want.cy <= 0) want = SIZE{256, 256};
            dib = DibFromFrameFile(path, nullptr, &want);
            if (dib && f.nRotation)
                dib = TurnFramePicture(dib, f.nRotation, SIZE{0, 0}, TransparentColorOfFile(path));
        }
    }
    FreePtr(&block);
    return dib;
}

long GetUnpausedPictureChanges() { return g_unpausedChanges; }

void SetFrameThumb(ABM_WND *a, int nFrame, void *hImage)
{
    if (!a || !a->lpFrame || nFrame < 0 || nFrame >= a->nNum) return;
    NotePictureChange();
    a->lpFrame[nFrame].hImage = hImage;
    NoteFrameThumbChanged(a, nFrame);
}

void FreeFrameThumb(ABM_WND *a, int nFrame)
{
    if (!a || !a->lpFrame || nFrame < 0 || nFrame >= a->nNum) return;
    NotePictureChange();
    ABM_FRAME &f = a->lpFrame[nFrame];
    if (f.hImage != ABM_THUMB_IN_FILE) FreePtr(&f.hImage);
    f.hImage = nullptr;
}

void *DibFromFrameFile(const wchar_t *path, int *pbAnimated, const SIZE *pWant)
{
    if (pbAnimated) *pbAnimated = 0;
    if (!path || !path[0]) return nullptr;
    if (IsKeyFile(path) <= 0) return DibFromFile(path, pbAnimated, pWant);
    wchar_t plain[MAX_PATH];
    if (!GetKeyDecodedFile(path, plain)) return nullptr;
    void *dib = DibFromFile(plain, pbAnimated, pWant);
    DeleteFileW(plain);
    return dib;
}

void *MakeJfifThumb(const void *pDib, int nQuality)
{
    void *jpeg = pDib ? JfifFromDib(pDib, nQuality) : nullptr;
    DWORD n = jpeg ? GetPtrLen(jpeg) : 0;
    // Only a stream with its JFIF header can be told from the other blocks.
    if (n < 10 || memcmp(static_cast<const uint8_t *>(jpeg) + 6, "JFIF", 4) != 0) {
        FreePtr(&jpeg);
        return nullptr;
    }
    auto *block = static_cast<uint8_t *>(AllocPtr(size_t(n) + 4));
    if (block) {
        for (int i = 0; i < 4; ++i) block[i] = uint8_t(n >> (8 * i));
        memcpy(block + 4, jpeg, n);
    }
    FreePtr(&jpeg);
    return block;
}

FRAME_THUMB_RECIPE GetFrameThumbRecipe(const ABM_WND *a, int nFrame)
{
    FRAME_THUMB_RECIPE r{};
    if (!a) return r;
    // An open album's blocks are made at the size its frame shows them, a closed one's at most
    // 256 x 256.
    r.want = SIZE{256, 256};
    if (a->hWnd) {
        const SIZE box = GetAlbumFrameBox(a, nFrame);
        if (box.cx > 0 && box.cy > 0) r.want = box;
    }
    r.bSmooth = !g.set.FastThumb;
    r.nThumbType = a->ThumbType;
    r.nJpegQuality = a->jpegq;
    r.nRotation = a->lpFrame && nFrame >= 0 && nFrame < a->nNum ? a->lpFrame[nFrame].nRotation : 0;
    return r;
}

// The fitted picture kept, or encoded as the recipe's thumbnail type asks; *ppFitted, when
// asked for, a copy of it before it was encoded. JFIF thumbnails keep the profile small; with
// type 1, pictures with a transparent colour, turned in any way (the turn's corners are the
// background), or smaller than 8 pixels stay as they are. Type 2 gets here only for pictures
// without a still-image file (movies, sounds, documents, pictures handed over), which always
// become JFIF.
static void *EncodeThumb(const FRAME_THUMB_RECIPE &r, void *block, LONG transparent, void **ppFitted)
{
    if (r.nThumbType != 1 && r.nThumbType != 2) return block;
    // The picture shown at once needs no round trip through the encoder.
    if (ppFitted) *ppFitted = GetPtrCopy(block);
    int w = 0, h = 0;
    GetDibSize(block, &w, &h);
    if (r.nThumbType == 1 && (w < 8 || h < 8 || r.nRotation != 0 || transparent != -1)) return block;
    void *jfif = MakeJfifThumb(block, r.nJpegQuality);
    if (!jfif) return block;
    FreePtr(&block);
    return jfif;
}

// A picture read from its file comes at most at the box's size: one smaller than the box is
// fitted up to it, as a picture handed over is. The block stays as it is when that fails.
static void *FittedUpTo(void *block, SIZE box, int bSmooth)
{
    int w = 0, h = 0;
    GetDibSize(block, &w, &h);
    if (box.cx <= 0 || box.cy <= 0 || w <= 0 || h <= 0 || w >= box.cx || h >= box.cy) return block;
    void *fitted = GetJustifyedDib(block, box.cx, box.cy, 1, bSmooth, 0);
    if (!fitted) return block;
    FreePtr(&block);
    return fitted;
}

// The block made from the file by the recipe; *ppFitted, when asked for, a copy of the fitted
// picture before it was encoded (none for animations and for blocks that are no picture).
static void *MakeThumb(const FRAME_THUMB_RECIPE &r, const wchar_t *path, int *pbAnimated, void **ppFitted)
{
    if (ppFitted) *ppFitted = nullptr;
    if (pbAnimated) *pbAnimated = 0;
    if (!path || !path[0]) return nullptr;
    const SIZE want = r.want;
    const int rotation = r.nRotation;
    int animated = 0;
    int *anim = pbAnimated ? &animated : nullptr;  // an animation block only for who asks
    void *block = nullptr;
    if (!rotation) {
        block = DibFromFrameFile(path, anim, &want);
        if (block && !animated) block = FittedUpTo(block, want, r.bSmooth);
    } else {
        // A turned frame keeps its thumbnail turned, so every picture drawn from it stands upright.
        SIZE decode = DecodeSizeForRotation(want, rotation);
        block = DibFromFrameFile(path, anim, &decode);
        if (block && !animated) block = FittedUpTo(block, decode, r.bSmooth);
        if (block && !animated) block = TurnFramePicture(block, rotation, want, TransparentColorOfFile(path));
    }
    if (pbAnimated) *pbAnimated = animated;
    if (!block || animated) return block;
    // Type 2 keeps no picture of a still image, only the marker that sends the painter to its
    // file; the file is read all the same, so that one that cannot be read makes no block and an
    // animation keeps its steps.
    if (r.nThumbType == 2 && GetStillImageType(path) != 0) {
        void *mark = CreateNullThumbBlock();
        if (!mark) return block;
        if (ppFitted) *ppFitted = block;
        else FreePtr(&block);
        return mark;
    }
    return EncodeThumb(r, block, TransparentColorOfFile(path), ppFitted);
}

// The frame's block made from a picture handed over (it stays the caller's), by the recipe:
// fitted, turned, then kept or encoded as from a file. `path`, when given, is the file the
// picture stands for.
static void *MakeThumbFromDib(const FRAME_THUMB_RECIPE &r, const void *pDib, const wchar_t *path)
{
    if (!pDib) return nullptr;
    const bool hasFile = path && path[0];
    if (r.nThumbType == 2 && hasFile && GetStillImageType(path) != 0) return CreateNullThumbBlock();
    const int rotation = r.nRotation;
    const SIZE fit = rotation ? DecodeSizeForRotation(r.want, rotation) : r.want;
    // Fitted into the box, a smaller picture enlarged to it.
    void *block = GetJustifyedDib(pDib, fit.cx, fit.cy, 1, r.bSmooth, 0);
    if (!block) return nullptr;
    if (rotation) block = TurnFramePicture(block, rotation, r.want, hasFile ? TransparentColorOfFile(path) : -1);
    // A picture of no file is encoded under type 2 whatever it is; under type 1 it has no
    // transparent colour of a file to keep.
    return EncodeThumb(r, block, hasFile ? TransparentColorOfFile(path) : -1, nullptr);
}

// The frame's block made from its file, by the album's and the frame's recipe.
static void *MakeFrameThumb(ABM_WND *a, int nFrame, const wchar_t *path, int *pbAnimated, void **ppFitted)
{
    if (ppFitted) *ppFitted = nullptr;
    if (pbAnimated) *pbAnimated = 0;
    if (!a) return nullptr;
    return MakeThumb(GetFrameThumbRecipe(a, nFrame), path, pbAnimated, ppFitted);
}

void *CreateThumbByRecipe(const FRAME_THUMB_RECIPE &r, const wchar_t *path, int *pbAnimated, void **ppFitted)
{
    return MakeThumb(r, path, pbAnimated, ppFitted);
}

void *CreateFrameThumb(HWND, ABM_WND *a, int nFrame, const wchar_t *path, const void *pDib, int *pbAnimated)
{
    // An open album's shown spread is placed first, so that the box the picture is fitted to
    // is the one its frame is drawn in. Only the window's own thread places its frames.
    if (a && a->hWnd && (path || pDib) && GetWindowThreadProcessId(a->hWnd, nullptr) == GetCurrentThreadId())
        PlaceAlbumFrames(a);
    if (!pDib) return MakeFrameThumb(a, nFrame, path, pbAnimated, nullptr);
    if (pbAnimated) *pbAnimated = 0;
    return a ? MakeThumbFromDib(GetFrameThumbRecipe(a, nFrame), pDib, path) : nullptr;
}

void MakeFrameThumbFromFile(ABM_WND *a, int k, void **ppFitted)
{
    if (ppFitted) *ppFitted = nullptr;
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return;
    ABM_FRAME &f = a->lpFrame[k];
    if (!f.szFile[0] || (f.hImage && f.hImage != ABM_THUMB_IN_FILE)) return;
    wchar_t path[MAX_PATH];
    int animated = 0;
    void *thumb = GetFrameFilePath(a, k, path) ? MakeFrameThumb(a, k, path, &animated, ppFitted) : nullptr;
    if (f.hImage == ABM_THUMB_IN_FILE) f.hImage = nullptr;
    SetFrameThumb(a, k, thumb ? thumb : CreateNullThumbBlock());
    if (thumb) SetFrameFlag(&f, FRMFLAG_ANIMATED, animated != 0);
}

bool MakeMissingFrameThumbs(ABM_WND *a, int *pnNext, int nMax)
{
    if (!a || !a->lpFrame) return false;
    int made = 0, k = *pnNext < 0 ? 0 : *pnNext;
    for (; k < a->nNum; ++k) {
        const ABM_FRAME &f = a->lpFrame[k];
        if (!f.szFile[0] || f.hImage) continue;
        if (made == nMax) break;
        MakeFrameThumbFromFile(a, k);
        ++made;
    }
    *pnNext = k;
    return k < a->nNum;
}
