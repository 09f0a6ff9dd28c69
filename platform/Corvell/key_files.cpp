// Key files: a picture scrambled behind a small header that names the file it stands for.
//
//   0   8   "ORVKEY", 0x1A, 0
//   8   4   kind: 1 (mode 0, album password) or 1000 (mode 1, digital book)
//   12  4   n, characters of the name (1 to 259)
//   16  8   length of the picture
//   24  4   FNV-1a hash of the picture
//   28  2n  the bare name, UTF-16 little-endian
//   then the picture, each byte XOR-ed with a xorshift stream seeded by its length
#include "platform/Corvell/album_files.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kMagic[8] = {'O', 'R', 'V', 'K', 'E', 'Y', 0x1A, 0};
constexpr DWORD kFixed = 28;

struct KeyHead {
    uint32_t kind = 0, nameLen = 0, hash = 0;
    uint64_t size = 0;
    std::wstring name;
};

uint32_t Get32(const BYTE *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void Put32(BYTE *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}

uint32_t Fnv(const BYTE *p, size_t n)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

void Scramble(BYTE *p, size_t n)
{
    uint32_t x = 0x9E3779B9u ^ uint32_t(n) ^ uint32_t(uint64_t(n) >> 32);
    if (!x) x = 1;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        p[i] ^= BYTE(x);
    }
}

// The fixed part of a head that holds, for a file of `total` bytes: its kind, name length and
// size agree with the file.
bool FixedHeadHolds(const BYTE *fixed, uint64_t total, KeyHead *k)
{
    k->kind = Get32(fixed + 8);
    k->nameLen = Get32(fixed + 12);
    k->size = uint64_t(Get32(fixed + 16)) | uint64_t(Get32(fixed + 20)) << 32;
    k->hash = Get32(fixed + 24);
    return (k->kind == 1 || k->kind == 1000) && k->nameLen >= 1 && k->nameLen < MAX_PATH &&
           total == kFixed + 2ull * k->nameLen + k->size;
}

// The original name from its bytes (nameLen UTF-16 units), when it names a plain file.
bool NameHolds(const BYTE *name, KeyHead *k)
{
    k->name.clear();
    for (uint32_t i = 0; i < k->nameLen; ++i) k->name += wchar_t(name[2 * i] | name[2 * i + 1] << 8);
    return k->name.find_first_of(L"\\/:") == std::wstring::npos && k->name.find(L'\0') == std::wstring::npos &&
           k->name != L"." && k->name != L"..";
}

// 1: a whole key file's head; 0: no key file; -1: the magic with a head that does not hold.
int ReadKeyHead(const wchar_t *path, KeyHead *out, HANDLE *keep = nullptr)
{
    if (!path || !path[0]) return 0;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    BYTE fixed[kFixed];
    DWORD got = 0;
    int r = 0;
    LARGE_INTEGER total{};
    if (ReadFile(h, fixed, kFixed, &got, nullptr) && got >= 8 && !memcmp(fixed, kMagic, 8)) {
        r = -1;
        KeyHead k;
        if (got == kFixed && GetFileSizeEx(h, &total) && FixedHeadHolds(fixed, uint64_t(total.QuadPart), &k)) {
            std::vector<BYTE> name(size_t(k.nameLen) * 2);
            if (ReadFile(h, name.data(), DWORD(name.size()), &got, nullptr) && got == name.size() &&
                NameHolds(name.data(), &k)) {
                r = 1;
                if (out) *out = k;
            }
        }
    }
    if (r == 1 && keep) *keep = h;
    else CloseHandle(h);
    return r;
}

// The picture of a key file, checked against its hash.
bool ReadPicture(const wchar_t *key, KeyHead *head, std::vector<BYTE> *data)
{
    HANDLE h = INVALID_HANDLE_VALUE;
    if (ReadKeyHead(key, head, &h) != 1) return false;
    bool ok = head->size < 0x7FFFFFFF;
    if (ok) {
        data->resize(size_t(head->size));
        DWORD got = 0, total = 0;
        while (total < data->size() && ReadFile(h, data->data() + total, DWORD(data->size()) - total, &got, nullptr) && got)
            total += got;
        ok = total == data->size();
    }
    CloseHandle(h);
    if (!ok) return false;
    Scramble(data->data(), data->size());
    return Fnv(data->data(), data->size()) == head->hash;
}

std::wstring Folder(const wchar_t *path)
{
    std::wstring f(path);
    size_t cut = f.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::wstring() : f.substr(0, cut + 1);
}

// The folder joined with the name, made unused (GetUniqueFileName) when `unique`.
bool Join(const std::wstring &folder, const std::wstring &name, wchar_t *out)
{
    if (folder.size() + name.size() >= MAX_PATH) return false;
    lstrcpynW(out, (folder + name).c_str(), MAX_PATH);
    return GetUniqueFileName(out) != FALSE;
}

// Writes the bytes to a path no file has (CREATE_NEW), removing a partly written file.
bool WriteNew(const wchar_t *path, const BYTE *head, DWORD cbHead, const BYTE *body, size_t cbBody)
{
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    auto put = [&](const BYTE *p, size_t n) {
        while (n) {
            DWORD chunk = n > (1u << 24) ? (1u << 24) : DWORD(n), done = 0;
            if (!WriteFile(h, p, chunk, &done, nullptr) || done != chunk) return false;
            p += chunk;
            n -= chunk;
        }
        return true;
    };
    bool ok = put(head, cbHead) && put(body, cbBody) && FlushFileBuffers(h);
    CloseHandle(h);
    if (!ok) DeleteFileW(path);
    return ok;
}

} // namespace

