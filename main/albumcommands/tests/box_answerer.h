// Answers the message boxes and small question dialogs this process shows, as a user would,
// and keeps their texts.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "shared/testing/dialog_user.h"
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace abmcmdtest {

struct BoxAnswerer {
    // IDYES or IDNO; the deletion dialog's "削除" and "キャンセル" take the same answers.
    explicit BoxAnswerer(int answer = IDYES, int delayMs = 30, std::wstring tree = {}) : answer(answer), treeText(std::move(tree))
    {
        t = std::thread([this, delayMs] {
            while (!stop) {
                HWND box = FindWindowW(L"#32770", nullptr);
                DWORD pid = 0;
                if (box) GetWindowThreadProcessId(box, &pid);
                if (box && pid == GetCurrentProcessId() && IsWindowVisible(box) && !Skipped(box)) {
                    Sleep(DWORD(delayMs));
                    wchar_t text[1024] = L"";
                    if (!GetDlgItemTextW(box, 0xFFFF, text, 1024)) GetDlgItemTextW(box, 16028, text, 1024);
                    {
                        std::lock_guard<std::mutex> lock(m);
                        texts.push_back(text);
                    }
                    WaitForTreeSelection(box);
                    int id = this->answer;
                    {
                        std::lock_guard<std::mutex> lock(m);
                        if (!answers.empty()) id = answers[std::min(texts.size(), answers.size()) - 1];
                    }
                    if (GetDlgItem(box, 13472)) id = this->answer == IDYES ? 13472 : 32766;
                    else if (!GetDlgItem(box, id)) id = IDOK;
                    PostMessageW(box, WM_COMMAND, id, 0);
                    // Until the answer has been handled: a box still up a while after it would
                    // otherwise be answered and counted again.
                    testing_util::WaitPostedHandled(box);
                }
                Sleep(10);
            }
        });
    }
    // The boxes in turn take these answers; the last one answers any further box.
    explicit BoxAnswerer(std::vector<int> inTurn) : BoxAnswerer(inTurn.empty() ? IDYES : inTurn.back())
    {
        std::lock_guard<std::mutex> lock(m);
        answers = std::move(inTurn);
    }
    // A folder browser fills its tree after it shows: the answer waits until the preselected
    // folder (the last component of its path) is the selected item, for up to ten seconds.
    explicit BoxAnswerer(const std::wstring &folderName) : BoxAnswerer(IDYES, 30, folderName) {}
    // A dialog the test answers itself (by its caption), which this answerer leaves alone.
    BoxAnswerer(int answer, const wchar_t *skipCaption) : BoxAnswerer(answer) { skip = skipCaption; }
    bool Skipped(HWND box)
    {
        const wchar_t *c = skip;
        if (!c) return false;
        wchar_t caption[128] = L"";
        GetWindowTextW(box, caption, 128);
        return wcscmp(caption, c) == 0;
    }
    void WaitForTreeSelection(HWND box)
    {
        HWND tree = FindWindowExW(box, nullptr, L"SysTreeView32", nullptr);
        if (!tree || treeText.empty()) return;
        for (int k = 0; k < 1000 && !stop; ++k) {
            HTREEITEM item = TreeView_GetSelection(tree);
            wchar_t text[MAX_PATH] = L"";
            TVITEMW tv = {};
            tv.mask = TVIF_TEXT;
            tv.hItem = item;
            tv.pszText = text;
            tv.cchTextMax = MAX_PATH;
            if (item && TreeView_GetItem(tree, &tv) && treeText == text) return;
            Sleep(10);
        }
    }
    ~BoxAnswerer()
    {
        stop = true;
        t.join();
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m);
        return int(texts.size());
    }
    std::wstring Text(int i)
    {
        std::lock_guard<std::mutex> lock(m);
        return i < int(texts.size()) ? texts[size_t(i)] : std::wstring();
    }
    std::atomic<int> answer;
    std::wstring treeText;
    std::atomic<const wchar_t *> skip{nullptr};
    std::atomic<bool> stop{false};
    std::mutex m;
    std::vector<std::wstring> texts;
    std::vector<int> answers;
    std::thread t;
};

} // namespace abmcmdtest
