// The notice cache in the registry and the notice fetch.
#include "VC_MODULE/Mirelon/hv_info_request.h"
#include "VC_MODULE/Mirelon/hv_internet.h"
#include "platform/scoped_handles.h"
#include <shellapi.h>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// Keeps the notices in the registry under the current user, one subkey per notice named by its
// number, and fetches new ones from the service. A subkey's default value is its read mark, while
// the cache key's own default value holds the highest number stored. FetchNotices posts that
// number, stores the notices it has not seen and prunes; the constructor prunes as well. Readers
// address notices by their position in the key's enumeration, so an index is good only until an
// entry is added or removed. The clock and the browser launcher are function pointers that tests
// can replace.
time_t RealNow() { return time(nullptr); }
time_t (*g_now)() = RealNow;

void ShellOpen(const char *url) { ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOWNA); }
void (*g_openBrowser)(const char *) = ShellOpen;

// Meant for short constants: the result must fit 32 bytes with its zero. The count includes that
// zero, hence n - 1, and a failed conversion gives an empty string.
std::string ToAnsi(const wchar_t *text)
{
    char buf[32] = "";
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, buf, sizeof buf, nullptr, nullptr);
    return n > 0 ? std::string(buf, n - 1) : std::string();
}

void WriteText(const std::string &key, const char *name, const std::string &text)
{
    // Written with the text's length and no terminating zero, as the cache always was.
    HvRegWrite(key, name, REG_SZ, text.data(), DWORD(text.size()));
}

// A contents file an older cache names: removed with its notice, but only where this library
// put such files, as "HV*.tmp" directly in the user's temporary folder.
void DeleteContentsFile(const std::string &path)
{
    char temp[MAX_PATH] = "";
    // A result of MAX_PATH or more is the size needed, not a path, so nothing is deleted then.
    DWORD n = GetTempPathA(MAX_PATH, temp);
    if (!n || n >= MAX_PATH) return;
    std::string dir = temp;
    if (path.size() <= dir.size() || _strnicmp(path.c_str(), dir.c_str(), dir.size()) != 0) return;
    // The temporary path ends in a backslash, so what is left is the bare name: "C:\Temp\HV12.tmp"
    // without "C:\Temp\" is "HV12.tmp".
    std::string name = path.substr(dir.size());
    // A separator would mean a subfolder. Six characters is the shortest match, "HV.tmp", and the
    // comparisons ignore case as Windows file names do.
    if (name.find_first_of("\\/:") != std::string::npos || name.size() < 6 || _strnicmp(name.c_str(), "HV", 2) != 0 ||
        _stricmp(name.c_str() + name.size() - 4, ".tmp") != 0)
        return;
    DeleteFileA(path.c_str());
}

} // namespace

