// A spread saved as a layout of the user's own.
#include "main/albumprint/user_layout.h"
#include "main/albumprint/page_config.h"
#include "main/albumprint/page_config_file.h"
#include "main/albumprint/page_layout.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/entry/window_image.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_animation_thread.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Saves the open spread of an album window as a page configuration file and numbers the user's own
// layouts. The command makes the folder, finds a free name and hands it on with the album's
// current configuration as the source. The save then gathers picture bytes, a snapshot, frame
// records and background images into one PAGE_CONFIG_FILE and writes it last, so a No to any
// question leaves the target file untouched. Frames are read from the album's live array, starting
// at nPageAtom, and the snapshot is taken from its window, so the spread must be on display
// throughout.
bool IsShowingSpread(const ABM_WND *a)
{
    if (!a || !a->hWnd || !a->lpFrame) return false;
    const ABM_VIEW *v = GetAbmView(a);
    return v && !v->bFrontCover && !v->bBackCover;
}

// Copies the block's GetPtrLen bytes and frees the block, so the caller gives up ownership. A null
// block gives an empty vector, which callers read as failure.
std::vector<uint8_t> TakeBlock(void *&block)
{
    std::vector<uint8_t> out;
    if (block) {
        const auto *p = static_cast<const uint8_t *>(block);
        out.assign(p, p + GetPtrLen(block));
    }
    FreePtr(&block);
    return out;
}

// The picture of a frame as an image file's bytes: the thumbnail's own JPEG stream, else the
// frame's picture encoded (losslessly when it has a transparent colour, which must stay exact).
std::vector<uint8_t> FramePictureBytes(ABM_WND *a, int k, LONG transparent)
{
    const void *thumb = a->lpFrame[k].hImage;
    // ABM_THUMB_IN_FILE is a marker and not a block, so it has to be ruled out before GetPtrLen
    // looks at the pointer.
    if (thumb && thumb != ABM_THUMB_IN_FILE) {
        const size_t len = GetPtrLen(thumb);
        const int kind = GetFramePictureKind(thumb, len);
        if ((kind == FRMPIC_JFIF || kind == FRMPIC_J2K) && len > 4) {
            const auto *p = static_cast<const uint8_t *>(thumb);
            // The image stream starts four bytes into the block: a block of 5004 bytes gives 5000.
            // The len > 4 test keeps the result from being empty, since empty means failure here.
            return std::vector<uint8_t>(p + 4, p + len);
        }
    }
    void *dib = GetFrameDib(a, k, nullptr, 0, 0);  // an animation's first picture
    if (!dib) return {};
    void *bytes = nullptr;
    if (transparent != -1) {
        wchar_t tmp[MAX_PATH];
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        // The lossless encoder writes to a file, so the bytes make a round trip through a
        // temporary one, deleted whether or not the save worked. If a step fails, bytes stays null
        // and the result is empty.
        if (CreateTolvarTempFileName(dir, tmp)) {
            if (SaveDibWithLosslessJpeg(tmp, dib)) bytes = LoadFile(tmp, nullptr);
            DeleteFileW(tmp);
        }
    } else {
        bytes = JfifFromDib(dib, a->jpegq > 0 ? a->jpegq : 0);
    }
    FreePtr(&dib);
    return TakeBlock(bytes);
}

// A snapshot of the page area fitted into 256 x 256, as JPEG bytes.
std::vector<uint8_t> SpreadSnapshot(ABM_WND *a, int mode)
{
    ABM_VIEW *v = GetAbmView(a);
    // The mode is set only while the window image is made. It is cleared before the repaint
    // request, so the next ordinary paint doesn't see it.
    if (v) v->nLayoutCapture = mode;
    void *shot = CreateWindowImage(a->hWnd, nullptr, 0);
    if (v) v->nLayoutCapture = 0;
    InvalidateRect(a->hWnd, nullptr, FALSE);
    if (!shot) return {};
    const RECT area{GetPageAreaLeft(a), GetPageAreaTop(a), GetPageAreaRight(a), GetPageAreaBottom(a)};
    void *cropped = nullptr;
    if (!CropDib(shot, &area, &cropped)) cropped = nullptr;
    FreePtr(&shot);
    if (!cropped) return {};
    void *fitted = GetJustifyedDib(cropped, 256, 256, 1, 1, 0);
    FreePtr(&cropped);
    if (!fitted) return {};
    void *jpeg = JfifFromDib(fitted, 0);
    FreePtr(&fitted);
    return TakeBlock(jpeg);
}

} // namespace

// Tries USER0000 to USER9999 and stops at the first name without a file: with 0000 and 0002
// present it gives 0001. The name is only looked up, not reserved. path must hold MAX_PATH
// characters.
int NextUserLayoutName(const wchar_t *folder, wchar_t *path)
{
    for (int i = 0; i <= 9999; ++i) {
        _snwprintf(path, MAX_PATH, L"%ls\\USER%04d.gll", folder, i);
        // _snwprintf writes no terminator when the text fills the buffer.
        path[MAX_PATH - 1] = 0;
        if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return 1;
    }
    path[0] = 0;
    return 0;
}

