// A stand-in for the export wizard in the delivery output tests: it does what the wizard and
// its bookshelf selection tree leave behind for the main program, as the test asks for it in
// "quillout_double.ini" of the temporary folder ([ANSWER]): the photo database filled from
// the pre-selected albums, [XMLOUT] appended and [OPTION] written to "G_OUTPUTXML.dat", and
// the check's "ERROR.txt" and "信憑性チェック結果.CSV". It records its command line under
// [SEEN] and exits with [ANSWER] exit (default 1). For the failure tests it can leave the
// delivery in a state the output cannot complete: [ANSWER] delete names a file removed after
// the fill, [ANSWER] grow files made longer after it, and [ANSWER] unreadable 1 takes from the photo table a column only the photo copy
// reads.
#include <windows.h>
#include <shellapi.h>
#include <cstdio>
#include <string>
#include <vector>
#include "shared/caldrix.h"
#include "platform/Brisova/brisova.h"
#include "../wizard_double_files.h"

namespace {

using wizard_double::Temp;

std::wstring Answer(const wchar_t *key, const wchar_t *def) { return wizard_double::Answer(L"quillout_double.ini", key, def); }

void AppendUtf16(const std::wstring &path, const std::wstring &text)
{
    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    if (GetFileSize(h, nullptr) == 0) WriteFile(h, "\xFF\xFE", 2, &put, nullptr);
    WriteFile(h, text.data(), DWORD(text.size() * 2), &put, nullptr);
    CloseHandle(h);
}

void WriteText(const std::wstring &path, const std::wstring &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    WriteFile(h, "\xFF\xFE", 2, &put, nullptr);
    WriteFile(h, text.data(), DWORD(text.size() * 2), &put, nullptr);
    CloseHandle(h);
}

} // namespace

int wmain()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring control = Temp(L"quillout_double.ini");
    WritePrivateProfileStringW(L"SEEN", L"argc", std::to_wstring(argc).c_str(), control.c_str());
    for (int i = 0; i < argc; ++i)
        WritePrivateProfileStringW(L"SEEN", std::to_wstring(i).c_str(), argv[i], control.c_str());
    int code = _wtoi(Answer(L"exit", L"1").c_str());
    if (code != 1 || argc != 10) return argc != 10 ? 3 : code;
    std::wstring albums = Temp(L"G_ALBUMLIST.dat"), out = Temp(L"G_OUTPUTXML.dat");
    int plan = _wtoi(argv[3]);
    int n = int(GetPrivateProfileIntW(L"COMMON", L"SelectedAbmNum", 0, albums.c_str()));
    std::vector<int32_t> list(n > 0 ? n : 0);
    if (n > 0) GetPrivateProfileStructW(L"COMMON", L"SelectedAbm", list.data(), UINT(n * 4), albums.c_str());
    int serial = 0;
    wchar_t label[300];
    swprintf(label, 300, L"[%04d]%ls", _wtoi(Answer(L"bks", L"0").c_str()), L"本棚");
    for (int a : list) {
        wchar_t dir[MAX_PATH], item[260] = {};
        swprintf(dir, MAX_PATH, L"%ls\\%d", argv[1], a);
        serial = (plan == 4 || plan == 31) ? KMPhotomdb4(dir, serial, item, 0, 0, plan, label, nullptr)
                                           : KMPhotomdb(dir, serial, item, 0, 0, plan, label, nullptr);
    }
    std::wstring xmlout = L"[XMLOUT]\r\nfoldertype=" + Answer(L"foldertype", argv[3]) + L"\r\nphototype=" +
                          Answer(L"phototype", L"1") + L"\r\ntype=" + Answer(L"type", L"1") + L"\r\nfolder=" +
                          Answer(L"folder", L"") + L"\r\nsize=" + Answer(L"size", L"650") + L"\r\n";
    AppendUtf16(out, xmlout);
    for (const wchar_t *key : {L"sheet", L"media", L"photo", L"size", L"jname", L"xml", L"othrsData", L"othrsDataCreateFlag", L"folder",
                               L"EXECCOOPERATIONHELP", L"BROWSER"}) {
        std::wstring v = Answer((std::wstring(L"option_") + key).c_str(), L"");
        if (!v.empty()) WritePrivateProfileStringW(L"OPTION", key, v.c_str(), out.c_str());
    }
    std::wstring gone = Answer(L"delete", L"");
    if (!gone.empty()) DeleteFileW(gone.c_str());
    // [ANSWER] grow: files ("|" between them) that get 600 KB longer after the fill, so that
    // the media count (from the sizes filled in) plans fewer media than the copy needs.
    std::wstring grow = Answer(L"grow", L"");
    for (size_t at = 0; at < grow.size();) {
        size_t bar = grow.find(L'|', at);
        if (bar == std::wstring::npos) bar = grow.size();
        HANDLE h = CreateFileW(grow.substr(at, bar - at).c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            std::vector<char> more(600 * 1024, 0);
            DWORD put = 0;
            WriteFile(h, more.data(), DWORD(more.size()), &put, nullptr);
            CloseHandle(h);
        }
        at = bar + 1;
    }
    if (Answer(L"unreadable", L"0") == L"1") {
        try {
            JETDAO::CDaoDatabase db;
            db.Open(Temp(L"G_PHOTO.mdb").c_str(), FALSE, FALSE, L"");
            db.Execute(L"alter table 写真ファイル情報 rename column TEMPPATH to TEMPPATH_GONE");
            db.Close();
        } catch (JETDAO::CDaoException *e) {
            e->Delete();
        }
    }
    if (Answer(L"errors", L"0") == L"1") WriteText(Temp(L"ERROR.txt"), L"写真タイトルが未入力です。\r\n");
    if (Answer(L"csv", L"0") == L"1") WriteText(Temp(L"信憑性チェック結果.CSV"), L"P0000001.JPG,OK\r\n");
    return 1;
}
