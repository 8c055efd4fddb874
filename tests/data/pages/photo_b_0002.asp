<!--#include file="../kivRYXFunctions.asp"-->
<% Call SetHitCounter("Urlaub ""Süd"".page_0002") %>
<html><head>
<title>Urlaub "Süd"</title>
<meta http-equiv=expires content=0>
<link rel=stylesheet type=text/css href=../gallery.css>
<base target=_self>
</head>

<SCRIPT LANGUAGE=JavaScript><!--
function hiLiteElement(sID,sColor) {
 document.getElementById(sID).bgColor=sColor
 document.getElementById(sID).style.cursor='hand';
 document.getElementById(sID).style.color='#F0F0E0';}
function hiLiteElement2(sID,sColor) {
 document.getElementById(sID).bgColor=sColor
 document.getElementById(sID).style.cursor='hand';
 document.getElementById(sID).style.color='#202020';}
function NewPageSelect(sUrl) {
   if (parent.frames.length>0) {
      parent.main.location.href=sUrl; }
   else {
      parent.location.href=sUrl; }
   }
//--></SCRIPT>

<body topmargin=0 leftmargin=0 background=../images/backpic.JPG>

    <center>

<table border=0 cellpadding=0 cellspacing=0 border-collapse: collapse bordercolor=#111111 style=border-collapse: collapse>
<tr>
    </tr>

    <tr><td height=1>&nbsp;</td></tr>
    <tr><td height=39 valign=top align=left>

    <table border=0 cellpadding=2 cellspacing=1 width=640 style=border-collapse: collapse id=AutoNumber1 height=36>

        <tr><td width=64 align=center>
        <a href=../pages/page_0001.asp><img border=0 src=../images/arrow_left.gif style='border-width: 0' alt='Previous'></a></td>
        <td id=01 class=thumbcell width=63>
        <img src=../images/dummy.gif width=64 height=64><br>&nbsp;</td>
        <td id=02 class=thumbcell width=63>
        <img src=../images/dummy.gif width=64 height=64><br>&nbsp;</td>
        <td id=03 class=thumbcell align=center onMouseover=hiLiteElement(this.id,'#6464F0') onMouseout=hiLiteElement2(this.id,'#F0F0E0') width=64>
        <a href=../pages/page_0001.asp>
        <img src=../thumbs/t-urlaub_0001.jpg width=64 height=64></a>1<br></td>
        <td id=04 class=thumbcellbold align=center width=64>
        <img src=../thumbs/t-urlaub_0002.jpg width=64 height=64>2<br></td>
        <td id=05 class=thumbcell width=63>
        <img src=../images/dummy.gif width=64 height=64><br>&nbsp;</td>
        <td id=06 class=thumbcell width=63>
        <img src=../images/dummy.gif width=64 height=64><br>&nbsp;</td>
        <td id=07 class=thumbcell width=63>
        <img src=../images/dummy.gif width=64 height=64><br>&nbsp;</td>
        <td width=62 align=center>
        <img border=0 src=../images/gnextwhite.gif style='border-width: 0' alt='Next'></td>

    </tr></table></td></tr>

    <tr><td height=16 valign=top align=left><hr noshade></td></tr>
    <tr><td><table border=0 cellpadding=0 cellspacing=0 width=100%>
      <tr><td width=10%><img border=0 src=../images/dummy.gif width=13 height=13 style='border-width: 0'></td>
        <td width=80%></td><td width=10%>&nbsp;</td></tr>
      <tr><td width=10%></td>
        <td class=header2t width=80% align=center>Strand bei Nacht</td>
       <td width=10%></td></tr>
      <tr><td width=10%><img border=0 src=../images/dummy.gif width=13 height=13 style='border-width: 0'></td>
        <td width=80%></td><td width=10%>&nbsp;</td></tr>
    </table></td></tr>
    <tr><td valign=top align=center>
    <img src=../pictures/urlaub_0002.jpg width=0 height=0></td></tr>

    <tr><td height=5><hr noshade></td></tr>
    <tr><td height=16>
    <table border=0 cellpadding=0 cellspacing=0 width=100%>
    <tr><td class=created align=left width=46%>Anzahl Zugriffe: <% =GetHitCount("Urlaub ""Süd"".page_0002") %></td>
    </tr></table>
    </td></tr>
    <tr><td height=20></td></tr>

    </table>
</center>

</body></html>
