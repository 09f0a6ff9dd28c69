// What the editors' dialog tests share: a bookshelf with its hierarchy database, a profile
// folder, a camera card on a removable drive, and a script that answers the dialogs and
// message boxes a command opens, in order, from a thread of its own.
#pragma once
#include <gtest/gtest.h>
#include "VC_MODULE/Lintaro2/card_drives.h"
#include "VC_MODULE/Lintaro2/pesk_main_dlg.h"
#include "platform/Brisova/brisova.h"
#include "platform/ClassLib/app.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/removable_drive.h"
#include "shared/testing/scratch.h"
#include "shared/testing/pump.h"
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace pesktest {

using testing_util::ScratchDir;

struct HierarchyRow {
    int id;
    std::wstring name;
    int child, next, parent;
};

// The profile folder, the bookshelf's data folder and a card mounted on a free drive letter.
struct Desk {
    ScratchDir dir{L"pesk"};
    std::wstring profile = dir / L"profile", data = dir / L"data", card = dir / L"card";
    wchar_t drive = 0;
    explicit Desk(const std::vector<HierarchyRow> &rows = {}, int driveSetting = 0, bool withCard = true)
    {
        CreateDirectoryW(profile.c_str(), nullptr);
        CreateDirectoryW(data.c_str(), nullptr);
        CreateDirectoryW(card.c_str(), nullptr);
        SetDriveSetting(driveSetting);
        const std::wstring db = data + L"\\ZEVEZEDARAZ.MDB";
        EXPECT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\ZEVEZEDARAZ").c_str(), db.c_str(), FALSE));
        JETDAO::CDaoDatabase d;
        d.Open(db.c_str());
        for (const HierarchyRow &r : rows)
            d.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (?, ?, ?, ?, ?, 0)", JETDAO::dbFailOnError,
                      {r.id, r.name.c_str(), r.child, r.next, r.parent});
        d.Close();
        if (withCard) Mount();
    }
    ~Desk() { Unmount(); }
    void Mount()
    {
        // The cards' tests need the removable drives to be their own: a run cut short leaves
        // its card drive behind, and a test of another program may too.
        for (wchar_t c = L'D'; c <= L'Z'; ++c) {
            const wchar_t root[] = {c, L':', L'\\', 0};
            if (GetDriveTypeW(root) == DRIVE_REMOVABLE) testing_util::MountRemovableDrive(c, L"");
        }
        for (wchar_t c = L'R'; c <= L'Y' && !drive; ++c) {
            const wchar_t root[] = {c, L':', L'\\', 0};
            if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR && testing_util::MountRemovableDrive(c, card)) drive = c;
        }
        ASSERT_NE(drive, 0) << "no drive letter for the card";
    }
    void Unmount()
    {
        if (drive) testing_util::MountRemovableDrive(drive, L"");
        drive = 0;
    }
    void SetDriveSetting(int value)
    {
        WritePrivateProfileStringW(L"PESK", L"DRIVE", std::to_wstring(value).c_str(), (profile + L"\\Profile.dat").c_str());
    }
    std::wstring CardFile() const { return card + L"\\" + SORTINFO_FILE_NAME; }
    PeskFolders Folders() const { return {profile, data}; }
};

// Answers the windows a command opens, in order: each step waits for a visible dialog of this
// process with its caption and acts on it. Message boxes' texts are kept.
class Script {
public:
    struct Step {
        std::wstring caption;
        std::function<void(HWND)> act;
    };
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) { thread_ = std::thread([this] { Run(); }); }
    ~Script() { Finish(); }
    // Waits until every step has run (or the time is up); the message texts seen.
    std::vector<std::wstring> Finish(int timeoutMs = 10000)
    {
        const DWORD start = GetTickCount();
        // A second call (the destructor after an explicit one) has nothing left to wait for.
        while (!stop_ && done_ < steps_.size() && int(GetTickCount() - start) < timeoutMs) Sleep(20);
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }
    size_t Done() const { return done_; }

    static void Text(std::vector<std::wstring> &into, HWND box)
    {
        wchar_t t[1024] = L"";
        GetDlgItemTextW(box, 0xFFFF, t, 1024);
        into.push_back(t);
    }
    // A message box answered with the button.
    static Step Box(const wchar_t *caption, int button) { return {caption, [button](HWND h) { PostMessageW(h, WM_COMMAND, button, 0); }}; }
    // The folder-name dialog given a name and OK (or cancelled with an empty name).
    static Step Name(const std::wstring &name, int button = IDOK)
    {
        return {L"写真振り分け情報", [name, button](HWND h) {
                    SendDlgItemMessageW(h, IDC_PESK_NAME, WM_SETTEXT, 0, LPARAM(name.c_str()));
                    PostMessageW(h, WM_COMMAND, button, 0);
                }};
    }
    // The drive dialog: the entry of that drive chosen (or cancelled when 0).
    static Step Drive(wchar_t letter)
    {
        return {L"ドライブの選択", [letter](HWND h) {
                    if (!letter) {
                        PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
                        return;
                    }
                    const int at = int(SendDlgItemMessageW(h, IDC_SEL_DRIVES, LB_FINDSTRINGEXACT, WPARAM(-1),
                                                           LPARAM(CardDriveEntry(letter).c_str())));
                    SendDlgItemMessageW(h, IDC_SEL_DRIVES, LB_SETCURSEL, WPARAM(at), 0);
                    SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDC_SEL_DRIVES, LBN_SELCHANGE), LPARAM(GetDlgItem(h, IDC_SEL_DRIVES)));
                    PostMessageW(h, WM_COMMAND, IDOK, 0);
                }};
    }

