// A stand-in for the drawing tool in the reference-drawing tests: given the drawing's source
// file, it leaves the drawn picture beside it (the same name with "bmp", a small 24-bit bitmap)
// and marks the source as edited, as the tool does when the user saves and closes it.
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>

int wmain()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 2) return 2;
    std::wstring source = argv[1];
    HANDLE s = CreateFileW(source.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (s == INVALID_HANDLE_VALUE) return 3;
    DWORD put = 0;
    WriteFile(s, " drawn", 6, &put, nullptr);
    CloseHandle(s);
    const size_t dot = source.find_last_of(L'.');
    std::wstring bmp = (dot == std::wstring::npos ? source : source.substr(0, dot)) + L".bmp";
    const int w = 8, h = 6, stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = w;
    ih.biHeight = h;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biSizeImage = DWORD(stride * h);
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    std::vector<BYTE> bits(ih.biSizeImage, 0x80);
    HANDLE b = CreateFileW(bmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (b == INVALID_HANDLE_VALUE) return 4;
    WriteFile(b, &fh, sizeof fh, &put, nullptr);
    WriteFile(b, &ih, sizeof ih, &put, nullptr);
    WriteFile(b, bits.data(), ih.biSizeImage, &put, nullptr);
    CloseHandle(b);
    return 0;
}
