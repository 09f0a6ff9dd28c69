<?xml version="1.0" encoding="Shift_JIS"?>
<!-- PHOTO04_1.XSL: the photo file PHOTO.XML, layout 1. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="Shift_JIS"/>
<xsl:template match="/">
<html>
<head><title>写真管理情報</title></head>
<body><xsl:apply-templates select="photodata"/></body>
</html>
</xsl:template>
<xsl:template match="photodata">
<h1><xsl:value-of select="document@@@@@"/></h1>
<p>写真フォルダ：<xsl:value-of select="基礎情報/写真フォルダ名"/>　参考図フォルダ：<xsl:value-of select="基礎情報/参考図フォルダ名"/></p>
<center>
<table border="3" width="1200">
<tr><th bgcolor="#cccccc">写真タイトル</th><th bgcolor="#cccccc">写真ファイル名</th><th bgcolor="#cccccc">参考図</th><th bgcolor="#cccccc">写真-大分類</th><th bgcolor="#cccccc">写真区分</th><th bgcolor="#cccccc">工種</th><th bgcolor="#cccccc">種別</th><th bgcolor="#cccccc">細別</th><th bgcolor="#cccccc">撮影年月日</th><th bgcolor="#cccccc">メディア番号</th></tr>
<xsl:for-each select="写真情報">
<tr>
<td><xsl:value-of select="撮影工種区分/写真タイトル"/></td>
<td><a target="PIC" href="PIC/{写真ファイル情報/写真ファイル名}"><xsl:value-of select="写真ファイル情報/写真ファイル名"/></a></td>
<td><xsl:for-each select="付加情報"><xsl:value-of select="参考図タイトル"/><br/><a target="DRA" href="DRA/{参考図ファイル名}"><xsl:value-of select="参考図ファイル名"/></a><br/></xsl:for-each></td>
<td><xsl:value-of select="撮影工種区分/写真-大分類"/></td>
<td><xsl:value-of select="撮影工種区分/写真区分"/></td>
<td><xsl:value-of select="撮影工種区分/工種"/></td>
<td><xsl:value-of select="撮影工種区分/種別"/></td>
<td><xsl:value-of select="撮影工種区分/細別"/></td>
<td><xsl:value-of select="撮影情報/撮影年月日"/></td>
<td><xsl:value-of select="写真ファイル情報/メディア番号"/></td>
</tr>
</xsl:for-each>
</table>
</center>
</xsl:template>
</xsl:stylesheet>
