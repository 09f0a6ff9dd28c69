// The CORINS and TECRIS registrations: reading their XML files, the confirmation listing and
// copying them into the wizard's construction information.
#include "main/kjwizard/kjwiz_import.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "shared/caldrix/records_util.h"
#include <cstdarg>
#include <cwchar>

namespace {

struct IMPORT_FIELD {
    const wchar_t *pszPath;   // elements below the root, "/"-separated
    int nWidth;               // with the terminating zero
    int nRepeat;              // values kept
    const wchar_t *pszInner;  // the element read inside each repeated one (null: the element itself)
};

// CORINS fields.
enum { C_REG, C_NAME, C_ROUTE, C_AMOUNT, C_START, C_END, C_ORG_CODE, C_ORG_NAME, C_CONTRACTOR, C_FIELD, C_INDUSTRY,
       C_TYPE, C_METHOD, C_FROM_CODE, C_FROM_ADDR, C_TO_CODE, C_TO_ADDR, C_COUNT };
const IMPORT_FIELD kCorins[C_COUNT] = {
    {L"登録番号", 11, 1},
    {L"件名", 61, 1},
    {L"対象水系_路線名称", 31, 1},
    {L"請負金額", 13, 1},
    {L"工期/開始年月日", 9, 1},
    {L"工期/完了年月日", 9, 1},
    {L"発注機関情報/発注機関コード", 9, 1},
    {L"発注機関情報/発注機関名", 62, 1},
    {L"請負者情報/請負者/請負者名称", 51, 1},
    {L"工事分野/公共事業の分野", 21, 1},
    {L"本件登録工事の受注に対応した建設業許可業種/本件登録工事の受注に対応した建設業許可業種", 21, 1},
    {L"工種_工法_型式", 21, 5, L"工種"},
    {L"工種_工法_型式", 21, 5, L"工法_型式"},
    {L"施工場所等/施工場所/起点_もしくは代表地点/施工場所コード", 6, 1},
    {L"施工場所等/施工場所/起点_もしくは代表地点/住所", 81, 1},
    {L"施工場所等/施工場所/終点/施工場所コード", 6, 1},
    {L"施工場所等/施工場所/終点/住所", 81, 1},
};

// TECRIS fields.
enum { T_REG, T_NAME, T_ROUTE, T_START, T_END, T_ORG_CODE, T_ORG_NAME, T_DESIGN_CODE, T_COMPANY, T_MAIN, T_FIELDS,
       T_FROM_CODE, T_FROM_NAME, T_TO_CODE, T_TO_NAME, T_KEYWORDS, T_SUMMARY, T_COUNT };
const IMPORT_FIELD kTecris[T_COUNT] = {
    {L"登録番号", 11, 1},
    {L"件名", 46, 1},
    {L"対象水系_路線", 21, 2, L"対象水系_路線名称"},
    {L"工期/開始年月日", 9, 1},
    {L"工期/完了年月日", 9, 1},
    {L"発注機関情報/発注機関コード", 9, 1},
    {L"発注機関情報/発注機関名", 62, 1},
    {L"設計書コード", 31, 1},
    {L"請負者情報/企業名", 51, 1},
    {L"主な業務の内容", 21, 1},
    {L"業務分野", 53, 8, L"業務分野名称"},
    {L"業務対象地域/起点_もしくは代表地点/業務対象地域コード", 6, 1},
    {L"業務対象地域/起点_もしくは代表地点/業務対象地域名称", 81, 1},
    {L"業務対象地域/終点/業務対象地域コード", 6, 1},
    {L"業務対象地域/終点/業務対象地域名称", 81, 1},
    {L"業務キーワード/", 11, 5, L"業務キーワード"},
    {L"業務概要", 301, 1},
};

const std::wstring kEmpty;

std::wstring Cut(const std::wstring &s, int width) { return s.substr(0, width - 1); }

// The content of the first element along a path ("a/b/c"); false when one is missing.
bool FirstAlong(const std::wstring &root, const std::wstring &path, std::wstring &out)
{
    out = root;
    size_t at = 0;
    while (at < path.size()) {
        size_t slash = path.find(L'/', at);
        std::wstring name = path.substr(at, slash == std::wstring::npos ? std::wstring::npos : slash - at);
        at = slash == std::wstring::npos ? path.size() : slash + 1;
        std::vector<std::wstring> found = FindXmlElements(out, name.c_str());
        if (found.empty()) return false;
        out = found[0];
    }
    return true;
}

void AppendUnchecked(std::wstring &listing, const wchar_t *fmt, ...)
{
    wchar_t piece[1024];
    va_list ap;
    va_start(ap, fmt);
    _vsnwprintf(piece, 1023, fmt, ap);
    va_end(ap);
    piece[1023] = 0;
    if (listing.size() + wcslen(piece) < 4095) listing += piece;
}

template <class... A>
void Append(std::wstring &listing, SnwprintfFormat<A...> fmt, A... args)
{
    AppendUnchecked(listing, fmt.text, args...);
}

void CopyOrClear(wchar_t *dest, int cch, const std::wstring &v) { CopyWizField(dest, cch, v); }

void StoreEntry(const wchar_t *section, const std::wstring &f1, const std::wstring &f2, int &count)
{
    ZEDIR_HISTORY_ENTRY e = {};
    CopyWizField(e.szField[0], 256, f1);
    CopyWizField(e.szField[1], 256, f2);
    KMSetKojiInfo(section, count + 1, &e, &count);
}

void ClearSection(const wchar_t *section, int &count)
{
    count = 0;
    KMSetKojiInfo(section, 0, nullptr, &count);
}

// Start and end points into "JYUSHO_SEC".
void StoreAddresses(const std::wstring &fromCode, std::wstring fromAddr, const std::wstring &toCode, std::wstring toAddr,
                    int cutFrom, int cutTo)
{
    int count = 0;
    ClearSection(L"JYUSHO_SEC", count);
    if (cutFrom) fromAddr = fromAddr.substr(0, cutFrom);
    if (cutTo) toAddr = toAddr.substr(0, cutTo);
    if (!fromCode.empty() || !fromAddr.empty()) StoreEntry(L"JYUSHO_SEC", fromCode, fromAddr, count);
    if (!toCode.empty() || !toAddr.empty()) StoreEntry(L"JYUSHO_SEC", toCode, toAddr, count);
}

INT_PTR CALLBACK ImportConfirmDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        const KJWIZ_IMPORT_RECORD *rec = (const KJWIZ_IMPORT_RECORD *)lp;
        SetWindowTextW(dlg, rec->nKind == KJWIZ_IMPORT_CORINS ? L"コリンズ実績データを読み込み（確認）"
                                                               : L"テクリス実績データを読み込み（確認）");
        SetDlgItemTextW(dlg, 15060, FormatImportListing(*rec).c_str());
        // The listing is read from its top; the focus goes to OK, so that nothing is selected.
        SetFocus(GetDlgItem(dlg, 15061));
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == 15061 || LOWORD(wp) == IDOK) EndDialog(dlg, 1);
        if (LOWORD(wp) == 15062 || LOWORD(wp) == IDCANCEL) EndDialog(dlg, 0);
        return TRUE;
    case WM_CLOSE: PostMessageW(dlg, WM_COMMAND, 15062, 0); return TRUE;
    }
    return FALSE;
}

}  // namespace

