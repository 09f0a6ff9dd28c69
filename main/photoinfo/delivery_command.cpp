// The delivery output command: the hand-off to the export wizard, its answers, the output
// and what finishes it.
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/delivery_folders.h"
#include "main/photoinfo/delivery_handoff.h"
#include "main/photoinfo/delivery_output.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/startup/data_folder.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_folders.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include "platform/Brisova/brisova.h"
#include <shellapi.h>
#include <algorithm>
#include <string>
#include <vector>
#include <cwchar>
#include <iterator>

namespace {

// Walks the tree below `folder`; `visit` gets each file's folder and name.
template <class F> void WalkTree(const wchar_t *folder, F visit)
{
    wchar_t pattern[MAX_PATH];
    swprintf(pattern, MAX_PATH, L"%ls\\*", folder);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        wchar_t sub[MAX_PATH];
        swprintf(sub, MAX_PATH, L"%ls\\%ls", folder, fd.cFileName);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            WalkTree(sub, visit);
        else
            visit(folder, fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// The medium number of the photos in <...>\DISK<n>\PHOTO\PIC: the digits ending the folder two
// levels up.
void SetPhotoMediaNumbers(const wchar_t *output, const wchar_t *photoXml)
{
    wchar_t list[MAX_PATH];
    HandOffPath(photoXml, list);
    WalkTree(output, [&](const wchar_t *folder, const wchar_t *name) {
        std::wstring f = folder;
        size_t a = f.rfind(L'\\');
        if (a == std::wstring::npos || f.substr(a + 1) != L"PIC") return;
        size_t b = f.rfind(L'\\', a - 1);
        if (b == std::wstring::npos || f.substr(b + 1, a - b - 1) != L"PHOTO") return;
        size_t c = f.rfind(L'\\', b - 1);
        std::wstring disk = f.substr(c == std::wstring::npos ? 0 : c + 1, b - (c == std::wstring::npos ? 0 : c + 1));
        size_t d = disk.size();
        while (d > 0 && iswdigit(disk[d - 1])) --d;
        if (d == disk.size()) return;
        KXXmlReplace(list, name, disk.substr(d).c_str());
    });
}

// False when a medium's copy could not be replaced: that medium keeps the list written for it
// alone, and the output is not complete. The user is told which media they are.
bool CopyTempFileOverTree(HWND owner, const wchar_t *output, const wchar_t *name)
{
    wchar_t from[MAX_PATH];
    HandOffPath(name, from);
    std::wstring failed;
    const size_t root = wcslen(output);
    WalkTree(output, [&](const wchar_t *folder, const wchar_t *file) {
        if (wcscmp(file, name)) return;
        wchar_t to[MAX_PATH];
        swprintf(to, MAX_PATH, L"%ls\\%ls", folder, file);
        if (CopyFileW(from, to, FALSE)) return;
        const wchar_t *shown = to + (wcslen(to) > root + 1 && !_wcsnicmp(to, output, root) ? root + 1 : 0);
        failed += L"\r\n";
        failed += shown;
    });
    if (failed.empty()) return true;
    const std::wstring msg = L"次の媒体の写真一覧を置き換えられなかったため、電子納品データの出力は完了していません。" + failed;
    MessageBoxW(owner, msg.c_str(), L"警告", MB_OK | MB_ICONWARNING);
    return false;
}

void ReadChoices(DELIVERY_CHOICES &c)
{
    c.nPlanFlag = GetOutputXmlInt(L"XMLOUT", L"foldertype", 1);
    c.nPhotoType = GetOutputXmlInt(L"XMLOUT", L"phototype", 1);
    c.nKind = GetOutputXmlInt(L"XMLOUT", L"TYPE", 1);
    c.bReduce = GetOutputXmlInt(L"OPTION", L"photo", 0);
    c.nReduceKB = c.bReduce == 1 ? GetOutputXmlInt(L"OPTION", L"size", 0) : 0;
    c.nFirstMedia = GetOutputXmlInt(L"OPTION", L"media", 1);
    c.bXmlOnly = GetOutputXmlInt(L"OPTION", L"xml", 0);
    GetOutputXmlString(L"XMLOUT", L"folder", L"", c.szFolder, MAX_PATH);
    c.nMediaMB = c.nKind == 1 ? GetOutputXmlInt(L"XMLOUT", L"size", 0) : 0;
    c.nEdition = GetPhotoInfoEdition(c.nPlanFlag);
}

// The files the delivery takes, as the export wizard's selection tree put them into the photo
// database: every photo and reference drawing once, in delivery order. False when the
// database cannot be read.
bool DeliveredFiles(std::vector<std::wstring> *files)
{
    wchar_t mdb[MAX_PATH];
    HandOffPath(kPhotoMdb, mdb);
    try {
        JETDAO::CDaoDatabase db;
        db.Open(mdb, FALSE, FALSE, L"");
        for (const wchar_t *sql : {L"select FILEPATH from 写真ファイル情報 order by シリアル番号",
                                   L"select FILEPATH from 付加情報 order by シリアル番号, id"}) {
            JETDAO::CDaoRecordset rs(&db);
            rs.Open(JETDAO::dbOpenSnapshot, sql, JETDAO::dbReadOnly);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                JETDAO::CDaoVariant v = rs.GetFieldValue(L"FILEPATH");
                if (v.vt != VT_BSTR || !v.bstrVal || !v.bstrVal[0]) continue;
                std::wstring path = v.bstrVal;
                if (std::find(files->begin(), files->end(), path) == files->end()) files->push_back(path);
            }
            rs.Close();
        }
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        return false;
    }
    return true;
}

// The photos of the chosen albums the photo database left out for want of photo information
// (the wizard named them and the user agreed to go on without them); 0 when it names none.
int LeftOutPhotoCount()
{
    wchar_t mdb[MAX_PATH];
    HandOffPath(kPhotoMdb, mdb);
    try {
        JETDAO::CDaoDatabase db;
        db.Open(mdb, FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"select count(*) as n from q_LeftOut", JETDAO::dbReadOnly);
        JETDAO::CDaoVariant v = rs.GetFieldValue(L"n");
        return v.vt == VT_I4 ? int(v.lVal) : 0;
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        return 0;
    }
}

// Reduces the photos the output takes (those of the albums chosen in the wizard, not the
// bookshelf window's selection); the photos that could not be reduced are named afterwards.
// False when the output must not go on: the photo database could not be read.
bool ReducePhotos(HWND owner, const DELIVERY_CHOICES &c)
{
    std::vector<std::wstring> files;
    if (!DeliveredFiles(&files)) {
        MessageBoxW(owner, L"写真情報の読み込みに失敗したため、写真を縮小できません。処理を中断します。", L"エラー",
                    MB_OK | MB_ICONERROR);
        return false;
    }
    StartProgress(nullptr, int(files.size()) + 1, 0);
    int failures = 0;
    std::wstring first;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!ReducedPhotoSize(owner, c.nReduceKB, files[i].c_str(), c.bXmlOnly) && !failures++) first = files[i];
        StepProgress(int(i) + 1);
    }
    EndProgress();
    if (failures) {
        wchar_t msg[MAX_PATH + 160];
        swprintf(msg, std::size(msg), L"%d枚の写真を指定のサイズまで縮小できなかったため、元の写真のまま出力します。\r\n%ls", failures,
                 first.c_str());
        MessageBoxW(owner, msg, L"警告", MB_OK | MB_ICONWARNING);
    }
    return true;
}

