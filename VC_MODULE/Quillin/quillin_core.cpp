/*
 * Recognises what kind of photo delivery a folder holds, counts and labels its photos, checks a
 * bookshelf path, and turns the finished QuillinState into summary rows and an [XMLIN] text file.
 * The folder tests share one directory walker and one set of extension checks, and
 * ClassifyDeliveryRoot combines them into a root kind of 0, 1 or 2. That kind, read back from
 * m_nRootKind, selects which half of ImportSummaryRows and WriteInputHandOff applies. Apart from
 * TakeStartArguments, the functions leave the state unchanged.
 */
#include "VC_MODULE/Quillin/quillin_core.h"
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include "platform/ClassLib/files.h"
#include "shared/caldrix.h"
#include "shared/editions/editions.h"

namespace {

// Every entry of a folder but "." and ".."; false when it cannot be listed.
template <class F> bool ForEachEntry(const std::wstring &folder, F &&f)
{
    WIN32_FIND_DATAW fd;
    std::wstring pattern = folder;
    if (pattern.empty() || pattern.back() != L'\\') pattern += L'\\';
    HANDLE h = FindFirstFileW((pattern + L"*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        // The callback returns false to stop early. The walk still reports true then, so callers
        // keep their verdict in a captured variable.
        if (!f(fd)) break;
    } while (FindNextFileW(h, &fd));
    // Both the end of the listing and an early break arrive here; a return from inside the loop
    // would leak the search handle.
    FindClose(h);
    return true;
}

bool IsDir(const WIN32_FIND_DATAW &fd) { return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Takes the text after the last dot: a.b.JPG gives JPG, and a name without a dot gives an empty
// string.
std::wstring ExtOf(const wchar_t *name)
{
    const wchar_t *dot = wcsrchr(name, L'.');
    return dot ? dot + 1 : L"";
}

bool ExtIn(const wchar_t *name, std::initializer_list<const wchar_t *> exts)
{
    const std::wstring e = ExtOf(name);
    for (const wchar_t *x : exts)
        if (!_wcsicmp(e.c_str(), x)) return true;
    return false;
}

// Subfolders are passed over, and a folder without any files gives true. The walk ends at the
// first file with another extension.
bool OnlyFilesWith(const std::wstring &folder, std::initializer_list<const wchar_t *> exts)
{
    bool ok = true;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW &fd) {
        if (!IsDir(fd) && !ExtIn(fd.cFileName, exts)) ok = false;
        return ok;
    });
    return ok;
}

std::wstring Fmt(SwprintfFormat<int> format, int v)
{
    wchar_t t[64];
    swprintf(t, 64, format, v);
    return t;
}

} // namespace

std::wstring TakeStartArguments(const std::vector<std::wstring> &args, QuillinState &s)
{
    // Nothing is stored unless there are exactly three arguments, so a refusal leaves the state as
    // it was. wcstol turns text that does not start with a number into 0.
    if (args.size() != 3) return L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。";
    s.m_strDataDir = args[0];
    s.m_nBookshelfNumber = int(wcstol(args[1].c_str(), nullptr, 10));
    s.m_bNoNewBookshelf = int(wcstol(args[2].c_str(), nullptr, 10));
    return L"";
}

// Returns 0 when the folder can be listed, otherwise a Windows error code. Callers compare that
// code with ERROR_ACCESS_DENIED, so the code itself matters and not just success.
unsigned long CheckPathExists(const std::wstring &folder)
{
    std::wstring p = folder;
    if (p.empty() || p.back() != L'\\') p += L'\\';
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((p + L"*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        // The fallback keeps a failed search from being returned as 0, which callers read as
        // "exists".
        return e ? e : ERROR_PATH_NOT_FOUND;
    }
    FindClose(h);
    return 0;
}

// The extensions are compared with their case, unlike in ExtIn: INDEX.XML counts here and
// index.xml does not. The walk stops once both kinds have been seen.
bool HasXmlAndDtd(const std::wstring &folder)
{
    bool xml = false, dtd = false;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW &fd) {
        const std::wstring e = ExtOf(fd.cFileName);
        xml = xml || e == L"XML";
        dtd = dtd || e == L"DTD";
        return !(xml && dtd);
    });
    return xml && dtd;
}

bool HasPhotoDtd(const std::wstring &folder)
{
    bool found = false;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW &fd) {
        found = !_wcsicmp(fd.cFileName, L"PHOTO02.DTD") || !_wcsicmp(fd.cFileName, L"PHOTO02N.DTD");
        return !found;
    });
    return found;
}

