// The HTTP client: WinINet handles for one request, read in pieces sized by the announced
// length, with the progress receiver asked after every piece.
#include <winsock2.h>
#include "VC_MODULE/Mirelon/hv_internet.h"
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

void CHvStreamSink::write(const char *bytes, size_t count)
{
    m_out.write(bytes, std::streamsize(count));
    if (!m_out) throw CHvInternetException(kHvRequestFailed);
}

uint64_t CHvStreamSink::size()
{
    std::streampos at = m_out.tellp();
    m_out.seekp(0, std::ios::end);
    std::streampos end = m_out.tellp();
    m_out.seekp(at);
    return end < 0 ? 0 : uint64_t(end);
}

void CHvStringSink::read(char *buffer, size_t &count)
{
    count = count < m_out.size() ? count : m_out.size();
    memcpy(buffer, m_out.data(), count);
}

uint32_t HvReadSize(uint32_t contentLength)
{
    if (contentLength >= 10240) return 10240;
    if (contentLength > 1024) return contentLength / 100;
    return 1024;
}

namespace {
// A server that stops answering ends the request after this long, never later.
constexpr DWORD kTimeLimitMs = 20000;

// WinINet decodes a chunked body itself and takes a connection that ends before the last,
// empty chunk for the body's end. What tells the two apart is the connection: a body read to
// its proper end gives its connection back while it is read (kept for the next request, or
// closed when the server said so), while a cut one still holds it when the request is closed,
// which then closes it.
void CALLBACK WatchConnection(HINTERNET, DWORD_PTR context, DWORD status, LPVOID, DWORD)
{
    if (status == INTERNET_STATUS_CLOSING_CONNECTION && context)
        ++*reinterpret_cast<std::atomic<int> *>(context);
}

bool HeaderText(HINTERNET request, DWORD what, std::string &text, DWORD *index = nullptr)
{
    char buf[1024] = "";
    DWORD n = sizeof buf - 1;
    if (!HttpQueryInfoA(request, what, buf, &n, index)) return false;
    buf[n < sizeof buf ? n : sizeof buf - 1] = 0;
    text = buf;
    return true;
}

enum class Length { Absent, Plain, Unreadable };

// One Content-Length text as a number: decimal digits only, blanks around them allowed.
bool PlainLength(std::string text, uint64_t &length)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // Twenty digits may already pass what 64 bits hold.
    if (text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    length = _strtoui64(text.c_str(), nullptr, 10);
    return true;
}

// The announced Content-Length. An answer that has one which does not read as a plain
// number, or several that disagree, cannot say where its body ends: it is unreadable, never
// taken for an answer without a length, whose end is the end of the connection.
Length AnnouncedLength(HINTERNET request, uint64_t &length)
{
    DWORD index = 0;
    std::string text;
    if (!HeaderText(request, HTTP_QUERY_CONTENT_LENGTH, text, &index))
        return GetLastError() == ERROR_HTTP_HEADER_NOT_FOUND ? Length::Absent : Length::Unreadable;
    if (!PlainLength(text, length)) return Length::Unreadable;
    for (int more = 0; more < 16; ++more) {
        const DWORD before = index;
        if (!HeaderText(request, HTTP_QUERY_CONTENT_LENGTH, text, &index))
            return GetLastError() == ERROR_HTTP_HEADER_NOT_FOUND ? Length::Plain : Length::Unreadable;
        uint64_t again = 0;
        if (index == before || !PlainLength(text, again) || again != length) return Length::Unreadable;
    }
    return Length::Unreadable;
}

bool IsChunked(HINTERNET request)
{
    std::string text;
    if (!HeaderText(request, HTTP_QUERY_TRANSFER_ENCODING, text)) return false;
    for (char &c : text) c = char(tolower(static_cast<unsigned char>(c)));
    return text.find("chunked") != std::string::npos;
}
} // namespace

CHvInternet::CHvInternet(const std::string &userAgent, bool retry)
    : m_userAgent(userAgent.empty() ? std::string("CHvInternet") : userAgent)
{
    m_internet = InternetOpenA(m_userAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!m_internet && retry && IsConnected(1))
        m_internet = InternetOpenA(m_userAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!m_internet) throw CHvInternetException(kHvOpenFailed);
    DWORD limit = kTimeLimitMs;
    InternetSetOptionA(m_internet, INTERNET_OPTION_CONNECT_TIMEOUT, &limit, sizeof limit);
    InternetSetOptionA(m_internet, INTERNET_OPTION_SEND_TIMEOUT, &limit, sizeof limit);
    InternetSetOptionA(m_internet, INTERNET_OPTION_RECEIVE_TIMEOUT, &limit, sizeof limit);
}

CHvInternet::~CHvInternet()
{
    if (m_request) InternetCloseHandle(m_request);
    if (m_connection) InternetCloseHandle(m_connection);
    if (m_internet) InternetCloseHandle(m_internet);
}

void CHvInternet::CloseRequest()
{
    if (m_request) InternetCloseHandle(m_request);
    m_request = nullptr;
}

void CHvInternet::HttpGetToStream(const std::string &url, std::ostream &stream, CHvProgress *progress)
{
    CHvStreamSink sink(stream);
    Request("GET", url, nullptr, 0, sink, progress);
}

