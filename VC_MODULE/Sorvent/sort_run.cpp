/*
 * Copies listed photos into a folder tree named by their sorting information. CopySortedPhotos
 * leads: for each photo it turns the levels into folder names, makes the folders from the top
 * down, settles a name clash by the policy, copies, and may write a text file beside the copy. It
 * returns at the first path too long, failed folder or failed copy, and leaves earlier copies in
 * place. FullKey supplies the keys by which a target is recognised as one of the source photos.
 */
#include "VC_MODULE/Sorvent/sort_run.h"
#include "platform/ClassLib/files.h"
#include "shared/confined_path/confined_path.h"
#include "shared/phase_clock.h"
#include <cwchar>
#include <cwctype>
#include <unordered_set>

namespace {

constexpr wchar_t kFileNameForbidden[] = L"\\/:*?\"<>|";

// Absolute path in capitals, so that two spellings of one file compare equal: "d:\out\..\a.jpg"
// and "D:\A.JPG" both give "D:\A.JPG". A path that cannot be resolved, or is too long for the
// buffer, is put in capitals as it stands.
std::wstring FullKey(const std::wstring &path)
{
    wchar_t full[MAX_PATH * 2];
    const DWORD n = GetFullPathNameW(path.c_str(), DWORD(std::size(full)), full, nullptr);
    std::wstring key = n && n < std::size(full) ? std::wstring(full, n) : path;
    for (wchar_t &c : key) c = wchar_t(towupper(c));
    return key;
}

bool Exists(const std::wstring &path) { return ClassLib::GetPathKind(path.c_str()) != 0; }

// The folder T exists or is made; false when it cannot be (a file of that name, a name the
// file system refuses, a full or read-only disk).
bool EnsureFolder(const std::wstring &folder)
{
    if (ClassLib::GetPathKind(folder.c_str()) == 2) return true;
    // Makes one level only, so the parent must exist already; the run calls this level by level.
    return CreateDirectoryW(folder.c_str(), nullptr) != 0;
}

} // namespace

std::wstring LevelFolderName(const std::wstring &level)
{
    std::wstring out;
    out.reserve(level.size());
    for (wchar_t c : level) out += (c < 0x20 || wcschr(kFileNameForbidden, c)) ? L'_' : c;
    while (!out.empty() && (out.back() == L'.' || out.back() == L' ')) out.pop_back();
    if (out.empty()) return L"_";
    // Tested after the trimming, so that "CON. " is seen as "CON" and becomes "_CON".
    if (!IsConfinedName(out)) out.insert(out.begin(), L'_');
    return out;
}

std::wstring MakeUniqueCopyName(const std::wstring &path)
{
    const size_t slash = path.find_last_of(L"\\/");
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const size_t dot = path.rfind(L'.');
    // A dot in a folder or at the start of the name does not count: "a.b\noext" splits at its end,
    // and so does "a\.jpg".
    const size_t split = dot != std::wstring::npos && dot > nameStart ? dot : path.size();
    const std::wstring stem = path.substr(0, split), tail = path.substr(split);
    std::wstring candidate = path;
    // Every number makes the name longer; past the longest path none could be made anyway.
    for (unsigned n = 1; candidate.size() < SORT_MAX_FILE_CHARS; ++n) {
        candidate = stem + L"(" + std::to_wstring(n) + L")" + tail;
        if (!Exists(candidate)) return candidate;
    }
    // The candidate is too long by now; the run's own length test then stops it.
    return candidate;
}

std::wstring SortTextFileName(const std::wstring &path)
{
    const size_t slash = path.find_last_of(L"\\/");
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    // The extension follows the name's last dot that has something other than a blank after it.
    size_t dot = std::wstring::npos;
    // Searching backwards, "a.b. c" passes over the dot before the blank and takes the first one,
    // which gives "a.txt".
    for (size_t i = path.size(); i-- > nameStart;)
        if (path[i] == L'.' && i + 1 < path.size() && path[i + 1] != L' ') {
            dot = i;
            break;
        }
    if (dot != std::wstring::npos) return path.substr(0, dot + 1) + L"txt";
    return path + (!path.empty() && path.back() == L'.' ? L"txt" : L".txt");
}

