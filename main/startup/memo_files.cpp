#include "main/startup/memo_files.h"
#include "main/startup/message_boxes.h"
#include "main/startup/app_log.h"
#include "platform/Corvell/corvell.h"
#include <richedit.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

RTF_RUN s_runs[RTF_RUN_MAX];

std::wstring WithExtension(const wchar_t *path, const wchar_t *ext)
{
    std::wstring p(path);
    size_t slash = p.find_last_of(L"\\/");
    size_t dot = p.find_last_of(L'.');
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) p.erase(dot);
    return p + L"." + ext;
}

// Bytes a memo write may still put down before it fails as on a full disk; -1: no limit.
long long s_memoWriteRoom = -1;

// Writes all of the bytes or fails.
bool PutBytes(HANDLE h, const void *buf, DWORD cb)
{
    if (s_memoWriteRoom >= 0) {
        if (s_memoWriteRoom < cb) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        s_memoWriteRoom -= cb;
    }
    DWORD written = 0;
    return WriteFile(h, buf, cb, &written, nullptr) && written == cb;
}

DWORD CALLBACK WriteStream(DWORD_PTR cookie, LPBYTE buf, LONG cb, LONG *done)
{
    const bool ok = cb <= 0 || PutBytes(reinterpret_cast<HANDLE>(cookie), buf, DWORD(cb));
    *done = ok ? cb : 0;
    return ok ? 0 : 1;
}

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buf, LONG cb, LONG *done)
{
    DWORD read = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(cookie), buf, DWORD(cb), &read, nullptr)) read = 0;
    *done = LONG(read);
    return 0;
}

// ---- the rich-text layout

struct STYLE {
    int font = 0, colour = 0, halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false;
};

struct LAYOUT {
    HDC hdc;
    int width, height, zoom, ppi, scale;
    bool precise, measureOnly;
    LOGFONTW fonts[16];
    COLORREF colours[16];
    int count = 0;      // runs stored
    int nextLine = 0;   // the number a new line gets
    int line = -1;      // the current line
    int left = 0;
    bool stopped = false;
};

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
int HexByte(const char *p) { return int(strtol(std::string(p, 2).c_str(), nullptr, 16)); }

// A control word at p (after the backslash): its letters and number; p moves past it and past
// one ending blank.
std::string ReadWord(const char *&p)
{
    std::string w;
    while (std::isalpha(static_cast<unsigned char>(*p))) w += *p++;
    if (*p == '-' || std::isdigit(static_cast<unsigned char>(*p))) {
        w += *p++;
        while (std::isdigit(static_cast<unsigned char>(*p))) w += *p++;
    }
    if (*p == ' ') p++;
    return w;
}

bool NumberAfter(const std::string &w, size_t n, int *value)
{
    if (w.size() <= n || !(std::isdigit(static_cast<unsigned char>(w[n])) || w[n] == '-')) return false;
    *value = atoi(w.c_str() + n);
    return true;
}

// The group that starts before `at` ends; the position after its closing brace.
const char *SkipGroup(const char *p)
{
    int depth = 1;
    for (; *p && depth; p++) {
        if (*p == '\\' && p[1]) p++;
        else if (*p == '{') depth++;
        else if (*p == '}') depth--;
    }
    return p;
}

void ReadFontTable(LAYOUT &L, const char *p, const char *end)
{
    int slot = 0;
    std::string face;
    int charset = -1;
    while (p < end && slot < 16) {
        if (*p == '\\' && p[1] == '\'' && IsHex(p[2]) && IsHex(p[3])) {
            face += char(HexByte(p + 2));
            p += 4;
        } else if (*p == '\\') {
            p++;
            std::string w = ReadWord(p);
            int v;
            if (w.rfind("fcharset", 0) == 0 && NumberAfter(w, 8, &v)) charset = v;
        } else if (*p == ';') {
            wchar_t wide[LF_FACESIZE] = L"";
            MultiByteToWideChar(CP_ACP, 0, face.c_str(), -1, wide, LF_FACESIZE - 1);
            while (wide[0] == L' ') memmove(wide, wide + 1, sizeof wide - sizeof(wchar_t));
            if (wide[0]) wcscpy_s(L.fonts[slot].lfFaceName, wide);
            if (charset >= 0) L.fonts[slot].lfCharSet = BYTE(charset);
            slot++;
            face.clear();
            charset = -1;
            p++;
        } else {
            if (*p != '{' && *p != '}' && *p != '\r' && *p != '\n') face += *p;
            p++;
        }
    }
}

