// Photo information from the electronic blackboard: the blackboard entries the
// metadata reader finds in a picture replace the frame's construction photo information.
#include "main/photoinfo/delivery_commands.h"
#include "main/albumcommands/photo_inf_xml.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_info.h"
#include "main/storage/box_storage.h"
#include "main/storage/frame_attachments.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include "shared/photo_inf.h"
#include <cwchar>
#include <iterator>
#include <memory>
#include <vector>

namespace {


bool IsBoxWebBookshelf() { return g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1; }

// A frame whose information file is a reference drawing's, by the file's own kind (a drawing's
// file may hold no more than its photo links). The frames need not be in memory.
bool IsDrawingXml(ABM_WND *abm_w, int nFrame, const wchar_t *xml)
{
    if (abm_w->lpFrame) return IsFrameXmlSankouzu(abm_w, nFrame) != 0;
    return CheckFileExistence(xml) == 1 && KXxmCheck(xml) == 2;
}

} // namespace

int SetPhotoInfoFromBlackboard(ABM_WND *abm_w, int nFrame)
{
    auto inf = std::make_unique<PHOTO_INF>();
    *inf = PHOTO_INF{};
    wchar_t pic[MAX_PATH] = {}, xml[MAX_PATH] = {};
    if (!GetFrameXmlPath(abm_w, nFrame, xml) || !xml[0] || IsDrawingXml(abm_w, nFrame, xml)) return 0;
    if (!GetFrameFilePath(abm_w, nFrame, pic) || CheckFileExistence(pic) != 1) return 0;
    const wchar_t *dot = wcsrchr(pic, L'.');
    if (dot && !_wcsicmp(dot + 1, L"TPI")) return 0;
    const LUMETRA_PROC reader = BlackboardReader();
    if (!reader || !reader(pic, inf.get())) return 0;
    AdjustPhotoInfoForStd(inf.get(), g.bks.nPlanFlag);
    const PHOTO_INF &r = *inf;
    if (!KXPhotoInfSetJacic(xml, r.写真_大分類, r.写真区分, r.工種, r.種別, r.細別, r.写真タイトル, r.工種区分予備, r.撮影箇所,
                       r.撮影年月日, r.施工管理値, r.請負者説明文, r.代表写真, r.提出頻度写真))
        return -1;
    return 1;
}

int ReplacePhotoInfoFromBlackboard(HWND owner, ABM_WND *abm_w, int nFrame)
{
    if (!abm_w) return 0;
    // The album's number in the album array: its folder and its Box copy.
    const int nAbm = g.lpAbm ? int(abm_w - static_cast<ABM_WND *>(g.lpAbm)) : 0;
    if (IsBoxWebBookshelf() && BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, nAbm) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    if (abm_w->nAbmKind != 0) return 0;
    if (!BlackboardReader()) {
        // Without the reader nothing can be taken in: said, not passed over as done.
        MessageBoxW(owner, L"小黒板情報を読み取る機能が見つからないため、小黒板情報を取り込めません。", L"警告",
                    MB_OK | MB_ICONWARNING);
        return 0;
    }
    int failed = 0;
    if (nFrame >= 0) {
        if (!ShowQuestionDN(owner, 2068)) return 1;
        failed = SetPhotoInfoFromBlackboard(abm_w, nFrame) < 0;
    } else {
        if (!ShowQuestionDN(owner, 2069)) return 1;
        StartProgress(nullptr, abm_w->nNum > 0 ? abm_w->nNum : 1, 0);
        for (int i = 0; i < abm_w->nNum; ++i) {
            if (SetPhotoInfoFromBlackboard(abm_w, i) < 0) ++failed;
            StepProgress(i + 1);
        }
        EndProgress();
        if (owner) InvalidateRect(owner, nullptr, FALSE);
    }
    const int uploaded = UploadChangedAlbum(owner, nAbm);
    if (failed) {
        wchar_t text[160];
        swprintf(text, std::size(text), L"%d枚の写真の工事写真情報を書き込めませんでした。", failed);
        MessageBoxW(owner, text, L"エラー", MB_OK | MB_ICONERROR);
        return 0;
    }
    return uploaded;
}

int UploadChangedAlbum(HWND owner, int nAbm)
{
    if (!IsBoxWebBookshelf()) return 1;
    wchar_t dir[MAX_PATH];
    swprintf(dir, MAX_PATH, L"%ls\\%d", g.bks.szDataDir, nAbm);
    if (BoxUploadAlbum(g.szInstallDir, dir, nAbm) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    return 1;
}
