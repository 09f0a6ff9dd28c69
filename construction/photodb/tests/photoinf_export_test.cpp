// Other programs bind the reader by name from the built library.
#include "photoinf_fixture.h"

using PhotoInfExport = InfFolder;

TEST_F(PhotoInfExport, ReaderIsBoundByNameFromTheLibrary)
{
    HMODULE dll = LoadLibraryW((WinPath(ORV_PROGRAM_DIR) + L"\\CALDRIX.DLL").c_str());
    ASSERT_NE(dll, nullptr) << GetLastError();
    using GetProc = int (*)(const wchar_t *, PHOTO_INF *);
    auto get = reinterpret_cast<GetProc>(GetProcAddress(dll, "KXPhotoInfGet"));
    ASSERT_NE(get, nullptr);
    WriteInf(inf, Doc(E(L"写真タイトル", L"題") + E(L"代表写真", L"1")));
    auto p = std::make_unique<PHOTO_INF>();
    EXPECT_EQ(get(Path(), p.get()), 1);
    EXPECT_STREQ(p->写真タイトル, L"題");
    EXPECT_EQ(p->代表写真, 1);
    // The error-list messages travel in the library's own string table.
    wchar_t msg[512] = {};
    EXPECT_GT(LoadStringW(dll, 213, msg, 512), 0);
    EXPECT_STREQ(msg, L"GPS情報がありません。");
    FreeLibrary(dll);
}