void ReadColourTable(LAYOUT &L, const char *p, const char *end)
{
    int slot = 0, r = 0, gr = 0, b = 0;
    while (p < end && slot < 16) {
        if (*p == '\\') {
            p++;
            std::string w = ReadWord(p);
            int v;
            if (w.rfind("red", 0) == 0 && NumberAfter(w, 3, &v)) r = v;
            else if (w.rfind("green", 0) == 0 && NumberAfter(w, 5, &v)) gr = v;
            else if (w.rfind("blue", 0) == 0 && NumberAfter(w, 4, &v)) b = v;
        } else if (*p == ';') {
            L.colours[slot++] = RGB(r, gr, b);
            r = gr = b = 0;
            p++;
        } else {
            p++;
        }
    }
}

void ReadHeader(LAYOUT &L, const char *rtf)
{
    for (auto &f : L.fonts) GetDefFont(&f, -11);
    for (auto &c : L.colours) c = RGB(0, 0, 0);
    if (const char *f = strstr(rtf, "\\fonttbl")) ReadFontTable(L, f + 8, SkipGroup(f + 8) - 1);
    if (const char *c = strstr(rtf, "\\colortbl")) ReadColourTable(L, c + 9, SkipGroup(c + 9) - 1);
}

LOGFONTW FontOf(const LAYOUT &L, const STYLE &s)
{
    LOGFONTW lf = L.fonts[s.font & 15];
    lf.lfHeight = -MulDiv(s.halfPoints * 10, L.ppi, 1440);
    lf.lfWeight = s.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = s.italic;
    lf.lfUnderline = s.underline;
    lf.lfStrikeOut = s.strike;
    if (!wcscmp(lf.lfFaceName, L"メイリオ")) {
        lf.lfOutPrecision = OUT_STROKE_PRECIS;
        lf.lfClipPrecision = CLIP_STROKE_PRECIS;
        lf.lfQuality = DRAFT_QUALITY;
        lf.lfPitchAndFamily = 0x32;
    }
    return lf;
}

void StoreRun(LAYOUT &L, const std::wstring &piece, SIZE extent, const LOGFONTW &lf, COLORREF colour)
{
    if (L.count >= RTF_RUN_MAX) {
        L.stopped = true;
        return;
    }
    if (L.left == 0) {
        if (L.nextLine >= RTF_LINE_MAX) {
            L.stopped = true;
            return;
        }
        L.line = L.nextLine++;
    }
    RTF_RUN &r = s_runs[L.count++];
    r.nLine = L.line;
    r.nLeft = L.left / L.scale;
    r.nTop = extent.cy / L.scale;
    r.nHeight = 0;
    r.nWidth = extent.cx / L.scale;
    r.lf = lf;
    r.lf.lfHeight = lf.lfHeight / L.scale;
    r.crText = colour;
    r.lpszText = static_cast<wchar_t *>(AllocPtr((piece.size() + 1) * sizeof(wchar_t)));
    if (r.lpszText) memcpy(r.lpszText, piece.c_str(), (piece.size() + 1) * sizeof(wchar_t));
    if (L.count >= RTF_RUN_MAX) L.stopped = true;
}

SIZE Extent(HDC hdc, const std::wstring &s)
{
    SIZE sz = {0, 0};
    if (!s.empty()) GetTextExtentPoint32W(hdc, s.c_str(), int(s.size()), &sz);
    else {
        TEXTMETRICW tm;
        GetTextMetricsW(hdc, &tm);
        sz.cy = tm.tmHeight;
    }
    return sz;
}