// True for a folder that can be listed, has at least one subfolder, and holds only XML and DTD
// files both directly and one level down. Deeper levels are not looked at.
bool IsXmlDtdTree(const std::wstring &folder)
{
    bool ok = true, sub = false;
    const bool listed = ForEachEntry(folder, [&](const WIN32_FIND_DATAW &fd) {
        if (IsDir(fd)) {
            sub = true;
            ok = OnlyFilesWith(JoinPath(folder, fd.cFileName), {L"XML", L"DTD"});
        } else {
            ok = ExtIn(fd.cFileName, {L"XML", L"DTD"});
        }
        // Each entry overwrites ok, so the walk has to stop at the first false or a later good
        // entry would hide it.
        return ok;
    });
    return listed && ok && sub;
}

bool IsImageFolder(const std::wstring &folder)
{
    return OnlyFilesWith(folder, {L"jpg", L"jpeg", L"jpe", L"bmp", L"tif", L"tiff", L"txt"});
}

// Works with a root r and a photo folder q. Either the photo folder itself was chosen and r is its
// parent (D:\K\PHOTO gives D:\K), or the root was chosen and q is its PHOTO subfolder. The outputs
// are written only for result 1; for 0 and 2 the caller's variables keep their values.
int ClassifyDeliveryRoot(const std::wstring &f, std::wstring *root, int *plan)
{
    int p = 0;
    std::wstring r = f, q;
    const bool isPhoto = CheckPhotoFolder(f.c_str()) != 0;
    if (isPhoto) {
        const size_t cut = f.find_last_of(L'\\');
        r = cut == std::wstring::npos ? f : f.substr(0, cut);
        q = f;
    } else {
        q = r + L"\\PHOTO";
    }
    if (HasXmlAndDtd(r)) {
        wchar_t index[MAX_PATH] = L"";
        p = GetPlanFlag(r.c_str(), index);
        q = r + L"\\PHOTO";
    } else if (!isPhoto) {
        // Kind 2 is considered only here: the folder is no photo folder, has no XML and DTD pair,
        // and its PHOTO subfolder has no photo DTD.
        if (!HasPhotoDtd(q)) return IsXmlDtdTree(f) || IsImageFolder(f) ? 2 : 0;
    }
    // A nonzero plan flag is enough without a photo DTD; with flag 0 the DTD must be there.
    if (p == 0 && !HasPhotoDtd(q)) return 0;
    if (root) *root = r;
    if (plan) *plan = p;
    return 1;
}

std::wstring JoinPath(const std::wstring &path, const std::wstring &name)
{
    std::wstring joined = path + L"\\" + name, out;
    for (size_t i = 0; i < joined.size(); ++i)
        if (!(i > 0 && joined[i] == L'\\' && out.size() > 1 && out.back() == L'\\')) out += joined[i];
    return out;
}

// Recursive: a folder with 2 photos, whose subfolder A has 3 and A\B has 4, returns 2 and adds 3 +
// 4 = 7 to *nested. The caller must set *nested to a starting value, as it is only added to.
int CountPhotos(const std::wstring &folder, int *nested)
{
    int n = 0;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW &fd) {
        if (IsDir(fd)) {
            int below = 0;
            const int own = CountPhotos(JoinPath(folder, fd.cFileName), &below);
            *nested += own + below;
        } else if (ExtIn(fd.cFileName, {L"jpg", L"jpe", L"jpeg"})) {
            ++n;
        }
        return true;
    });
    return n;
}

std::wstring FolderLabel(const std::wstring &name, int count)
{
    if (count < 1) return name;
    return name + L" (" + std::to_wstring(count) + L" 枚)";
}

// Undoes FolderLabel. The last three characters must come down to 枚) once leading blanks are
// dropped, and the last bracket must follow a blank; otherwise the label is returned whole.
std::wstring LabelName(const std::wstring &label)
{
    if (label.size() < 3) return label;
    std::wstring tail = label.substr(label.size() - 3);
    while (!tail.empty() && iswspace(tail.front())) tail.erase(0, 1);
    if (tail != L"枚)") return label;
    const size_t open = label.find_last_of(L'(');
    if (open == std::wstring::npos || open == 0 || label[open - 1] != L' ') return label;
    return label.substr(0, open - 1);
}

