// The online service client's windows: the notice window with its list and without notices, the
// update offer and the progress window of a download, against the test service on 127.0.0.1.
#include "shared/testing/screens.h"
#include "VC_MODULE/Mirelon/hv_info_dialog.h"
#include "VC_MODULE/Mirelon/hv_progress.h"
#include "VC_MODULE/Mirelon/hv_updater.h"
#include "VC_MODULE/Mirelon/tests/service_fixture.h"
#include <bcrypt.h>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// The length -1 makes the conversion include the terminating null, so buf can be returned as a C
// string. The converted text and its terminator must fit in 1024 bytes.
std::string Ansi(const wchar_t *w)
{
    char buf[1024];
    WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
    return buf;
}

// Writes the high half of each byte first, in lower case: 0xA5 becomes "a5". The same spelling of
// the hash goes into the signed text and into the update answer.
std::string Hex(const std::vector<uint8_t> &b)
{
    static const char d[] = "0123456789abcdef";
    std::string s;
    for (uint8_t c : b) s += d[c >> 4], s += d[c & 15];
    return s;
}

// Becomes the exit code of the program. The watcher thread adds to it too, but during that time
// the main thread leaves it alone until join, so a plain int is enough.
int g_failures = 0;

// A timer callback takes no argument of its own, so the picture's name travels through this
// variable. Set it before the dialog opens.
const wchar_t *g_shot = L"";

// Runs from the dialog's own message loop, because DoModal does not return to the caller while the
// window is open. The posted WM_CLOSE at the end is what lets DoModal return.
void CALLBACK ShootNotices(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timer repeats every 300 ms and the work below takes longer than that, so it is stopped
    // first to get one picture per window.
    KillTimer(nullptr, id);
    HWND dlg = orvtest::WaitForWindow(L"#32770", nullptr, 2000);
    orvtest::PumpFor(500);
    if (!dlg || !orvtest::SaveWindowPng(dlg, g_shot)) ++g_failures;
    if (dlg) PostMessageW(dlg, WM_CLOSE, 0, 0);
}

// No notice yet: the paging and detail buttons are disabled.
void EmptyNoticeWindow()
{
    const char pcode[] = "SCREENS-NO-NOTICES";
    // The cache outlives the process, so it is cleared before use as well as afterwards; a notice
    // left by a broken run would spoil the empty window.
    svc::ClearCache(pcode);
    CHvInfoRequest req(pcode, "18.0.0.0");
    g_shot = L"mirelon_notice_window_empty";
    // Without a window the system chooses the timer id and hands it to the callback, which needs
    // it for KillTimer. The timer has to be started before DoModal, which blocks.
    SetTimer(nullptr, 0, 300, ShootNotices);
    CHvInfoDialog(req, false, nullptr).DoModal();
    svc::ClearCache(pcode);
}

// Puts three notices into the cache directly from an answer text built here, so no test service is
// started for this picture.
void NoticeWindow()
{
    const char pcode[] = "SCREENS-NOTICES";
    svc::ClearCache(pcode);
    CHvInfoRequest req(pcode, "18.0.0.0");
    std::string sep = Ansi(L"━");
    const wchar_t *texts[][2] = {
        {L"サービス停止のお知らせ", L"12月20日 2時から5時まで、保守のためお知らせサービスを停止します。"},
        {L"新しい版を公開しました", L"写真台帳の印刷と電子納品の出力を改善した版を公開しました。"},
        {L"電子納品要領の改定について", L"令和7年度の要領改定に対応しました。"}};
    std::string answer;
    int no = 1;
    for (auto &t : texts) {
        // The start dates become 2026/12/11 to 2026/12/13, and the end date lies far ahead so that
        // the notices do not count as expired. The title stands between two separator lines, where
        // the title reader looks for it. Only the first notice has a detail address.
        answer += "<information><no>" + std::to_string(no) + "</no><sdate>2026/12/1" + std::to_string(no) +
                  "</sdate><edate>2099/01/01</edate><type>" + Ansi(L"お知らせ") + "</type><comment>" + sep + "\r\n" +
                  Ansi(t[0]) + "\r\n" + sep + "\r\n" + Ansi(t[1]) + "\r\n</comment><url>" +
                  (no == 1 ? "https://example.invalid/detail" : "") + "</url></information>";
        ++no;
    }
    // The index counts the information elements in the answer from 0, while the notice numbers
    // start at 1.
    for (int i = 0; i < 3; ++i) req.StoreNotice(answer, i);
    req.SetListShown(true);
    g_shot = L"mirelon_notice_window";
    SetTimer(nullptr, 0, 300, ShootNotices);
    CHvInfoDialog(req, false, nullptr).DoModal();
    svc::ClearCache(pcode);
}

std::vector<uint8_t> Sha256(const std::string &bytes)
{
    std::vector<uint8_t> out;
    Sha256OfBytes(bytes.data(), bytes.size(), out);
    return out;
}