private:
    void Run()
    {
        HWND last = nullptr;  // a window stays open after a refusal: taken again after another step
        DWORD waitingSince = GetTickCount();
        size_t waitingFor = 0;
        while (!stop_ && done_ < steps_.size()) {
            if (waitingFor != done_) {
                waitingFor = done_;
                waitingSince = GetTickCount();
            } else if (GetTickCount() - waitingSince > 8000) {
                DismissStray();
                waitingSince = GetTickCount();
            }
            const Step &step = steps_[done_];
            HWND found = nullptr;
            std::pair<const Step *, HWND *> args(&step, &found);
            EnumWindows(
                [](HWND h, LPARAM lp) -> BOOL {
                    auto *a = reinterpret_cast<std::pair<const Step *, HWND *> *>(lp);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(h, &pid);
                    wchar_t cls[32] = L"", title[256] = L"";
                    GetClassNameW(h, cls, 32);
                    if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") || !IsWindowVisible(h)) return TRUE;
                    InternalGetWindowText(h, title, 256);
                    if (a->first->caption != title) return TRUE;
                    *a->second = h;
                    return FALSE;
                },
                LPARAM(&args));
            if (found && found != last) {
                Sleep(50);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (GetDlgItem(found, 0xFFFF)) Text(texts_, found);
                }
                last = found;
                step.act(found);
                ++done_;
                for (int i = 0; i < 100 && IsWindow(found) && IsWindowVisible(found); ++i) Sleep(10);
            }
            Sleep(15);
        }
    }
    // A window the steps do not expect would hold the test forever: it is closed and its
    // caption recorded, so the test fails on it instead.
    void DismissStray()
    {
        EnumWindows(
            [](HWND h, LPARAM lp) -> BOOL {
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                wchar_t cls[32] = L"", title[256] = L"";
                GetClassNameW(h, cls, 32);
                if (pid != GetCurrentProcessId() || wcscmp(cls, L"#32770") || !IsWindowVisible(h) ||
                    !GetWindow(h, GW_OWNER))
                    return TRUE;
                InternalGetWindowText(h, title, 256);
                auto *self = reinterpret_cast<Script *>(lp);
                {
                    std::lock_guard<std::mutex> lock(self->mutex_);
                    self->texts_.push_back(std::wstring(L"unexpected: ") + title);
                }
                ADD_FAILURE() << "a window the test did not expect: " << testing::PrintToString(std::wstring(title));
                PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
                PostMessageW(h, WM_CLOSE, 0, 0);
                return TRUE;
            },
            LPARAM(this));
    }

    std::vector<Step> steps_;
    std::atomic<size_t> done_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::wstring> texts_;
    std::thread thread_;
};

// For tests that expect no message at all: one that comes is closed and fails the test.
class StrayGuard : public Script {
public:
    StrayGuard() : Script({{L"\x1", [](HWND) {}}}) {}
    ~StrayGuard() { Finish(0); }
};

inline void Click(HWND dlg, int id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); }
inline bool Enabled(HWND dlg, int id) { return IsWindowEnabled(GetDlgItem(dlg, id)) != FALSE; }

inline void Pump(int ms) { testing_util::PumpFor(ms); }

// The names of the item's children.
inline std::vector<std::wstring> Children(CPeskTreeCtrl &t, HTREEITEM item)
{
    std::vector<std::wstring> out;
    for (HTREEITEM c = t.GetChildItem(item); c; c = t.GetNextSiblingItem(c)) out.push_back(t.GetItemText(c).str());
    return out;
}

inline HTREEITEM Child(CPeskTreeCtrl &t, HTREEITEM item, int index)
{
    HTREEITEM c = t.GetChildItem(item);
    for (int i = 0; c && i < index; ++i) c = t.GetNextSiblingItem(c);
    return c;
}

} // namespace pesktest
