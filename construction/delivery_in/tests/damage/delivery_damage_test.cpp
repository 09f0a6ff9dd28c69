// A delivered PHOTO.XML and its index file cut at every byte and mutated, imported into a work
// folder: a document without its closing root is refused with a message, a refused import
// leaves the work folder as it found it, and nothing outside the work folder changes.
#include "construction/delivery_in/tests/import_fixture.h"
#include "shared/testing/damage_run.h"

using damage_run::Outcome;

namespace {

// Takes a single digit serial: 3 gives P0000003.JPG and 2010-10-03, while 10 would lengthen the
// file name by a character and write the day as 010.
std::wstring PhotoEntry(int serial)
{
    const std::wstring n = std::to_wstring(serial);
    return L"<写真情報>" + Tag(L"シリアル番号", n) + Tag(L"写真ファイル名", L"P000000" + n + L".JPG") + Tag(L"メディア番号", L"1") +
           Tag(L"写真タイトル", L"題" + n) + Tag(L"撮影年月日", L"2010-10-0" + n) + L"</写真情報>\r\n";
}

struct DamageDelivery {
    ScratchDir root{L"deliv_damage"};
    // Both paths are built from root, so root has to stay declared above them.
    std::wstring deliv = root / L"deliv", work = root / L"work";
    std::vector<uint8_t> photos, index;
    DamageDelivery()
    {
        CreateDirectoryW(deliv.c_str(), nullptr);
        CreateDirectoryW((deliv + L"\\PHOTO").c_str(), nullptr);
        CreateDirectoryW(work.c_str(), nullptr);
        // Lies next to the two folders and belongs to neither, so the root also holds something an
        // import has no business touching.
        WriteText(root / L"beside.txt", L"k");
        std::wstring p = L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<!DOCTYPE photodata SYSTEM \"PHOTO05.DTD\">\r\n"
                         L"<photodata DTD_version=\"05\">\r\n" +
                         Tag(L"写真フォルダ名", L"PHOTO") + Tag(L"適用要領基準", L"土木201009-01") + L"\r\n";
        for (int i = 1; i <= 5; ++i) p += PhotoEntry(i);
        photos = Encode(p + L"</photodata>\r\n", Enc::Sjis);
        index = Encode(L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<constdata DTD_version=\"05\">\r\n" +
                           Tag(L"適用要領基準", L"土木201009-01") + Tag(L"メディア番号", L"1") + Tag(L"工事番号", L"W-1") +
                           Tag(L"工事名称", L"工事") + Tag(L"工種", L"K1") + L"\r\n</constdata>\r\n",
                       Enc::Sjis);
        WriteBytes(deliv + L"\\INDEX_C.XML", index);
        WriteText(deliv + L"\\INDE_C05.DTD", L"<!-- DTD -->", Enc::Sjis);
        WriteBytes(deliv + L"\\PHOTO\\PHOTO.XML", photos);
    }
    // Counts subfolders as well as files, since just the "." and ".." entries are left out. A
    // missing work folder counts as 0.
    int FilesInWork() const
    {
        int n = 0;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((work + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return 0;
        do n += wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..");
        while (FindNextFileW(h, &fd));
        FindClose(h);
        return n;
    }
};

// Gives the offset just past the last occurrence of the tag. The tag has to be present, because
// the result of rfind is used unchecked.
size_t EndOf(const std::vector<uint8_t> &bytes, const char *tag)
{
    const std::string s(bytes.begin(), bytes.end());
    return s.rfind(tag) + strlen(tag);
}

// Damages one of the two files per run. The other keeps the whole content the constructor wrote,
// so a refusal comes from the file named here. The path in file starts with a backslash because it
// is appended to the delivery folder as it is.
void RunOne(const char *format, const wchar_t *file, bool isPhotoXml)
{
    DamageDelivery d;
    const std::vector<uint8_t> &original = isPhotoXml ? d.photos : d.index;
    // Both documents end in a line break after the root, so whole is two bytes less than the full
    // size. A cut that loses just those two bytes still leaves a complete document.
    const size_t whole = EndOf(original, isPhotoXml ? "</photodata>" : "</constdata>");
    damage_run::OutsideWatch outside(d.root.path, std::vector<std::wstring>{d.work, d.deliv, d.deliv + L"\\PHOTO"});
    damage_run::Options opt;
    opt.format = format;
    opt.mutations = 150;
    opt.maxTruncations = 700;
    opt.caseLimitMs = 5000;
    int leftInWork = 0, refusedSilently = 0;
    // The last callback names the cases that must be refused: cuts that end before the root's end
    // tag is complete. A mutated document may go either way, since a changed letter in a title can
    // leave it well formed.
    auto f = damage_run::RunDamage(
        opt, original,
        [&](const std::vector<uint8_t> &bytes) {
            // An accepted case leaves its files behind, so the work folder is emptied before each
            // import. Otherwise they would be counted against the next refused one.
            testing_util::RemoveTree(d.work);
            CreateDirectoryW(d.work.c_str(), nullptr);
            WriteBytes(d.deliv + file, bytes);
            MessageRecorder messages;
            // The edition 26 is passed in directly, so a damaged index reaches the import itself
            // and not the edition detection.
            const int result = KXXmlRead2(d.deliv.c_str(), d.work.c_str(), 1, 26);
            if (result < 0 && d.FilesInWork() != 0) ++leftInWork;
            if (result < 0 && messages.Count() == 0) ++refusedSilently;
            return result >= 0 ? Outcome::Accepted : Outcome::Refused;
        },
        [&] { return outside.Changed(); },
        [&](const std::vector<uint8_t> &bytes, bool truncated) { return truncated && bytes.size() < whole; });
    EXPECT_EQ(f.acceptedDamaged, 0) << "a document cut before its closing root imported";
    EXPECT_EQ(f.outsideChanged, 0);
    EXPECT_EQ(leftInWork, 0) << "a refused import left files in the work folder";
    EXPECT_EQ(refusedSilently, 0) << "an import refused without a message";
}

} // namespace

TEST(DeliveryDamage, PhotoXml) { RunOne("delivered PHOTO.XML", L"\\PHOTO\\PHOTO.XML", true); }

TEST(DeliveryDamage, IndexFile) { RunOne("delivered INDEX_C.XML", L"\\INDEX_C.XML", false); }
