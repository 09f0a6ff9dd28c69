<?xml version="1.0" encoding="Shift_JIS"?>
<!-- INDE_C04.XSL: the index file shown as nested tables, one row per element. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="Shift_JIS"/>
<xsl:template match="/">
<html>
<head><title><xsl:value-of select="name(*)"/></title></head>
<body>
<h1><xsl:value-of select="name(*)"/></h1>
<xsl:apply-templates select="*/*"/>
</body>
</html>
</xsl:template>
<xsl:template match="*[*]">
<h2><xsl:value-of select="name()"/></h2>
<table border="1" width="800">
<xsl:apply-templates select="*" mode="row"/>
</table>
</xsl:template>
<xsl:template match="*">
<p><b><xsl:value-of select="name()"/></b><xsl:text> </xsl:text><xsl:value-of select="."/></p>
</xsl:template>
<xsl:template match="*" mode="row">
<tr>
<th bgcolor="#cccccc" width="250" align="left"><xsl:value-of select="name()"/></th>
<td>
<xsl:choose>
<xsl:when test="*"><table border="1" width="100%"><xsl:apply-templates select="*" mode="row"/></table></xsl:when>
<xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
</xsl:choose>
</td>
</tr>
</xsl:template>
</xsl:stylesheet>