// Number 0 gives the plain data folder, number 3 gives data3.
std::wstring DefaultBookshelfDir(const QuillinState &s)
{
    if (s.m_nBookshelfNumber == 0) return s.m_strDataDir + L"\\data";
    return s.m_strDataDir + L"\\data" + std::to_wstring(s.m_nBookshelfNumber);
}

std::wstring CheckBookshelfPathForm(const std::wstring &p)
{
    wchar_t msg[800];
    // Characters as the user sees them: a surrogate pair is one.
    size_t chars = 0;
    for (size_t i = 0; i < p.size(); ++i, ++chars)
        if (p[i] >= 0xD800 && p[i] <= 0xDBFF && i + 1 < p.size() && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) ++i;
    if (chars < 3) {
        swprintf(msg, 800, L"入力したパス(%ls)が正しくありません。\n\n再入力してください。", p.c_str());
        return msg;
    }
    // Two separators in a row are a form error wherever they stand, right after the drive too.
    const bool formError = chars > 3 && (ClassLib::DriveFolderFormError(p.c_str()) || (p[2] == L'\\' && p[3] == L'\\'));
    if (formError || ClassLib::GetPathKind(p.c_str()) == 1) {
        swprintf(msg, 800,
                 L"パス(%ls)が存在しません。\nパス名に使用できない文字、もしくは環境依存文字(JIS X 0208以外の文字)が使用されている可能性があります。",
                 p.c_str());
        return msg;
    }
    return L"";
}

// Leading blanks stay with the item, and the value keeps its inner blanks: "  A  B C" gives "  A"
// and "B C".
void SplitListingLine(const std::wstring &line, std::wstring *item, std::wstring *value)
{
    size_t i = 0;
    while (i < line.size() && line[i] == L' ') ++i;
    while (i < line.size() && line[i] != L' ') ++i;
    *item = line.substr(0, i);
    while (i < line.size() && line[i] == L' ') ++i;
    *value = line.substr(i);
}

std::vector<std::wstring> WrapValue(const std::wstring &value, size_t w)
{
    std::vector<std::wstring> rows;
    // Width 0 must leave here, since the loop below would never advance with it. Otherwise 25
    // characters at width 10 become rows of 10, 10 and 5.
    if (w == 0 || value.size() <= w) return {value};
    for (size_t i = 0; i < value.size(); i += w) rows.push_back(value.substr(i, w));
    return rows;
}

std::vector<std::pair<std::wstring, std::wstring>> ImportSummaryRows(const QuillinState &s)
{
    std::vector<std::pair<std::wstring, std::wstring>> r;
    auto blank = [&] { r.push_back({L"", L""}); };
    blank();
    if (s.m_bReferenceOnly == 1) {
        r.push_back({L"　入力形式", L"Seldarinには取り込まず、参照のみ行います"});
    } else {
        r.push_back({L"　入力形式", L"新規に本棚を作成し、Seldarinに取り込みます"});
        blank();
        r.push_back({L"　本棚作成フォルダパス", s.m_strBookshelfDir.empty() ? s.m_strDefaultBookshelfDir : s.m_strBookshelfDir});
    }
    blank();
    r.push_back({L"　入力データのパス", s.m_strDeliveryRoot});
    blank();
    if (s.m_nRootKind == 1) {
        static const wchar_t *kClasses[] = {L"写真-大分類、写真区分別", L"写真-大分類、写真区分、工種別",
                                            L"写真-大分類、写真区分、工種、種別別",
                                            L"写真-大分類、写真区分、工種、種別、細別別", L"工種のみ"};
        // The standard as the delivery's own listing names it.
        r.push_back({L"　準拠する要領", s.m_strStandardName});
        blank();
        r.push_back({L"　アルバムの作成方法", s.m_nAlbumMode == 1 ? L"枚数指定" : L"分類指定"});
        blank();
        if (s.m_nAlbumMode == 1)
            r.push_back({L"　指定枚数", Fmt(L"%d 枚", s.m_nPhotoCount)});
        else
            r.push_back({L"　分類名", s.m_nClassification >= 1 && s.m_nClassification <= 5 ? kClasses[s.m_nClassification - 1] : L""});
        blank();
        r.push_back({L"　写真取込み形式", s.m_bByFileName ? L"写真ファイル名で取り込みます" : L"写真ファイル日本語名で取り込みます"});
    } else {
        r.push_back({L"　準拠する要領", L"国土交通省 営繕工事写真撮影要領（平成28年版）"});
        blank();
        r.push_back({L"　入力写真総枚数", Fmt(L"%d 枚", s.m_nPhotoCount)});
        blank();
        r.push_back({L"　作成アルバム数", Fmt(L"%d 個", s.m_nAlbumCount)});
        blank();
        // Bounded by the stored count and by the list itself, so a count larger than the list
        // cannot index past its end.
        for (int i = 0; i < s.m_nAlbumCount && i < int(s.m_albums.size()); ++i) {
            r.push_back({Fmt(L"　[ALBUM%d]の名前", i + 1), s.m_albums[size_t(i)].albumname + L" "});
            r.push_back({Fmt(L"　[ALBUM%d]の写真枚数", i + 1), Fmt(L"%d 枚", s.m_albums[size_t(i)].photonum)});
            blank();
        }
    }
    return r;
}

