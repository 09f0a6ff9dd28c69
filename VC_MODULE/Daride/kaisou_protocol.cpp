#include "VC_MODULE/Daride/kaisou_protocol.h"
#include <cwctype>

const KaisouMessages &KaisouMsg()
{
    static const KaisouMessages m = {
        RegisterWindowMessageW(L"TavrelonZedirWnd"),
        RegisterWindowMessageW(L"TavrelonZedirEndApp"),
        RegisterWindowMessageW(L"TavrelonZedirNameChange"),
        RegisterWindowMessageW(L"TavrelonZedirInfo"),
        RegisterWindowMessageW(L"TavrelonZedirSelect"),
        RegisterWindowMessageW(L"TavrelonZevezEdaraz"),
        RegisterWindowMessageW(L"TavrelonZedirQueryDropKaisou"),
        RegisterWindowMessageW(L"TavrelonZedirDoDropKaisou"),
        RegisterWindowMessageW(L"TavrelonKaisouQueryDropRef"),
        RegisterWindowMessageW(L"TavrelonKaisouDoDropRefTree"),
        RegisterWindowMessageW(L"TavrelonZedirBksDisplay"),
        RegisterWindowMessageW(L"TavrelonZedirAlbumOpen"),
        RegisterWindowMessageW(L"TavrelonZedirAddPhoto"),
        RegisterWindowMessageW(L"TavrelonZedirEndTool"),
        RegisterWindowMessageW(L"TavrelonZedirPhotoCnt"),
        RegisterWindowMessageW(L"TavrelonZedirQueryApp"),
        RegisterClipboardFormatW(L"TavrelonZedirKaisouClipboard"),
    };
    return m;
}

namespace {

// "(actual/planned)" from `at` to the end of the text, each count a decimal number.
bool IsCountSuffix(const std::wstring &text, size_t at)
{
    size_t i = at;
    if (i >= text.size() || text[i++] != L'(') return false;
    for (int part = 0; part < 2; ++part) {
        if (i < text.size() && text[i] == L'-') ++i;
        const size_t digits = i;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i;
        if (i == digits || i >= text.size() || text[i++] != (part ? L')' : L'/')) return false;
    }
    return i == text.size();
}

} // namespace

std::wstring KaisouWireName(const std::wstring &label)
{
    // Only a whole count suffix goes: a name of its own may hold "/" and "(" (an imported
    // hierarchy, "A/B(1)"), and cutting it would name another item.
    size_t open = label.rfind(L'(');
    if (open == std::wstring::npos || !IsCountSuffix(label, open)) return label;
    std::wstring name = label.substr(0, open);
    while (!name.empty() && iswspace(name.back())) name.pop_back();
    return name;
}

std::wstring JoinKaisouLines(const std::vector<std::wstring> &lines)
{
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += L'\n';
        text += lines[i];
    }
    return text;
}

std::wstring CutKaisouLines(const std::wstring &text, size_t maxLines)
{
    size_t at = 0;
    for (size_t n = 0; n < maxLines; ++n) {
        at = text.find(L'\n', at);
        if (at == std::wstring::npos) return text;
        if (n + 1 == maxLines) return text.substr(0, at);
        ++at;
    }
    return text;
}

namespace {

// The request this process put on the clipboard last, to tell it from later text of others.
DWORD s_lastSequence;

} // namespace

bool PutKaisouClipboard(HWND owner, const std::wstring &text)
{
    const UINT cf = KaisouMsg().cfKaisou;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(wchar_t));
    if (!h) return false;
    if (auto *p = static_cast<wchar_t *>(GlobalLock(h))) {
        wmemcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(h);
    }
    if (!OpenClipboard(owner)) {
        GlobalFree(h);
        return false;
    }
    EmptyClipboard();
    const bool ok = SetClipboardData(cf, h) != nullptr;
    if (!ok) GlobalFree(h);
    CloseClipboard();
    s_lastSequence = GetClipboardSequenceNumber();
    return ok;
}

void ClearKaisouClipboard(HWND owner)
{
    if (GetClipboardSequenceNumber() != s_lastSequence) return;
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    CloseClipboard();
}

bool ReadKaisouClipboard(std::wstring &text)
{
    const UINT cf = KaisouMsg().cfKaisou;
    if (!IsClipboardFormatAvailable(cf) || !OpenClipboard(nullptr)) return false;
    bool ok = false;
    if (HANDLE h = GetClipboardData(cf))
        if (const auto *p = static_cast<const wchar_t *>(GlobalLock(h))) {
            text.assign(p, wcsnlen(p, GlobalSize(h) / sizeof(wchar_t)));
            GlobalUnlock(h);
            ok = true;
        }
    CloseClipboard();
    return ok;
}

LRESULT SendDownZOrder(HWND start, UINT msg, WPARAM wp, LPARAM lp, bool post, LRESULT stopAt)
{
    LRESULT last = 0;
    for (HWND w = start; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (post) {
            PostMessageW(w, msg, wp, lp);
            continue;
        }
        DWORD_PTR r = 0;
        // A hung window must not hang the tool: it is passed over after a while.
        if (!SendMessageTimeoutW(w, msg, wp, lp, SMTO_NORMAL, 10000, &r)) r = 0;
        last = LRESULT(r);
        if (stopAt && last == stopAt) break;
    }
    return last;
}

bool IsSafeKaisouFileName(const std::wstring &name, size_t maxChars)
{
    if (name.empty() || name.size() > maxChars) return false;
    for (wchar_t c : name)
        if (c < 0x20 || wcschr(L"\\/:*?\"<>|", c)) return false;
    if (name.find(L"..") != std::wstring::npos) return false;
    if (name.back() == L'.' || name.back() == L' ') return false;
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    for (wchar_t &c : stem) c = wchar_t(towupper(c));
    static const wchar_t *const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t *d : kDevices)
        if (stem == d) return false;
    if (stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) && stem[3] >= L'1' &&
        stem[3] <= L'9')
        return false;
    return true;
}

HANDLE ClaimKaisouInstance(const wchar_t *name)
{
    HANDLE m = CreateMutexW(nullptr, FALSE, name);
    if (m && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(m);
        return nullptr;
    }
    return m;
}
