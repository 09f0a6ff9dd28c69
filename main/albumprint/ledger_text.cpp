// The companion text of a ledger cell: the memo, the photo information or the file name.
#include "main/albumprint/ledger_text.h"
#include "main/albumprint/print_option.h"
#include "main/photoinfo/photo_info_text.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <cstring>

LedgerText GetLedgerText(ABM_WND *abm_w, int frame, int kind)
{
    LedgerText t;
    wchar_t path[MAX_PATH] = L"";
    if (kind == 1) {
        if (!GetFrameTxtPath(abm_w, frame, path)) return t;
        ChangeFileExtension(path, L"rtf");
        if (CheckFileExistence(path) == 1) {
            if (void *b = LoadFrameText(path)) {
                t.rtf.assign(static_cast<const char *>(b));
                t.rich = true;
                FreePtr(&b);
            }
        } else {
            ChangeFileExtension(path, L"txt");
            if (void *b = LoadFrameText(path)) {
                t.plain.assign(static_cast<const wchar_t *>(b));
                FreePtr(&b);
            }
        }
    } else if (kind == 2) {
        if (!GetFrameXmlPath(abm_w, frame, path) || CheckFileExistence(path) != 1) return t;
        if (wchar_t *s = MakePhotoInfoText(path, Ledger().pao.bPhotoInfoOption, 1, IsFrameXmlSankouzu(abm_w, frame))) {
            t.plain.assign(s);
            FreePtr(&s);
        }
    } else if (kind == 3) {
        if (!GetFrameFilePath(abm_w, frame, path)) return t;
        t.plain = IsReserveImageFile(path) ? std::wstring(L"予約フレーム") : std::wstring(GetFileName(path)).substr(0, 259);
    }
    // An end-of-file mark at the end is no text.
    if (!t.plain.empty() && t.plain.back() == 0x1A) t.plain.pop_back();
    if (!t.rtf.empty() && t.rtf.back() == 0x1A) t.rtf.pop_back();
    return t;
}

std::vector<std::wstring> BreakLedgerText(HDC dc, int width, const std::wstring &text, int maxLines)
{
    std::vector<std::wstring> out;
    if (text.empty() || maxLines <= 0) return out;
    std::vector<wchar_t *> lines(size_t(maxLines), nullptr);
    std::vector<wchar_t> work(text.size() * 2 + 1, 0);
    int count = 0;
    if (!GetTextArray(dc, width, text.c_str(), lines.data(), &count, maxLines, work.data())) return out;
    for (int i = 0; i < count && i < maxLines; ++i) out.emplace_back(lines[size_t(i)]);
    return out;
}