const std::wstring &KJWIZ_IMPORT_RECORD::Get(int f, int i) const
{
    return f >= 0 && f < 20 && i >= 0 && i < (int)values[f].size() ? values[f][i] : kEmpty;
}

std::vector<std::wstring> FindXmlElements(const std::wstring &text, const wchar_t *name)
{
    std::vector<std::wstring> out;
    if (!name || !*name) return out;
    std::wstring open = std::wstring(L"<") + name + L">", close = std::wstring(L"</") + name + L">";
    size_t i = 0, start = 0;
    int depth = 0;
    while (i < text.size()) {
        if (text.compare(i, open.size(), open) == 0) {
            if (depth++ == 0) start = i + open.size();
            i += open.size();
        } else if (depth && text.compare(i, close.size(), close) == 0) {
            if (--depth == 0) out.push_back(text.substr(start, i - start));
            i += close.size();
        } else {
            i++;
        }
    }
    return out;
}

bool ReadXmlElementFromFile(const wchar_t *path, std::wstring &out, const wchar_t *name)
{
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(h, &size) || size.QuadPart > (64 << 20)) {
        CloseHandle(h);
        return false;
    }
    std::string bytes((size_t)size.QuadPart, '\0');
    DWORD got = 0;
    BOOL ok = ReadFile(h, bytes.data(), (DWORD)bytes.size(), &got, nullptr);
    CloseHandle(h);
    if (!ok || got != bytes.size() || bytes.empty()) return false;
    // Only UTF-8 is a registration file; anything that is not valid UTF-8 is refused.
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), (int)bytes.size(), nullptr, 0);
    if (n <= 0) return false;
    std::wstring text(n, L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), (int)bytes.size(), text.data(), n);
    std::vector<std::wstring> found = FindXmlElements(text, name);
    if (found.empty()) return false;
    out = found[0];
    return true;
}