void LayOut(LAYOUT &L, const std::wstring &text, const STYLE &s)
{
    LOGFONTW lf = FontOf(L, s);
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
    if (!L.measureOnly) {
        LOGFONTW made = lf;
        if (L.precise) made.lfHeight = MulDiv(made.lfHeight, L.zoom * 10, 100);
        font = CreateFontIndirectW(&made);
        if (!font) {
            WriteDebugTrace(L"GetRTFArray", L"Error. CreateFontIndirect()");
            L.stopped = true;
            return;
        }
        old = SelectObject(L.hdc, font);
        lf.lfHeight = made.lfHeight;
    } else if (L.precise) {
        lf.lfHeight *= L.scale;
    }
    COLORREF colour = L.colours[s.colour & 15];
    size_t i = 0;
    while (i < text.size() && !L.stopped) {
        std::wstring piece;
        SIZE fit = Extent(L.hdc, piece);
        while (i < text.size()) {
            size_t n = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
            std::wstring next = piece + text.substr(i, n);
            SIZE e = Extent(L.hdc, next);
            // A character wider than a whole line still goes on a line of its own.
            if (L.left + e.cx > L.width && !(piece.empty() && L.left == 0)) break;
            if (piece.size() >= 4096) break;  // glyphs of no width cannot make a line endless
            piece = next;
            fit = e;
            i += n;
        }
        StoreRun(L, piece, fit, lf, colour);
        if (i < text.size()) L.left = 0;
        else L.left += fit.cx;
    }
    if (font) {
        SelectObject(L.hdc, old);
        DeleteObject(font);
    }
}

void VerticalPass(int count)
{
    int top = 0;
    for (int line = 0;; line++) {
        int lineHeight = 0;
        bool any = false;
        for (int k = 0; k < count; k++)
            if (s_runs[k].nLine == line) {
                any = true;
                lineHeight = std::max(lineHeight, s_runs[k].nTop);
            }
        if (!any) break;
        for (int k = 0; k < count; k++) {
            RTF_RUN &r = s_runs[k];
            if (r.nLine != line || !r.lpszText || !r.lpszText[0]) continue;
            r.nHeight = r.nTop;
            r.nTop = top + lineHeight - r.nHeight;
        }
        top += lineHeight;
    }
}

} // namespace

RTF_RUN *GetRTFRuns() { return s_runs; }

bool SaveMemoFile(HWND hwndRichEdit, int nKind, const wchar_t *path)
{
    std::wstring target = nKind == MEMO_RICH_TEXT ? WithExtension(path, L"rtf") : std::wstring(path);
    // The memo is written beside the old one, which it replaces once it is whole: a write that
    // fails part-way (a full disk) leaves the old memo as it was.
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int n = 0; n < 100 && h == INVALID_HANDLE_VALUE; ++n) {
        temp = target + L"." + std::to_wstring(n) + L".memo~";
        h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    if (h == INVALID_HANDLE_VALUE) return false;
    EDITSTREAM es = {DWORD_PTR(h), 0, WriteStream};
    bool ok;
    if (nKind == MEMO_RICH_TEXT) {
        // Characters beyond ASCII as numeric Unicode escapes, whatever code page the font has.
        SendMessageW(hwndRichEdit, EM_STREAMOUT, SF_RTF | SF_NCRFORNONASCII, LPARAM(&es));
        ok = es.dwError == 0;
    } else {
        ok = PutBytes(h, "\xFF\xFE", 2);
        if (nKind == MEMO_PLAIN_TEXT) {
            if (ok) SendMessageW(hwndRichEdit, EM_STREAMOUT, SF_TEXT | SF_UNICODE, LPARAM(&es));
            ok = ok && es.dwError == 0;
        } else {
            MessageBoxW(BoxOwner(hwndRichEdit), L"Error", L"ok", MB_OK);
        }
    }
    ok = FlushFileBuffers(h) && ok;
    CloseHandle(h);
    if (ok) ok = MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) {
        DeleteFileW(temp.c_str());
        return false;
    }
    SendMessageW(hwndRichEdit, EM_SETMODIFY, FALSE, 0);
    return true;
}

void LimitMemoWritesForTests(long long nBytes) { s_memoWriteRoom = nBytes; }

void LoadMemoFile(HWND hwndRichEdit, const wchar_t *path)
{
    std::wstring file = WithExtension(path, L"rtf");
    bool rich = CheckFileExistence(file.c_str()) == 1;
    if (!rich) {
        file = WithExtension(path, L"txt");
        if (CheckFileExistence(file.c_str()) != 1) return;
    }
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        MessageBoxW(BoxOwner(hwndRichEdit), L"ハンドルが無効です", L"Error", MB_OK);
        return;
    }
    if (!rich) {
        unsigned char bom[2] = {};
        DWORD read = 0;
        if (!ReadFile(h, bom, 2, &read, nullptr) || read != 2 || bom[0] != 0xFF || bom[1] != 0xFE)
            SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    }
    EDITSTREAM es = {DWORD_PTR(h), 0, ReadStream};
    SendMessageW(hwndRichEdit, EM_STREAMIN, rich ? SF_RTF : (SF_TEXT | SF_UNICODE), LPARAM(&es));
    SendMessageW(hwndRichEdit, EM_SETMODIFY, FALSE, 0);
    CloseHandle(h);
}

