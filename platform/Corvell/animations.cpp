// Animation blocks: the composed pictures of an animated GIF with their delays, and playing them.
#include "platform/Corvell/animations.h"
#include "platform/Corvell/dib_ops.h"
#include <wincodec.h>
#include <propvarutil.h>
#include <cstring>
#include <vector>

namespace {

// Turns the pictures of a GIF into one self-contained memory block (a head, a table of frames,
// then the packed DIBs) and plays it from there. BuildAnimation composes each picture on a canvas
// and PackAnimation lays out the results; GetResizedAnimation goes through the same packing. The
// playing state lives in the block's head, so IsItTheTimeToRedrawAnimation and
// ResetJpegAnimationCount write to the block, while the other exported functions only read it.
// They all reach the head through Head and act as if there were no animation when it gives null.
constexpr char kSignature[8] = {'C', 'V', 'A', 'N', 'I', 'M', '1', 0};
constexpr int kMinDelayMs = 20;  // the delay a file states as 0 or 10 ms plays as this

struct ANIM_HEAD {
    char sig[8];
    int32_t nFrames;
    int32_t cx, cy;
    int32_t nLoops;      // repeats after the first play (the file's loop count); 0: endless
    int32_t nCurrent;
    int32_t nLoopsDone;
    int32_t bPlaying;
    DWORD dwDue;         // tick count at which the current picture changes
};
// One entry per picture, directly behind the head. Offsets count from the start of the block, so
// they stay valid when the block is copied or moved.
struct ANIM_FRAME {
    int32_t nDelayMs;
    uint32_t dibAt;      // offset of the picture's packed DIB in the block
    uint32_t dibSize;
};

const ANIM_HEAD *Head(const void *p)
{
    // The length is checked before any field is read, since a shorter block of another kind may be
    // passed in.
    if (!p || reinterpret_cast<uintptr_t>(p) < CORVELL_NOT_A_BLOCK || GetPtrLen(p) < sizeof(ANIM_HEAD)) return nullptr;
    const auto *h = static_cast<const ANIM_HEAD *>(p);
    if (memcmp(h->sig, kSignature, 8) != 0 || h->nFrames <= 0) return nullptr;
    // The whole frame table must lie inside the block before anyone indexes it with nFrames.
    if (sizeof(ANIM_HEAD) + size_t(h->nFrames) * sizeof(ANIM_FRAME) > GetPtrLen(p)) return nullptr;
    return h;
}
ANIM_HEAD *Head(void *p) { return const_cast<ANIM_HEAD *>(Head(static_cast<const void *>(p))); }
const ANIM_FRAME *Frames(const ANIM_HEAD *h) { return reinterpret_cast<const ANIM_FRAME *>(h + 1); }
const void *FrameDib(const ANIM_HEAD *h, int i) { return reinterpret_cast<const uint8_t *>(h) + Frames(h)[i].dibAt; }

// One block from the pictures (each a 24-bit DIB of the same size) and their delays.
void *PackAnimation(const std::vector<void *> &dibs, const std::vector<int> &delays, int loops)
{
    // Copies the DIBs, so the caller still owns and frees the ones passed in. delays needs an
    // entry for each picture.
    size_t total = sizeof(ANIM_HEAD) + dibs.size() * sizeof(ANIM_FRAME);
    for (void *d : dibs) total += GetPtrLen(d);
    if (dibs.empty() || total > 0x7FFFFFFF) return nullptr;
    // AllocPtr zero-fills, which is what starts nCurrent and nLoopsDone at 0.
    void *block = AllocPtr(total);
    if (!block) return nullptr;
    auto *h = static_cast<ANIM_HEAD *>(block);
    memcpy(h->sig, kSignature, 8);
    h->nFrames = int32_t(dibs.size());
    GetDibSize(dibs[0], &h->cx, &h->cy);
    h->nLoops = loops;
    h->bPlaying = 1;
    auto *f = reinterpret_cast<ANIM_FRAME *>(h + 1);
    size_t at = sizeof(ANIM_HEAD) + dibs.size() * sizeof(ANIM_FRAME);
    for (size_t i = 0; i < dibs.size(); ++i) {
        // Delays of 0 and 10 become 20, while 30 stays 30. Repacking a resized animation changes
        // nothing here, as its delays have been raised already.
        f[i].nDelayMs = delays[i] < kMinDelayMs ? kMinDelayMs : delays[i];
        f[i].dibAt = uint32_t(at);
        f[i].dibSize = GetPtrLen(dibs[i]);
        memcpy(static_cast<uint8_t *>(block) + at, dibs[i], f[i].dibSize);
        at += f[i].dibSize;
    }
    h->dwDue = GetTickCount() + DWORD(f[0].nDelayMs);
    return block;
}

// The metadata numbers come in different widths, so three unsigned types are accepted; a missing
// entry or any other type gives the fallback.
UINT MetaNumber(IWICMetadataQueryReader *q, const wchar_t *name, UINT fallback)
{
    PROPVARIANT v;
    PropVariantInit(&v);
    UINT out = fallback;
    if (q && SUCCEEDED(q->GetMetadataByName(name, &v))) {
        if (v.vt == VT_UI2) out = v.uiVal;
        else if (v.vt == VT_UI1) out = v.bVal;
        else if (v.vt == VT_UI4) out = v.ulVal;
    }
    PropVariantClear(&v);
    return out;
}

void FreeAll(std::vector<void *> &dibs)
{
    // The reference matters: FreePtr needs the address of the pointer held in the vector.
    for (void *&d : dibs) FreePtr(&d);
    dibs.clear();
}

} // namespace