bool ParseImportXml(const wchar_t *path, int kind, KJWIZ_IMPORT_RECORD &rec)
{
    rec = KJWIZ_IMPORT_RECORD{};
    rec.nKind = kind;
    if (!path) return false;
    std::wstring root;
    if (!ReadXmlElementFromFile(path, root, kind == KJWIZ_IMPORT_CORINS ? L"コリンズ" : L"テクリス")) return false;
    const IMPORT_FIELD *fields = kind == KJWIZ_IMPORT_CORINS ? kCorins : kTecris;
    int n = kind == KJWIZ_IMPORT_CORINS ? (int)C_COUNT : (int)T_COUNT;
    for (int f = 0; f < n; f++) {
        const IMPORT_FIELD &d = fields[f];
        std::wstring path = d.pszPath;
        bool inFirst = !path.empty() && path.back() == L'/';  // the repeats lie inside the first element
        if (inFirst) path.pop_back();
        if (!d.pszInner) {
            std::wstring v;
            if (FirstAlong(root, path, v)) rec.values[f].push_back(Cut(v, d.nWidth));
            continue;
        }
        std::vector<std::wstring> outer;
        if (inFirst) {
            std::wstring first;
            if (FirstAlong(root, path, first)) outer = FindXmlElements(first, d.pszInner);
            for (int i = 0; i < (int)outer.size() && i < d.nRepeat; i++) rec.values[f].push_back(Cut(outer[i], d.nWidth));
            continue;
        }
        outer = FindXmlElements(root, path.c_str());
        for (int i = 0; i < (int)outer.size() && i < d.nRepeat; i++) {
            std::vector<std::wstring> inner = FindXmlElements(outer[i], d.pszInner);
            rec.values[f].push_back(inner.empty() ? L"" : Cut(inner[0], d.nWidth));
        }
    }
    return true;
}

