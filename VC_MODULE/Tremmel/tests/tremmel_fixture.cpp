#include "VC_MODULE/Tremmel/tests/tremmel_fixture.h"
#include <commctrl.h>
#include <memory>
#include <type_traits>
#include "shared/album_profile/album_profile.h"
#include "shared/caldrix.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/pump.h"

namespace tremmel_test {

TremmelDll &TremmelDll::Get()
{
    static TremmelDll d = [] {
        TremmelDll t;
        t.module = LoadLibraryW((testing_util::ProgramDir() + L"\\Tremmel.dll").c_str());
        auto bind = [&](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(reinterpret_cast<void *>(GetProcAddress(t.module, name)));
        };
        bind(t.create, "CreateTremmel");
        bind(t.destroy, "DestoryTremmel");
        bind(t.selected, "GetSelectedBks");
        bind(t.freeSelected, "FreeSelectedBks");
        bind(t.photoMdb, "CreatePhotoMdb");
        bind(t.getOther, "GetOtherData");
        bind(t.setOther, "SetOtherData");
        // The template is taken from the calling program's folder.
        CopyFileW((testing_util::ProgramDir() + L"\\G_PHOTO.mdb").c_str(),
                  (testing_util::TestExeFolder() + L"G_PHOTO.mdb").c_str(), FALSE);
        return t;
    }();
    return d;
}

std::wstring DataRoot::AddBks(int n, const wchar_t *name, int plan, const wchar_t *number, const std::wstring &dataDir,
                              const wchar_t *bksVal)
{
    const std::wstring folder = Bks(n);
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring data = dataDir.empty() ? folder : dataDir;
    CreateDirectoryW(data.c_str(), nullptr);
    if (!dataDir.empty()) WritePrivateProfileStringW(L"common", L"DataDir", dataDir.c_str(), (folder + L"\\bksprof.dat").c_str());
    if (bksVal) WritePrivateProfileStringW(L"common", L"BksVal", bksVal, (folder + L"\\bksprof.dat").c_str());
    if (name) {
        // Through the library's own writer, so every reader of the file finds what it expects.
        auto set = std::make_unique<ZEDIR_INF_SET>();
        memset(set.get(), 0, sizeof *set);
        wcsncpy(set->inf.工事番号, number, 127);
        wcsncpy(set->inf.工事名称, name, 255);
        wcsncpy(set->inf.工期開始日, L"2015-04-01", 10);
        wcsncpy(set->inf.工期終了日, L"2016-03-31", 10);
        KXZedirInfSet(plan, data.c_str(), *set);
    }
    return data;
}

bool DataRoot::AddAlbum(const std::wstring &dataFolder, int n, const wchar_t *name, const std::vector<Photo> &photos,
                        int kind, bool old)
{
    const std::wstring album = dataFolder + L"\\" + std::to_wstring(n);
    CreateDirectoryW(album.c_str(), nullptr);
    const std::wstring profile = album + L"\\MMalbum";
    if (old) {
        // The previous layout's 8 KB header: tag, file count and an ANSI name.
        std::vector<uint8_t> hdr(ABM_HDR_G_SIZE);
        memcpy(hdr.data(), "MMalbuG", 8);
        WideCharToMultiByte(CP_ACP, 0, name, -1, reinterpret_cast<char *>(hdr.data() + 12), 127, nullptr, nullptr);
        return testing_util::WriteBytes(profile, hdr);
    }
    ALBUMPROFILEHDRG9 hdr{};
    hdr.nNum = int32_t(photos.size());
    wcsncpy(hdr.szName, name, 127);
    hdr.nAbmKind = kind;
    std::vector<ABM_PROFILE_FRAME> frames(photos.size());
    std::vector<uint8_t> picture = testing_util::ReadBytes(testing_util::ProgramDir() + L"\\..\\tests\\corvell_pictures\\standard.jpg");
    for (size_t i = 0; i < photos.size(); ++i) {
        wcsncpy(frames[i].frame.szFile, photos[i].file.c_str(), 259);
        testing_util::WriteBytes(album + L"\\" + photos[i].file, picture);
        if (!photos[i].bunrui.empty()) {
            const std::wstring base = photos[i].file.substr(0, photos[i].file.find_last_of(L'.'));
            const std::wstring inf = album + L"\\" + base + L".XML";
            KXCreateXmlInfo(inf.c_str(), photos[i].file.c_str());
            KXPhotoInfSet(inf.c_str(), photos[i].bunrui.c_str(), L"施工状況写真", L"道路土工", L"掘削工", L"");
        }
    }
    return WriteAbmProfileFile(profile.c_str(), dataFolder.c_str(), hdr, frames) != 0;
}

void DataRoot::AddBox(const std::wstring &dataFolder, int b, const wchar_t *name, int from, int count, int colour)
{
    const std::wstring prof = dataFolder + L"\\boxprof.dat", sec = L"BOX" + std::to_wstring(b);
    const int have = GetPrivateProfileIntW(L"COMMON", L"BOXCNT", 0, prof.c_str());
    if (b > have) WritePrivateProfileStringW(L"COMMON", L"BOXCNT", std::to_wstring(b).c_str(), prof.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"NAME", name, prof.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"COLOR", std::to_wstring(colour).c_str(), prof.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"ABMFR", std::to_wstring(from).c_str(), prof.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"ABMCNT", std::to_wstring(count).c_str(), prof.c_str());
}

namespace {

LRESULT CALLBACK HostProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PHOTOMDB_CREATED)
        if (auto *host = reinterpret_cast<Host *>(GetWindowLongPtrW(h, GWLP_USERDATA))) host->completions.push_back(wp);
    return DefWindowProcW(h, msg, wp, lp);
}

} // namespace

Host::Host()
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TremmelTestHost";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(0, L"TremmelTestHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 520, 460, nullptr,
                           nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(this));
}

Host::~Host() { DestroyWindow(hwnd); }

void Pump(int ms) { testing_util::PumpFor(ms); }

int Host::WaitForCompletion(int ms)
{
    const DWORD end = GetTickCount() + DWORD(ms);
    while (completions.empty() && LONG(end - GetTickCount()) > 0) Pump(20);
    return completions.empty() ? -1 : int(completions.back());
}

HWND TreeOf(HWND host) { return GetDlgItem(host, 1001); }

std::vector<Shown> ShownItems(HWND tree)
{
    std::vector<Shown> out;
    auto walk = [&](auto &&self, HTREEITEM first, int depth) -> void {
        for (HTREEITEM it = first; it; it = TreeView_GetNextSibling(tree, it)) {
            wchar_t text[300] = L"";
            TVITEMW tv{};
            tv.mask = TVIF_TEXT | TVIF_STATE | TVIF_IMAGE | TVIF_HANDLE;
            tv.hItem = it;
            tv.pszText = text;
            tv.cchTextMax = 300;
            tv.stateMask = TVIS_STATEIMAGEMASK;
            TreeView_GetItem(tree, &tv);
            out.push_back({text, depth, int((tv.state & TVIS_STATEIMAGEMASK) >> 12), tv.iImage});
            self(self, TreeView_GetChild(tree, it), depth + 1);
        }
    };
    walk(walk, TreeView_GetRoot(tree), 0);
    return out;
}

} // namespace tremmel_test
