// The program's debug trace sent to a file while a test runs, as on a machine that keeps one:
// the registry value DEBUG of the program's key names the file. The trace writer looks the value
// up once and keeps what it found; `reset` is its reset (the caller passes the program's own),
// run whenever the value changes.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <string>

namespace testing_util {

class ScopedTraceFile {
public:
    ScopedTraceFile(std::wstring file, void (*reset)()) : file_(std::move(file)), reset_(reset)
    {
        DeleteFileW(file_.c_str());
        on_ = Point(&file_);
    }
    ~ScopedTraceFile() { Stop(); }
    ScopedTraceFile(const ScopedTraceFile &) = delete;
    ScopedTraceFile &operator=(const ScopedTraceFile &) = delete;

    // Ends the redirection (the program traces nowhere again) and gives what was written; an
    // empty text, and a failure, when no trace file was written.
    std::string Text()
    {
        Stop();
        std::string text;
        HANDLE h = CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            ADD_FAILURE() << "no trace written";
            return text;
        }
        char buf[8192];
        DWORD got = 0;
        while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got) text.append(buf, got);
        CloseHandle(h);
        return text;
    }

private:
    void Stop()
    {
        if (!on_) return;
        Point(nullptr);
        on_ = false;
    }
    // Names `to` as the trace file, or none; true when the key could be written.
    bool Point(const std::wstring *to)
    {
        HKEY key;
        const LONG r = RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Istrelco\\SELDARIN", 0, nullptr, 0, KEY_ALL_ACCESS,
                                       nullptr, &key, nullptr);
        EXPECT_EQ(r, ERROR_SUCCESS) << "the program's key cannot be written";
        if (r != ERROR_SUCCESS) return false;
        if (to)
            RegSetValueExW(key, L"DEBUG", 0, REG_SZ, reinterpret_cast<const BYTE *>(to->c_str()), DWORD((to->size() + 1) * 2));
        else
            RegDeleteValueW(key, L"DEBUG");
        RegCloseKey(key);
        if (reset_) reset_();
        return true;
    }

    std::wstring file_;
    void (*reset_)();
    bool on_ = false;
};

} // namespace testing_util
