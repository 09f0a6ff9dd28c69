// The photo-sorting program on a card of blackboard photos (made here from a small JPEG): its
// main dialog, the source dialog, the reading dialog, the photos listed, and the sorting dialog.
#include "shared/testing/screens.h"
#include "shared/testing/removable_drive.h"
#include <commctrl.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A 16 x 12 steel-blue JPEG.
const uint8_t kTinyJpeg[] = {
    0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x0A, 0x07, 0x07, 0x08, 0x07, 0x06, 0x0A,
    0x08, 0x08, 0x08, 0x0B, 0x0A, 0x0A, 0x0B, 0x0E, 0x18, 0x10, 0x0E, 0x0D, 0x0D, 0x0E, 0x1D, 0x15,
    0x16, 0x11, 0x18, 0x23, 0x1F, 0x25, 0x24, 0x22, 0x1F, 0x22, 0x21, 0x26, 0x2B, 0x37, 0x2F, 0x26,
    0x29, 0x34, 0x29, 0x21, 0x22, 0x30, 0x41, 0x31, 0x34, 0x39, 0x3B, 0x3E, 0x3E, 0x3E, 0x25, 0x2E,
    0x44, 0x49, 0x43, 0x3C, 0x48, 0x37, 0x3D, 0x3E, 0x3B, 0xFF, 0xDB, 0x00, 0x43, 0x01, 0x0A, 0x0B,
    0x0B, 0x0E, 0x0D, 0x0E, 0x1C, 0x10, 0x10, 0x1C, 0x3B, 0x28, 0x22, 0x28, 0x3B, 0x3B, 0x3B, 0x3B,
    0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B,
    0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B,
    0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0x3B, 0xFF, 0xC0,
    0x00, 0x11, 0x08, 0x00, 0x0C, 0x00, 0x10, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xFF, 0xC4, 0x00, 0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xC4,
    0x00, 0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x05, 0xFF, 0xC4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01,
    0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00, 0x9C, 0x03, 0x81, 0x1F, 0xFF, 0xD9,
};

int Fail(const wchar_t *what)
{
    orvtest::Log(L"sorvent_screens: %ls\n", what);
    return 1;
}

std::string Utf8(const std::wstring &w)
{
    std::string s(size_t(WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), nullptr, 0, nullptr, nullptr)), 0);
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), &s[0], int(s.size()), nullptr, nullptr);
    return s;
}

// The JPEG with an XMP segment of blackboard information put after its start marker.
std::vector<uint8_t> WithBlackboard(const std::vector<uint8_t> &jpeg, const wchar_t *type, const wchar_t *title)
{
    const std::string xmp = "http://ns.adobe.com/xap/1.0/" + std::string(1, '\0') +
                            "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                            "<rdf:Description rdf:about=\"\" xmlns:photo=\"http://ns.seldarin.example/blackboard/photo/\">"
                            "<photo:LargeClassification>工事</photo:LargeClassification>"
                            "<photo:PhotoClassification>施工状況写真</photo:PhotoClassification>"
                            "<photo:ConstructionType>" + Utf8(type) + "</photo:ConstructionType>"
                            "<photo:Title>" + Utf8(title) + "</photo:Title>"
                            "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    // The APP1 segment goes right after the start-of-image marker.
    const size_t len = xmp.size() + 2;
    const uint8_t marker[] = {0xFF, 0xE1, uint8_t(len >> 8), uint8_t(len)};
    std::vector<uint8_t> out(jpeg.size() + sizeof marker + xmp.size());
    auto at = std::copy(jpeg.begin(), jpeg.begin() + 2, out.begin());
    at = std::copy(std::begin(marker), std::end(marker), at);
    at = std::copy(xmp.begin(), xmp.end(), at);
    std::copy(jpeg.begin() + 2, jpeg.end(), at);
    return out;
}

void WriteAll(const std::wstring &path, const std::vector<uint8_t> &b)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    WriteFile(h, b.data(), DWORD(b.size()), &done, nullptr);
    CloseHandle(h);
}

HWND WaitForDialog(HANDLE process, int id, int tries = 100)
{
    for (int i = 0; i < tries; ++i) {
        orvtest::PumpFor(50);
        for (HWND w : orvtest::WindowsOf(GetProcessId(process)))
            if (orvtest::ClassOf(w) == L"#32770" && IsWindowVisible(w) && GetDlgItem(w, id)) return w;
    }
    return nullptr;
}

HWND WaitForCaption(HANDLE process, const wchar_t *caption)
{
    for (int i = 0; i < 100; ++i) {
        orvtest::PumpFor(100);
        for (HWND w : orvtest::WindowsOf(GetProcessId(process)))
            if (IsWindowVisible(w) && orvtest::TextOf(w) == caption) return w;
    }
    return nullptr;
}

} // namespace

