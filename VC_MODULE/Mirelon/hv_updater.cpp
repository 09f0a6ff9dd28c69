// The updater's search, offer, download and checks.
#include "VC_MODULE/Mirelon/hv_updater.h"
#include "VC_MODULE/Mirelon/hv_info_dialog.h"
#include "VC_MODULE/Mirelon/hv_progress.h"
#include <bcrypt.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr int kHvUnexpected = 100;  // an unexpected failure, handled silently
constexpr UINT kCaptionQuestion = 50, kCaptionInformation = 51, kCaptionWarning = 52, kCaptionError = 53;
constexpr UINT kAskStop = 100, kDownloading = 102, kSearching = 103, kClickToStop = 104, kUpToDate = 105,
               kFound = 106;

int Box(HWND owner, const std::wstring &text, UINT caption, UINT flags)
{
    return MessageBoxW(owner, text.c_str(), HvWideString(caption).c_str(), flags);
}

std::wstring Wide(const std::string &s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    if (n) MultiByteToWideChar(CP_ACP, 0, s.c_str(), int(s.size()), w.data(), n);
    return w;
}

// The updater's checks: the maker's signature over the product, the version and the hash the
// service names, then the file's hash.
bool SignatureMatches(const std::string &pcode, const unsigned (&version)[4], const std::string &sha256Hex,
                      const std::string &signatureHex)
{
    std::vector<uint8_t> key, hash, digest, signature;
    std::string keyHex = CHvSettings::Get().Value("Service", "UpdateKey");
    if (!HexToBytes(keyHex, key) || key.size() != 64 || !HexToBytes(sha256Hex, hash) || hash.size() != 32 ||
        !HexToBytes(signatureHex, signature) || signature.size() != 64)
        return false;
    const std::string text = UpdaterSignedText(pcode, version, hash);
    return Sha256OfBytes(text.data(), text.size(), digest) && VerifyDigestSignature(key, digest, signature);
}

bool IsOlder(const unsigned (&a)[4], const unsigned (&b)[4])
{
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i]) return a[i] < b[i];
    return false;
}

bool FileMatches(const char *path, const std::string &sha256Hex)
{
    std::vector<uint8_t> expected, actual;
    return HexToBytes(sha256Hex, expected) && Sha256OfFile(path, actual) && expected == actual;
}

} // namespace

bool ParseUpdaterVersion(const std::string &text, unsigned (&parts)[4])
{
    unsigned got[4] = {0, 0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at || end - at > 5) return false;
        unsigned long v = strtoul(text.substr(at, end - at).c_str(), nullptr, 10);
        if (v > 65535) return false;
        got[i] = unsigned(v);
        if (end == text.size()) {
            memcpy(parts, got, sizeof got);
            return true;
        }
        if (text[end] != '.') return false;
        at = end + 1;
    }
    return false;  // a fifth number, or a final dot
}

std::string UpdaterSignedText(const std::string &productCode, const unsigned (&version)[4],
                              const std::vector<uint8_t> &sha256)
{
    static const char digits[] = "0123456789abcdef";
    char v[64];
    snprintf(v, sizeof v, "%u.%u.%u.%u", version[0], version[1], version[2], version[3]);
    std::string text = productCode + "\n" + v + "\n";
    for (uint8_t b : sha256) text += digits[b >> 4], text += digits[b & 15];
    return text;
}

bool HexToBytes(const std::string &hex, std::vector<uint8_t> &out)
{
    out.clear();
    if (hex.empty() || hex.size() % 2) return false;
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return true;
}

