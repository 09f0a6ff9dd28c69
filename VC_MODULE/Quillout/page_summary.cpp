// 133: the summary, and on Finish the choices appended to "G_OUTPUTXML.dat".
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include "platform/Brisova/brisova.h"
#include "shared/caldrix.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/quillout_tables.h"
#include "VC_MODULE/Quillout/resource.h"
#include "shared/editions/editions.h"

std::vector<std::pair<std::wstring, std::wstring>> SummaryRows(const QuilloutState &s)
{
    std::vector<std::pair<std::wstring, std::wstring>> r;
    const bool building = s.m_nStandard == 4 || s.m_nStandard == 31;
    auto blank = [&] { r.push_back({L"", L""}); };
    wchar_t t[128];
    blank();
    r.push_back({L"　準拠する要領", GuidelineName(s.m_nStandard)});
    blank();
    r.push_back({L"　準拠する写真基準", SummaryPhotoStandard(s.m_nPhotoEdition, s.m_nStandard)});
    blank();
    r.push_back({L"　出力先と方法", L"指定フォルダへ出力する"});
    r.push_back({L" ", s.m_strOutputDir});
    if (!building) {
        swprintf(t, 128, L"%d MB", s.m_nSplitMB);
        r.push_back({L" ", s.m_bCooperate == 1 ? L"" : t});
    }
    blank();
    if (!building) {
        swprintf(t, 128, L"開始メディア番号 ： %d", s.m_nStartMedia);
        r.push_back({L"　出力オプション", t});
    } else if (s.m_bKeepNames || s.m_bRenameSerial) {
        r.push_back({L"　出力オプション", s.m_bKeepNames ? L"画像ファイル名を変更しない。" : L"画像ファイル名をPnnnnnnn.jpgの連番で付け直す。"});
    }
    if (s.m_bJapaneseNames) r.push_back({L" ", L"写真日本語ファイル名／参考図日本語ファイル名を出力する"});
    if (!building && s.m_bStyleSheet) {
        r.push_back({L" ", L"スタイルシート付で出力する"});
        static const wchar_t *kFormats[] = {L"スタイルシート書式 ： 写真管理情報を表示する",
                                            L"スタイルシート書式 ： 一覧形式と写真管理情報を表示する",
                                            L"スタイルシート書式 ： 写真管理情報を表示する（検索機能付き）"};
        if (s.m_nSheetFormat >= 1 && s.m_nSheetFormat <= 3) r.push_back({L" ", kFormats[s.m_nSheetFormat - 1]});
        if (s.m_bOtherData) r.push_back({L" ", L"PHOTO以外の電子納品データも作成する"});
        if (s.m_bXmlOnly) r.push_back({L" ", L"XMLファイルのみ出力する"});
    }
    if (!s.m_leftOut.empty()) {
        blank();
        swprintf(t, 128, L"写真情報のない写真 %d 枚は出力されません", int(s.m_leftOut.size()));
        r.push_back({L"　出力しない写真", t});
        for (const LeftOutPhoto &p : s.m_leftOut)
            r.push_back({L" ", p.album + L"　" + std::to_wstring(p.frame) + L"コマ目　" + p.file});
    }
    return r;
}

