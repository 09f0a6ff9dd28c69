// The updater: asks the service for an updater of the installed product and version
// ("GetUpdate"), offers it, downloads it under the progress window and checks it before its
// path is handed back: the service names the file's SHA-256 and signs that hash with the
// maker's key, and the library checks the signature with the public key of its settings
// ("pinf.dat" [Service] UpdateKey, the X and Y of a P-256 key in hexadecimal) and the file's
// hash. A file that fails either check is deleted and the user is told.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "VC_MODULE/Mirelon/hv_internet.h"
#include "VC_MODULE/Mirelon/hv_request.h"

constexpr int kHvUnverified = 1040;  // the downloaded updater failed its check

class CHvUpdateRequest : public CHvRequest {
public:
    using CHvRequest::CHvRequest;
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
bool HexToBytes(const std::string &hex, std::vector<uint8_t> &out);
bool Sha256OfFile(const char *path, std::vector<uint8_t> &digest);
bool Sha256OfBytes(const void *data, size_t size, std::vector<uint8_t> &digest);
// True when signature (r and s, 64 bytes) is a P-256 signature of digest under publicKey (X and
// Y, 64 bytes).
bool VerifyDigestSignature(const std::vector<uint8_t> &publicKey, const std::vector<uint8_t> &digest,
                           const std::vector<uint8_t> &signature);
