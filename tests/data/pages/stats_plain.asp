<!--#include file="kivRYXFunctions.asp"-->
<html><head>
<title>Urlaub in Köln</title>
<meta http-equiv=expires content=0>
<link rel=stylesheet type=text/css href=gallery.css>
<base target=_self>
</head>

<SCRIPT LANGUAGE=JavaScript><!--
function hiLiteElement(sID,sColor) {
 document.getElementById(sID).bgColor=sColor
 document.getElementById(sID).style.cursor='hand';
 document.getElementById(sID + 'a').style.color='#F0F0E0';
 document.getElementById(sID + 'c').style.color='#F0F0E0';
 document.getElementById(sID + 'g').style.color='#F0F0E0';
 document.getElementById(sID + 'i').style.color='#F0F0E0';}
function hiLiteElement2(sID,sColor) {
 document.getElementById(sID).bgColor=sColor
 document.getElementById(sID).style.cursor='hand';
 document.getElementById(sID + 'a').style.color='#202020';
 document.getElementById(sID + 'c').style.color='#202020';
 document.getElementById(sID + 'g').style.color='#202020';
 document.getElementById(sID + 'i').style.color='#202020';}
function NewPageSelect(sUrl) {
   parent.location.href=sUrl; }
//--></SCRIPT>

<body topmargin=0 leftmargin=0>

<table border=0 cellpadding=0 cellspacing=0 width=630 height=116 style=border-collapse:collapse collapse bordercolor=#111111>
<tr>
<td height=197 rowspan=100><img style='border-width: 0' src=images/dummy.gif width=15 height=15></td>
<td class=header3 height=32 colspan=11 valign=middle>Sample - Test</td></tr>
<tr><td class=header2t height=40 colspan=9 width=90%>Access statistics (Top 10)</td>
<td height=40 colspan=2 align=right>
<a href=index.htm onFocus=if(this.blur)this.blur()>
<img border=0 src=images/gindex.gif alt='Index' style='border-width: 0'></a></td></tr>
<tr><td height=14 colspan=11><hr noshade></td></tr>
<tr>
 <td width=107 height=12 valign=middle align=center>Place</td>
 <td width=67 height=12 valign=middle align=left></td>
 <td width=61 height=12 valign=middle align=center>Picture</td>
 <td width=16 height=12 valign=middle align=center></td>
 <td width=73 height=12 valign=middle align=center></td>
 <td width=13 height=12 valign=middle align=center></td>
 <td width=85 height=12 valign=middle align=center>Hits</td>
 <td width=22 height=12 valign=middle align=center></td>
 <td width=110 height=12 valign=middle align=center>Last hit</td>
 <td width=42 height=12 valign=middle align=left></td>
 <td width=19 height=12 valign=top align=left></td>
</tr>
<tr><td height=9 colspan=11 valign=middle align=center><hr noshade></td></tr>
<%

Call InitSessionDSN

set conn=server.createobject("ADODB.Connection")
conn.open Session("DBDSN")

strSQL = "SELECT * FROM tblCountHits WHERE (CNT_Page Like 'Urlaub in Köln%') ORDER BY CNT_Hits DESC" 

set rsStat = Server.CreateObject("ADODB.Recordset")
rsStat.open strSQL, conn

i = 1
intLastCount = 0
intPlace = 0
strThumbFilePrefix = "th_pic"
strThumbFileExt = ".jpg"

do until rsStat.EOF

 if intLastCount <> CLng(rsStat.fields("CNT_Hits")) then
    intPlace = intPlace + 1
    if intPlace = 11 then exit do
 end if
 intLastCount = rsStat.fields("CNT_Hits")

 strPicNr = right(rsStat.fields("CNT_Page"),len(rsStat.fields("CNT_Page"))-instr(1,rsStat.fields("CNT_Page"),".page_"))
 strPicNr = right(strpicnr,len(strpicnr)-instr(1,strpicnr,"_"))

 response.write "<tr height=70 valign=middle align=center id=p" & i & " onMouseover=hiLiteElement(this.id,'#6464F0') onMouseout=hiLiteElement2(this.id,'#F0F0E0') onClick=NewPageSelect('pages/page_" & strPicNr & ".asp')>"

 response.write "<td id=p" & i & "a width=107><b>" &intPlace & "</b></td>"
 response.write "<td id=p" & i & "b width=67>"
 if intPlace <= 3 then
    response.write "<img border=0 src=images/place" & intPlace & ".gif style='border-width: 0' width=18 height=18></td>"
 end if
 response.write "<td id=p" & i & "c width=61>" & CInt(strPicNr) & "</td>"
 response.write "<td id=p" & i & "d width=16></td>"
 response.write "<td id=p" & i & "e width=73><img src=thumbs/" & strThumbFilePrefix & strPicNr & strThumbFileExt & " width=64 height=64></td>"
 response.write "<td id=p" & i & "f width=13></td>"
 response.write "<td id=p" & i & "g width=85><b>" & rsStat.fields("CNT_Hits") & "</b></td>"
 response.write "<td id=p" & i & "h width=22></td>"
 response.write "<td id=p" & i & "i width=110>" & rsStat.fields("CND_LastHit") & "</td>"
 response.write "<td id=p" & i & "j width=42></td>"
 response.write "<td id=p" & i & "k width=19></td>"
 response.write "</tr>"

 rsStat.MoveNext
 i = i + 1

loop

rsStat.close
set rsStat = nothing

conn.close
set conn = nothing

%>
<tr><td height=20 colspan=11><hr noshade></td></tr>
<tr><td height=16 colspan=11>
<table border=0 cellpadding=0 cellspacing=0 width=100%>
<tr><td class=created align=left width=46%></td>
<td class=created width=49% align=right>Created with Mirovant</td>
<td width=5% align=center><a target=_blank href=@CREDIT_URL@>
<img border=0 src=images/ryxIcon16.gif style='border-width: 0' width=16 height=16></a></td>
</tr></table></td></tr>
<tr>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
 <td height=29></td>
</tr>
<tr><td width=31 height=1></td></tr>
</table>
</body></html>
