// The service client's small HTTP client over WinINet: one request per client object, a GET
// whose body goes into a stream or a form POST whose answer goes into a string, with a progress
// receiver that can stop the transfer. Failures are thrown as CHvException/CHvInternetException.
//
//   std::string answer;
//   CHvInternet(userAgent).HttpPostForm(url, answer, body.data(), body.size(), nullptr);
#pragma once
#include <windows.h>
#include <wininet.h>
#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include "VC_MODULE/Mirelon/hv_exception.h"

// Where a request's body goes.
class CHvSink {
public:
    virtual ~CHvSink() = default;
    virtual void write(const char *bytes, size_t count) = 0;
    virtual void read(char *buffer, size_t &count) = 0;
    virtual uint64_t size() = 0;
};

class CHvStreamSink : public CHvSink {
public:
    explicit CHvStreamSink(std::ostream &out) : m_out(out) {}
    void write(const char *bytes, size_t count) override;
    void read(char *, size_t &count) override { count = 0; }
    uint64_t size() override;

private:
    std::ostream &m_out;
};

class CHvStringSink : public CHvSink {
public:
    explicit CHvStringSink(std::string &out) : m_out(out) {}
    void write(const char *bytes, size_t count) override { m_out.append(bytes, count); }
    void read(char *buffer, size_t &count) override;
    uint64_t size() override { return m_out.size(); }

private:
    std::string &m_out;
};

// Told how a transfer goes; step returns 0 to stop it. The second argument is always 0.
class CHvProgress {
public:
    virtual ~CHvProgress() = default;
    virtual void begin(uint32_t total, int) = 0;
    virtual int step(uint64_t done, int) = 0;
    virtual void end(uint64_t done, int) = 0;
    virtual void error(int code, int) = 0;
};

// The size of each read for an announced content length.
uint32_t HvReadSize(uint32_t contentLength);

class CHvInternet {
public:
    // Opens the internet handle; raises 20001 when it cannot be had (after one retry when the
    // computer turns out to be connected).
    explicit CHvInternet(const std::string &userAgent, bool retry = true);
    ~CHvInternet();
    CHvInternet(const CHvInternet &) = delete;
    CHvInternet &operator=(const CHvInternet &) = delete;

    void HttpGetToStream(const std::string &url, std::ostream &stream, CHvProgress *progress);
    void HttpPostForm(const std::string &url, std::string &answer, const char *body, size_t bodyLength,
                      CHvProgress *progress);


private:
    void Request(const char *verb, const std::string &url, const char *body, size_t bodyLength, CHvSink &sink,
                 CHvProgress *progress);
    void CloseRequest();

    std::string m_userAgent;
    HINTERNET m_internet = nullptr, m_connection = nullptr, m_request = nullptr;
    INTERNET_PORT m_port = 0;
    std::atomic<int> m_closings{0};  // connections WinINet closed for the request
};

// 1 when the computer has a network address other than the loopback address; with
// tryToConnect, asks the system to connect first when it has none.
int IsConnected(int tryToConnect);