std::wstring FormatImportListing(const KJWIZ_IMPORT_RECORD &r)
{
    std::wstring s;
    auto v = [&](int f, int i = 0) { return r.Get(f, i).c_str(); };
    if (r.nKind == KJWIZ_IMPORT_CORINS) {
        Append(s, L"%-30ls%ls\r\n", L"登録番号", v(C_REG));
        Append(s, L"%-32ls%ls\r\n", L"件名", v(C_NAME));
        Append(s, L"%ls\r\n", L"対象水系_路線");
        Append(s, L"  %-24ls%ls\r\n", L"対象水系_路線名称", v(C_ROUTE));
        Append(s, L"%-30ls%ls\r\n", L"請負金額", v(C_AMOUNT));
        Append(s, L"%ls\r\n", L"工期");
        Append(s, L"  %-27ls%ls\r\n", L"開始年月日", v(C_START));
        Append(s, L"  %-27ls%ls\r\n", L"完了年月日", v(C_END));
        Append(s, L"%ls\r\n", L"発注機関情報");
        Append(s, L"  %-23ls%ls\r\n", L"発注機関コード", v(C_ORG_CODE));
        Append(s, L"  %-27ls%ls\r\n", L"発注機関名*", v(C_ORG_NAME));
        Append(s, L"%ls\r\n  %-25ls\r\n  %-25ls  %ls\r\n", L"請負者情報", L"請負者", L"請負者名称", v(C_CONTRACTOR));
        Append(s, L"%ls\r\n  %-25ls%ls\r\n", L"工事分野", L"公共事業の分野", v(C_FIELD));
        Append(s, L"%-27ls%ls\r\n", L"建設業許可業種", v(C_INDUSTRY));
        Append(s, L"%ls\r\n", L"工種_工法_型式");
        for (int i = 0; i < 5 && (!r.Get(C_TYPE, i).empty() || !r.Get(C_METHOD, i).empty()); i++) {
            Append(s, L"  %-30ls%ls\r\n", L"工種", v(C_TYPE, i));
            Append(s, L"  %-28ls%ls\r\n", L"工法_型式", v(C_METHOD, i));
        }
        Append(s, L"%ls\r\n  %ls\r\n", L"施工場所等", L"施工場所");
        Append(s, L"    %ls\r\n", L"起点_もしくは代表地点");
        Append(s, L"      %-21ls%ls\r\n", L"施工場所コード", v(C_FROM_CODE));
        Append(s, L"      %-26ls%ls\r\n", L"住所", v(C_FROM_ADDR));
        Append(s, L"    %ls\r\n", L"終点");
        Append(s, L"      %-21ls%ls\r\n", L"施工場所コード", v(C_TO_CODE));
        Append(s, L"      %-26ls%ls\r\n", L"住所", v(C_TO_ADDR));
        return s;
    }
    Append(s, L"%-30ls%ls\r\n", L"登録番号", v(T_REG));
    Append(s, L"%-32ls%ls\r\n", L"件名", v(T_NAME));
    Append(s, L"%ls\r\n", L"対象水系_路線");
    Append(s, L"  %-24ls%ls\r\n", L"対象水系_路線名称", v(T_ROUTE));
    if (!r.Get(T_ROUTE, 1).empty()) Append(s, L"%-34ls%ls\r\n", L"", v(T_ROUTE, 1));
    Append(s, L"%ls\r\n", L"工期");
    Append(s, L"  %-27ls%ls\r\n", L"開始年月日", v(T_START));
    Append(s, L"  %-27ls%ls\r\n", L"完了年月日", v(T_END));
    Append(s, L"%ls\r\n", L"発注機関情報");
    Append(s, L"  %-23ls%ls\r\n", L"発注機関コード", v(T_ORG_CODE));
    Append(s, L"  %-27ls%ls\r\n", L"発注機関名", v(T_ORG_NAME));
    Append(s, L"%-27ls %ls\r\n", L"設計書コード", v(T_DESIGN_CODE));
    Append(s, L"%ls\r\n  %-29ls%ls\r\n", L"請負者情報", L"企業名", v(T_COMPANY));
    Append(s, L"%-27ls%ls\r\n", L"主な業務の内容*", v(T_MAIN));
    Append(s, L"%ls\r\n  %-25ls %ls\r\n", L"業務分野", L"業務分野名称*", v(T_FIELDS));
    for (int i = 1; i < 8 && !r.Get(T_FIELDS, i).empty(); i++) Append(s, L"%-34ls%ls\r\n", L"", v(T_FIELDS, i));
    Append(s, L"%ls\r\n", L"業務対象地域");
    Append(s, L"  %ls\r\n", L"起点_もしくは代表地点");
    Append(s, L"    %-19ls%ls\r\n", L"業務対象地域コード", v(T_FROM_CODE));
    Append(s, L"    %-22ls%ls\r\n", L"業務対象地域名称", v(T_FROM_NAME));
    Append(s, L"  %ls\r\n", L"終点");
    Append(s, L"    %-19ls%ls\r\n", L"業務対象地域コード", v(T_TO_CODE));
    Append(s, L"    %-22ls%ls\r\n", L"業務対象地域名称", v(T_TO_NAME));
    Append(s, L"%-27ls%ls\r\n", L"業務キーワード", v(T_KEYWORDS));
    for (int i = 1; i < 5 && !r.Get(T_KEYWORDS, i).empty(); i++) Append(s, L"%-34ls%ls\r\n", L"", v(T_KEYWORDS, i));
    Append(s, L"%-30ls%ls\r\n", L"業務概要", v(T_SUMMARY));
    return s;
}