int Finish(HWND owner, const DELIVERY_CHOICES &c)
{
    // The wizard numbers the cooperating applications from 0 and writes -1 when none is chosen
    // (a missing key means none too).
    const int coop = GetOutputXmlInt(L"OPTION", L"EXECCOOPERATIONHELP", -1);
    if (coop < 0) {
        int browser = c.nPlanFlag == 8 ? 0 : GetOutputXmlInt(L"OPTION", L"BROWSER", 0);
        if (!browser) return 1;
        wchar_t index[MAX_PATH], dtd[MAX_PATH];
        if (!GetIndexXmlNames(c.nPlanFlag, index, dtd)) return 0;
        if (index[0]) {
            wchar_t path[MAX_PATH];
            swprintf(path, MAX_PATH, L"%ls\\DISK%d\\%ls", c.szFolder, GetOutputXmlInt(L"OPTION", L"media", 1), index);
            ShellExecuteW(owner, L"open", path, nullptr, nullptr, SW_SHOWNORMAL);
        }
        return 1;
    }
    wchar_t ini[MAX_PATH], xml[MAX_PATH] = {}, name[260] = {};
    swprintf(ini, MAX_PATH, L"%ls\\Cooperation.ini", g.szInstallDir);
    GetOutputXmlString(L"XMLOUT", L"XmlFullPath", L"", xml, MAX_PATH);
    GetCooperatorAppName(ini, coop, name, 260);
    if (ExecuteCooperator(ini, coop, g.bks.nPlanFlag, xml)) {
        PostMessageW(g.hwndMain, WM_CLOSE, 0, 0);
        return 0;
    }
    wchar_t msg[600];
    swprintf(msg, std::size(msg), L"%lsの起動に失敗しました。%lsの動作環境を確認してください。", name, name);
    MessageBoxW(owner, msg, L"警告", MB_OK | MB_ICONWARNING);
    return 1;
}

} // namespace