namespace cvpic {

// IsKeyFile's answer from the whole file's bytes, as ReadKeyHead reads them.
int KeyKindOfBytes(const BYTE *p, size_t n)
{
    if (n < 8 || memcmp(p, kMagic, 8)) return 0;
    KeyHead k;
    if (n < kFixed || !FixedHeadHolds(p, n, &k) || !NameHolds(p + kFixed, &k)) return -1;
    return int(k.kind);
}

} // namespace cvpic

CORVELL_API int IsKeyFile(const wchar_t *pszPath)
{
    KeyHead k;
    int r = ReadKeyHead(pszPath, &k);
    return r == 1 ? int(k.kind) : r;
}

CORVELL_API BOOL ConvertToKeyfile(const wchar_t *pszPicture, wchar_t *pszKey, const wchar_t *pszOriginalName, int nMode)
{
    if (pszKey) pszKey[0] = 0;
    if (!pszPicture || !pszKey || IsKeyFile(pszPicture) != 0) return FALSE;
    std::wstring name = pszOriginalName && pszOriginalName[0] ? GetFileName(pszOriginalName) : GetFileName(pszPicture);
    if (name.empty() || name.size() >= MAX_PATH) return FALSE;
    DWORD len = 0;
    BYTE *pic = static_cast<BYTE *>(LoadFile(pszPicture, &len));
    if (!pic && GetFileAttributesW(pszPicture) == INVALID_FILE_ATTRIBUTES) return FALSE;
    std::vector<BYTE> body(pic, pic + (pic ? len : 0));
    FreePtr(&pic);
    std::vector<BYTE> head(kFixed + 2 * name.size());
    memcpy(head.data(), kMagic, 8);
    Put32(&head[8], nMode == 1 ? 1000 : 1);
    Put32(&head[12], uint32_t(name.size()));
    Put32(&head[16], uint32_t(body.size()));
    Put32(&head[20], 0);
    Put32(&head[24], Fnv(body.data(), body.size()));
    for (size_t i = 0; i < name.size(); ++i) {
        head[kFixed + 2 * i] = BYTE(name[i]);
        head[kFixed + 2 * i + 1] = BYTE(name[i] >> 8);
    }
    Scramble(body.data(), body.size());
    std::wstring stem(GetFileName(pszPicture));
    size_t dot = stem.find_last_of(L'.');
    if (dot != std::wstring::npos) stem.resize(dot);
    wchar_t key[MAX_PATH];
    if (!Join(Folder(pszPicture), stem + L".key", key)) return FALSE;
    if (!WriteNew(key, head.data(), DWORD(head.size()), body.data(), body.size())) return FALSE;
    if (!DeleteFileW(pszPicture)) {
        DeleteFileW(key);
        return FALSE;
    }
    lstrcpynW(pszKey, key, MAX_PATH);
    return TRUE;
}

CORVELL_API BOOL RetlieveFromKeyfile(const wchar_t *pszKey, wchar_t *pszPicture)
{
    if (pszPicture) pszPicture[0] = 0;
    KeyHead k;
    std::vector<BYTE> data;
    if (!pszPicture || !ReadPicture(pszKey, &k, &data)) return FALSE;
    wchar_t out[MAX_PATH];
    if (!Join(Folder(pszKey), k.name, out)) return FALSE;
    if (!WriteNew(out, nullptr, 0, data.data(), data.size())) return FALSE;
    if (!DeleteFileW(pszKey)) {
        DeleteFileW(out);
        return FALSE;
    }
    lstrcpynW(pszPicture, out, MAX_PATH);
    return TRUE;
}

CORVELL_API BOOL GetKeyDecodedFile(const wchar_t *pszKey, wchar_t *pszOut)
{
    if (pszOut) pszOut[0] = 0;
    KeyHead k;
    std::vector<BYTE> data;
    if (!pszOut || !ReadPicture(pszKey, &k, &data)) return FALSE;
    wchar_t tmp[MAX_PATH], name[MAX_PATH];
    if (!MyGetTempPath(tmp)) return FALSE;
    const wchar_t *ext = GetFileExtension(k.name.c_str());
    for (int tries = 0; tries < 16; ++tries) {
        if (!CreateTolvarTempFileName(tmp, name)) return FALSE;
        if (ext[0]) ChangeFileExtension(name, ext);
        if (WriteNew(name, nullptr, 0, data.data(), data.size())) {
            lstrcpynW(pszOut, name, MAX_PATH);
            return TRUE;
        }
        if (GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES) return FALSE;  // not a name clash
    }
    return FALSE;
}

CORVELL_API BOOL GetOriginalNameOfKeyFile(const wchar_t *pszKey, wchar_t *pszName)
{
    if (pszName) pszName[0] = 0;
    KeyHead k;
    if (!pszName || ReadKeyHead(pszKey, &k) != 1) return FALSE;
    lstrcpynW(pszName, k.name.c_str(), MAX_PATH);
    return TRUE;
}