bool Sha256OfFile(const char *path, std::vector<uint8_t> &digest)
{
    digest.clear();
    BCRYPT_ALG_HANDLE alg = nullptr;
    if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool ok = BCryptCreateHash(alg, &hash, nullptr, 0, nullptr, 0, 0) == 0;
    HANDLE file = ok ? CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)
                     : INVALID_HANDLE_VALUE;
    ok = ok && file != INVALID_HANDLE_VALUE;
    std::vector<uint8_t> buf(1 << 16);
    DWORD got = 0;
    while (ok && ReadFile(file, buf.data(), DWORD(buf.size()), &got, nullptr) && got)
        ok = BCryptHashData(hash, buf.data(), got, 0) == 0;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (ok) {
        digest.resize(32);
        ok = BCryptFinishHash(hash, digest.data(), 32, 0) == 0;
    }
    if (hash) BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(alg, 0);
    if (!ok) digest.clear();
    return ok;
}

bool Sha256OfBytes(const void *data, size_t size, std::vector<uint8_t> &digest)
{
    digest.assign(32, 0);
    BCRYPT_ALG_HANDLE alg = nullptr;
    if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool ok = BCryptCreateHash(alg, &hash, nullptr, 0, nullptr, 0, 0) == 0 &&
              BCryptHashData(hash, static_cast<PUCHAR>(const_cast<void *>(data)), ULONG(size), 0) == 0 &&
              BCryptFinishHash(hash, digest.data(), 32, 0) == 0;
    if (hash) BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(alg, 0);
    if (!ok) digest.clear();
    return ok;
}

bool VerifyDigestSignature(const std::vector<uint8_t> &publicKey, const std::vector<uint8_t> &digest,
                           const std::vector<uint8_t> &signature)
{
    if (publicKey.size() != 64 || signature.size() != 64 || digest.empty()) return false;
    BCRYPT_ALG_HANDLE alg = nullptr;
    if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0) != 0) return false;
    std::vector<uint8_t> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 64);
    auto *head = reinterpret_cast<BCRYPT_ECCKEY_BLOB *>(blob.data());
    head->dwMagic = BCRYPT_ECDSA_PUBLIC_P256_MAGIC;
    head->cbKey = 32;
    memcpy(blob.data() + sizeof *head, publicKey.data(), 64);
    BCRYPT_KEY_HANDLE key = nullptr;
    bool ok = BCryptImportKeyPair(alg, nullptr, BCRYPT_ECCPUBLIC_BLOB, &key, blob.data(), ULONG(blob.size()), 0) == 0;
    ok = ok && BCryptVerifySignature(key, nullptr, const_cast<uint8_t *>(digest.data()), ULONG(digest.size()),
                                     const_cast<uint8_t *>(signature.data()), ULONG(signature.size()), 0) == 0;
    if (key) BCryptDestroyKey(key);
    BCryptCloseAlgorithmProvider(alg, 0);
    return ok;
}

void CHvUpdateProgress::begin(uint32_t total, int)
{
    ProgressSetRange(total, true);
    ProgressSetHint(HvString(kClickToStop).c_str());
    if (phase == 0) ProgressShow(true);
    ProgressStep(0, HvString(phase == 0 ? kSearching : kDownloading).c_str());
}

int CHvUpdateProgress::step(uint64_t done, int)
{
    if (ProgressStopRequested()) {
        if (Box(GetForegroundWindow(), HvWideString(kAskStop), kCaptionWarning, MB_YESNO | MB_ICONWARNING) == IDYES)
            return 0;
        ProgressClearStop();
    }
    ProgressStep(phase == 1 ? unsigned(done) : 0, HvString(phase == 1 ? kDownloading : kSearching).c_str());
    return 1;
}