void FinishDeliveryReport(HWND owner, const wchar_t *outputFolder, bool failed, UINT idDone)
{
    wchar_t csv[MAX_PATH], to[MAX_PATH], error[MAX_PATH];
    HandOffPath(L"信憑性チェック結果.CSV", csv);
    if (CheckFileExistence(csv) == 1) {
        swprintf(to, MAX_PATH, L"%ls\\信憑性チェック結果.CSV", outputFolder);
        if (!CopyFileW(csv, to, FALSE))
            MessageBoxW(owner, L"信憑性チェック結果.CSVを出力先にコピーできませんでした。", L"警告", MB_OK | MB_ICONWARNING);
    }
    if (failed) return;
    HandOffPath(L"ERROR.txt", error);
    HANDLE h = CreateFileW(error, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        if (MessageBoxW(owner, L"電子納品データの出力を完了しましたが、エラーがありました。\r\n \r\nエラーの内容を確認しますか？ ", L"警告",
                        MB_YESNO | MB_ICONWARNING) == IDYES) {
            wchar_t cmd[MAX_PATH + 32];
            swprintf(cmd, std::size(cmd), L"%ls \"%ls\" ", L"notepad", error);
            STARTUPINFOW si{sizeof si};
            si.dwFlags = STARTF_USESHOWWINDOW;
            si.wShowWindow = SW_SHOWNORMAL;
            PROCESS_INFORMATION pi{};
            if (CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
                CloseHandle(pi.hThread);
                CloseHandle(pi.hProcess);
            }
        }
        return;
    }
    if (!idDone) return;
    // The completion repeats what the wizard's summary said was left out.
    if (const int leftOut = LeftOutPhotoCount()) {
        wchar_t done[200] = L"", note[120];
        LoadStringW(g.hInst, idDone, done, int(std::size(done)));
        swprintf(note, std::size(note), L"写真情報のない写真 %d 枚は出力していません。", leftOut);
        ShowInformation3(owner, done, note, 0);
        return;
    }
    ShowInformation(owner, idDone);
}

int ExportDeliveryDataCmdProc(HWND owner)
{
    g_nDeliveryCopyPos = 0;
    wchar_t out[MAX_PATH], list[MAX_PATH], mdb[MAX_PATH], templ[MAX_PATH];
    HandOffPath(kOutputXmlDat, out);
    HandOffPath(kAlbumListDat, list);
    HandOffPath(kPhotoMdb, mdb);
    // What an interrupted output left: its bookshelf locks are given up before its list goes.
    if (CheckFileExistence(out) == 1 && !ReleaseXmlOutLocks()) return 0;
    for (const wchar_t *f : {out, list, mdb}) DeleteFileW(f);
    swprintf(templ, MAX_PATH, L"%ls\\G_PHOTO.mdb", g.szInstallDir);
    if (!CopyFileW(templ, mdb, FALSE)) {
        KZMessage(L"写真情報の読み込みに失敗しました");
        return 1;
    }
    SetFileAttributesW(mdb, FILE_ATTRIBUTE_NORMAL);
    int *added = nullptr, nAdded = 0;
    SelectAlbumsInBoxes(1, &added, &nAdded);
    g.bDataWritable = 1;
    int listed = WriteAlbumList(owner);
    UnselectAlbumList(&added, &nAdded);
    if (!listed) return 0;
    wchar_t dtd[MAX_PATH];
    swprintf(dtd, MAX_PATH, L"%ls\\DTD\\MLIT\\PHOTO04.DTD", g.szInstallDir);
    SetProfileString(L"OPTION", L"photoType", CheckFileExistence(dtd) == 1 ? L"4" : L"3", out);
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; i < g.nAbm; ++i)
        if (albums[i].hWnd && IsWindow(albums[i].hWnd)) DestroyWindow(albums[i].hWnd);
    wchar_t bksFolder[MAX_PATH] = {}, cmd[MAX_PATH * 4 + 64];
    GetBksDataMngDir(g.bks.nActive, bksFolder);
    swprintf(cmd, std::size(cmd), L"%ls \"%ls\" 0 \"%d\" \"%d\" \"%d\" \"%ls\" \"%ls\" \"%ls\" \"%ls\"", L"Quillout.exe",
             g.bks.szDataDir, g.bks.nPlanFlag, 0, 0, L"", L"", bksFolder, MasterDataFolder());
    if (RunProgramGetExitCode(owner, cmd, SW_SHOWNORMAL) != 1) return 1;
    DELIVERY_CHOICES c{};
    ReadChoices(c);
    if (c.bReduce == 1 && !ReducePhotos(owner, c)) return 1;
    // The size count extends the folder in place to the support tool's database; that path is
    // what the output stores and hands to the other-deliverable steps.
    lstrcpynW(c.szCalsMdb, bksFolder, MAX_PATH);
    c.nTotalMB = KMDFileSizeGet(c.szCalsMdb, int(std::size(c.szCalsMdb)));
    if (c.nPlanFlag == 4 || c.nPlanFlag == 31) {
        OutputBuildingRepair(owner, c);
        return 1;
    }
    DELIVERY_OUTCOME r = OutputIndexEdition(owner, c);
    if (r == DELIVERY_STOPPED) return 1;
    SetPhotoMediaNumbers(c.szFolder, L"Photo.xml");
    const bool listsCopied = CopyTempFileOverTree(owner, c.szFolder, L"PHOTO.XML");
    FinishDeliveryReport(owner, c.szFolder, r == DELIVERY_FAILED || !listsCopied, 1274);
    return Finish(owner, c);
}

void BeforeExitProgram(HWND) {}
