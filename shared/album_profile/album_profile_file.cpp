// Reading and writing "MMalbum" as a file: header, frame records, temporary file and replace.
#include "shared/album_profile/album_profile.h"
#include "shared/le_bytes.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ReadFile may deliver fewer bytes than asked for, so the loop goes on until len is used up. Zero
// bytes mean the end of the file and count as failure, with buf perhaps partly filled. A len of 0
// succeeds without touching the file.
bool ReadFull(HANDLE h, void *buf, uint32_t len)
{
    uint8_t *p = static_cast<uint8_t *>(buf);
    while (len) {
        DWORD got = 0;
        if (!ReadFile(h, p, len, &got, nullptr) || got == 0) return false;
        p += got;
        len -= got;
    }
    return true;
}

// A write that reports success but puts 0 bytes counts as a failure; otherwise the loop would
// never end.
bool WriteFull(HANDLE h, const void *buf, uint32_t len)
{
    const uint8_t *p = static_cast<const uint8_t *>(buf);
    while (len) {
        DWORD put = 0;
        if (!WriteFile(h, p, len, &put, nullptr) || put == 0) return false;
        p += put;
        len -= put;
    }
    return true;
}

constexpr uint32_t kReadBuffer = 256 * 1024;

// The reader's next len bytes: from its buffer, which is filled from the file as needed; reads
// larger than the buffer go to the file directly.
bool ReadBuffered(ABM_PROFILE_READER *r, void *out, uint32_t len)
{
    uint8_t *p = static_cast<uint8_t *>(out);
    while (len) {
        // The window test also serves reads after SkipAbmBytes, which moves only pos: a short skip
        // stays inside the buffered bytes, a long one falls through to a refill.
        if (r->pos >= r->bufAt && r->pos < r->bufAt + r->bufLen) {
            uint32_t off = uint32_t(r->pos - r->bufAt), n = std::min(len, r->bufLen - off);
            memcpy(p, r->buf + off, n);
            p += n;
            len -= n;
            r->pos += n;
            continue;
        }
        // The file's own pointer is wherever the last refill or direct read left it, so it is set
        // from pos before the file is touched.
        LARGE_INTEGER at{};
        at.QuadPart = LONGLONG(r->pos);
        if (!SetFilePointerEx(r->hFile, at, nullptr, FILE_BEGIN)) return false;
        // len is what remains after the buffered part was copied. With 50000 bytes buffered, a
        // read of 300000 leaves 250000, less than the 262144 of the buffer, so it refills; a
        // remainder of 262144 or more goes straight to the caller's memory.
        if (len >= kReadBuffer) {
            if (!ReadFull(r->hFile, p, len)) return false;
            r->pos += len;
            return true;
        }
        // The buffer is allocated at the first small read and freed by CloseAbmProfile. Without
        // memory for it, reading still works, only unbuffered.
        if (!r->buf) r->buf = static_cast<uint8_t *>(malloc(kReadBuffer));
        if (!r->buf) {
            if (!ReadFull(r->hFile, p, len)) return false;
            r->pos += len;
            return true;
        }
        DWORD got = 0;
        if (!ReadFile(r->hFile, r->buf, kReadBuffer, &got, nullptr) || got == 0) {
            r->bufLen = 0;
            return false;
        }
        // A refill may bring fewer bytes than the record part needs; the loop then copies what
        // came and refills from the new pos.
        r->bufAt = r->pos;
        r->bufLen = got;
    }
    return true;
}

} // namespace

