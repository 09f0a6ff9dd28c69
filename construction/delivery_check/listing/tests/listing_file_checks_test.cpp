#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/listing/tests/listing_fixture.h"
#include <oleauto.h>

namespace {

using testing_util::ScratchDir;

void MakeFolders(const std::wstring &root, const std::wstring &relative)
{
    std::wstring path = root;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find(L'\\', start);
        if (end == std::wstring::npos) end = relative.size();
        path += L"\\" + relative.substr(start, end - start);
        CreateDirectoryW(path.c_str(), nullptr);
        start = end + 1;
    }
}

TEST(ListingFolderDepth, FoldersFourStepsBelowAreTooDeep)
{
    struct Case { const wchar_t *tree; int result; } cases[] = {
        {L"", 0},
        {L"a\\b\\c", 0},
        {L"a\\b\\c\\d", 1},
        {L"x\\y|a\\b\\c\\d\\e", 1},
        {L"a\\b\\c|p\\q\\r", 0},
    };
    for (const Case &c : cases) {
        ScratchDir root(L"depth");
        std::wstring tree = c.tree;
        for (size_t start = 0; !tree.empty() && start <= tree.size();) {
            size_t end = tree.find(L'|', start);
            if (end == std::wstring::npos) end = tree.size();
            MakeFolders(root.path, tree.substr(start, end - start));
            start = end + 1;
        }
        EXPECT_EQ(CheckSubFolderDepth(root.path.c_str(), 1), c.result) << c.tree;
        // A trailing separator names the same folder.
        EXPECT_EQ(CheckSubFolderDepth((root.path + L"\\").c_str(), 1), c.result) << c.tree;
    }
    ScratchDir root(L"depth");
    MakeFolders(root.path, L"a\\b");
    // Hidden folders count, and a deeper start level reaches the limit sooner.
    SetFileAttributesW((root / L"a").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(CheckSubFolderDepth(root.path.c_str(), 3), 1);
    EXPECT_EQ(CheckSubFolderDepth(root.path.c_str(), 2), 0);
    EXPECT_EQ(CheckSubFolderDepth((root / L"missing").c_str(), 1), 0);
    EXPECT_EQ(CheckSubFolderDepth(nullptr, 1), 0);
}

// A delivered file with a known local last-write time and size.
struct DeliveredFile {
    ScratchDir dir{L"registered"};
    std::wstring path = dir / L"SPEC001.PDF";
    double localDate = 0;

    explicit DeliveredFile(size_t size)
    {
        testing_util::WriteString(path, std::string(size, 'x'));
        SYSTEMTIME local{2020, 5, 0, 6, 7, 8, 9, 0};
        FILETIME lft, ft;
        SystemTimeToFileTime(&local, &lft);
        LocalFileTimeToFileTime(&lft, &ft);
        HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFileTime(h, nullptr, nullptr, &ft);
        CloseHandle(h);
        SystemTimeToVariantTime(&local, &localDate);
    }
};

constexpr double kSecond = 1.0 / 86400.0;

TEST(ListingRegisteredFile, DateAndSizeAgainstTheRegistration)
{
    DeliveredFile file(100);
    const std::wstring prefix = L"    SPEC001.PDF    ";
    const std::wstring tail = file.path + L")\r\n";
    const std::wstring older = prefix + L"支援ツールへの登録時のファイルと更新日付が異なります。(" + tail;
    const std::wstring newer = prefix + L"支援ツールに登録後に更新されています。(" + tail;
    const std::wstring size = prefix + L"支援ツールへの登録時とサイズが異なります。(" + tail;
    using S = RegisteredTimeState;
    struct Case { const wchar_t *what; double offset; S state; uint32_t size; std::wstring result; } cases[] = {
        {L"same", 0, S::Valid, 100, L""},
        {L"0.4 s after", 0.4 * kSecond, S::Valid, 100, L""},
        {L"0.4 s before", -0.4 * kSecond, S::Valid, 100, L""},
        {L"0.5 s after", 0.5 * kSecond, S::Valid, 100, older},
        {L"a day after", 1.0, S::Valid, 100, older},
        {L"2 s before", -2 * kSecond, S::Valid, 100, newer},
        {L"other size", 0, S::Valid, 99, size},
        {L"updated and resized: the date only", -60 * kSecond, S::Valid, 99, newer},
        {L"invalid date: size only", 5.0, S::Invalid, 99, size},
        {L"null date, same size", 5.0, S::Null, 100, L""},
    };
    for (const Case &c : cases) {
        RegisteredTime t{file.localDate + c.offset, c.state};
        EXPECT_EQ(CheckRegisteredFile(file.path.c_str(), t, c.size), c.result) << c.what;
    }
}

TEST(ListingRegisteredFile, MissingAndUnreadableFilesAreTold)
{
    DeliveredFile file(10);
    RegisteredTime t{file.localDate, RegisteredTimeState::Valid};
    std::wstring missing = file.dir / L"GONE.PDF";
    EXPECT_EQ(CheckRegisteredFile(missing.c_str(), t, 10),
              L"    GONE.PDF    ファイルが存在しません。(" + missing + L")\r\n");
    EXPECT_EQ(CheckRegisteredFile(L"NOFOLDER", t, 10), L"    NOFOLDER    ファイルが存在しません。(NOFOLDER)\r\n");

    // Held by another without sharing: there, but it cannot be read.
    HANDLE held = CreateFileW(file.path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CheckRegisteredFile(file.path.c_str(), t, 10),
              L"    SPEC001.PDF    ファイルを読み込めません。(" + file.path + L")\r\n");
    CloseHandle(held);
    EXPECT_EQ(CheckRegisteredFile(file.path.c_str(), t, 10), L"");
}

} // namespace
