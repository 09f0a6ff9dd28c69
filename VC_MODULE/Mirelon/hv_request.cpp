// The library's identity, its settings file, the administrator fields, the request base and
// the reader of the service's tagged answers.
#include "VC_MODULE/Mirelon/hv_request.h"
#include <wincrypt.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

HINSTANCE g_module = nullptr;
const char kAdminKey[] = "Software\\Helvaros\\Praxent";
// The maker's service; a setting of "pinf.dat" points the library elsewhere.
const char kDefaultServiceUrl[] = "https://service.tavrelon.invalid";

std::mutex g_settingsLock;
CHvSettings *g_settings = nullptr;

std::string Trim(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool SameText(const std::string &a, const char *b)
{
    return _stricmp(a.c_str(), b) == 0;
}

} // namespace

HINSTANCE HvModule() { return g_module ? g_module : GetModuleHandleW(nullptr); }
void SetHvModule(HINSTANCE module) { g_module = module; }

CHvModuleInfo CHvModuleInfo::Read(HINSTANCE module)
{
    CHvModuleInfo info;
    wchar_t path[MAX_PATH] = L"";
    if (!GetModuleFileNameW(module, path, MAX_PATH)) return info;
    char apath[MAX_PATH * 2] = "";
    WideCharToMultiByte(CP_ACP, 0, path, -1, apath, sizeof apath, nullptr, nullptr);
    std::string name = apath;
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    info.name = name;
    DWORD ignored = 0, size = GetFileVersionInfoSizeA(apath, &ignored);
    if (!size) return info;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(apath, 0, size, block.data())) return info;
    struct Translation {
        WORD language, codePage;
    } *tr = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void **>(&tr), &len) ||
        len < sizeof *tr)
        return info;
    char blockName[16], valuePath[64];
    snprintf(blockName, sizeof blockName, "%04x%04x", tr->language, tr->codePage);
    snprintf(valuePath, sizeof valuePath, "\\StringFileInfo\\%s\\%s", blockName, "ProductVersion");
    char *value = nullptr;
    if (VerQueryValueA(block.data(), valuePath, reinterpret_cast<void **>(&value), &len) && value)
        info.productVersion.assign(value, strnlen(value, len));
    return info;
}

const CHvModuleInfo &CHvModuleInfo::Get()
{
    static const CHvModuleInfo info = Read(HvModule());
    return info;
}

std::string HvSettingsPath()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    size_t slash = p.find_last_of('\\');
    p.erase(slash == std::string::npos ? 0 : slash + 1);
    // The file's name is one of the library's strings.
    wchar_t name[64] = L"";
    LoadStringW(HvModule(), 30000, name, 64);
    char aname[128] = "";
    WideCharToMultiByte(CP_ACP, 0, name[0] ? name : L"pinf.dat", -1, aname, sizeof aname, nullptr, nullptr);
    return p + aname;
}

void CHvSettings::Parse(const std::string &text)
{
    m_entries.clear();
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            section = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        m_entries.push_back({section, key, value});
    }
}

std::string CHvSettings::Value(const char *section, const char *key, const char *fallback) const
{
    for (const Entry &e : m_entries)
        if (SameText(e.section, section) && SameText(e.key, key)) return e.value;
    return fallback;
}

const CHvSettings &CHvSettings::Get()
{
    std::lock_guard<std::mutex> lock(g_settingsLock);
    if (!g_settings) {
        g_settings = new CHvSettings;
        std::ifstream in(HvSettingsPath(), std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            g_settings->Parse(text.str());
        }
    }
    return *g_settings;
}

void CHvSettings::Reload()
{
    {
        std::lock_guard<std::mutex> lock(g_settingsLock);
        delete g_settings;
        g_settings = nullptr;
    }
    Get();
}

std::string ServiceAddress(const char *operation)
{
    std::string base = CHvSettings::Get().Value("Service", "URL", kDefaultServiceUrl);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/v1.0/?file=" + operation;
}

