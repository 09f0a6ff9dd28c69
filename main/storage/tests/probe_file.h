// A scratch file that a test cuts short and patches in place, so that runs over every length
// and many flipped bytes do not write the whole file each time.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

namespace testing_util {

class ProbeFile {
public:
    ProbeFile(const std::wstring &path, const std::string &bytes) : path_(path), bytes_(bytes) { Reset(); }
    ~ProbeFile() { DeleteFileW(path_.c_str()); }
    const std::wstring &path() const { return path_; }
    // The whole original bytes again.
    void Reset()
    {
        Put(0, bytes_);
        Truncate(bytes_.size());
    }
    // The file is open only while it is changed, so the reader under test opens it as usual.
    void Truncate(size_t n)
    {
        HANDLE h = Open();
        LARGE_INTEGER li;
        li.QuadPart = LONGLONG(n);
        SetFilePointerEx(h, li, nullptr, FILE_BEGIN);
        SetEndOfFile(h);
        CloseHandle(h);
    }
    void Put(size_t at, const std::string &b)
    {
        HANDLE h = Open();
        LARGE_INTEGER li;
        li.QuadPart = LONGLONG(at);
        DWORD done = 0;
        SetFilePointerEx(h, li, nullptr, FILE_BEGIN);
        WriteFile(h, b.data(), DWORD(b.size()), &done, nullptr);
        CloseHandle(h);
    }
    void PutByte(size_t at, char c) { Put(at, std::string(1, c)); }
    // The last four bytes made the sum of the bytes before them, for `content` in the file.
    void PutChecksum(const std::string &content, DWORD (*sum)(const void *, size_t))
    {
        uint32_t s = uint32_t(sum(content.data(), content.size() - 4));
        Put(content.size() - 4, std::string(reinterpret_cast<const char *>(&s), 4));
    }

private:
    HANDLE Open() const
    {
        return CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    }
    std::wstring path_;
    std::string bytes_;
};

} // namespace testing_util