int SaveSpreadAsLayout(ABM_WND *a, const wchar_t *newFile, const wchar_t *sourceCfg)
{
    if (!IsShowingSpread(a) || !newFile || !newFile[0]) return 0;
    if (!ShowQuestion(a->hWnd, 2005)) return 0;
    const int top = a->nPageAtom;
    const int n = GetPageFrameCount(a, top);
    if (n <= 0) return 0;
    int pictures = 0;
    for (int k = top; k < top + n; ++k) pictures += HasFrameImage(a, k) ? 1 : 0;
    // Of four frames, two with pictures give two frame records and two background images. With
    // none or all four filled, every frame becomes a record and no frame picture is stored.
    const bool mixed = pictures > 0 && pictures < n;
    struct PictureFrame {
        int index;
        LONG transparent;
        std::vector<uint8_t> bytes;
    };
    std::vector<PictureFrame> framePictures;
    if (mixed)
        for (int k = top; k < top + n; ++k) {
            if (!HasFrameImage(a, k)) continue;
            const LONG t = GetFrameTransparentColor(a, k);
            framePictures.push_back({k, t, FramePictureBytes(a, k, t)});
        }
    // A picture frame whose picture cannot be encoded would be missing from the layout: the
    // layout goes without it only when the user agrees.
    int unencoded = 0;
    for (const PictureFrame &p : framePictures) unencoded += p.bytes.empty() ? 1 : 0;
    if (unencoded > 0) {
        wchar_t text[256];
        _snwprintf(text, 255,
                   L"画像のあるフレームのうち %d 個の画像をレイアウトに入れられません。\r\n"
                   L"入れられた画像だけでレイアウトを保存しますか？",
                   unencoded);
        text[255] = 0;
        if (ShowMessageBox(a->hWnd, text, L"確認", MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES) return 0;
    }
    PAGE_CONFIG_FILE out;
    out.thumb = SpreadSnapshot(a, mixed ? 2 : 1);
    AbmAnimationPause pause;
    for (int k = top; k < top + n; ++k) {
        bool isPicture = false;
        // A frame whose picture could not be encoded is in this list too, so it gets neither a
        // record nor an image.
        for (const PictureFrame &p : framePictures) isPicture = isPicture || p.index == k;
        if (isPicture) continue;
        // A layout holds the frame's place: its geometry, rotation and layout flags, never the
        // marks or names of what the frame holds.
        ABM_FRAME place{};
        // place starts zeroed, so whatever is not copied here, such as the file name, stays empty
        // in the record.
        PutFrameGeom(&place, TakeFrameGeom(a->lpFrame[k]));
        place.nRotation = a->lpFrame[k].nRotation;
        memcpy(place.abFlags, a->lpFrame[k].abFlags, FRAME_FLAG_AREA_SIZE);
        KeepLayoutFrameFlags(place.abFlags);
        std::vector<uint8_t> rec(kPageCfgRecordSize);
        FrameToFileRecord(rec.data(), &place);
        out.records.push_back(std::move(rec));
    }
    // At least one record exists: n is above zero, and a mixed spread has a frame without a
    // picture.
    out.hdr.nFrames = int32_t(out.records.size());
    // The source's background pictures first, then the picture frames from the last one. A
    // damaged source gives the pictures before its damage; the new layout goes without the
    // others only when the user agrees.
    if (sourceCfg && sourceCfg[0] && framePictures.size() < kPageCfgMaxImages) {
        PAGE_CONFIG_FILE src;
        int lost = 0;
        // Any other result, such as an album without a readable configuration, just means no
        // source images; the save goes on.
        if (ReadPageConfigImages(sourceCfg, &src, 1, &lost) == PAGECFG_OK) {
            if (lost > 0) {
                wchar_t text[256];
                _snwprintf(text, 255,
                           L"元のレイアウトの背景画像のうち %d 枚が読み込めません。\r\n"
                           L"読み込めた背景画像だけでレイアウトを保存しますか？",
                           lost);
                text[255] = 0;
                if (ShowMessageBox(a->hWnd, text, L"確認", MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES) return 0;
            }
            for (int i = 0; i < src.hdr.nImages && out.images.size() < kPageCfgMaxImages; ++i) {
                out.hdr.entry[out.images.size()] = src.hdr.entry[i];
                out.images.push_back(src.images[size_t(i)]);
            }
        }
    }
    for (auto it = framePictures.rbegin(); it != framePictures.rend() && out.images.size() < kPageCfgMaxImages; ++it) {
        // Skipping before a slot is taken keeps entry[i] and images[i] describing the same
        // picture.
        if (it->bytes.empty()) continue;
        LAYOUT_IMAGE_ENTRY &e = out.hdr.entry[out.images.size()];
        e = LAYOUT_IMAGE_ENTRY{};
        e.crTransparent = it->transparent;
        e.rc = a->lpFrame[it->index].rcFrame;
        out.images.push_back(it->bytes);
    }
    out.hdr.nImages = int32_t(out.images.size());
    std::wstring uncreated;
    if (!WritePageConfigFile(newFile, out, &uncreated)) {
        // A filled name means that file could not be created, and it may be the temporary file
        // beside the target; other write failures get the general message.
        if (!uncreated.empty())
            ShowFileCreateError(a->hWnd, uncreated.c_str());
        else
            ShowErrorMessage(a->hWnd, 1609);
        return 0;
    }
    return 1;
}

int SaveUserLayoutCmdProc(ABM_WND *a)
{
    // Tested here as well as in the save, so that a cover creates no folders.
    if (!IsShowingSpread(a)) return 0;
    std::wstring personal = std::wstring(g.szAppDataDir) + L"\\Personal";
    std::wstring folder = personal + L"\\LList";
    // The outer folder comes first because LList lies inside it.
    if (GetFileAttributesW(personal.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDir(personal.c_str())) return 0;
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDir(folder.c_str())) return 0;
    wchar_t path[MAX_PATH], source[MAX_PATH] = L"";
    if (!NextUserLayoutName(folder.c_str(), path)) return 0;
    // source starts empty, and an empty name makes the save skip the source images.
    GetAbmPageCfgPath(a, source);
    if (!SaveSpreadAsLayout(a, path, source)) return 0;
    ShowInformation(a->hWnd, 1216);
    return 1;
}