bool ReadLeftOutPhotos(const std::wstring &db, std::vector<LeftOutPhoto> &out)
{
    out.clear();
    try {
        JETDAO::CDaoDatabase d;
        d.Open(db.c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&d);
        rs.Open(JETDAO::dbOpenDynaset, L"SELECT ALBUMNAME, コマ番号, 写真ファイル名 FROM q_LeftOut",
                JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            out.push_back({Field(rs, L"ALBUMNAME"), _wtoi(Field(rs, L"コマ番号").c_str()), Field(rs, L"写真ファイル名")});
        return true;
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
}

bool WriteOutputHandOff(const QuilloutState &s)
{
    // The main program made the file; appending to a missing one would leave it without its
    // [OPTION] section, so a missing file is a failure.
    if (GetFileAttributesW(s.m_strOutputXml.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    FILE *f = _wfopen(s.m_strOutputXml.c_str(), L"a+,ccs=UNICODE");
    if (!f) return false;
    const int code = s.m_nStandard;
    const int photoType = IsBuildingRepair(code) ? (s.m_bRenameSerial == 1 ? 1 : 2) : 1;
    bool ok = fwprintf(f, L"[XMLOUT]\nfoldertype=%d\nphototype=%d\ntype=%d\nfolder=%ls\nsize=%d\n", code, photoType,
                       s.m_nOutputKind, s.m_strOutputDir.c_str(), s.m_nSplitMB) > 0;
    if (code == 8) ok = fwprintf(f, L"tekiyou=%ls\n", s.m_szTekiyou) > 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (!ok) return false;
    const wchar_t *file = s.m_strOutputXml.c_str();
    auto set = [&](const wchar_t *sec, const wchar_t *key, const std::wstring &v) {
        ok = WritePrivateProfileStringW(sec, key, v.c_str(), file) && ok;
    };
    if (s.m_bStyleSheet) set(L"OPTION", L"sheet", s.m_nSheetFormat >= 1 && s.m_nSheetFormat <= 3 ? std::to_wstring(s.m_nSheetFormat) : L"0");
    set(L"OPTION", L"media", std::to_wstring(s.m_nStartMedia));
    set(L"OPTION", L"photo", L"0");
    set(L"OPTION", L"jname", s.m_bJapaneseNames == 1 ? L"1" : L"0");
    set(L"OPTION", L"xml", s.m_bXmlOnly == 1 ? L"1" : L"0");
    if (WritesOtherDataKeys(code)) {
        set(L"OPTION", L"othrsData", s.m_bOtherData == 1 ? L"1" : L"0");
        set(L"OPTION", L"folder", s.m_bOtherData == 1 ? L"1" : L"0");
        set(L"OPTION", L"othrsDataCreateFlag", s.m_szOtherFlags);
    }
    set(L"OPTION", L"KOUJICHANGE", L"0");
    set(L"OPTION", L"KOUJIJH", L"");
    set(L"OPTION", L"SYASHIJH", L"");
    const int sel = s.m_nCooperatorSel >= 0 && s.m_nCooperatorSel < 10 ? s.m_nCooperatorSel : 0;
    set(L"OPTION", L"EXECCOOPERATIONHELP", s.m_bCooperate == 1 ? std::to_wstring(s.m_cooperatorIds[sel]) : L"-1");
    if (s.m_bCooperate == 1) set(L"XMLOUT", L"size", L"65536");
    set(L"OPTION", L"BROWSER", s.m_bBrowser && s.m_bStyleSheet && s.m_bCooperate != 1 ? L"1" : L"0");
    return ok;
}

BOOL CDialog9::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    ClassLib::CListCtrl list;
    list.Attach(m_hWnd, IDC_SUMMARY_LIST);
    list.DeleteAllItems();
    // Unread, the photos left out could not be named: the summary says so instead.
    m_bLeftOutRead = ReadLeftOutPhotos(TempPath(L"G_PHOTO.mdb"), st.m_leftOut);
    if (!m_bColumns) {
        const std::wstring name = GuidelineName(st.m_nStandard);
        const std::wstring &wide = st.m_strOutputDir.size() >= name.size() ? st.m_strOutputDir : name;
        list.InsertColumn(0, L"  ", int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(L"　準拠する写真基準"))) + 15);
        list.InsertColumn(1, L"  ", int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(wide.c_str()))) + 45);
        m_bColumns = true;
    }
    int widest = int(list.Send(LVM_GETCOLUMNWIDTH, 1));
    for (const auto &[a, b] : SummaryRows(st)) {
        const int row = list.InsertItem(list.GetItemCount(), a.c_str());
        list.SetItemText(row, 1, b.c_str());
        // The names of the photos left out are read whole, not cut at the column's edge.
        if (!st.m_leftOut.empty()) widest = std::max(widest, int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(b.c_str()))) + 15);
    }
    if (widest > int(list.Send(LVM_GETCOLUMNWIDTH, 1))) list.Send(LVM_SETCOLUMNWIDTH, 1, widest);
    return TRUE;
}

BOOL CDialog9::OnWizardFinish()
{
    // Nothing is left out of the delivery without the user's word; "No" keeps the summary, from
    // where the user may go back or leave the wizard and add the photo information first.
    if (!m_bLeftOutRead &&
        MessageBoxW(m_hWnd, L"出力しない写真を確認できませんでした。\n写真情報のない写真は出力されません。続行しますか？", L"確認",
                    MB_YESNO | MB_ICONWARNING) != IDYES)
        return FALSE;
    if (!st.m_leftOut.empty()) {
        wchar_t ask[300];
        swprintf(ask, 300,
                 L"写真情報のない写真が %d 枚あります。これらの写真は出力されません。\n"
                 L"これらの写真を除いて電子納品データを作成しますか？\n\n"
                 L"写真情報を登録してから出力する場合は［いいえ］を選び、ウィザードを終了してください。",
                 int(st.m_leftOut.size()));
        if (MessageBoxW(m_hWnd, ask, L"確認", MB_YESNO | MB_ICONWARNING) != IDYES) return FALSE;
    }
    if (IsBuildingRepair(st.m_nStandard)) {
        KXErrInfMake4((st.m_strShelfDir + L"\\VURUD.XML").c_str(), st.m_nStandard);
        // Every check that could read the photos' findings leaves its authenticity list: without
        // it the delivery would look as if nothing had been found.
        if (GetFileAttributesW(TempPath(L"信憑性チェック結果.CSV").c_str()) == INVALID_FILE_ATTRIBUTES &&
            MessageBoxW(m_hWnd,
                        L"写真のチェック結果を読み込めなかったため、信憑性チェックの結果を作成できませんでした。\n"
                        L"チェックの結果なしで電子納品データを作成しますか？",
                        L"確認", MB_YESNO | MB_ICONWARNING) != IDYES)
            return FALSE;
    }
    if (WriteOutputHandOff(st)) return TRUE;
    // The main program would write a delivery without these choices: the wizard stays open
    // and the user may try again or cancel.
    wchar_t msg[400];
    swprintf(msg, 400, L"ファイル(%ls)のオープンに失敗しました。", st.m_strOutputXml.c_str());
    MessageBoxW(m_hWnd, msg, L"", MB_OK);
    return FALSE;
}
