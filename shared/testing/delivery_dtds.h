// Every document of a delivery against the DTD it names, as the medium carries that DTD: each
// ".XML" file below a folder whose document type names a DTD is validated by xmllint on the
// build machine against the copy of that DTD in the document's own folder. A Shift_JIS or
// UTF-16 document is converted to UTF-8 first (its declaration with it), since xmllint does
// not read the code page's extra characters.
#pragma once
#include "shared/testing/host_shell.h"
#include <windows.h>
#include <string>
#include <vector>

namespace testing_util {

struct DeliveryDtdCheck {
    int documents = 0;                  // documents validated
    std::vector<std::string> findings;  // one line (and what xmllint said) per failure
};

namespace delivery_dtds_detail {

inline std::string Utf8Of(const std::wstring &s)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, s.c_str(), int(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.c_str(), int(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

inline std::string HeadOf(const std::wstring &path, bool &utf16)
{
    std::string head;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return head;
    char buf[1024];
    DWORD got = 0;
    if (ReadFile(h, buf, sizeof buf, &got, nullptr)) head.assign(buf, got);
    CloseHandle(h);
    utf16 = head.size() >= 2 && uint8_t(head[0]) == 0xFF && uint8_t(head[1]) == 0xFE;
    if (utf16) {
        std::string narrow;  // the declaration and the document type are plain ASCII
        for (size_t i = 2; i + 1 < head.size(); i += 2) narrow += head[i + 1] ? '?' : head[i];
        head = narrow;
    }
    return head;
}

// The DTD name of the document type ("SYSTEM" "name"), empty without one.
inline std::string DeclaredDtd(const std::string &head)
{
    size_t at = head.find("<!DOCTYPE");
    if (at == std::string::npos) return {};
    at = head.find("SYSTEM", at);
    if (at == std::string::npos) return {};
    at = head.find('"', at);
    if (at == std::string::npos) return {};
    size_t end = head.find('"', at + 1);
    return end == std::string::npos ? std::string() : head.substr(at + 1, end - at - 1);
}

inline void Walk(const std::wstring &folder, std::vector<std::pair<std::wstring, std::string>> &docs)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            Walk(path, docs);
        } else if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".XML") == 0) {
            bool utf16 = false;
            const std::string head = HeadOf(path, utf16);
            if (DeclaredDtd(head).empty()) continue;
            std::string lower = head.substr(0, head.find("?>"));
            for (char &c : lower) c = char(tolower(uint8_t(c)));
            docs.push_back({path, utf16 ? "UTF-16" : lower.find("utf-8") != std::string::npos ? "UTF-8" : "CP932"});
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

}  // namespace delivery_dtds_detail

// Validates every document below `folder` that names a DTD against the DTD of that name in
// its own folder. A document whose DTD is not beside it is a finding.
inline DeliveryDtdCheck CheckDeliveryAgainstDtdsBeside(const std::wstring &folder)
{
    using namespace delivery_dtds_detail;
    DeliveryDtdCheck result;
    std::vector<std::pair<std::wstring, std::string>> docs;
    Walk(folder, docs);
    if (docs.empty()) return result;
    // A host shell for every few documents (a command line has its limit); each document is
    // copied into a folder of its own with its DTD, so that no path of the delivery (Japanese
    // names, Wine's drive links) reaches xmllint.
    constexpr size_t kPerShell = 12;
    for (size_t first = 0; first < docs.size(); first += kPerShell) {
        std::string script = "w=$(mktemp -d) || exit 2; ";
        size_t count = 0;
        for (size_t i = first; i < docs.size() && i < first + kPerShell; ++i, ++count) {
            const auto &[path, encoding] = docs[i];
            bool utf16 = false;
            const std::string dtdName = DeclaredDtd(HeadOf(path, utf16));
            const std::wstring dir = path.substr(0, path.find_last_of(L'\\'));
            const std::wstring dtd = dir + L"\\" + std::wstring(dtdName.begin(), dtdName.end());
            const std::string doc = ShellQuoted(HostPath(path)), beside = ShellQuoted(HostPath(dtd));
            const std::string label = ShellQuoted(Utf8Of(path) + " (" + dtdName + ")");
            script += "rm -rf \"$w\"/*; if [ ! -f " + beside + " ]; then echo \"FINDING \"" + label +
                      "\": no DTD beside it\"; else cp " + beside + " \"$w/d.dtd\"; ";
            if (encoding == "UTF-8") script += "cp " + doc + " \"$w/doc.xml\"; ";
            else
                script += "iconv -f " + encoding + " -t UTF-8 " + doc +
                          " | sed '1s/^\\xEF\\xBB\\xBF//; 1s/encoding=\"[^\"]*\"/encoding=\"UTF-8\"/' > \"$w/doc.xml\"; ";
            script += "if ! (cd \"$w\" && xmllint --noout --dtdvalid d.dtd doc.xml > err.txt 2>&1); then echo \"FINDING \"" +
                      label + "; head -5 \"$w/err.txt\"; fi; fi; echo DONE; ";
        }
        script += "rm -rf \"$w\"";
        std::string output;
        const int status = RunHostShell(script, output);
        if (status != 0) {
            result.findings.push_back("the host shell could not validate (status " + std::to_string(status) + "): " + output);
            return result;
        }
        // Each document says DONE once; its finding lines come before that.
        std::string current;
        int done = 0;
        size_t at = 0;
        while (at < output.size()) {
            size_t end = output.find('\n', at);
            if (end == std::string::npos) end = output.size();
            const std::string line = output.substr(at, end - at);
            at = end + 1;
            if (line == "DONE") {
                ++done;
                if (!current.empty()) result.findings.push_back(current);
                current.clear();
            } else if (line.rfind("FINDING ", 0) == 0 || !current.empty()) {
                current += (current.empty() ? "" : "\n") + line;
            }
        }
        result.documents += done;
        if (done != int(count))
            result.findings.push_back("validated " + std::to_string(done) + " of " + std::to_string(count) +
                                      " documents: " + output);
    }
    return result;
}

}  // namespace testing_util
