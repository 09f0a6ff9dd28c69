// The updater: asks the service for an updater of the installed product and version
// ("GetUpdate"), offers it, downloads it under the progress window and checks it before its
// path is handed back. The service's update element names the file's SHA-256 ("sha256", hex),
// the version the updater installs ("version", one to four numbers) and the maker's signature
// ("signature", r and s of a P-256 signature in hex) over the SHA-256 of the text
//   <product code> LF <version as a.b.c.d> LF <the file's SHA-256 in lower-case hex>
// so that a signature given for another product or another version does not fit. The library
// checks it with the public key of its settings ("pinf.dat" [Service] UpdateKey, the X and Y of
// the key in hexadecimal), refuses a version older than the installed one, and checks the
// downloaded file's hash. A file that fails a check is deleted and the user is told.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "VC_MODULE/Mirelon/hv_internet.h"
#include "VC_MODULE/Mirelon/hv_request.h"

constexpr int kHvUnverified = 1040;  // the downloaded updater failed its check
constexpr int kHvOlderUpdater = 1041;  // the updater offered is older than the installed version

class CHvUpdateRequest : public CHvRequest {
public:
    CHvUpdateRequest(const char *productCode, const char *version)
        : CHvRequest(productCode, version), m_version(version ? version : "")
    {
    }
    // The installed version as the record gives it.
    const std::string &Version() const { return m_version; }

private:
    std::string m_version;
};

class CHvUpdateProgress : public CHvProgress {
public:
    void begin(uint32_t total, int) override;
    int step(uint64_t done, int) override;
    void end(uint64_t, int) override {}
    void error(int, int) override {}
    int phase = 0;  // 0 searching, 1 downloading
};

// Makes sure there is a connection, asking first; raises CHvException 2 when the user says no
// and failureCode when the connection cannot be made.
void AskToConnect(UINT questionId, int failureCode, HWND owner);
// The search and the download; the outcome (0 with the file's path in pathBuffer).
int RunUpdate(CHvUpdateRequest &request, char (&pathBuffer)[264], HWND owner);
// The whole flow of GetUpdater on a record's fields.
int GetUpdaterFor(const char *productCode, const char *version, HWND owner, char (&pathBuffer)[264]);

// The checks of a downloaded updater.
// A version of one to four dot-separated decimal numbers, each below 65536 (missing ones 0).
bool ParseUpdaterVersion(const std::string &text, unsigned (&parts)[4]);
// The text the maker signs for an updater of a product and version with the file's hash.
std::string UpdaterSignedText(const std::string &productCode, const unsigned (&version)[4],
                              const std::vector<uint8_t> &sha256);
bool HexToBytes(const std::string &hex, std::vector<uint8_t> &out);
bool Sha256OfFile(const char *path, std::vector<uint8_t> &digest);
bool Sha256OfBytes(const void *data, size_t size, std::vector<uint8_t> &digest);
// True when signature (r and s, 64 bytes) is a P-256 signature of digest under publicKey (X and
// Y, 64 bytes).
bool VerifyDigestSignature(const std::vector<uint8_t> &publicKey, const std::vector<uint8_t> &digest,
                           const std::vector<uint8_t> &signature);