void AskToConnect(UINT questionId, int failureCode, HWND owner)
{
    if (IsConnected(0)) return;
    if (Box(owner, HvWideString(questionId), kCaptionQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        throw CHvException(kHvStopped);
    if (!IsConnected(1)) throw CHvException(failureCode);
}

int RunUpdate(CHvUpdateRequest &request, char (&pathBuffer)[264], HWND owner)
{
    int outcome = kHvUnknownFailure;
    CHvUpdateProgress progress;
    ProgressOpen(owner, 100, true);
    try {
        if (!IsConnected(1)) throw CHvException(kHvNotConnected);
        char dir[MAX_PATH];
        if (!GetTempPathA(MAX_PATH, dir) || !GetTempFileNameA(dir, "HV", 0, pathBuffer)) {
            pathBuffer[0] = 0;
            throw CHvException(kHvNoTempFile);
        }
        std::string answer, body = request.FormBody(false, 0);
        CHvInternet(request.UserAgent()).HttpPostForm(ServiceAddress("GetUpdate"), answer, body.data(), body.size(),
                                                     &progress);
        if (answer.empty()) {
            Box(nullptr, HvWideString(kUpToDate), kCaptionInformation, MB_OK | MB_ICONINFORMATION);
        } else {
            CHvTagReader reader(answer);
            outcome = atol(reader.Value("result", 0).c_str());
            std::string url = reader.NestedValue("update", 0, "url", 0);
            std::string comment = reader.NestedValue("update", 0, "comment", 0);
            if (reader.IsSuccess() && !url.empty() && !comment.empty()) {
                std::wstring question = HvWideString(kFound);
                size_t at = question.find(L"%s");
                if (at != std::wstring::npos) question.replace(at, 2, Wide(comment));
                if (Box(owner, question, kCaptionQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                    std::string sha = reader.NestedValue("update", 0, "sha256", 0);
                    std::string signature = reader.NestedValue("update", 0, "signature", 0);
                    unsigned target[4], installed[4];
                    if (!ParseUpdaterVersion(reader.NestedValue("update", 0, "version", 0), target) ||
                        !ParseUpdaterVersion(request.Version(), installed) ||
                        !SignatureMatches(request.Pcode(), target, sha, signature))
                        throw CHvException(kHvUnverified);
                    // An updater the maker once signed for an older version would take the
                    // installation back: never offered as an update.
                    if (IsOlder(target, installed)) throw CHvException(kHvOlderUpdater);
                    progress.phase = 1;
                    {
                        std::ofstream out(pathBuffer, std::ios::binary | std::ios::trunc);
                        if (!out) throw CHvException(kHvNoTempFile);
                        CHvInternet(request.UserAgent()).HttpGetToStream(url, out, &progress);
                        out.close();
                        if (!out) throw CHvInternetException(kHvRequestFailed);
                    }
                    if (!FileMatches(pathBuffer, sha)) throw CHvException(kHvUnverified);
                    outcome = 0;
                } else {
                    outcome = kHvStopped;
                }
            } else {
                Box(nullptr, HvWideString(kUpToDate), kCaptionInformation, MB_OK | MB_ICONINFORMATION);
                if (outcome == 0) outcome = kHvStopped;
            }
        }
    } catch (const CHvException &e) {
        outcome = e.code();
    } catch (...) {
        outcome = kHvUnknownFailure;
    }
    ProgressClose();
    // What was not checked is not kept for the next start.
    if ((outcome == kHvUnverified || outcome == kHvOlderUpdater) && pathBuffer[0]) DeleteFileA(pathBuffer);
    return outcome;
}

int GetUpdaterFor(const char *productCode, const char *version, HWND owner, char (&pathBuffer)[264])
{
    int outcome = kHvUnexpected;
    try {
        AskToConnect(131, 132, owner);
        CHvUpdateRequest request(productCode, version);
        outcome = RunUpdate(request, pathBuffer, owner);
    } catch (const CHvException &e) {
        outcome = e.code();
    } catch (...) {
        outcome = kHvUnexpected;
    }
    if (outcome == 0 || outcome == kHvStopped || outcome == kHvUnexpected) return outcome;
    std::wstring text = HvWideString(UINT(outcome));
    if (text.empty()) text = HvWideString(kHvUnknownFailure);
    Box(owner, text, kCaptionError, MB_OK | MB_ICONERROR);
    return outcome;
}
