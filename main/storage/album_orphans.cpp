// Photo- and reference-drawing information files left in an album folder after their
// picture or drawing went: each is deleted, and the photos it was linked to lose the link.
#include "main/storage/album_orphans.h"

#include <windows.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"

namespace {

// Cuts at the last dot only: "A.1.XML" gives "A.1", and a name without a dot is returned whole.
std::wstring Stem(const std::wstring &name)
{
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

} // namespace

int DeleteOrphanSankouzuXml(const wchar_t *albumFolder)
{
    // An empty folder name would turn the search below into "\*", the root of the current drive.
    if (!albumFolder || !albumFolder[0]) return 1;
    const std::wstring dir = albumFolder;
    // The names are gathered before anything is deleted, so the deletions cannot disturb the
    // running search.
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 1;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);

    auto list = std::make_unique<TAG_VALUE_LIST>();
    auto links = std::make_unique<TAG_VALUE_LIST>();
    for (const std::wstring &xml : files) {
        if (_wcsicmp(GetFileExtension(xml.c_str()), L"XML") != 0) continue;
        const std::wstring stem = Stem(xml);
        bool paired = false;
        // An entry is told from itself by its address, as both references point into `files`. Any
        // other extension counts as a partner: "a.txt" keeps "A.XML".
        for (const std::wstring &other : files)
            if (&other != &xml && _wcsicmp(Stem(other).c_str(), stem.c_str()) == 0) paired = true;
        if (paired) continue;
        const std::wstring path = dir + L"\\" + xml;
        // The photos this drawing was linked to forget it.
        const int photos = KXSLinkPCount(path.c_str());
        if (photos > 0 && KXSLinkPListGet(path.c_str(), list.get())) {
            for (int i = 0; i < photos && i < 256; ++i) {
                const std::wstring photo = list->szValue[i];
                // Only a bare file name is accepted, so the path built from it stays inside the
                // album folder.
                if (photo.empty() || photo.find_first_of(L"\\/:") != std::wstring::npos) continue;
                const std::wstring photoXml = dir + L"\\" + Stem(photo) + L".XML";
                if (CheckFileExistence(photoXml.c_str()) != 1) continue;
                *links = TAG_VALUE_LIST{};
                const int n = KXPLinkSListGet(photoXml.c_str(), links.get());
                for (int k = 0; k < n && k < 256; ++k) {
                    const std::wstring name = links->szValue[k];
                    // The stems are compared because the link may carry another extension: an
                    // entry "P1.BMP" matches the orphan "P1.XML". The entry is removed under the
                    // name the photo's list gives, and `links` is a copy in memory, so the loop
                    // keeps its place.
                    if (!name.empty() && _wcsicmp((Stem(name) + L".XML").c_str(), xml.c_str()) == 0)
                        KXSankouzuDel(photoXml.c_str(), name.c_str());
                }
            }
        }
        // DeleteFileW fails on a read-only file, so the attributes are reset first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
    }
    return 1;
}