bool WriteSortTextFile(const std::wstring &path, const std::wstring &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (wchar_t c : text) {
        // Low byte first, as the mark FF FE announces: "A" is written as 41 00.
        bytes.push_back(uint8_t(c));
        bytes.push_back(uint8_t(c >> 8));
    }
    DWORD put = 0;
    const bool ok = WriteFile(h, bytes.data(), DWORD(bytes.size()), &put, nullptr) && put == bytes.size();
    CloseHandle(h);
    return ok;
}

bool CanListFolder(const std::wstring &folder)
{
    if (ClassLib::GetPathKind(folder.c_str()) != 2) return false;
    WIN32_FIND_DATAW fd;
    // Opening the listing shows more than the folder's existence: one the user may not read fails
    // here.
    HANDLE h = FindFirstFileW(JoinPath(folder, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

SortRunOutcome CopySortedPhotos(const SORT_PHOTO_LIST &list, const SortRunOptions &options,
                                const std::atomic<bool> &stop, const std::function<void()> &step)
{
    SortRunOutcome outcome;
    auto problem = [&outcome](const std::wstring &path) {
        outcome.result = SORT_RUN_PROBLEM;
        outcome.failedPath = path;
        return outcome;
    };
    auto tooLong = [&outcome] {
        outcome.pathsFit = false;
        return outcome;
    };
    auto next = [&step] {
        if (step) step();
    };
    // No copy may land on a photo being sorted, wherever the destination lies.
    PhaseClock keys("photo sort: source keys");
    std::unordered_set<std::wstring> sources;
    for (const SORT_PHOTO_RECORD &r : list.records) sources.insert(FullKey(JoinPath(r.szFolder, r.szFile)));
    keys.Stop();

    for (const SORT_PHOTO_RECORD &r : list.records) {
        if (stop) {
            outcome.result = SORT_RUN_CANCELLED;
            return outcome;
        }
        const std::wstring source = JoinPath(r.szFolder, r.szFile);
        std::wstring target = options.destination, text;
        const int levels = SortLevelCount(r.info);
        // A photo passed over still counts as a step, so the bar can reach its end.
        if (levels == 0 && !options.copyUnsorted) {
            next();
            continue;
        }
        auto enter = [&](const std::wstring &folder) {
            target = JoinPath(target, folder);
            return target.size() <= SORT_MAX_FOLDER_CHARS;
        };
        PhaseClock folders("photo sort: folders made");
        if (levels == 0) {
            if (!enter(SORT_UNSORTED_FOLDER)) return tooLong();
            if (!EnsureFolder(target)) return problem(target);
        }
        for (int k = 0; k < levels; ++k) {
            if (k) text += L'\n';
            text += r.info.szSlot[k];
            // Length first, so no folder is made for a path over the limit, though the levels
            // above it may exist by then.
            if (!enter(LevelFolderName(r.info.szSlot[k]))) return tooLong();
            if (!EnsureFolder(target)) return problem(target);
        }
        target = JoinPath(target, r.szFile);
        folders.Stop();

        PhaseClock checking("photo sort: target checks");
        bool replace = false;
        if (Exists(target)) {
            const std::wstring key = FullKey(target);
            if (key == FullKey(source)) {
                next();  // the photo already lies where it belongs
                continue;
            }
            if (options.policy == SORT_SKIP) {
                next();
                continue;
            }
            // A target that is itself a listed photo is not replaced even under SORT_OVERWRITE;
            // the copy becomes, say, "same(1).jpg".
            if (options.policy == SORT_OVERWRITE && !sources.count(key)) replace = true;
            else target = MakeUniqueCopyName(target);
        }
        // Comes after the renaming, which can lengthen the path.
        if (target.size() >= SORT_MAX_FILE_CHARS) return tooLong();
        checking.Stop();
        PhaseClock copying("photo sort: copies");
        // TRUE makes CopyFileW fail on an existing file, so one that appeared since the check is
        // not overwritten.
        if (!CopyFileW(source.c_str(), target.c_str(), replace ? FALSE : TRUE)) return problem(target);
        copying.Stop();
        PhaseClock texts("photo sort: sorting text files");
        // Named after the final target: a copy renamed to "a(1).jpg" gets "a(1).txt".
        if (options.writeText && !text.empty()) WriteSortTextFile(SortTextFileName(target), text);
        texts.Stop();
        next();
    }
    return outcome;
}