namespace cvpic {

// The caller owns the returned block. A file with fewer than two pictures gives null, and so does
// one picture that fails to decode, as later ones build on it.
void *BuildAnimation(BYTES b, const HEADER_FACTS &facts, const SIZE *want)
{
    const uint32_t W = facts.width, H = facts.height;
    Wic wic;
    IWICStream *stream = nullptr;
    IWICBitmapDecoder *decoder = nullptr;
    UINT count = 0;
    // The stream reads from b's memory without copying it, so those bytes must stay valid until
    // the stream is released at the end.
    if (!wic.factory || FAILED(wic.factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE *>(b.p), DWORD(b.n))) ||
        FAILED(wic.factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrameCount(&count)) || count < 2) {
        if (decoder) decoder->Release();
        if (stream) stream->Release();
        return nullptr;
    }
    // A long animation is cut to its first pictures rather than refused, which bounds the memory
    // used for the uncompressed frames.
    if (uint64_t(count) * W * H > kMaxAnimationPixels) count = UINT(kMaxAnimationPixels / (uint64_t(W) * H));
    // Stays 0, meaning endless, when no loop count can be read. Count bytes 5 and 1 give 5 + 256 =
    // 261.
    int loops = 0;
    {
        IWICMetadataQueryReader *q = nullptr;
        if (SUCCEEDED(decoder->GetMetadataQueryReader(&q))) {
            PROPVARIANT v;
            PropVariantInit(&v);
            // NETSCAPE2.0 application data: sub-block length, 1, loop count (little-endian).
            if (SUCCEEDED(q->GetMetadataByName(L"/appext/Data", &v)) && v.vt == (VT_UI1 | VT_VECTOR) &&
                v.caub.cElems >= 4 && v.caub.pElems[0] >= 3 && v.caub.pElems[1] == 1)
                loops = v.caub.pElems[2] | v.caub.pElems[3] << 8;
            PropVariantClear(&v);
            q->Release();
        }
    }
    // The screen the pictures are drawn on, as 32-bit BGRA, starting white.
    std::vector<uint8_t> canvas(size_t(W) * H * 4, 255), saved;
    std::vector<void *> dibs;
    std::vector<int> delays;
    bool ok = true;
    for (UINT i = 0; i < count && ok; ++i) {
        IWICBitmapFrameDecode *frame = nullptr;
        IWICFormatConverter *conv = nullptr;
        IWICMetadataQueryReader *q = nullptr;
        UINT fw = 0, fh = 0;
        // The chain stops at the first failure; pointers not reached stay null, which the releases
        // at the end of the loop body rely on.
        ok = SUCCEEDED(decoder->GetFrame(i, &frame)) && SUCCEEDED(frame->GetSize(&fw, &fh)) && fw && fh &&
             SUCCEEDED(wic.factory->CreateFormatConverter(&conv)) &&
             SUCCEEDED(conv->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom));
        // These hold when the frame has no metadata reader; a delay of 10 hundredths of a second
        // becomes 100 ms.
        UINT left = 0, top = 0, delay = 10, disposal = 0;
        std::vector<uint8_t> px;
        if (ok) {
            if (SUCCEEDED(frame->GetMetadataQueryReader(&q))) {
                left = MetaNumber(q, L"/imgdesc/Left", 0);
                top = MetaNumber(q, L"/imgdesc/Top", 0);
                delay = MetaNumber(q, L"/grctlext/Delay", 10);
                disposal = MetaNumber(q, L"/grctlext/Disposal", 0);
            }
            px.resize(size_t(fw) * fh * 4);
            ok = SUCCEEDED(conv->CopyPixels(nullptr, fw * 4, UINT(px.size()), px.data()));
        }
        if (ok) {
            // Must come before drawing: disposal 3 later brings back the canvas as it was without
            // this picture.
            if (disposal == 3) saved = canvas;
            // A frame may cover only part of the screen and may reach past it; pixels beyond the
            // right or bottom edge are dropped.
            for (UINT y = 0; y < fh && top + y < H; ++y)
                for (UINT x = 0; x < fw && left + x < W; ++x) {
                    const uint8_t *s = &px[(size_t(y) * fw + x) * 4];
                    if (s[3] < 128) continue;  // GIF transparency is all or nothing
                    uint8_t *d = &canvas[(size_t(top + y) * W + left + x) * 4];
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                }
            void *dib = NewDib24(W, H);
            ok = dib != nullptr;
            if (ok) {
                uint8_t *bits = DibBits(dib);
                size_t stride = DibStride(long(W), 24);
                for (UINT y = 0; y < H; ++y) {
                    // The DIB is stored bottom-up, so canvas row 0 goes to the last row, H - 1.
                    uint8_t *out = bits + size_t(H - 1 - y) * stride;
                    const uint8_t *in = &canvas[size_t(y) * W * 4];
                    // Both formats start with blue, green, red; copying three of the four bytes
                    // drops the alpha.
                    for (UINT x = 0; x < W; ++x) memcpy(out + x * 3, in + x * 4, 3);
                }
                if (want && want->cx > 0 && want->cy > 0 && (W > UINT(want->cx) || H > UINT(want->cy))) {
                    SIZE fit = FitInside(W, H, *want);
                    // The full-size DIB is freed whether or not the resize worked; on failure dib
                    // is null and the loop ends.
                    void *small = ResizeDib24(dib, uint32_t(fit.cx), uint32_t(fit.cy));
                    FreePtr(&dib);
                    dib = small;
                    ok = dib != nullptr;
                }
                if (dib) {
                    dibs.push_back(dib);
                    // GIF delays count hundredths of a second: 7 becomes 70 ms.
                    delays.push_back(int(delay) * 10);
                }
            }
            // Disposal runs after the picture has been copied out, so it affects only what the
            // next one is drawn on: 2 paints the frame's area white, 3 restores the saved canvas.
            if (disposal == 2) {
                for (UINT y = 0; y < fh && top + y < H; ++y)
                    memset(&canvas[(size_t(top + y) * W + left) * 4], 255, size_t(fw < W - left ? fw : W - left) * 4);
            } else if (disposal == 3 && !saved.empty()) {
                canvas.swap(saved);
            }
        }
        if (q) q->Release();
        if (conv) conv->Release();
        if (frame) frame->Release();
    }
    decoder->Release();
    stream->Release();
    // The packed block holds its own copies, so the separate DIBs are freed on success and failure
    // alike.
    void *anim = ok ? PackAnimation(dibs, delays, loops) : nullptr;
    FreeAll(dibs);
    return anim;
}

} // namespace cvpic

