// Conversions of "MMalbum" between the older layouts, the previous layout and the current one.
#include "shared/album_profile/album_profile.h"
#include "shared/le_bytes.h"
#include "shared/confined_path/confined_path.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

void Trace(ABM_TRACE_PROC trace, const wchar_t *label, const std::wstring &text)
{
    if (trace) trace(label, text.c_str());
}

std::wstring FolderOf(const wchar_t *path)
{
    std::wstring p(path);
    size_t cut = p.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::wstring() : p.substr(0, cut);
}

std::wstring Join(const std::wstring &dir, const std::wstring &name) { return dir + L"\\" + name; }

std::wstring BareName(const wchar_t *file)
{
    const wchar_t *slash = wcsrchr(file, L'\\');
    return slash ? slash + 1 : file;
}

std::wstring StemOf(const std::wstring &name)
{
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// The files of the album folder renamed while a profile is converted, in order. The old
// profile names the old names: when the converted one does not take its place, every rename is
// turned back, the last first, and the album is as it was.
class FolderRenames {
public:
    bool Rename(const std::wstring &from, const std::wstring &to)
    {
        if (!MoveFileExW(from.c_str(), to.c_str(), 0)) return false;
        m_done.emplace_back(from, to);
        return true;
    }
    void Undo()
    {
        for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) MoveFileExW(it->second.c_str(), it->first.c_str(), 0);
        m_done.clear();
    }

private:
    std::vector<std::pair<std::wstring, std::wstring>> m_done;
};

// Gives the frame's picture a free name in the album folder; the new bare name goes into the
// frame. Empty when no free name was found or the move failed.
std::wstring MovePictureToUniqueName(const std::wstring &dir, ABM_FRAME &f, FolderRenames &renames)
{
    if (f.nKind == ABM_KIND_LINK) return {};
    std::wstring from;
    if (!ConfinePath(dir, f.szFile, &from)) return {};
    wchar_t to[MAX_PATH];
    if (from.size() >= MAX_PATH) return {};
    wcscpy(to, from.c_str());
    if (!GetUniqueFileName(to) || !renames.Rename(from, to)) return {};
    std::wstring name = BareName(to);
    wcsncpy(f.szFile, name.c_str(), 259);
    f.szFile[259] = 0;
    return StemOf(name);
}

// In the oldest albums a frame's memo was "%d.txt" and its sound "%d.wav" by frame index. The
// frame's own flags say whether it has them: a file of that name the frame does not claim may
// be anybody's and stays where it is. Returns true when the frame's file name changed.
bool RenameOldestAttachments(const std::wstring &dir, int index, ABM_FRAME &f, FolderRenames &renames)
{
    // The stored name decides where the memo and the sound go: a name that leads out of the
    // album folder ("..\\..\\x.jpg", "sub/../../x.jpg") moves nothing.
    if (!f.szFile[0] || !IsConfinedName(f.szFile)) return false;
    std::wstring stem = StemOf(BareName(f.szFile));
    std::wstring oldTxt = Join(dir, std::to_wstring(index) + L".txt");
    std::wstring oldWav = Join(dir, std::to_wstring(index) + L".wav");
    const bool memo = GetFrameFlag(&f, FRMFLAG_MEMO) != 0;
    const bool sound = GetFrameFlag(&f, FRMFLAG_SOUND) != 0;
    bool renamed = false;
    bool memoMoved = memo && renames.Rename(oldTxt, Join(dir, stem + L".xxx"));
    bool soundMoved = sound && renames.Rename(oldWav, Join(dir, stem + L".yyy"));
    bool soundDone = false;
    if (memoMoved && !renames.Rename(Join(dir, stem + L".xxx"), Join(dir, stem + L".txt"))) {
        std::wstring newStem = MovePictureToUniqueName(dir, f, renames);
        if (!newStem.empty()) {
            renamed = true;
            renames.Rename(Join(dir, stem + L".xxx"), Join(dir, newStem + L".txt"));
            if (soundMoved) {
                renames.Rename(Join(dir, stem + L".yyy"), Join(dir, newStem + L".wav"));
                soundDone = true;
            }
            stem = newStem;
        }
    }
    if (soundMoved && !soundDone && !renames.Rename(Join(dir, stem + L".yyy"), Join(dir, stem + L".wav"))) {
        std::wstring oldStem = stem;
        std::wstring newStem = MovePictureToUniqueName(dir, f, renames);
        if (!newStem.empty()) {
            renamed = true;
            renames.Rename(Join(dir, oldStem + L".yyy"), Join(dir, newStem + L".wav"));
        }
    }
    return renamed;
}

} // namespace