// GetUpdaterFor blocks this thread while it shows its windows, so a second thread finds them,
// takes the pictures and answers the offer. The answer is signed with a key pair made for this
// run, whose public half is handed to the client through PointAt.
void UpdateOfferAndProgress()
{
    svc::Service service;
    if (!service.Port()) {
        orvtest::Log(L"mirelon_screens: the test service did not start\n");
        ++g_failures;
        return;
    }
    BCRYPT_ALG_HANDLE alg;
    BCRYPT_KEY_HANDLE key;
    BCryptOpenAlgorithmProvider(&alg, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0);
    BCryptGenerateKeyPair(alg, &key, 256, 0);
    // The key pair can be exported or used for signing only after it is finalized.
    BCryptFinalizeKeyPair(key, 0);
    // The public key blob is a header followed by X and Y of 32 bytes each; a P-256 signature is
    // likewise two numbers of 32 bytes.
    std::vector<uint8_t> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 64), sig(64);
    ULONG n = 0;
    BCryptExportKey(key, nullptr, BCRYPT_ECCPUBLIC_BLOB, blob.data(), ULONG(blob.size()), &n, 0);
    std::string updater(60000, 'u');
    std::vector<uint8_t> digest = Sha256(updater);
    // The maker signs the product, the version and the hash.
    std::vector<uint8_t> signedDigest = Sha256("SCREENS-UP\n18.1.0.0\n" + Hex(digest));
    // The signed product must equal the one given to GetUpdaterFor, and the signed version and
    // hash those in the answer below.
    BCryptSignHash(key, nullptr, signedDigest.data(), 32, sig.data(), 64, &n, 0);
    // The header is cut off, so the client gets the 64 bytes of X and Y as 128 hex digits.
    svc::PointAt(service, Hex(std::vector<uint8_t>(blob.begin() + sizeof(BCRYPT_ECCKEY_BLOB), blob.end())));
    service.WriteFile("up.exe", updater);
    service.WriteFile("update.txt", "<result>0</result><update><url>" + service.Url("/files/up.exe") + "</url><comment>" +
                                        Ansi(L"Ver18.1.0 写真台帳の印刷を改善しました。") + "</comment><version>18.1.0.0</version><sha256>" +
                                        Hex(digest) + "</sha256><signature>" + Hex(sig) + "</signature></update>");
    // The 60000 bytes go out as 30 chunks with a pause between them, which keeps the progress
    // window open long enough to be caught.
    service.WriteRoutes(R"({"GetUpdate": {"file": "update.txt"},
                            "files/up.exe": {"file": "up.exe", "chunk": 2000, "chunk_delay": 0.1}})");
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        HWND offer = nullptr;
        // Waits up to 200 times 50 ms, about 10 seconds, and gives up early once the update call
        // has returned.
        for (int i = 0; i < 200 && !offer && !done; ++i) {
            Sleep(50);
            HWND box = FindWindowW(L"#32770", nullptr);
            // Every standard dialog has this window class, so the box is recognised by its message
            // text, which a message box keeps in the control with id 0xFFFF.
            wchar_t text[512] = L"";
            if (box) GetDlgItemTextW(box, 0xFFFF, text, 512);
            if (box && wcsstr(text, L"アップデータが見つかりました")) offer = box;
        }
        Sleep(300);
        if (!offer || !orvtest::SaveWindowPng(offer, L"mirelon_update_offer")) ++g_failures;
        // Acts like a press of the Yes button. It is posted, so this thread does not wait for the
        // box to handle it.
        if (offer) PostMessageW(offer, WM_COMMAND, IDYES, 0);
        HWND progress = nullptr;
        for (int i = 0; i < 200 && !done; ++i) {
            Sleep(50);
            progress = FindWindowW(kHvProgressClass, nullptr);
            // Waits until more than a third of the 60000 bytes has arrived, so that the bar is
            // visibly under way.
            if (progress && IsWindowVisible(progress) && ProgressView().position > 20000) break;
        }
        if (!progress || !orvtest::SaveWindowPng(progress, L"mirelon_progress_window")) ++g_failures;
    });
    char path[264] = "";
    int outcome = GetUpdaterFor("SCREENS-UP", "18.0.0.0", nullptr, path);
    // Must be set before join: it ends the watcher's loops when an expected window never appeared.
    done = true;
    watcher.join();
    if (outcome != 0) {
        orvtest::Log(L"mirelon_screens: the update ended with %d\n", outcome);
        ++g_failures;
    }
    DeleteFileA(path);
    BCryptDestroyKey(key);
    BCryptCloseAlgorithmProvider(alg, 0);
}

} // namespace

int wmain()
{
    InitCommonControls();
    NoticeWindow();
    EmptyNoticeWindow();
    if (IsConnected(0))
        UpdateOfferAndProgress();
    else
        orvtest::Log(L"mirelon_screens: no network address but the loopback one; no update pictures\n");
    // Zero means that no picture failed; update pictures skipped for want of a network are not
    // counted as failures.
    return g_failures;
}