int wmain()
{
    const std::wstring program = orvtest::ProgramFolder();
    const std::wstring root = orvtest::DataFolder() + L"\\sorvent";
    CreateDirectoryW(orvtest::DataFolder().c_str(), nullptr);
    CreateDirectoryW(root.c_str(), nullptr);
    // The destination lies outside the hidden AppData folder, which the folder browser does not
    // show and so cannot select in.
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring profile = root + L"\\profile", card = root + L"\\card";
    const std::wstring out = std::wstring(windows, 3) + L"sorvent_out";
    for (const std::wstring &d : {profile, card, card + L"\\DCIM", card + L"\\DCIM\\100CAMERA", out}) CreateDirectoryW(d.c_str(), nullptr);
    WritePrivateProfileStringW(L"PESK", L"Dir", out.c_str(), (profile + L"\\Profile.dat").c_str());
    const std::vector<uint8_t> jpeg(kTinyJpeg, kTinyJpeg + sizeof kTinyJpeg);
    // Enough photos for the progress dialogs to be seen.
    const wchar_t *types[] = {L"道路土工", L"舗装工", L"排水構造物工"};
    for (int i = 0; i < 1500; ++i) {
        wchar_t name[64];
        swprintf(name, 64, L"\\DCIM\\100CAMERA\\IMG_%04d.JPG", i);
        WriteAll(card + name, i % 10 == 9 ? jpeg : WithBlackboard(jpeg, types[i % 3], i % 2 ? L"施工状況" : L"完成"));
    }
    wchar_t letter = 0;
    for (wchar_t c = L'R'; c <= L'Y' && !letter; ++c) {
        const wchar_t r[] = {c, L':', L'\\', 0};
        if (GetDriveTypeW(r) == DRIVE_NO_ROOT_DIR && testing_util::MountRemovableDrive(c, card)) letter = c;
    }
    if (!letter) return Fail(L"no drive letter for the card");

    int failures = 0;
    HANDLE process = orvtest::StartProgram(L"Sorvent.exe", (L"\"" + profile + L"\"").c_str());
    if (!process) return Fail(L"the program did not start");
    HWND dlg = WaitForDialog(process, 114);
    if (!dlg) {
        orvtest::EndProgram(process, 1000);
        testing_util::MountRemovableDrive(letter, L"");
        return Fail(L"no main dialog");
    }
    orvtest::PumpFor(800);
    if (!orvtest::SaveWindowPng(dlg, L"sorvent_main")) ++failures;

    orvtest::PressButton(GetDlgItem(dlg, 107));
    HWND pick = WaitForDialog(process, 1001);
    if (!pick) {
        failures += Fail(L"no source dialog");
    } else {
        HWND list = GetDlgItem(pick, 1001);
        const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t t[64] = L"";
            SendMessageW(list, LB_GETTEXT, WPARAM(i), LPARAM(t));
            if (wcslen(t) > 4 && t[4] == letter) {
                SendMessageW(list, LB_SETCURSEL, WPARAM(i), 0);
                PostMessageW(pick, WM_COMMAND, MAKEWPARAM(1001, LBN_SELCHANGE), LPARAM(list));
            }
        }
        orvtest::PumpFor(400);
        if (!orvtest::SaveWindowPng(pick, L"sorvent_select_source")) ++failures;
        PostMessageW(pick, WM_COMMAND, IDOK, 0);
        HWND reading = WaitForDialog(process, 1002, 60);
        if (!reading || !orvtest::SaveWindowPng(reading, L"sorvent_reading")) failures += Fail(L"the reading dialog was not seen");
    }
    for (int i = 0; i < 100 && SendDlgItemMessageW(dlg, 109, LVM_GETITEMCOUNT, 0, 0) == 0; ++i) orvtest::PumpFor(200);
    // The destination: the folder browser opens at the last one, which is taken.
    // The first folder browser of a Wine session may not take the folder it is given; a
    // second one does.
    for (int attempt = 0; attempt < 3 && orvtest::TextOf(GetDlgItem(dlg, 106)) != out; ++attempt) {
        orvtest::PressButton(GetDlgItem(dlg, 108));
        if (HWND browser = WaitForCaption(process, L"フォルダーの参照")) {
            orvtest::PumpFor(1000);
            PostMessageW(browser, WM_COMMAND, IDOK, 0);
        }
        orvtest::PumpFor(800);
    }
    if (!orvtest::SaveWindowPng(dlg, L"sorvent_listed")) ++failures;
    // Should the browser still not have taken it, nothing is sorted, rather than into some
    // other folder.
    if (IsWindowEnabled(GetDlgItem(dlg, 114)) && orvtest::TextOf(GetDlgItem(dlg, 106)) == out) {
        orvtest::PressButton(GetDlgItem(dlg, 114));
        HWND sorting = WaitForDialog(process, 1003, 60);
        if (!sorting || !orvtest::SaveWindowPng(sorting, L"sorvent_sorting")) failures += Fail(L"the sorting dialog was not seen");
        if (sorting) PostMessageW(sorting, WM_COMMAND, IDCANCEL, 0);
        orvtest::PumpFor(1500);
    } else {
        Fail((L"the destination was not taken: no sorting dialog (" + orvtest::TextOf(GetDlgItem(dlg, 106)) + L" is not " + out + L")").c_str());
    }
    // Any message left is answered; then the program is closed.
    for (HWND w : orvtest::WindowsOf(GetProcessId(process)))
        if (w != dlg && IsWindowVisible(w)) PostMessageW(w, WM_COMMAND, IDOK, 0);
    orvtest::PumpFor(500);
    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    DWORD code = 99;
    if (WaitForSingleObject(process, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
    if (code != 0) {
        orvtest::Log(L"sorvent_screens: the program ended with %lu\n", code);
        ++failures;
    }
    orvtest::EndProgram(process, 1000);
    testing_util::MountRemovableDrive(letter, L"");
    return failures;
}
