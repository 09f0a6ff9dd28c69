// Reading a finished delivery: for the import preview (listing and photo database) or into
// a work folder ("VURUD.XML" and the photo-information files).
#include "construction/delivery_in/delivery_import.h"
#include "shared/editions/editions.h"
#include "construction/delivery_in/import_text.h"
#include "construction/delivery_in/index_rules.h"
#include "construction/records/zedir_items.h"
#include <windows.h>
#include <string>
#include <utility>
#include <vector>

using namespace delivery_in;

namespace {

constexpr int kDtdVersionFlags[] = {1,  2,  3,  11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24,  25,  26,  27,
                                    29, 30, 62, 70, 71, 72, 73, 74, 75, 80, 81, 82, 83, 301, 302, 303, 304, 305, 306};
// Plan flags that carry their own index file; the others may be photo-only deliveries.
constexpr int kIndexedFlags[] = {1,  2,  5,  6,  8,  11, 12, 13, 14, 15, 16, 17, 18, 19,  21,  22,  23,  24,  25,  26,
                                 27, 29, 30, 51, 61, 62, 70, 71, 72, 73, 74, 75, 80, 81, 82, 83, 90, 111, 301, 302,
                                 303, 304, 305, 306, 801, 802};
constexpr int kStandardCheckFlags[] = {1, 2, 3, 11, 12, 13, 15, 21, 22, 23, 62, 70, 71, 72, 73, 74, 75, 82};

struct VersionEdition {
    PlanSet plans;
    int edition;
};
constexpr int kV03e9[] = {15, 62, 74, 83};
constexpr int kV03e13[] = {302, 303, 305, 306};
constexpr VersionEdition kVersion03[] = {{Only(kV03e9), 9}, {Only(kV03e13), 13}, {{}, 3}};
constexpr int kV05e8[] = {16, 17, 18, 19, 26, 27, 29, 30};
constexpr int kV05e9[] = {15, 62, 74, 80, 81, 82, 83};
constexpr int kV05e12[] = {301, 304};
constexpr VersionEdition kVersion05[] = {{Only(kV05e8), 8}, {Only(kV05e9), 9}, {Only(kV05e12), 12}, {{}, 7}};

template <size_t N> int EditionFor(const VersionEdition (&rows)[N], int planFlag)
{
    for (const VersionEdition &r : rows)
        if (r.plans.Holds(planFlag)) return r.edition;
    return 0;
}

bool Has(const std::wstring &text, const wchar_t *what) { return text.find(what) != std::wstring::npos; }

int EditionFromDtdVersion(const std::wstring &text, int planFlag)
{
    std::vector<std::wstring> versions = IndexTagValues(text, L"DTDバージョン", 256);
    if (!versions.empty()) return versions.size() == 1 && versions[0] == L"1.0" ? 2 : 0;
    if (Has(text, L"<photodata DTD_version=\"02\">")) return 1;
    if (Has(text, L"<photodata DTD_version=\"03\">")) return EditionFor(kVersion03, planFlag);
    if (Has(text, L"<photodata DTD_version=\"04\">")) return 4;
    if (Has(text, L"<photodata DTD_version=\"05\">")) return EditionFor(kVersion05, planFlag);
    return 0;
}

constexpr const wchar_t *kIndexNames[] = {L"index_d.xml", L"index_ed.xml", L"index_md.xml", L"index_c.xml",
                                          L"index_ec.xml", L"index_mc.xml", L"PHOTO_JH.XML"};

struct DeliveryFiles {
    std::wstring photoXml;
    std::wstring index;
};

// PHOTO.XML and the last index file listed; false when a path would not fit.
bool LocateDeliveryFiles(const std::wstring &folder, DeliveryFiles &files)
{
    files.photoXml = DeliveryPath(folder, L"PHOTO\\PHOTO.XML");
    if (files.photoXml.empty()) return false;
    files.index = files.photoXml;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return true;
    bool fits = true;
    do {
        for (const wchar_t *n : kIndexNames) {
            if (_wcsicmp(n, fd.cFileName) != 0) continue;
            std::wstring p = DeliveryPath(folder, fd.cFileName);
            if (p.empty()) fits = false;
            else files.index = p;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return fits;
}

int RefuseLongPath(const std::wstring &folder)
{
    ShowImportMessage(L"「" + folder + L"」\n\n のパスが長すぎるため、読み込めません。 ");
    return -1;
}

int RefuseBadBytes(const std::wstring &path)
{
    ShowImportMessage(L"「" + path + L"」\n\n の文字コードが不正です。処理を中止します。 ");
    return -1;
}

// The element that encloses the whole of an index file: "constdata" in the construction
// files, "gyomudata" in the design files. Null for the expressway photo file.
const wchar_t *IndexRootOf(const std::wstring &path)
{
    const size_t slash = path.find_last_of(L'\\');
    const wchar_t *name = path.c_str() + (slash == std::wstring::npos ? 0 : slash + 1);
    for (const wchar_t *n : {L"index_c.xml", L"index_ec.xml", L"index_mc.xml"})
        if (!_wcsicmp(name, n)) return L"constdata";
    for (const wchar_t *n : {L"index_d.xml", L"index_ed.xml", L"index_md.xml"})
        if (!_wcsicmp(name, n)) return L"gyomudata";
    return nullptr;
}

// The index file (when it is not PHOTO.XML itself) must be whole too, every element of it
// closed, and all of it inside the one element of its kind: its items are read by their
// tags, and a cut, broken or foreign one would be taken in part.
// -1 after the message when it is not, 0 to go on.
int RefuseDamagedIndex(const DeliveryFiles &files, DeliveryCoding coding)
{
    if (_wcsicmp(files.index.c_str(), files.photoXml.c_str()) == 0) return 0;
    std::wstring text;
    if (ReadDeliveryText(files.index, coding, text) != DeliveryRead::Ok) return 0;
    std::wstring root;
    switch (ShapeOfXmlDocument(text, &root)) {
    case XmlShape::Whole: break;
    case XmlShape::Cut: return RefuseCutDocument(files.index);
    case XmlShape::Broken: return RefuseBrokenDocument(files.index);
    }
    const wchar_t *expected = IndexRootOf(files.index);
    if (expected && root != expected) return RefuseForeignRoot(files.index, expected);
    return 0;
}

// The XML files of the work folder, and its subfolders, with their bytes: a refused import
// puts back what it overwrote and removes what it added.
struct WorkFolderSnapshot {
    std::vector<std::pair<std::wstring, std::string>> xml;
    std::vector<std::wstring> names;

    static void Walk(const std::wstring &dir, int depth, std::vector<std::wstring> &out)
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
            std::wstring p = dir + L"\\" + fd.cFileName;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (depth < 4) Walk(p, depth + 1, out);
            } else {
                out.push_back(p);
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    static bool IsXml(const std::wstring &p)
    {
        return p.size() > 4 && _wcsicmp(p.c_str() + p.size() - 4, L".XML") == 0;
    }
    static bool ReadBytes(const std::wstring &p, std::string &bytes)
    {
        HANDLE h = CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        LARGE_INTEGER size{};
        bool ok = GetFileSizeEx(h, &size) && size.QuadPart < (64 << 20);
        if (ok) {
            bytes.resize(size_t(size.QuadPart));
            DWORD got = 0;
            ok = bytes.empty() || (ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size());
        }
        CloseHandle(h);
        return ok;
    }
    explicit WorkFolderSnapshot(const std::wstring &dir)
    {
        Walk(dir, 0, names);
        for (const std::wstring &p : names) {
            std::string bytes;
            if (IsXml(p) && ReadBytes(p, bytes)) xml.emplace_back(p, std::move(bytes));
        }
    }
    void Restore(const std::wstring &dir) const
    {
        std::vector<std::wstring> now;
        Walk(dir, 0, now);
        for (const std::wstring &p : now) {
            bool known = false;
            for (const std::wstring &n : names) known = known || _wcsicmp(n.c_str(), p.c_str()) == 0;
            if (!known) DeleteFileW(p.c_str());
        }
        for (const auto &f : xml) {
            HANDLE h = CreateFileW(f.first.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h == INVALID_HANDLE_VALUE) continue;
            DWORD put = 0;
            if (!f.second.empty()) WriteFile(h, f.second.data(), DWORD(f.second.size()), &put, nullptr);
            CloseHandle(h);
        }
    }
};

// Steps after the index: the work folder, or the preview listing and the photo database.
int FinishImport(const DeliveryFiles &files, const wchar_t *workFolder, int fileNameChoice, int mode, int planFlag,
                 int edition, int photoOpened, const ZEDIR_INF_SET &set, bool substitute)
{
    if (mode == 2) {
        const std::wstring work = workFolder ? workFolder : L"";
        const WorkFolderSnapshot before(work);
        int fileEdition = edition;
        if (substitute) fileEdition = planFlag == 90 ? 11 : planFlag == 801 ? 40 : planFlag == 802 ? 41 : edition;
        int result = -1;
        if (WriteZedirXml(planFlag, set, workFolder))
            result = WriteImportedPhotoInfoFiles(files.photoXml.c_str(), fileEdition, workFolder, fileNameChoice);
        if (result < 0 && !work.empty()) before.Restore(work);
        return result;
    }
    int listEdition = edition;
    if (substitute) listEdition = planFlag == 801 ? 40 : planFlag == 802 ? 41 : edition;
    if (!WriteImportListing(planFlag, listEdition, &set.basic, &set.inf, &set.infEx, photoOpened)) return -1;
    if (!FillPhotoDbFromDelivery(files.photoXml.c_str(), listEdition, planFlag)) return -1;
    return 0;
}

} // namespace

int ReadDeliveryPhotoXml(const wchar_t *deliveryFolder, const wchar_t *workFolder, int fileNameChoice, int mode,
                         int planFlag)
{
    if (EditionIsKind(planFlag, EditionKind::Edition2016))
        return ReadDeliveryPhotoXml2016(deliveryFolder, workFolder, fileNameChoice, mode, planFlag);
    const std::wstring folder = deliveryFolder ? deliveryFolder : L"";
    DeliveryFiles files;
    if (!LocateDeliveryFiles(folder, files)) return RefuseLongPath(folder);

    std::wstring text;
    int edition = 0, photoOpened = 0, working = planFlag;
    DeliveryRead read = ReadDeliveryText(files.photoXml, CodingOfPlanFlag(planFlag), text);
    if (read == DeliveryRead::BadBytes) return RefuseBadBytes(files.photoXml);
    if (read == DeliveryRead::Ok && !HoldsClosedRootElement(text)) return RefuseCutDocument(files.photoXml);
    if (RefuseDamagedIndex(files, CodingOfPlanFlag(planFlag))) return -1;
    if (read == DeliveryRead::Ok) {
        photoOpened = 1;
        if (Only(kDtdVersionFlags).Holds(planFlag)) edition = EditionFromDtdVersion(text, planFlag);
        if (AllBut(kIndexedFlags).Holds(planFlag)) {
            if (Has(text, L"!DOCTYPE photodata SYSTEM \"PHOTO02N.DTD\"")) working = 7;
            if (Has(text, L"!DOCTYPE photodata SYSTEM \"PHOTO02.DTD\"")) working = 3;
            else if (Has(text, L"!DOCTYPE photodata SYSTEM \"PHOTO03.DTD\"")) working = 3;
        }
        if (Only(kStandardCheckFlags).Holds(working)) {
            if (Has(text, L"<適用基準>")) edition = Has(text, L"</適用基準>") ? 1 : 2;
            else if (!(Has(text, L"<適用要領基準>") && Has(text, L"</適用要領基準>"))) edition = 2;
        }
    }
    if (working == 0 || working == 111) return -1;

    ZEDIR_INF_SET set = {};
    if (!ReadDeliveryIndexXml(files.photoXml.c_str(), files.index.c_str(), working, edition, &set.basic, &set.inf,
                              &set.infEx))
        return -1;
    return FinishImport(files, workFolder, fileNameChoice, mode, working, edition, photoOpened, set, true);
}

int ReadDeliveryPhotoXml2016(const wchar_t *deliveryFolder, const wchar_t *workFolder, int fileNameChoice, int mode,
                             int planFlag)
{
    const std::wstring folder = deliveryFolder ? deliveryFolder : L"";
    DeliveryFiles files;
    if (!LocateDeliveryFiles(folder, files)) return RefuseLongPath(folder);
    std::wstring text;
    int edition = 0, photoOpened = 0;
    DeliveryRead read = ReadDeliveryText(files.photoXml, DeliveryCoding::Automatic, text);
    if (read == DeliveryRead::BadBytes) return RefuseBadBytes(files.photoXml);
    if (read == DeliveryRead::Ok && !HoldsClosedRootElement(text)) return RefuseCutDocument(files.photoXml);
    if (RefuseDamagedIndex(files, DeliveryCoding::Automatic)) return -1;
    if (read == DeliveryRead::Ok) {
        photoOpened = 1;
        if (Has(text, L"<photodata DTD_version=\"05\">")) edition = 20;
    }
    ZEDIR_INF_SET set = {};
    if (!ReadDeliveryIndexXml(files.photoXml.c_str(), files.index.c_str(), planFlag, edition, &set.basic, &set.inf,
                              &set.infEx))
        return -1;
    return FinishImport(files, workFolder, fileNameChoice, mode, planFlag, edition, photoOpened, set, false);
}
