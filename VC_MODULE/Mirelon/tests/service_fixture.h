// The service on 127.0.0.1 for the client's tests: service_server.py started from the test
// program through the host's shell, answering from the files of a scratch folder, and pointed
// at by the library's settings file beside the test program.
#pragma once
#include <windows.h>
#include <functional>
#include <sstream>
#include <string>
#include "VC_MODULE/Mirelon/hv_internet.h"
#include "VC_MODULE/Mirelon/hv_request.h"
#include "shared/testing/host_shell.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

namespace svc {

inline std::wstring Widen(const std::string &s)
{
    return std::wstring(s.begin(), s.end());
}

// A path in the system code page (the library's texts are 8-bit).
inline std::string Narrow(const std::wstring &w)
{
    char buf[MAX_PATH * 2] = "";
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, buf, sizeof buf, nullptr, nullptr);
    return buf;
}

class Service {
public:
    Service()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_root = std::wstring(temp) + L"mirelon_service_" + std::to_wstring(GetCurrentProcessId());
        testing_util::RemoveTree(m_root);
        CreateDirectoryW(m_root.c_str(), nullptr);
        WriteRoutes("{}");
        std::string script = testing_util::HostPath(testing_util::WinPath(ORV_SOURCE_DIR) +
                                                    L"\\VC_MODULE\\Mirelon\\tests\\service_server.py");
        std::string out;
        testing_util::RunHostShell("nohup python3 " + testing_util::ShellQuoted(script) + " " +
                                       testing_util::ShellQuoted(testing_util::HostPath(m_root)) +
                                       " >/dev/null 2>&1 &",
                                   out);
        for (int i = 0; i < 200 && m_port == 0; ++i) {
            std::string port = testing_util::ReadString(m_root + L"\\port");
            m_port = atoi(port.c_str());
            if (!m_port) Sleep(50);
        }
    }
    ~Service()
    {
        if (m_port) {
            try {
                std::string ignored;
                std::ostringstream sink;
                CHvInternet("test").HttpGetToStream(Url("/__quit"), sink, nullptr);
            } catch (...) {
            }
        }
        Sleep(100);
        testing_util::RemoveTree(m_root);
    }
    int Port() const { return m_port; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string Url(const std::string &path) const { return Base() + path; }
    const std::wstring &Root() const { return m_root; }

    void WriteRoutes(const std::string &json) { testing_util::WriteString(m_root + L"\\routes.json", json); }
    void WriteFile(const std::string &name, const std::string &bytes)
    {
        testing_util::WriteString(m_root + L"\\" + Widen(name), bytes);
    }
    std::string Requests() const { return testing_util::ReadString(m_root + L"\\requests.log"); }
    void ClearRequests() const { DeleteFileW((m_root + L"\\requests.log").c_str()); }

private:
    std::wstring m_root;
    int m_port = 0;
};

// One service for the whole test program (starting one takes about a second): each test
// gives it its routes and starts with an empty request log.
inline Service &Shared()
{
    static Service s;
    s.WriteRoutes("{}");
    s.ClearRequests();
    return s;
}

// The library's settings file beside the test program, read again at once.
inline void WriteSettings(const std::string &text)
{
    testing_util::WriteString(testing_util::TestExeFolder() + L"pinf.dat", text);
    CHvSettings::Reload();
}

inline void PointAt(const Service &s, const std::string &updateKey = std::string(), const char *autoOpen = "0")
{
    WriteSettings(std::string("[Info]\r\nInfo_NewArrivalAutoOpen=") + autoOpen + "\r\n[Service]\r\nURL=" + s.Base() +
                  "\r\nUpdateKey=" + updateKey + "\r\n");
}

// Removes the notice cache of a product code.
inline void ClearCache(const std::string &pcode)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\Helvaros\\Praxent\\" + pcode).c_str());
}

} // namespace svc