// A failure after the file was opened leaves the handle in the reader, so the caller must call
// CloseAbmProfile after a failed open too. The memset makes that valid on each path, since a null
// handle and a null buffer mean there is nothing to release.
int OpenAbmProfile(ABM_PROFILE_READER *r, const wchar_t *path)
{
    memset(r, 0, sizeof(*r));
    r->hFile = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (r->hFile == INVALID_HANDLE_VALUE) {
        r->hFile = nullptr;
        r->nError = ABMERR_OPEN;
        return 0;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(r->hFile, &size);
    r->nFileSize = uint64_t(size.QuadPart);
    DWORD got = 0;
    if (!ReadFile(r->hFile, r->hdr, ABM_HDR_G9_SIZE, &got, nullptr) || got < 8) {
        r->nError = ABMERR_HEADER;
        return 0;
    }
    // A read may come back short without the file being shorter; read on to the header's end.
    while (got < ABM_HDR_G9_SIZE) {
        DWORD more = 0;
        if (!ReadFile(r->hFile, r->hdr + got, ABM_HDR_G9_SIZE - got, &more, nullptr) || more == 0) break;
        got += more;
    }
    r->layout = FindAbmLayout(r->hdr);
    if (!r->layout) {
        r->nError = ABMERR_MAGIC;
        return 0;
    }
    // Only now is the layout known, and with it how many header bytes the file must have. An older
    // profile may be shorter than the current header and still be complete.
    if (got < r->layout->nHdrSize) {
        r->nError = ABMERR_HEADER;
        return 0;
    }
    // For a layout with a shorter header, the read above also took in the start of the frame
    // records. Those bytes are cleared here and read again as records, because pos is set to the
    // end of the layout's own header.
    memset(r->hdr + r->layout->nHdrSize, 0, ABM_HDR_G9_SIZE - r->layout->nHdrSize);
    r->pos = r->layout->nHdrSize;
    return 1;
}

void CloseAbmProfile(ABM_PROFILE_READER *r)
{
    if (r->hFile) CloseHandle(r->hFile);
    r->hFile = nullptr;
    free(r->buf);
    r->buf = nullptr;
    r->bufLen = 0;
}

// Must be called with the reader at a record boundary: the thumbnail of the previous record has to
// be read or skipped first. On failure *pThumbLen stays 0, but f may already hold the fields of
// the damaged record, and nError is not set.
int ReadAbmFrameHead(ABM_PROFILE_READER *r, ABM_FRAME *f, uint32_t *pThumbLen)
{
    *f = ABM_FRAME{};
    *pThumbLen = 0;
    bool current = r->layout->layout == ABM_LAYOUT_G9;
    uint8_t buf[ABM_RECORD_HEAD];
    uint32_t head = current ? ABM_RECORD_HEAD : ABM_OLD_RECORD_HEAD;
    if (!ReadBuffered(r, buf, head)) return 0;
    uint32_t len = le::U32(buf);
    if (current) {
        AbmFrameFromBytes(*f, buf + 4);
    } else {
        AbmOldFrameFromBytes(*f, buf + 4);
        // An older record counts a shorter head in its length. Adding the difference turns it into
        // the current form, so one check and one subtraction serve both.
        len += ABM_RECORD_LEN_DELTA;
    }
    // A length below the record head, or past the end of the file, is damage, not a thumbnail.
    uint64_t left = r->nFileSize - std::min(r->nFileSize, r->pos);
    // The lower bound is tested first because the subtraction is unsigned and would wrap. A length
    // of 900 means 900 - 884 = 16 thumbnail bytes, and at least 16 must be left in the file. This
    // also keeps callers from allocating by a damaged length.
    if (len < ABM_RECORD_HEAD || len - ABM_RECORD_HEAD > left) return 0;
    *pThumbLen = len - ABM_RECORD_HEAD;
    return 1;
}

// Unlike ReadAbmFrameHead, this hands out the whole record length, head included, so the caller
// subtracts ABM_RECORD_HEAD to get the thumbnail size. The outputs are written only on success.
int ReadAbmFrameHeadRaw(ABM_PROFILE_READER *r, uint8_t *frame880, uint32_t *pRecordLen)
{
    uint8_t buf[ABM_RECORD_HEAD];
    if (r->layout->layout != ABM_LAYOUT_G9 || !ReadBuffered(r, buf, ABM_RECORD_HEAD)) return 0;
    uint32_t len = le::U32(buf);
    uint64_t left = r->nFileSize - std::min(r->nFileSize, r->pos);
    if (len < ABM_RECORD_HEAD || len - ABM_RECORD_HEAD > left) return 0;
    memcpy(frame880, buf + 4, ABM_FRAME_SIZE);
    *pRecordLen = len;
    return 1;
}

int ReadAbmBytes(ABM_PROFILE_READER *r, void *buf, uint32_t len) { return ReadBuffered(r, buf, len) ? 1 : 0; }

uint64_t AbmProfileBytesLeft(ABM_PROFILE_READER *r) { return r->nFileSize > r->pos ? r->nFileSize - r->pos : 0; }

// No file access happens here, so a skip past the end still returns 1. It shows at the next read,
// which fails, while AbmProfileBytesLeft gives 0.
int SkipAbmBytes(ABM_PROFILE_READER *r, uint32_t len)
{
    r->pos += len;
    return 1;
}

int BeginAbmProfileWrite(ABM_PROFILE_WRITER *w, const wchar_t *profilePath, const wchar_t *localTempDir,
                         int bForceLocal)
{
    memset(w, 0, sizeof(*w));
    // Room for ".tmp" and the terminator: a path of 254 characters still fits into MAX_PATH, 255
    // is refused. CommitAbmProfileWrite relies on this when it copies the name beside the profile
    // into szTemp.
    if (wcslen(profilePath) + 5 >= MAX_PATH) {
        w->nError = ABMERR_CREATE;
        return 0;
    }
    wcscpy(w->szProfile, profilePath);
    w->bNetwork = bForceLocal || IsNetworkPath(profilePath);
    if (w->bNetwork) {
        if (!localTempDir || !CreateTolvarTempFileName(localTempDir, w->szTemp)) {
            w->szTemp[0] = 0;
            w->nError = ABMERR_CREATE;
            return 0;
        }
    } else {
        wcscpy(w->szTemp, profilePath);
        wcscat(w->szTemp, L".tmp");
    }
    w->hFile = CreateFileW(w->szTemp, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (w->hFile == INVALID_HANDLE_VALUE) {
        w->hFile = nullptr;
        if (w->bNetwork) DeleteFileW(w->szTemp);
        w->nError = ABMERR_CREATE;
        return 0;
    }
    return 1;
}

// The first error sticks: later writes do nothing and return 0. Callers may therefore write a
// whole profile without testing each call, as CommitAbmProfileWrite refuses a writer with an
// error.
int WriteAbmBytes(ABM_PROFILE_WRITER *w, const void *data, uint32_t len)
{
    if (w->nError) return 0;
    if (!WriteFull(w->hFile, data, len)) {
        w->nError = ABMERR_WRITE;
        return 0;
    }
    return 1;
}

int WriteAbmHeader(ABM_PROFILE_WRITER *w, const ALBUMPROFILEHDRG9 &h)
{
    std::vector<uint8_t> buf(ABM_HDR_G9_SIZE);
    AbmHdrG9ToBytes(buf.data(), h);
    return WriteAbmBytes(w, buf.data(), ABM_HDR_G9_SIZE);
}

int WriteAbmFrameRecord(ABM_PROFILE_WRITER *w, const ABM_FRAME &f, const void *thumb, uint32_t len)
{
    uint8_t buf[ABM_RECORD_HEAD];
    // The stored length counts its own four bytes and the frame, so a thumbnail of 100 bytes gives
    // 984. With len 0, thumb is not looked at and may be null.
    le::PutU32(buf, ABM_RECORD_HEAD + len);
    AbmFrameToBytes(buf + 4, f);
    if (!WriteAbmBytes(w, buf, ABM_RECORD_HEAD)) return 0;
    return len ? WriteAbmBytes(w, thumb, len) : 1;
}

// Ends the writer either way: after a failure the clean-up is already done and nError tells the
// step that failed.
int CommitAbmProfileWrite(ABM_PROFILE_WRITER *w, LPPROGRESS_ROUTINE progress, void *ctx)
{
    if (w->nError) {
        AbortAbmProfileWrite(w);
        return 0;
    }
    // The data is flushed before any rename, so that an incomplete file cannot take the profile's
    // place. The handle is closed next because it was opened without delete sharing, which would
    // block the move.
    bool flushed = FlushFileBuffers(w->hFile) != 0;
    CloseHandle(w->hFile);
    w->hFile = nullptr;
    if (!flushed) {
        w->nError = ABMERR_WRITE;
        AbortAbmProfileWrite(w);
        return 0;
    }
    if (w->bNetwork) {
        // The slow copy across volumes goes to a name beside the profile, and the old profile is
        // replaced only by the rename that follows. A broken connection during the copy thus costs
        // only the temporary file.
        std::wstring beside = std::wstring(w->szProfile) + L".tmp";
        if (!MoveFileWithProgressW(w->szTemp, beside.c_str(), progress, ctx,
                                   MOVEFILE_WRITE_THROUGH | MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING)) {
            const DWORD moveError = GetLastError();
            DeleteFileW(beside.c_str());
            w->nError = ABMERR_MOVE;
            AbortAbmProfileWrite(w);
            SetLastError(moveError);  // the caller reports the move's own error, not the clean-up's
            return 0;
        }
        // From here the temporary file is the one beside the profile, so the rename below and a
        // clean-up after its failure both act on that one.
        wcscpy(w->szTemp, beside.c_str());
    }
    if (!MoveFileExW(w->szTemp, w->szProfile,
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH | MOVEFILE_COPY_ALLOWED)) {
        const DWORD moveError = GetLastError();
        w->nError = ABMERR_REPLACE;
        AbortAbmProfileWrite(w);
        SetLastError(moveError);
        return 0;
    }
    w->szTemp[0] = 0;
    return 1;
}

// The handle is closed before the deletion, which would fail on the open file. An error already
// recorded is kept; without one the writer is marked ABMERR_WRITE, so later writes never reach the
// closed handle.
void AbortAbmProfileWrite(ABM_PROFILE_WRITER *w)
{
    if (w->hFile) CloseHandle(w->hFile);
    w->hFile = nullptr;
    if (w->szTemp[0]) DeleteFileW(w->szTemp);
    w->szTemp[0] = 0;
    if (!w->nError) w->nError = ABMERR_WRITE;
}

// Returns 1 once the header is read, even if the frames stop early at a damaged record. Only
// frames read whole are appended while hdr->nNum keeps the stored count, so a caller detects the
// loss by comparing it with frames->size(). A null frames reads the header alone.
int ReadAbmProfileFile(const wchar_t *path, ALBUMPROFILEHDRG9 *hdr, std::vector<ABM_PROFILE_FRAME> *frames,
                       AbmLayout *pLayout)
{
    ABM_PROFILE_READER r;
    if (!OpenAbmProfile(&r, path)) {
        CloseAbmProfile(&r);
        return 0;
    }
    if (pLayout) *pLayout = r.layout->layout;
    // Declared outside the branch because h may point into it until AbmHdrG9FromBytes has run.
    std::vector<uint8_t> g9(ABM_HDR_G9_SIZE);
    const uint8_t *h = r.hdr;
    if (r.layout->layout != ABM_LAYOUT_G9) {
        // Older header forms are read as the previous layout, as the conversion does.
        std::vector<uint8_t> g(ABM_HDR_G_SIZE);
        if (r.layout->layout == ABM_LAYOUT_4 || r.layout->layout == ABM_LAYOUT_5)
            RebuildAbmHdr4AsG(g.data(), r.hdr, r.layout->layout == ABM_LAYOUT_4);
        else
            memcpy(g.data(), r.hdr, ABM_HDR_G_SIZE);
        ConvertAbmHdrGToG9(g9.data(), g.data());
        h = g9.data();
    }
    AbmHdrG9FromBytes(*hdr, h);
    if (frames) {
        frames->clear();
        for (int i = 0; i < hdr->nNum; ++i) {
            ABM_PROFILE_FRAME pf;
            uint32_t t = 0;
            if (!ReadAbmFrameHead(&r, &pf.frame, &t)) break;
            pf.thumb.resize(t);
            if (t && !ReadAbmBytes(&r, pf.thumb.data(), t)) break;
            frames->push_back(std::move(pf));
        }
    }
    CloseAbmProfile(&r);
    return 1;
}

int WriteAbmProfileFile(const wchar_t *path, const wchar_t *localTempDir, const ALBUMPROFILEHDRG9 &hdr,
                        const std::vector<ABM_PROFILE_FRAME> &frames)
{
    ABM_PROFILE_WRITER w;
    if (!BeginAbmProfileWrite(&w, path, localTempDir)) return 0;
    ALBUMPROFILEHDRG9 h = hdr;
    // The count comes from the frames actually passed; the one in hdr is ignored, so header and
    // records agree.
    h.nNum = int32_t(frames.size());
    WriteAbmHeader(&w, h);
    for (const auto &f : frames) WriteAbmFrameRecord(&w, f.frame, f.thumb.data(), uint32_t(f.thumb.size()));
    return CommitAbmProfileWrite(&w);
}

namespace {

// Tries ".bad", then ".bad2" up to ".bad999". If all are taken it returns the last one, which
// exists; both callers copy or move without replacing, so they fail then and no earlier file is
// overwritten.
std::wstring FreeBadName(const wchar_t *path)
{
    std::wstring bad = std::wstring(path) + ABM_PROFILE_BAD_EXT;
    for (int n = 2; GetFileAttributesW(bad.c_str()) != INVALID_FILE_ATTRIBUTES && n < 1000; ++n)
        bad = std::wstring(path) + ABM_PROFILE_BAD_EXT + std::to_wstring(n);
    return bad;
}

} // namespace

int CopyBadAbmProfile(const wchar_t *path, wchar_t *outBad, size_t outChars)
{
    const std::wstring bad = FreeBadName(path);
    if (!CopyFileW(path, bad.c_str(), TRUE)) return 0;
    if (outBad && outChars) {
        wcsncpy(outBad, bad.c_str(), outChars - 1);
        outBad[outChars - 1] = 0;
    }
    return 1;
}

int KeepBadAbmProfile(const wchar_t *path, wchar_t *outBad, size_t outChars)
{
    const std::wstring bad = FreeBadName(path);
    if (!MoveFileExW(path, bad.c_str(), MOVEFILE_WRITE_THROUGH)) return 0;
    if (outBad && outChars) {
        wcsncpy(outBad, bad.c_str(), outChars - 1);
        outBad[outChars - 1] = 0;
    }
    return 1;
}