void GetRTFArray(HDC hdc, int nWidth, int nHeight, const char *lpszRtf, void *, int *pnCount, BOOL bPrecise,
                 int nZoom, int nPixelsPerInch, BOOL bMeasureOnly)
{
    memset(s_runs, 0, sizeof s_runs);
    if (pnCount) *pnCount = 0;
    if (!lpszRtf || !lpszRtf[0]) return;
    LAYOUT L;
    L.hdc = hdc;
    L.precise = bPrecise != 0;
    L.scale = L.precise ? 10 : 1;
    L.width = nWidth * L.scale;
    L.height = nHeight * L.scale;
    L.zoom = nZoom;
    L.ppi = nPixelsPerInch > 0 ? nPixelsPerInch : 96;
    L.measureOnly = bMeasureOnly != 0;
    ReadHeader(L, lpszRtf);

    STYLE s;
    bool drawing = false, parEndOnly = false;
    std::string bytes;   // 8-bit text waiting for conversion
    std::wstring text;   // the text being gathered
    auto flushBytes = [&] {
        if (bytes.empty()) return;
        int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
        std::wstring w(size_t(n > 0 ? n : 0), L'\0');
        if (n > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), &w[0], n);
        text += w;
        bytes.clear();
    };
    auto endText = [&] {
        flushBytes();
        if (!text.empty() && drawing) {
            LayOut(L, text, s);
            parEndOnly = false;
        }
        text.clear();
    };
    const char *p = lpszRtf;
    while (*p && !L.stopped) {
        char c = *p;
        if (c == '\r' || c == '\n' || c == '{' || c == '}' || c == ';') {
            endText();
            p++;
            continue;
        }
        if (c != '\\') {
            bytes += c;
            p++;
            continue;
        }
        // Escapes that belong to the text.
        if (p[1] == '\'' && IsHex(p[2]) && IsHex(p[3])) {
            bytes += char(HexByte(p + 2));
            p += 4;
            continue;
        }
        if (p[1] == '\\' || p[1] == '{' || p[1] == '}') {
            bytes += p[1];
            p += 2;
            continue;
        }
        if (p[1] == 'u' && (std::isdigit(static_cast<unsigned char>(p[2])) || p[2] == '-')) {
            flushBytes();
            p += 2;
            long v = strtol(p, const_cast<char **>(&p), 10);
            if (v < 0) v += 65536;
            text += wchar_t(v & 0xFFFF);
            if (*p == ' ') p++;
            if (*p == '?') p++;
            for (int k = 0; k < 2 && p[0] == '\\' && p[1] == '\'' && IsHex(p[2]) && IsHex(p[3]); k++) p += 4;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(p[1]))) {
            p++;
            continue;
        }
        endText();
        p++;
        std::string w = ReadWord(p);
        int v;
        if (!drawing) {
            if (w == "pard") drawing = true;
            else continue;
        }
        if (w.rfind("cf", 0) == 0 && NumberAfter(w, 2, &v)) s.colour = v;
        else if (w.rfind("fs", 0) == 0 && NumberAfter(w, 2, &v)) s.halfPoints = v;
        else if (w.rfind("f", 0) == 0 && NumberAfter(w, 1, &v)) s.font = v;
        else if (w.rfind("b", 0) == 0) s.bold = w == "b";
        else if (w.rfind("i", 0) == 0) s.italic = w == "i";
        else if (w.rfind("ul", 0) == 0) s.underline = w == "ul";
        else if (w.rfind("strike", 0) == 0) s.strike = w == "strike";
        else if (w.rfind("par", 0) == 0) {
            if (parEndOnly) {
                // An empty paragraph keeps its height through a run of one blank.
                L.left = 0;
                LayOut(L, L" ", s);
            }
            parEndOnly = true;
            L.left = 0;
        } else if (w.rfind("plain", 0) == 0) {
            s.bold = s.italic = s.underline = s.strike = false;
        }
    }
    endText();
    VerticalPass(L.count);
    int count = 0;
    for (int k = 0; k < L.count; k++) {
        const RTF_RUN &r = s_runs[k];
        if (!r.lpszText || !r.lpszText[0]) continue;
        if (r.nTop + r.nHeight > L.height / L.scale) break;
        count = k + 1;
    }
    if (pnCount) *pnCount = count;
}