void ApplyXmlRecordToWizard(const KJWIZ_IMPORT_RECORD &r, int kind)
{
    ZEDIR_INF &I = KjWizZedirInf;
    ZEDIR_INF_EX &X = KjWizZedirInfEx;
    int pf = lpKjWiz ? lpKjWiz->nPlanFlag : nKjWizPlanFlag;
    int count = 0;
    if (kind == KJWIZ_IMPORT_CORINS) {
        if (PfIn(pf, L"25-27,29,30,301,304,561,571,581")) CopyOrClear(X.工事実績システム登録番号, 12, r.Get(C_REG));
        CopyOrClear(I.工事名称, 256, r.Get(C_NAME));
        CopyOrClear(I.河川_路線名等, 255, r.Get(C_ROUTE));
        CopyOrClear(I.工期開始日, 11, r.Get(C_START));
        CopyOrClear(I.工期終了日, 11, r.Get(C_END));
        if (pf != 30) CopyOrClear(I.発注者コード, 128, r.Get(C_ORG_CODE));
        CopyOrClear(I.発注者名称, 256, r.Get(C_ORG_NAME));
        if (PfIn(pf, L"24,25,29,62,303,306,581")) CopyOrClear(I.施工金額, 17, r.Get(C_AMOUNT));
        CopyOrClear(X.工事分野, 17, r.Get(C_FIELD));
        CopyOrClear(X.工事業種, 17, r.Get(C_INDUSTRY));
        CopyOrClear(I.請負者名, 256, r.Get(C_CONTRACTOR));
        ClearSection(L"KOUSHU_SEC", count);
        for (int i = 0; i < 5 && !r.Get(C_TYPE, i).empty(); i++)
            StoreEntry(L"KOUSHU_SEC", r.Get(C_TYPE, i), r.Get(C_METHOD, i), count);
        ClearSection(L"WATERINFOM_SEC", count);
        if (!r.Get(C_ROUTE).empty()) {
            ZEDIR_HISTORY_ENTRY e = {};
            CopyWizField(e.szField[1], 256, r.Get(C_ROUTE));
            KMSetKojiInfo(L"WATERINFOM_SEC", 1, &e, &count);
        }
        const wchar_t *A = L"11,12,14,16,18,19,21,22,24,25,29,71,73,74,82,304-306,581";
        StoreAddresses(r.Get(C_FROM_CODE), r.Get(C_FROM_ADDR), r.Get(C_TO_CODE), r.Get(C_TO_ADDR), PfIn(pf, A) ? 0 : 64,
                       PfIn(pf, A) || PfIn(pf, PlanSet(kGroupMetroDesign)) ? 0 : 64);
        wchar_t large[256] = L"", middle[256] = L"", small[256] = L"";
        // The classes of the registration's own orderer, also where its code is not taken over.
        if (KMGetszHashu(g.szInstallDir, r.Get(C_ORG_CODE).c_str(), large, middle, small)) {
            CopyWizField(I.発注者_大分類, 33, large);
            CopyWizField(I.発注者_中分類, 65, middle);
            CopyWizField(I.発注者_小分類, 255, small);
        } else {
            I.発注者_大分類[0] = I.発注者_中分類[0] = I.発注者_小分類[0] = 0;
        }
        return;
    }
    CopyOrClear(X.工事実績システム登録番号, 12, r.Get(T_REG));
    CopyOrClear(I.工事名称, 256, r.Get(T_NAME));
    CopyOrClear(I.工期開始日, 11, r.Get(T_START));
    CopyOrClear(I.工期終了日, 11, r.Get(T_END));
    if (pf != 19) CopyOrClear(I.発注者コード, 128, r.Get(T_ORG_CODE));
    CopyOrClear(I.発注者_小分類, 255, r.Get(T_ORG_NAME));
    CopyOrClear(I.工事番号, 128, PfIn(pf, PlanSet(kGroupMetroDesign)) ? kEmpty : r.Get(T_DESIGN_CODE));
    if (!PfIn(pf, PlanSet(L"19", kGroupDesign2016))) CopyOrClear(I.請負者名, 256, r.Get(T_COMPANY));
    if (!PfIn(pf, PlanSet(kGroupDesign2016))) {
        ClearSection(L"WATERINFOM_SEC", count);
        for (int i = 0; i < 2; i++)
            if (!r.Get(T_ROUTE, i).empty()) {
                ZEDIR_HISTORY_ENTRY e = {};
                CopyWizField(e.szField[1], 256, r.Get(T_ROUTE, i));
                KMSetKojiInfo(L"WATERINFOM_SEC", count + 1, &e, &count);
            }
    }
    StoreAddresses(r.Get(T_FROM_CODE), r.Get(T_FROM_NAME), r.Get(T_TO_CODE), r.Get(T_TO_NAME), 0, 0);
    if (pf == 19) {
        ClearSection(L"GYOMUBUN_SEC", count);
        for (int i = 0; i < 5 && !r.Get(T_FIELDS, i).empty(); i++) StoreEntry(L"GYOMUBUN_SEC", r.Get(T_FIELDS, i), L"", count);
    }
    ClearSection(L"GYOMUKEY_SEC", count);
    for (int i = 0; i < 5 && !r.Get(T_KEYWORDS, i).empty(); i++) StoreEntry(L"GYOMUKEY_SEC", L"", r.Get(T_KEYWORDS, i), count);
    CopyOrClear(X.工事内容, 601, r.Get(T_SUMMARY));
}

