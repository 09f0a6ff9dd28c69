#include "VC_MODULE/Quillout/quillout_start.h"
#include <windows.h>
#include "platform/ClassLib/files.h"

namespace {

// A data root as the hand-off file may name it: a whole path of an existing folder.
bool IsConfinedFolder(const std::wstring &p)
{
    if (p.size() < 3 || !(p[1] == L':' || (p[0] == L'\\' && p[1] == L'\\'))) return false;
    for (size_t i = 0; (i = p.find(L"..", i)) != std::wstring::npos; ++i) {
        const bool startsPart = i == 0 || p[i - 1] == L'\\' || p[i - 1] == L'/';
        const bool endsPart = i + 2 == p.size() || p[i + 2] == L'\\' || p[i + 2] == L'/';
        if (startsPart && endsPart) return false;
    }
    return ClassLib::FolderExists(p.c_str());
}

} // namespace

std::wstring CheckStart(const std::vector<std::wstring> &args, QuilloutState &s)
{
    if (args.size() != 9) return L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。";
    std::wstring a[9];
    for (int i = 0; i < 9; ++i) a[i] = args[size_t(i)];
    TakeArguments(s, a);
    if (!ClassLib::FileExists(s.m_strAlbumList.c_str()))
        return L"アルバムの一覧(" + s.m_strAlbumList + L")が見つかりません。本棚から電子納品データ出力を始めてください。";
    if (!ClassLib::FileExists(s.m_strOutputXml.c_str()))
        return L"出力の設定ファイル(" + s.m_strOutputXml + L")が見つかりません。本棚から電子納品データ出力を始めてください。";
    wchar_t root[300] = L"";
    GetPrivateProfileStringW(L"COMMON", L"DataDir", L"", root, 300, s.m_strAlbumList.c_str());
    if (!IsConfinedFolder(root))
        return L"アルバムの一覧(" + s.m_strAlbumList + L")のデータフォルダ「" + root + L"」が正しくありません。";
    const int count = int(GetPrivateProfileIntW(L"COMMON", L"SelectedAbmNum", 0, s.m_strAlbumList.c_str()));
    if (count > 0) {
        std::vector<int32_t> abm(size_t(count < 100000 ? count : 0));
        if (abm.empty() || !GetPrivateProfileStructW(L"COMMON", L"SelectedAbm", abm.data(), UINT(abm.size() * 4),
                                                     s.m_strAlbumList.c_str()))
            return L"アルバムの一覧(" + s.m_strAlbumList + L")が途中で切れているか壊れています。";
    }
    if (!ClassLib::FolderExists(s.m_strShelfDir.c_str()))
        return L"本棚のフォルダ「" + s.m_strShelfDir + L"」が見つかりません。";
    return L"";
}
