// Registration files built from their byte layouts.
#pragma once
#include "fileutil_fixture.h"
#include "construction/records/legacy_formats.h"
#include <atomic>
#include <map>
#include <thread>

inline std::string Sjis(const std::wstring &s)
{
    int n = WideCharToMultiByte(932, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(932, 0, s.data(), int(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// One TECRIS record as stored: 11,740 bytes of blanks with the given fields, then CR LF.
inline std::string TecrisRecordBytes(const std::map<size_t, std::wstring> &fields)
{
    std::string rec(kTecrisRecordBytes - 1, ' ');
    for (auto &[offset, text] : fields) {
        std::string b = Sjis(text);
        rec.replace(offset, b.size(), b);
    }
    return rec + "\r\n";
}

// One CORINS line: fields 0 to `last` joined by commas, followed by a final comma.
inline std::string CorinsLineBytes(const std::map<int, std::wstring> &fields, int last = 65)
{
    std::wstring line;
    for (int k = 0; k <= last; ++k) {
        auto it = fields.find(k);
        if (it != fields.end()) line += it->second;
        line += L',';
    }
    return Sjis(line) + "\r\n";
}

inline std::string CorinsHeader() { return "CORINS,header,1\r\nfield,names\r\n"; }

// Answers the message boxes of this process with OK while it lives, counting them.
struct MessageBoxCloser {
    std::atomic<bool> stop{false};
    std::atomic<int> closed{0};
    std::thread worker;
    MessageBoxCloser()
    {
        worker = std::thread([this] {
            while (!stop) {
                EnumWindows([](HWND w, LPARAM p) -> BOOL {
                    DWORD pid = 0;
                    GetWindowThreadProcessId(w, &pid);
                    wchar_t cls[16] = {};
                    GetClassNameW(w, cls, 16);
                    if (pid == GetCurrentProcessId() && !wcscmp(cls, L"#32770") && IsWindowVisible(w)) {
                        PostMessageW(w, WM_COMMAND, IDOK, 0);
                        ++reinterpret_cast<MessageBoxCloser *>(p)->closed;
                        Sleep(200);
                    }
                    return TRUE;
                }, LPARAM(this));
                Sleep(50);
            }
        });
    }
    ~MessageBoxCloser() { stop = true; worker.join(); }
};