int ConvertAbmProfileToG9(const wchar_t *out, const wchar_t *in, const wchar_t *localTempDir, int *pConverted,
                          int *pError, ABM_TRACE_PROC trace, wchar_t *outKept, size_t keptChars)
{
    if (outKept && keptChars) outKept[0] = 0;
    int dummy = 0;
    if (!pConverted) pConverted = &dummy;
    if (!pError) pError = &dummy;
    *pConverted = 0;
    *pError = ABMERR_NONE;
    ABM_PROFILE_READER r;
    if (!OpenAbmProfile(&r, in)) {
        // Empty, short and unknown profiles are left as they are: they may be a newer
        // version's or a copy still arriving; the caller reports and keeps them.
        *pError = r.nError;
        CloseAbmProfile(&r);
        return 0;
    }
    const AbmLayout layout = r.layout->layout;
    if (layout == ABM_LAYOUT_G9) {
        CloseAbmProfile(&r);
        if (_wcsicmp(out, in) != 0 && !CopyFileW(in, out, FALSE)) {
            *pError = ABMERR_WRITE;
            return 0;
        }
        return 1;
    }
    if (r.layout->pszTraceName)
        Trace(trace, L"KjGetAlbumProfileHdr", std::wstring(L"SetFilePointer ALBUMPROFILEHDR") + r.layout->pszTraceName);

    std::vector<uint8_t> hdrG(ABM_HDR_G_SIZE), hdrG9(ABM_HDR_G9_SIZE);
    if (layout == ABM_LAYOUT_4 || layout == ABM_LAYOUT_5) {
        Trace(trace, L"MMalbum8ToMMalbum9", L"アルバムヘッダを再作成");
        RebuildAbmHdr4AsG(hdrG.data(), r.hdr, layout == ABM_LAYOUT_4);
    } else {
        memcpy(hdrG.data(), r.hdr, ABM_HDR_G_SIZE);
    }
    ConvertAbmHdrGToG9(hdrG9.data(), hdrG.data());
    Trace(trace, L"MMalbum8ToMMalbum9", std::wstring(L"ファイル変換  ") + in + L"→" + out);

    // Written whole in the temporary folder first; the input stays untouched until then.
    wchar_t temp[MAX_PATH];
    if (!localTempDir || !CreateTolvarTempFileName(localTempDir, temp)) {
        CloseAbmProfile(&r);
        *pError = ABMERR_CREATE;
        return 0;
    }
    ABM_PROFILE_WRITER w{};
    w.hFile = CreateFileW(temp, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY,
                          nullptr);
    if (w.hFile == INVALID_HANDLE_VALUE) {
        DeleteFileW(temp);
        CloseAbmProfile(&r);
        *pError = ABMERR_CREATE;
        return 0;
    }
    wcscpy(w.szTemp, temp);
    WriteAbmBytes(&w, hdrG9.data(), ABM_HDR_G9_SIZE);

    const std::wstring dir = FolderOf(in);
    FolderRenames renames;
    const int32_t count = le::I32(hdrG9.data() + abm_off::nNum);
    int32_t done = 0;
    std::vector<uint8_t> thumb;
    for (; done < count && !w.nError; ++done) {
        ABM_FRAME f;
        uint32_t t = 0;
        if (!ReadAbmFrameHead(&r, &f, &t)) break;
        if (t) {
            Trace(trace, L"MMalbum8ToMMalbum9",
                  L"Loop: " + std::to_wstring(done) + L"/" + std::to_wstring(count) + L"  " + f.szFile);
            thumb.resize(t);
            if (!ReadAbmBytes(&r, thumb.data(), t)) break;
            RenameOldestAttachments(dir, done, f, renames);
        }
        WriteAbmFrameRecord(&w, f, thumb.data(), t);
    }
    // A damaged record length or frame count: the album keeps the frames read whole, and the
    // old profile, which may hold more of them, stays beside it.
    const bool whole = done == count && AbmProfileBytesLeft(&r) == 0;
    CloseAbmProfile(&r);
    if (!w.nError && !whole) {
        std::wstring kept = L"";
        wchar_t bad[MAX_PATH] = L"";
        if (_wcsicmp(out, in) == 0) {
            if (!CopyBadAbmProfile(in, bad, MAX_PATH)) {
                *pError = ABMERR_DAMAGED;
                AbortAbmProfileWrite(&w);
                renames.Undo();
                return 0;
            }
            kept = std::wstring(L", kept as ") + bad;
            if (outKept && keptChars) lstrcpynW(outKept, bad, int(std::min<size_t>(keptChars, MAX_PATH)));
        }
        Trace(trace, L"MMalbum8ToMMalbum9",
              L"damaged: " + std::to_wstring(done) + L"/" + std::to_wstring(count) + L" frames read" + kept);
        *pError = ABMERR_DAMAGED;
        le::PutI32(hdrG9.data() + abm_off::nNum, done);
        LARGE_INTEGER start = {};
        if (!SetFilePointerEx(w.hFile, start, nullptr, FILE_BEGIN)) w.nError = ABMERR_WRITE;
        WriteAbmBytes(&w, hdrG9.data(), ABM_HDR_G9_SIZE);
    }
    if (w.nError || !FlushFileBuffers(w.hFile)) {
        *pError = ABMERR_WRITE;
        AbortAbmProfileWrite(&w);
        renames.Undo();
        return 0;
    }
    CloseHandle(w.hFile);
    w.hFile = nullptr;
    // Copy beside the target, then rename over it: the old profile stays until the new one is whole.
    std::wstring beside = std::wstring(out) + L".tmp";
    bool ok = CopyFileW(temp, beside.c_str(), FALSE) &&
              MoveFileExW(beside.c_str(), out, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(beside.c_str());
    DeleteFileW(temp);
    if (!ok) {
        *pError = ABMERR_REPLACE;
        renames.Undo();
        return 0;
    }
    *pConverted = 1;
    Trace(trace, L"MMalbum8ToMMalbum9", L"out. TRUE");
    return 1;
}

int ConvertAbmProfileToG(std::vector<uint8_t> *outBytes, const wchar_t *profilePath, int *pError,
                         ABM_TRACE_PROC trace)
{
    int dummy = 0;
    if (!pError) pError = &dummy;
    *pError = ABMERR_NONE;
    outBytes->clear();
    ABM_PROFILE_READER r;
    if (!OpenAbmProfile(&r, profilePath)) {
        *pError = r.nError;
        CloseAbmProfile(&r);
        return 0;
    }
    if (r.layout->layout != ABM_LAYOUT_G9) {
        *pError = ABMERR_MAGIC;
        CloseAbmProfile(&r);
        return 0;
    }
    std::vector<uint8_t> &o = *outBytes;
    o.resize(ABM_HDR_G_SIZE);
    ConvertAbmHdrG9ToG(o.data(), r.hdr);
    Trace(trace, L"MMalbum9ToMMalbum8", std::wstring(L"ファイル変換  ") + profilePath + L"→MMalbuG");

    // The profile read here is a live album's: its frames already carry the current names of
    // their memos and sounds (the oldest names were mended when it was brought to this layout),
    // so the older copy takes the names as they stand and nothing in the album folder is moved.
    const int32_t count = le::I32(r.hdr + abm_off::nNum);
    int32_t done = 0;
    for (; done < count; ++done) {
        uint8_t raw[ABM_FRAME_SIZE];
        uint32_t len = 0;
        if (!ReadAbmFrameHeadRaw(&r, raw, &len)) break;
        ABM_FRAME f;
        AbmFrameFromBytes(f, raw);
        uint32_t t = len - ABM_RECORD_HEAD;
        size_t at = o.size();
        o.resize(at + ABM_OLD_RECORD_HEAD + t);
        if (t) {
            Trace(trace, L"MMalbum9ToMMalbum8",
                  L"Loop: " + std::to_wstring(done) + L"/" + std::to_wstring(count) + L"  " + f.szFile);
            if (!ReadAbmBytes(&r, o.data() + at + ABM_OLD_RECORD_HEAD, t)) {
                o.resize(at);
                break;
            }
        }
        le::PutU32(o.data() + at, len - ABM_RECORD_LEN_DELTA);
        AbmOldFrameToBytes(o.data() + at + 4, f);
    }
    const bool whole = done == count && AbmProfileBytesLeft(&r) == 0;
    CloseAbmProfile(&r);
    if (!whole) {
        Trace(trace, L"MMalbum9ToMMalbum8",
              L"damaged: " + std::to_wstring(done) + L"/" + std::to_wstring(count) + L" frames read");
        outBytes->clear();
        *pError = ABMERR_DAMAGED;
        return 0;
    }
    le::PutI32(o.data() + abm_off::nNum, done);
    Trace(trace, L"MMalbum9ToMMalbum8", L"out. TRUE");
    return 1;
}