// No separator is inserted, so m_strTempDir has to end with one.
std::wstring InputHandOffPath(const QuillinState &s) { return s.m_strTempDir + L"G_INPUTXML.dat"; }

bool WriteInputHandOff(const QuillinState &s, const std::wstring &path)
{
    FILE *f = _wfopen(path.c_str(), L"w, ccs=UNICODE");
    if (!f) return false;
    bool ok = true;
    // Writing comes before the test of ok, so one failed line makes the result false for good
    // while the later lines are still attempted.
    auto line = [&]<class... V>(SwprintfFormat<V...> format, V... v) { ok = fwprintf(f, format, v...) >= 0 && ok; };
    line(L"[XMLIN]\n");
    if (s.m_bReferenceOnly == 1) {
        line(L"importmode=%d\n", 2);
    } else if (s.m_bCreateBookshelf == 1) {
        line(L"importmode=%d\n", 1);
        // The line appears only for a folder other than the default one.
        if (s.m_strBookshelfDir != s.m_strDefaultBookshelfDir) line(L"bsfolder=%ls\n", s.m_strBookshelfDir.c_str());
    }
    line(L"folder=%ls\n", s.m_strDeliveryRoot.c_str());
    if (s.m_nRootKind == 1) {
        line(L"type=%d\n", s.m_nAlbumMode);
        // The meaning of size follows type: with type=1 it is the number of photos, otherwise the
        // classification number.
        line(L"size=%d\n", s.m_nAlbumMode == 1 ? s.m_nPhotoCount : s.m_nClassification);
        if (s.m_bByFileName == 1)
            line(L"filename=%d\n", 1);
        else if (s.m_bByJapaneseName == 1)
            line(L"filename=%d\n", 2);
    } else {
        line(L"type=%d\n", 3);
        line(L"photonum=%d\n", s.m_nPhotoCount);
        line(L"filename=%d\n", 31);
        line(L"size=%d\n", s.m_nAlbumCount);
        for (int i = 0; i < s.m_nAlbumCount && i < int(s.m_albums.size()); ++i) {
            const ImportAlbum &a = s.m_albums[size_t(i)];
            line(L"[ALBUM%d]\n", i + 1);
            line(L"photonum=%d\n", a.photonum);
            line(L"albumname=%ls\n", a.albumname.c_str());
            line(L"szBunrui=%ls\n", a.szBunrui.c_str());
            line(L"szKubun=%ls\n", a.szKubun.c_str());
            line(L"szKousyu=%ls\n", a.szKousyu.c_str());
            line(L"szSyubetu=%ls\n", a.szSyubetu.c_str());
            line(L"szSaibetu=%ls\n", a.szSaibetu.c_str());
            line(L"foldernum=%d\n", a.foldernum);
            line(L"box=%ls\n", a.box.c_str());
            line(L"nLevel=%d\n", a.nLevel);
            // Keys count from 1 and the lists from 0, so key 1 is folders[0]. hasChild runs
            // parallel to folders and must have an entry for every folder written.
            for (int j = 1; j <= a.foldernum && j <= int(a.folders.size()); ++j) {
                line(L"%d=%ls\n", j, a.folders[size_t(j - 1)].c_str());
                if (a.hasChild[size_t(j - 1)]) line(L"%dHasChild=%d\n", j, 1);
            }
        }
    }
    // fclose comes first so that the file is closed even after a failed line, and because buffered
    // text may only fail to reach the disk at this point.
    return fclose(f) == 0 && ok;
}