CORVELL_API BOOL IsThisAnimation(const void *pBlock) { return Head(pBlock) ? TRUE : FALSE; }

CORVELL_API BOOL GetAnimationSize(const void *pAnim, int *pnWidth, int *pnHeight)
{
    const ANIM_HEAD *h = Head(pAnim);
    if (!h) return FALSE;
    if (pnWidth) *pnWidth = h->cx;
    if (pnHeight) *pnHeight = h->cy;
    return TRUE;
}

CORVELL_API int GetAnimationFrameCount(const void *pAnim)
{
    const ANIM_HEAD *h = Head(pAnim);
    return h ? h->nFrames : 0;
}

// nMode 2 gives all pictures side by side in one DIB, 1 the current picture, anything else the
// picture nIndex. The result is a new block that the caller frees.
CORVELL_API void *GetDibFromAnimation(const void *pAnim, int nMode, int nIndex)
{
    const ANIM_HEAD *h = Head(pAnim);
    if (!h) return nullptr;
    if (nMode == 2) {
        void *strip = cvpic::NewDib24(uint32_t(h->cx) * uint32_t(h->nFrames), uint32_t(h->cy));
        if (!strip) return nullptr;
        // Rows are padded to 4 bytes, so the strides must be worked out separately: with three
        // pictures 101 pixels wide, a source row takes 304 bytes and a strip row 912, not 3 x 304
        // = 912 by rule but by its own padding of 909.
        size_t out = cvpic::DibStride(long(h->cx) * h->nFrames, 24), in = cvpic::DibStride(h->cx, 24);
        for (int i = 0; i < h->nFrames; ++i)
            for (int y = 0; y < h->cy; ++y)
                memcpy(cvpic::DibBits(strip) + size_t(y) * out + size_t(i) * h->cx * 3,
                       cvpic::DibBits(FrameDib(h, i)) + size_t(y) * in, size_t(h->cx) * 3);
        return strip;
    }
    int i = nMode == 1 ? h->nCurrent : nIndex;
    if (i < 0 || i >= h->nFrames) return nullptr;
    void *dib = AllocPtr(Frames(h)[i].dibSize);
    if (dib) memcpy(dib, FrameDib(h, i), Frames(h)[i].dibSize);
    return dib;
}