std::string MakePvers(const char *version)
{
    int parts[4] = {0, 0, 0, 0};
    const char *p = version ? version : "";
    for (int i = 0; i < 4; ++i) {
        parts[i] = atoi(p);
        const char *dot = strchr(p, '.');
        if (!dot) break;
        p = dot + 1;
    }
    char out[64];
    snprintf(out, sizeof out, "%02d%02d%02d%02d", parts[0], parts[1], parts[2], parts[3]);
    return out;
}

std::string FormEncode(const std::string &value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ReadAdminValue(const char *name)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAdminKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::string();
    DWORD type = 0, size = 0;
    std::string result;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        std::vector<BYTE> data(size + 1, 0);
        if (RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            if (type == REG_BINARY) {
                DATA_BLOB in = {size, data.data()}, out = {};
                if (CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
                    result.assign(reinterpret_cast<char *>(out.pbData), out.cbData);
                    SecureZeroMemory(out.pbData, out.cbData);
                    LocalFree(out.pbData);
                }
            } else if (type == REG_SZ) {
                // The old plain form: taken once, then kept protected.
                result = reinterpret_cast<char *>(data.data());
                RegCloseKey(key);
                WriteAdminValue(name, result);
                return result;
            }
        }
        SecureZeroMemory(data.data(), data.size());
    }
    RegCloseKey(key);
    return result;
}

bool WriteAdminValue(const char *name, const std::string &value)
{
    DATA_BLOB in = {DWORD(value.size()), reinterpret_cast<BYTE *>(const_cast<char *>(value.data()))}, out = {};
    if (!CryptProtectData(&in, L"Tavrelon", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return false;
    HKEY key;
    bool ok = false;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kAdminKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        RegDeleteValueA(key, name);
        ok = RegSetValueExA(key, name, 0, REG_BINARY, out.pbData, out.cbData) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    LocalFree(out.pbData);
    return ok;
}

CHvRequest::CHvRequest(const char *productCode, const char *version)
    : m_pcode(productCode ? productCode : ""), m_pvers(MakePvers(version))
{
    const CHvModuleInfo &info = CHvModuleInfo::Get();
    m_userAgent = m_pcode + "/" + (version ? version : "") + "(" + info.name + "/" + info.productVersion + ")";
}

std::string CHvRequest::FormBody(bool withNo, long no) const
{
    std::string body = "pcode=" + FormEncode(m_pcode) + "&pvers=" + FormEncode(m_pvers);
    if (withNo) body += "&no=" + std::to_string(no);
    std::string id = ReadAdminValue("adminid"), pass = ReadAdminValue("adminpass");
    body += "&adminid=" + FormEncode(id) + "&adminpass=" + FormEncode(pass);
    SecureZeroMemory(&pass[0], pass.size());
    return body;
}

std::string CHvTagReader::Value(const std::string &name, int index, const std::string &text)
{
    std::string open = "<" + name + ">", close = "</" + name + ">";
    size_t pos = 0;
    for (int i = 0; i < index; ++i) {
        size_t at = text.find(close, pos);
        if (at == std::string::npos) return std::string();
        pos = at + open.size();
    }
    size_t a = text.find(open, pos), b = text.find(close, pos);
    if (a == std::string::npos || b == std::string::npos) return std::string();
    size_t start = a + open.size();
    if (b < a) return text.substr(start);
    return text.substr(start, b > start ? b - start : 0);
}

std::string CHvTagReader::NestedValue(const std::string &outer, int outerIndex, const std::string &inner,
                                      int innerIndex) const
{
    std::string o = Value(outer, outerIndex);
    return o.empty() ? std::string() : Value(inner, innerIndex, o);
}

int CHvTagReader::Count(const std::string &name) const
{
    std::string close = "</" + name + ">";
    int n = 0;
    for (size_t at = m_answer.find(close); at != std::string::npos; at = m_answer.find(close, at + close.size())) ++n;
    return n;
}

bool CHvTagReader::IsSuccess() const
{
    std::string r = Value("result", 0);
    for (char &c : r) c = char(tolower(static_cast<unsigned char>(c)));
    return r == "0";
}
