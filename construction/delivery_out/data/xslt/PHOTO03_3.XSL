<?xml version="1.0" encoding="Shift_JIS"?>
<!-- PHOTO03_3.XSL: the photo file PHOTO.XML, layout 3. -->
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
<xsl:for-each select="写真情報[position() mod 2 = 1]">
<table border="3" width="800">
<tr><td width="392" valign="top"><xsl:value-of select="撮影工種区分/写真タイトル"/><br/><a target="PIC" href="PIC/{写真ファイル情報/写真ファイル名}"><img src="PIC/{写真ファイル情報/写真ファイル名}" width="140" height="105" border="1"/></a></td><td width="6"></td><td width="392" valign="top"><xsl:if test="following-sibling::写真情報[1]"><xsl:value-of select="following-sibling::写真情報[1]/撮影工種区分/写真タイトル"/><br/><a target="PIC" href="PIC/{following-sibling::写真情報[1]/写真ファイル情報/写真ファイル名}"><img src="PIC/{following-sibling::写真情報[1]/写真ファイル情報/写真ファイル名}" width="140" height="105" border="1"/></a></xsl:if></td></tr>
<tr><td valign="top">参考図：<br/><xsl:for-each select="付加情報"><xsl:value-of select="参考図タイトル"/><br/><a target="DRA" href="DRA/{参考図ファイル名}"><xsl:value-of select="参考図ファイル名"/></a><br/></xsl:for-each></td><td></td><td valign="top"><xsl:for-each select="following-sibling::写真情報[1]/付加情報"><xsl:value-of select="参考図タイトル"/><br/><a target="DRA" href="DRA/{参考図ファイル名}"><xsl:value-of select="参考図ファイル名"/></a><br/></xsl:for-each></td></tr>
<tr><td valign="top">写真-大分類：<xsl:value-of select="撮影工種区分/写真-大分類"/><br/>写真区分：<xsl:value-of select="撮影工種区分/写真区分"/><br/>工種：<xsl:value-of select="撮影工種区分/工種"/><br/>種別：<xsl:value-of select="撮影工種区分/種別"/><br/>細別：<xsl:value-of select="撮影工種区分/細別"/><br/></td><td></td><td valign="top">写真-大分類：<xsl:value-of select="following-sibling::写真情報[1]/撮影工種区分/写真-大分類"/><br/>写真区分：<xsl:value-of select="following-sibling::写真情報[1]/撮影工種区分/写真区分"/><br/>工種：<xsl:value-of select="following-sibling::写真情報[1]/撮影工種区分/工種"/><br/>種別：<xsl:value-of select="following-sibling::写真情報[1]/撮影工種区分/種別"/><br/>細別：<xsl:value-of select="following-sibling::写真情報[1]/撮影工種区分/細別"/><br/></td></tr>
<tr><td valign="top">撮影年月日：<xsl:value-of select="撮影情報/撮影年月日"/></td><td></td><td valign="top"><xsl:value-of select="following-sibling::写真情報[1]/撮影情報/撮影年月日"/></td></tr>
</table>
</xsl:for-each>
</center>
</xsl:template>
</xsl:stylesheet>