// Every picture gets exactly the size asked for, so keeping the proportions is up to the caller.
// The new block starts again at the first picture; pAnim is left alone.
CORVELL_API void *GetResizedAnimation(const void *pAnim, int w, int h)
{
    const ANIM_HEAD *a = Head(pAnim);
    if (!a || w <= 0 || h <= 0) return nullptr;
    std::vector<void *> dibs;
    std::vector<int> delays;
    for (int i = 0; i < a->nFrames; ++i) {
        void *d = ResizeDib24(FrameDib(a, i), uint32_t(w), uint32_t(h));
        if (!d) {
            FreeAll(dibs);
            return nullptr;
        }
        dibs.push_back(d);
        delays.push_back(Frames(a)[i].nDelayMs);
    }
    void *out = PackAnimation(dibs, delays, a->nLoops);
    FreeAll(dibs);
    return out;
}

// Not a mere query: it moves on to the next picture when the time has come, so TRUE is given once
// per change and the caller should then redraw.
CORVELL_API BOOL IsItTheTimeToRedrawAnimation(void *pAnim)
{
    ANIM_HEAD *h = Head(pAnim);
    if (!h || !h->bPlaying || h->nFrames < 2) return FALSE;
    DWORD now = GetTickCount();
    // The signed difference survives the tick counter's wrap: due at 0xFFFFFFFB and now 5 gives
    // 10, so the picture is due.
    if (LONG(now - h->dwDue) < 0) return FALSE;
    if (h->nCurrent + 1 >= h->nFrames) {
        // With nLoops 2, the first two ends start over and the third stops, three plays in all.
        // With 0 nothing is counted.
        if (h->nLoops > 0 && ++h->nLoopsDone > h->nLoops) {
            h->bPlaying = 0;  // the last picture stays
            return FALSE;
        }
        h->nCurrent = 0;
    } else {
        ++h->nCurrent;
    }
    // Counted from now, not from the old due time, so a late call does not make the following
    // pictures rush to catch up.
    h->dwDue = now + DWORD(Frames(h)[h->nCurrent].nDelayMs);
    return TRUE;
}

CORVELL_API void ResetJpegAnimationCount(void *pAnim, int bPlay)
{
    ANIM_HEAD *h = Head(pAnim);
    if (!h) return;
    h->nCurrent = 0;
    h->nLoopsDone = 0;
    h->bPlaying = bPlay ? 1 : 0;
    // Without a new due time, an old one already past would end the first picture at once.
    h->dwDue = GetTickCount() + DWORD(Frames(h)[0].nDelayMs);
}

CORVELL_API BOOL IsPlayingJpegAnimation(const void *pAnim)
{
    const ANIM_HEAD *h = Head(pAnim);
    return h && h->bPlaying && h->nFrames > 1 ? TRUE : FALSE;
}
