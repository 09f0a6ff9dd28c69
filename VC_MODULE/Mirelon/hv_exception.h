// The service client's failures: a code and a text (often empty). Codes are the numbers of the
// library's strings that say what went wrong, or 2 for a stop the user asked for.
#pragma once
#include <exception>
#include <string>

class CHvException : public std::exception {
public:
    explicit CHvException(int code, std::string text = std::string()) : m_code(code), m_text(std::move(text)) {}
    const char *what() const noexcept override { return m_text.c_str(); }
    int code() const { return m_code; }
    const std::string &text() const { return m_text; }

private:
    int m_code;
    std::string m_text;
};

// Raised by the HTTP client for transport failures.
class CHvInternetException : public CHvException {
public:
    using CHvException::CHvException;
};

// The client's codes.
constexpr int kHvStopped = 2;              // the progress receiver asked to stop
constexpr int kHvNoConnection = 20000;     // a request without a server connection
constexpr int kHvOpenFailed = 20001;       // the internet handle could not be opened
constexpr int kHvConnectFailed = 20002;    // the server could not be reached
constexpr int kHvRequestFailed = 20003;    // sending or reading failed, or a status other than 200 and 404
constexpr int kHvNotFound = 20004;         // status 404
constexpr int kHvBadUrl = 20005;           // the address cannot be split into its parts
constexpr int kHvNotConnected = 1020;      // no network connection even after trying
constexpr int kHvNoTempFile = 1010;        // no temporary file could be made
constexpr int kHvUnknownFailure = 1000;