void CHvInternet::HttpPostForm(const std::string &url, std::string &answer, const char *body, size_t bodyLength,
                               CHvProgress *progress)
{
    CHvStringSink sink(answer);
    Request("POST", url, body, bodyLength, sink, progress);
}

void CHvInternet::Request(const char *verb, const std::string &url, const char *body, size_t bodyLength, CHvSink &sink,
                          CHvProgress *progress)
{
    char scheme[64], host[64], user[64], password[64], path[256], extra[512];
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof parts;
    parts.lpszScheme = scheme;
    parts.dwSchemeLength = sizeof scheme;
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    parts.lpszUserName = user;
    parts.dwUserNameLength = sizeof user;
    parts.lpszPassword = password;
    parts.dwPasswordLength = sizeof password;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof path;
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof extra;
    if (url.empty() || !InternetCrackUrlA(url.c_str(), 0, 0, &parts)) throw CHvException(kHvBadUrl);
    HINTERNET internet = m_internet;
    if (!internet) throw CHvInternetException(kHvNoConnection);
    m_connection = InternetConnectA(internet, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    if (!m_connection) throw CHvInternetException(kHvConnectFailed);
    m_port = parts.nPort;
    // An https address is always asked for securely, whatever its port; the certificate checks
    // of the system stay on.
    bool secure = m_port == INTERNET_DEFAULT_HTTPS_PORT || parts.nScheme == INTERNET_SCHEME_HTTPS;
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP |
                  INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
    if (secure)
        flags |= INTERNET_FLAG_SECURE | INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_CACHE_ASYNC;
    std::string object = std::string(path) + extra;
    m_closings = 0;
    m_request = HttpOpenRequestA(m_connection, verb, object.c_str(), "HTTP/1.1", host, nullptr, flags,
                                 DWORD_PTR(&m_closings));
    if (!m_request) throw CHvInternetException(kHvRequestFailed);
    InternetSetStatusCallbackA(m_request, WatchConnection);
    try {
        std::string headers = "Content-Type: application/x-www-form-urlencoded\nUser-Agent:" + m_userAgent + "\n";
        if (!HttpSendRequestA(m_request, headers.c_str(), DWORD(headers.size()), const_cast<char *>(body),
                              DWORD(bodyLength)))
            throw CHvInternetException(kHvRequestFailed);
        char buf[1024] = "";
        DWORD n = sizeof buf - 1;
        if (!HttpQueryInfoA(m_request, HTTP_QUERY_STATUS_CODE, buf, &n, nullptr))
            throw CHvInternetException(kHvRequestFailed);
        buf[n < sizeof buf ? n : sizeof buf - 1] = 0;
        int status = atoi(buf);
        if (status == 404) throw CHvInternetException(kHvNotFound, buf);
        if (status != 200) throw CHvInternetException(kHvRequestFailed, buf);
        uint64_t announced = 0;
        const Length lengthSaid = AnnouncedLength(m_request, announced);
        if (lengthSaid == Length::Unreadable) throw CHvInternetException(kHvRequestFailed);
        const bool hasLength = lengthSaid == Length::Plain;
        const bool chunked = !hasLength && IsChunked(m_request);
        const uint32_t length = hasLength && announced <= 0xFFFFFFFFu ? uint32_t(announced) : 0;
        std::vector<char> piece(HvReadSize(length));
        if (progress) progress->begin(length, 0);
        uint64_t received = 0;
        for (;;) {
            DWORD got = 0;
            if (!InternetReadFile(m_request, piece.data(), DWORD(piece.size()), &got))
                throw CHvInternetException(kHvRequestFailed);
            if (got == 0) break;
            received += got;
            sink.write(piece.data(), got);
            if (progress && !progress->step(sink.size(), 0)) throw CHvInternetException(kHvStopped);
        }
        // An answer that ended before the length it announced, or a chunked one before its last
        // chunk, is a failed request: nothing of it may be taken for the whole answer.
        if (hasLength && received != announced) throw CHvInternetException(kHvRequestFailed);
        const int closingsWhileRead = m_closings;
        CloseRequest();
        if (chunked && m_closings != closingsWhileRead) throw CHvInternetException(kHvRequestFailed);
        if (progress) progress->end(sink.size(), 0);
    } catch (const CHvInternetException &e) {
        if (progress && e.code() != kHvStopped) progress->error(e.code(), 0);
        CloseRequest();
        throw;
    } catch (...) {
        if (progress) progress->error(kHvNoConnection, 0);
        CloseRequest();
        throw;
    }
}

namespace {

bool HasOwnAddress()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return false;
    bool connected = false;
    char name[256];
    if (gethostname(name, sizeof name) == 0) {
        if (hostent *host = gethostbyname(name)) {
            if (host->h_addr_list && host->h_addr_list[0]) {
                in_addr first;
                memcpy(&first, host->h_addr_list[0], sizeof first);
                connected = strcmp(inet_ntoa(first), "127.0.0.1") != 0;
            }
        }
    }
    WSACleanup();
    return connected;
}

} // namespace

int IsConnected(int tryToConnect)
{
    bool connected = HasOwnAddress();
    if (!connected && tryToConnect == 1 && InternetAttemptConnect(0) == ERROR_SUCCESS) connected = HasOwnAddress();
    return connected ? 1 : 0;
}