// Asks for the size first, then reads. The text ends at the first zero or at the stored size, so
// "12" reads the same whether it was saved as 2 bytes or as 3 with its zero. On failure out is
// empty.
bool HvRegReadText(const std::string &key, const char *value, std::string &out)
{
    out.clear();
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = 0;
    bool ok = RegQueryValueExA(k, value, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    if (ok) {
        // One byte more, zero-filled: the cache's texts carry no terminating zero.
        std::vector<char> buf(size + 1, 0);
        ok = RegQueryValueExA(k, value, nullptr, &type, reinterpret_cast<BYTE *>(buf.data()), &size) == ERROR_SUCCESS;
        if (ok) out.assign(buf.data(), strnlen(buf.data(), size));
    }
    RegCloseKey(k);
    return ok;
}

// Takes any value of exactly four bytes, whatever its registry type. On failure out is left alone,
// so callers can set their default beforehand.
bool HvRegReadInt(const std::string &key, const char *value, long &out)
{
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    int32_t v = 0;
    DWORD type = 0, size = sizeof v;
    bool ok = RegQueryValueExA(k, value, nullptr, &type, reinterpret_cast<BYTE *>(&v), &size) == ERROR_SUCCESS &&
              size == sizeof v;
    RegCloseKey(k);
    if (ok) out = v;
    return ok;
}

// Creates the key and any missing parents, so the first write also sets up the cache. A null value
// name means the key's default value.
bool HvRegWrite(const std::string &key, const char *value, DWORD type, const void *data, DWORD size)
{
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool ok = RegSetValueExA(k, value, 0, type, static_cast<const BYTE *>(data), size) == ERROR_SUCCESS;
    RegCloseKey(k);
    return ok;
}

bool HvRegSubkeyName(const std::string &key, int index, std::string &name)
{
    HKEY k;
    if (index < 0 || RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    char buf[64];
    DWORD n = sizeof buf;
    // A name of 64 characters or more does not fit and looks like the end of the list;
    // StoreNotice's limit of 60 keeps cache names well below that. On success n leaves out the
    // zero.
    bool ok = RegEnumKeyExA(k, DWORD(index), buf, &n, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(k);
    if (ok) name.assign(buf, n);
    return ok;
}

// RegDeleteKeyA refuses a key that still has subkeys, so the children go first. Index 0 is asked
// for each time because each deletion moves the next child there.
void HvRegDeleteTree(const std::string &key, const std::string &subkey)
{
    std::string full = key + "\\" + subkey, child;
    while (HvRegSubkeyName(full, 0, child)) {
        size_t before = child.size();
        HvRegDeleteTree(full, child);
        std::string again;
        // If the same child is still first, deleting it failed, and going on would loop for ever.
        if (HvRegSubkeyName(full, 0, again) && again == child && before) break;  // cannot be deleted
    }
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS) {
        RegDeleteKeyA(k, subkey.c_str());
        RegCloseKey(k);
    }
}

// The title is the line after the first separator line. The search text is one separator character
// plus the line end, so it matches the end of a rule of any length: a row of thick characters,
// then "Maintenance", then more text gives "Maintenance". Without a separator, or without a line
// end after the title, the result is empty.
std::string NoticeTitleFromComment(const std::string &comment)
{
    // The thick and thin separator lines, in the system code page as the cache's texts are.
    static const std::string a = ToAnsi(L"\u2501\r\n"), b = ToAnsi(L"\u2500\r\n");
    size_t pa = comment.find(a), pb = comment.find(b);
    if (pa == std::string::npos && pb == std::string::npos) return std::string();
    size_t at = pa == std::string::npos ? pb : pb == std::string::npos ? pa : (pa < pb ? pa : pb);
    size_t start = at + (at == pa ? a.size() : b.size());
    size_t end = comment.find("\r\n", start);
    if (end == std::string::npos) return std::string();
    return comment.substr(start, end - start);
}

// Reads year, month and day by position and ignores what stands between them: "2008/03/31" gives
// tm_year 108, tm_mon 2 and tm_mday 31, which is the start of that day in local time. A shorter
// text gives -1, which Prune takes as a reason to remove the notice.
time_t NoticeEndTime(const std::string &edate)
{
    if (edate.size() < 10) return -1;
    struct tm t = {};
    t.tm_year = atoi(edate.substr(0, 4).c_str()) - 1900;
    t.tm_mon = atoi(edate.substr(5, 2).c_str()) - 1;
    t.tm_mday = atoi(edate.substr(8, 2).c_str());
    // Lets the C library work out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    return mktime(&t);
}

void CHvInfoRequest::SetClockForTests(time_t (*now)()) { g_now = now ? now : RealNow; }
void CHvInfoRequest::SetBrowserForTests(void (*open)(const char *)) { g_openBrowser = open ? open : ShellOpen; }

CHvInfoRequest::CHvInfoRequest(const char *productCode, const char *version)
    : CHvRequest(productCode, version), m_cacheKey("Software\\Helvaros\\Praxent\\" + m_pcode + "\\Infomation")
{
    // Notices read earlier or past their end go now, before anyone counts or shows them.
    Prune();
}

std::string CHvInfoRequest::SubkeyName(int index) const
{
    std::string name;
    return HvRegSubkeyName(m_cacheKey, index, name) ? name : std::string();
}

int CHvInfoRequest::NoticeCount() const
{
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, m_cacheKey.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return 0;
    DWORD n = 0;
    RegQueryInfoKeyA(k, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(k);
    return int(n);
}

// True means the entry exists, not that it is complete: a missing value leaves its field empty.
// StoreNotice writes no "curl", so that field is filled only from older entries.
bool CHvInfoRequest::ReadNotice(int index, HV_NOTICE &n) const
{
    n = HV_NOTICE();
    std::string name = SubkeyName(index);
    if (name.empty()) return false;
    std::string key = m_cacheKey + "\\" + name;
    HvRegReadText(key, "no", n.no);
    HvRegReadText(key, "sdate", n.sdate);
    HvRegReadText(key, "edate", n.edate);
    HvRegReadText(key, "type", n.type);
    HvRegReadText(key, "comment", n.comment);
    HvRegReadText(key, "url", n.url);
    HvRegReadText(key, "curl", n.curl);
    return true;
}

// Returns true with an empty title when the notice exists but has no separator line.
bool CHvInfoRequest::NoticeTitle(int index, std::string &title) const
{
    title.clear();
    if (index < 0 || index >= NoticeCount()) return false;
    HV_NOTICE n;
    ReadNotice(index, n);
    title = NoticeTitleFromComment(n.comment);
    return true;
}

// A given url replaces the notice's own. The notice is marked read even when no address was
// opened.
void CHvInfoRequest::OpenNotice(int index, const char *url) const
{
    std::string target;
    if (url) {
        target = url;
    } else {
        HV_NOTICE n;
        ReadNotice(index, n);
        target = n.url;
    }
    // ShellExecute would open files and programs as well as web addresses, so only these two
    // prefixes, in lower case, are passed on.
    if (target.compare(0, 7, "http://") == 0 || target.compare(0, 8, "https://") == 0) g_openBrowser(target.c_str());
    MarkNoticeRead(index);
}

// Only sets the mark; the entry itself stays until the next Prune.
void CHvInfoRequest::MarkNoticeRead(int index) const
{
    std::string name = SubkeyName(index);
    if (name.empty()) return;
    int32_t one = 1;
    HvRegWrite(m_cacheKey + "\\" + name, nullptr, REG_BINARY, &one, sizeof one);
}

// Stored on the cache key itself, so the number outlives the notices that set it. It is 0 before
// the first one.
long CHvInfoRequest::HighestNoticeNo() const
{
    long n = 0;
    return HvRegReadInt(m_cacheKey, nullptr, n) ? n : 0;
}

void CHvInfoRequest::SetHighestNoticeNo(long n) const
{
    int32_t v = int32_t(n);
    HvRegWrite(m_cacheKey, nullptr, REG_BINARY, &v, sizeof v);
}

bool CHvInfoRequest::IsAutoOpen() const
{
    long v = 0;
    // Until the user has made a choice, the settings decide; after SetAutoOpen the cached value
    // wins.
    if (!HvRegReadInt(m_cacheKey, "na", v)) v = CHvSettings::Get().Value("Info", "Info_NewArrivalAutoOpen") == "1";
    return v == 1;
}

void CHvInfoRequest::SetAutoOpen(bool on) const
{
    int32_t v = on ? 1 : 0;
    HvRegWrite(m_cacheKey, "na", REG_BINARY, &v, sizeof v);
}

bool CHvInfoRequest::IsListShown() const
{
    long v = 1;
    if (!HvRegReadInt(m_cacheKey, "de", v)) v = 1;
    return v == 1;
}

void CHvInfoRequest::SetListShown(bool on) const
{
    int32_t v = on ? 1 : 0;
    HvRegWrite(m_cacheKey, "de", REG_BINARY, &v, sizeof v);
}

// The index moves on only when an entry stays, because a removal shifts the next one into its
// place. If the first of A, B and C has expired, B becomes number 0 and is looked at next with the
// index unchanged.
void CHvInfoRequest::Prune() const
{
    int index = 0;
    std::string name;
    while (HvRegSubkeyName(m_cacheKey, index, name)) {
        std::string key = m_cacheKey + "\\" + name;
        long read = 0;
        HvRegReadInt(key, nullptr, read);
        bool remove = read != 0;
        if (!remove) {
            std::string edate;
            HvRegReadText(key, "edate", edate);
            time_t end = NoticeEndTime(edate);
            // A notice whose end date cannot be read is removed like an expired one.
            remove = end == -1 || end < g_now();
        }
        if (!remove) {
            ++index;
            continue;
        }
        std::string curl;
        // The path has to be read before the entry that holds it is deleted.
        if (HvRegReadText(key, "curl", curl) && !curl.empty()) DeleteContentsFile(curl);
        HvRegDeleteTree(m_cacheKey, name);
        std::string still;
        // Steps past an entry that is still there after the attempt, so the loop ends.
        if (HvRegSubkeyName(m_cacheKey, index, still) && still == name) ++index;  // could not be removed
    }
}

// Stores block i of the answer and returns true only for a new notice. False means an unusable
// number or one already in the cache.
bool CHvInfoRequest::StoreNotice(const std::string &answer, int i) const
{
    CHvTagReader reader(answer);
    HV_NOTICE n;
    n.no = reader.NestedValue("information", i, "no", 0);
    // The number names a key of its own below the cache: nothing that could reach another key.
    if (n.no.empty() || n.no.size() > 60 || n.no.find_first_of("\\/") != std::string::npos) return false;
    n.sdate = reader.NestedValue("information", i, "sdate", 0);
    n.edate = reader.NestedValue("information", i, "edate", 0);
    n.type = reader.NestedValue("information", i, "type", 0);
    n.comment = reader.NestedValue("information", i, "comment", 0);
    n.url = reader.NestedValue("information", i, "url", 0);
    // The contents file ("contentsurl") is not fetched: the window shows notices as text only.
    std::string key = m_cacheKey + "\\" + n.no;
    long known = 0;
    // A mark that can be read, whether 0 or 1, means the notice is known. Stopping here keeps a
    // read notice from turning unread when it is sent again.
    if (HvRegReadInt(key, nullptr, known)) return false;
    int32_t unread = 0;
    HvRegWrite(key, nullptr, REG_BINARY, &unread, sizeof unread);
    WriteText(key, "no", n.no);
    WriteText(key, "sdate", n.sdate);
    WriteText(key, "edate", n.edate);
    WriteText(key, "type", n.type);
    WriteText(key, "comment", n.comment);
    WriteText(key, "url", n.url);
    long value = atol(n.no.c_str());
    // The highest number only goes up: from 120, storing 118 leaves it and storing 125 raises it
    // to 125. A number that is not numeric counts as 0.
    if (HighestNoticeNo() < value) SetHighestNoticeNo(value);
    return true;
}

// Returns 1 when the service reported success and sent at least one notice, even if none was new.
// No connection, an empty answer and any exception give 0, so callers need no handler.
int CHvInfoRequest::FetchNotices()
{
    try {
        if (!IsConnected(0)) return 0;
        WaitCursor wait;
        std::string answer, body = FormBody(true, HighestNoticeNo());
        {
            CHvInternet client(UserAgent());
                client.HttpPostForm(ServiceAddress("GetInfo"), answer, body.data(), body.size(), nullptr);
        }
        if (answer.empty()) return 0;
        CHvTagReader reader(answer);
        int count = reader.Count("information");
        if (!reader.IsSuccess() || count <= 0) return 0;
        for (int i = 0; i < count; ++i) StoreNotice(answer, i);
        // Runs after storing because a fetched notice may already be past its end date.
        Prune();
        return 1;
    } catch (...) {
        return 0;
    }
}
