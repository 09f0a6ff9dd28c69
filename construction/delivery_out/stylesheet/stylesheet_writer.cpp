// KXCreateStyleSheet: a photo stylesheet written from nothing for one edition and one of three
// page layouts. One element start or end per line, indented with tabs; a link's folder text
// ends its line, so the line end and the next indentation belong to the attribute value.
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/stylesheet/stylesheet_editions.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/delivery_tree.h"
#include <string>

namespace {

constexpr int kPlanFolderTree = 4;

struct XSL_TEXT {
    std::wstring s;
    void Line(int depth, const std::wstring &text)
    {
        s.append(size_t(depth), L'\t');
        s += text;
        s += L"\r\n";
    }
    void ValueOf(int d, const std::wstring &path) { Line(d, L"<xsl:value-of select=\"" + path + L"\"/>"); }
    void Br(int d) { Line(d, L"<br/>"); }
    // <a target=...> with the href "folder/" + the value of namePath; the body comes after.
    void OpenLink(int d, const wchar_t *target, const wchar_t *folder, const std::wstring &namePath)
    {
        Line(d, std::wstring(L"<a target=\"") + target + L"\">");
        Line(d + 1, std::wstring(L"<xsl:attribute name=\"href\">") + folder + L"/");
        ValueOf(d + 2, namePath);
        Line(d + 1, L"</xsl:attribute>");
    }
    void Image(int d, const wchar_t *folder, const std::wstring &namePath, const wchar_t *size)
    {
        Line(d, std::wstring(L"<img ") + size + L" border=\"1\">");
        Line(d + 1, std::wstring(L"<xsl:attribute name=\"src\">") + folder + L"/");
        ValueOf(d + 2, namePath);
        Line(d + 1, L"</xsl:attribute>");
        Line(d, L"</img>");
    }
    void Cell(int d, const std::wstring &attributes) { Line(d, attributes.empty() ? L"<td>" : L"<td " + attributes + L">"); }
};

const wchar_t *const kClassItems[] = {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別"};

std::wstring ItemExpression(const STYLESHEET_EDITION &e, const std::wstring &item)
{
    if (!e.pszIndexFile) return e.pszPrefix + item;
    return std::wstring(L"document('..\\") + e.pszIndexFile + L"')" + e.pszPrefix + item;
}

std::wstring LastElement(const std::wstring &path)
{
    size_t slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void WriteHead(XSL_TEXT &x, int nPlanFlag)
{
    bool photoOnly = nPlanFlag == 3 || nPlanFlag == 7;
    x.Line(0, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
    x.Line(0, L"<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\">");
    x.Line(0, L"<xsl:template match=\"基礎情報\">");
    x.Line(1, L"<html>");
    x.Line(2, L"<head>");
    x.Line(2, L"</head>");
    x.Line(2, L"<body>");
    x.Line(3, photoOnly ? L"<xsl:apply-templates select=\"photodata\"/>" : L"<xsl:apply-templates select=\"工事\"/>");
    x.Line(2, L"</body>");
    x.Line(1, L"</html>");
    x.Line(0, L"</xsl:template>");
}

void WriteInformation(XSL_TEXT &x, const STYLESHEET_EDITION &e)
{
    x.Line(0, L"<xsl:template match=\"photodata\">");
    x.Line(1, L"<h1>");
    x.ValueOf(2, ItemExpression(e, e.pszTitle));
    x.Line(1, L"</h1>");
    x.Line(1, L"<p>");
    x.Line(2, L"<center>");
    x.Line(3, L"<table border=\"3\" WIDTH=\"800\">");
    for (size_t i = 0; i < e.nRows; ++i) {
        x.Line(4, L"<tr>");
        x.Line(5, L"<th bgcolor=\"#cccccc\" WIDTH=\"250\">" + LastElement(e.ppszRows[i]) + L"</th>");
        x.Cell(5, {});
        x.ValueOf(6, ItemExpression(e, e.ppszRows[i]));
        x.Br(6);
        x.Line(5, L"</td>");
        x.Line(4, L"</tr>");
    }
    x.Line(3, L"</table>");
    x.Line(2, L"</center>");
    x.Line(1, L"</p>");
}

// The drawings of a photo (paths below p), each with its title and a link that shows a JPEG
// as a picture and anything else by its name.
void WriteDrawings(XSL_TEXT &x, int d, const std::wstring &p)
{
    x.Line(d, L"<xsl:for-each select=\"" + p + L"付加情報\">");
    x.ValueOf(d + 1, L"参考図タイトル");
    x.Br(d + 1);
    x.OpenLink(d + 1, L"DRA", L"DRA", L"参考図ファイル名");
    x.Line(d + 2, L"<xsl:choose>");
    x.Line(d + 3, L"<xsl:when test=\"contains(参考図ファイル名,'.JPG')\">");
    x.Image(d + 4, L"DRA", L"参考図ファイル名", L"width=\"120\" height=\"120\"");
    x.Br(d + 4);
    x.Line(d + 3, L"</xsl:when>");
    x.Line(d + 3, L"<xsl:otherwise>");
    x.ValueOf(d + 4, L"参考図ファイル名");
    x.Br(d + 4);
    x.Line(d + 3, L"</xsl:otherwise>");
    x.Line(d + 2, L"</xsl:choose>");
    x.Line(d + 1, L"</a>");
    x.Br(d + 1);
    x.Line(d, L"</xsl:for-each>");
    x.Br(d);
}

void WriteThumbnail(XSL_TEXT &x, int d, const std::wstring &p)
{
    x.OpenLink(d, L"PIC", L"PIC", p + L"写真ファイル情報/写真ファイル名");
    x.Image(d + 1, L"PIC", p + L"写真ファイル情報/写真ファイル名", L"width=\"140\" height=\"105\"");
    x.Line(d, L"</a>");
}

void WriteClassification(XSL_TEXT &x, int d, const std::wstring &p)
{
    for (const wchar_t *item : kClassItems) {
        x.Line(d, std::wstring(item) + L"：");
        x.Br(d);
        x.ValueOf(d, p + L"撮影工種区分/" + item);
        x.Br(d);
        x.Br(d);
    }
}

void WriteLayout1(XSL_TEXT &x, bool links)
{
    x.Line(1, L"<center>");
    x.Line(2, L"<table border=\"3\" WIDTH=\"1500\">");
    x.Line(3, L"<tr>");
    for (const wchar_t *h : {L"写真タイトル", L"写真ファイル名", L"写真ファイル日本語名", L"参考図", L"写真-大分類", L"写真区分",
                             L"工種", L"種別", L"細別"})
        x.Line(4, std::wstring(L"<th bgcolor=\"#cccccc\" width=\"150\">") + h + L"</th>");
    x.Line(4, L"<th bgcolor=\"#cccccc\" width=\"100\">撮影年月日</th>");
    x.Line(3, L"</tr>");
    x.Line(3, L"<xsl:for-each select=\"写真情報\">");
    x.Line(4, L"<xsl:variable name=\"media\" select=\"写真ファイル情報/メディア番号\"/>");
    x.Line(4, L"<tr>");
    x.Cell(5, {});
    x.ValueOf(6, L"撮影工種区分/写真タイトル");
    x.Br(6);
    x.Line(5, L"</td>");
    x.Cell(5, {});
    if (links) {
        x.OpenLink(6, L"PIC", L"PIC", L"写真ファイル情報/写真ファイル名");
        x.ValueOf(7, L"写真ファイル情報/写真ファイル名");
        x.Line(6, L"</a>");
    } else {
        x.ValueOf(6, L"写真ファイル情報/写真ファイル名");
    }
    x.Br(6);
    x.Line(5, L"</td>");
    x.Cell(5, {});
    x.ValueOf(6, L"写真ファイル情報/写真ファイル日本語名");
    x.Br(6);
    x.Line(5, L"</td>");
    x.Cell(5, {});
    x.Line(6, L"<xsl:for-each select=\"付加情報\">");
    if (links) {
        x.OpenLink(7, L"DRA", L"DRA", L"参考図ファイル名");
        x.ValueOf(8, L"参考図ファイル名");
        x.Line(7, L"</a>");
    } else {
        x.ValueOf(7, L"参考図ファイル名");
    }
    x.Br(7);
    x.Line(6, L"</xsl:for-each>");
    x.Br(6);
    x.Line(5, L"</td>");
    for (const wchar_t *item : kClassItems) {
        x.Cell(5, {});
        x.ValueOf(6, std::wstring(L"撮影工種区分/") + item);
        x.Br(6);
        x.Br(6);
        x.Line(5, L"</td>");
    }
    x.Cell(5, {});
    x.ValueOf(6, L"撮影情報/撮影年月日");
    x.Br(6);
    x.Line(5, L"</td>");
    x.Line(4, L"</tr>");
    x.Line(3, L"</xsl:for-each>");
    x.Line(2, L"</table>");
    x.Line(1, L"</center>");
}

void WriteLayout2(XSL_TEXT &x)
{
    x.Line(1, L"<center>");
    x.Line(2, L"<table border=\"3\" width=\"800\">");
    x.Line(3, L"<tr bgcolor=\"#cccccc\">");
    x.Line(4, L"<th width=\"30%\">写真</th>");
    x.Line(4, L"<th width=\"30%\">参考図</th>");
    x.Line(4, L"<th width=\"30%\">工種区分</th>");
    x.Line(4, L"<th width=\"10%\">撮影日時</th>");
    x.Line(3, L"</tr>");
    x.Line(3, L"<xsl:for-each select=\"写真情報\">");
    x.Line(4, L"<xsl:variable name=\"media\" select=\"写真ファイル情報/メディア番号\"/>");
    x.Line(4, L"<tr>");
    x.Cell(5, {});
    x.ValueOf(6, L"撮影工種区分/写真タイトル");
    x.Br(6);
    x.ValueOf(6, L"写真ファイル情報/写真ファイル日本語名");
    x.Br(6);
    WriteThumbnail(x, 6, {});
    x.Br(6);
    x.Line(5, L"</td>");
    x.Cell(5, L"align=\"center\"");
    WriteDrawings(x, 6, {});
    x.Line(5, L"</td>");
    x.Cell(5, {});
    WriteClassification(x, 6, {});
    x.Line(5, L"</td>");
    x.Cell(5, {});
    x.ValueOf(6, L"撮影情報/撮影年月日");
    x.Br(6);
    x.Line(5, L"</td>");
    x.Line(4, L"</tr>");
    x.Line(3, L"</xsl:for-each>");
    x.Line(2, L"</table>");
    x.Line(1, L"</center>");
}

void WriteLayout3(XSL_TEXT &x)
{
    const std::wstring next = L"../写真情報[$reccnt]/";
    x.Line(1, L"<center>");
    x.Line(2, L"<xsl:for-each select=\"写真情報\">");
    x.Line(3, L"<xsl:variable name=\"reccnt\" select=\"position()+1\"/>");
    x.Line(3, L"<xsl:if test=\"(position() mod 2) = 1\">");
    x.Line(4, L"<xsl:variable name=\"media\" select=\"写真ファイル情報/メディア番号\"/>");
    x.Line(4, L"<xsl:variable name=\"media1\" select=\"../写真情報[$reccnt]/写真ファイル情報/メディア番号\"/>");
    x.Line(4, L"<table border=\"3\" width=\"800\">");
    // Photos.
    x.Line(5, L"<tr>");
    x.Cell(6, L"WIDTH=\"392\" VALIGN=\"top\"");
    x.ValueOf(7, L"撮影工種区分/写真タイトル");
    x.Br(7);
    x.ValueOf(7, L"写真ファイル情報/写真ファイル日本語名");
    x.Br(7);
    WriteThumbnail(x, 7, {});
    x.Br(7);
    x.Line(6, L"</td>");
    x.Cell(6, L"WIDTH=\"6\"");
    x.Line(6, L"</td>");
    x.Cell(6, L"WIDTH=\"392\" VALIGN=\"top\"");
    x.ValueOf(7, next + L"撮影工種区分/写真タイトル");
    x.Br(7);
    x.ValueOf(7, next + L"写真ファイル情報/写真ファイル日本語名");
    x.Br(7);
    x.Line(7, L"<xsl:if test=\"(last()= position()) = FALSE\">");
    WriteThumbnail(x, 8, next);
    x.Line(7, L"</xsl:if>");
    x.Br(7);
    x.Line(6, L"</td>");
    x.Line(5, L"</tr>");
    // Drawings.
    x.Line(5, L"<tr>");
    x.Cell(6, L"WIDTH=\"50%\" VALIGN=\"top\"");
    x.Line(7, L"参考図：");
    x.Br(7);
    WriteDrawings(x, 7, {});
    x.Line(6, L"</td>");
    x.Cell(6, {});
    x.Line(6, L"</td>");
    x.Cell(6, L"WIDTH=\"390\" VALIGN=\"top\"");
    x.Line(7, L"参考図：");
    x.Br(7);
    WriteDrawings(x, 7, next);
    x.Line(6, L"</td>");
    x.Line(5, L"</tr>");
    // Classification.
    x.Line(5, L"<tr>");
    x.Cell(6, L"WIDTH=\"50%\" VALIGN=\"top\"");
    WriteClassification(x, 7, {});
    x.Line(6, L"</td>");
    x.Cell(6, {});
    x.Line(6, L"</td>");
    x.Cell(6, L"WIDTH=\"50%\"");
    WriteClassification(x, 7, next);
    x.Line(6, L"</td>");
    x.Line(5, L"</tr>");
    // Date.
    x.Line(5, L"<tr>");
    x.Cell(6, L"WIDTH=\"50%\" VALIGN=\"top\"");
    x.Line(7, L"撮影年月日：");
    x.Br(7);
    x.ValueOf(7, L"撮影情報/撮影年月日");
    x.Br(7);
    x.Line(6, L"</td>");
    x.Cell(6, {});
    x.Line(6, L"</td>");
    x.Cell(6, L"WIDTH=\"50%\"");
    x.Line(7, L"撮影年月日：");
    x.Br(7);
    x.ValueOf(7, next + L"撮影情報/撮影年月日");
    x.Br(7);
    x.Line(6, L"</td>");
    x.Line(5, L"</tr>");
    x.Line(4, L"</table>");
    x.Line(3, L"</xsl:if>");
    x.Line(2, L"</xsl:for-each>");
    x.Line(1, L"</center>");
}

} // namespace

CALDRIX_API bool KXCreateStyleSheet(int nPlanFlag, int nLayout, const wchar_t *pszOutPath)
{
    bool links = ReadOutputInt(L"OPTION", L"xml", 0) == 0;
    if (nPlanFlag == kPlanFolderTree) return true;
    const STYLESHEET_EDITION *e = FindStylesheetEdition(nPlanFlag);
    if (!e || !pszOutPath || !pszOutPath[0]) return false;

    XSL_TEXT x;
    WriteHead(x, nPlanFlag);
    WriteInformation(x, *e);
    if (nLayout == 1) WriteLayout1(x, links);
    else if (nLayout == 2) WriteLayout2(x);
    else if (nLayout == 3) WriteLayout3(x);
    x.Line(0, L"</xsl:template>");
    x.Line(0, L"</xsl:stylesheet>");

    if (!SaveUnicodeFile(pszOutPath, x.s.data(), DWORD(x.s.size() * sizeof(wchar_t)), nullptr, nullptr)) return false;
    // Shift_JIS, as the declaration says.
    return UnicodeFile2AnsiFile(pszOutPath, pszOutPath) != FALSE;
}