int ImportKojiRecordFile(HWND frame, int kind, const wchar_t *path)
{
    const wchar_t *ext = wcsrchr(path, L'.');
    bool corins = kind == KJWIZ_IMPORT_CORINS;
    if (!ext || _wcsicmp(ext, L".xml") != 0) {
        if (ext && _wcsicmp(ext, corins ? L".cfd" : L".fd") == 0) return ImportLegacyRecordFile(frame, kind, path);
        ShowErrorMessage3(frame, corins ? L"CORINSデータではありません" : L"TECRISデータではありません", L"", 0);
        return 0;
    }
    KJWIZ_IMPORT_RECORD rec;
    if (!ParseImportXml(path, kind, rec)) {
        ShowErrorMessage(frame, corins ? 1863 : 1862);
        return 0;
    }
    KJWIZ_STATE *s = lpKjWiz;
    const KJWIZ_PAGE_CTRLS *ctrls = GetWizPageCtrls(s->nPageId);
    if (ctrls) ValidateWizPage(frame, ctrls->pIds, ctrls->nCount, s->nPageId, s->nPlanFlag);
    if (DialogBoxParamW(g.hInst ? g.hInst : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(15059), frame,
                        ImportConfirmDlgProc, (LPARAM)&rec) != 1)
        return 0;
    for (HWND &h : s->hComboEdits) h = (HWND)(INT_PTR)-1;
    ApplyXmlRecordToWizard(rec, kind);
    ShowImportedRecord(frame);
    return 1;
}

void ShowImportedRecord(HWND frame)
{
    KJWIZ_STATE *s = lpKjWiz;
    wcsncpy(szKjWizNameCopy, KjWizZedirInf.工事名称, 511);
    const KJWIZ_PAGE_CTRLS *ctrls = GetWizPageCtrls(s->nPageId);
    const KJWIZ_PAGE *page = FindKjWizPage(s->nPageId);
    if (ctrls && page && page->pfnBuild) {
        if (page->pfnDestroy) page->pfnDestroy();  // a slot page (140, 190) destroys its own controls
        else DestroyWizPageCtrls(frame, ctrls->pIds, ctrls->nCount);
        page->pfnBuild(s->nPlanFlag);
    }
    InvalidateRect(frame, nullptr, FALSE);
}

int ImportKojiRecordCmdProc(HWND frame, int kind)
{
    wchar_t path[MAX_PATH] = L"";
    bool corins = kind == KJWIZ_IMPORT_CORINS;
    if (!SelectOpenFile(frame, path, nullptr, corins ? 2519 : 2518, corins ? 2517 : 2516)) return 0;
    return ImportKojiRecordFile(frame, kind, path);
}
