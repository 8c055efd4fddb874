<%
' Hit counter of an ASP gallery.
'
' Every ASP photo page includes this file, counts one view of its picture with SetHitCounter and
' shows the picture's count with GetHitCount. stats.asp includes it too, calls InitSessionDSN and
' reads the table tblCountHits through the connection string left in Session("DBDSN"):
'
'   tblCountHits   CNT_Page     text (up to 255 characters), the picture's key
'                  CNT_Hits     whole number, the views counted
'                  CND_LastHit  date and time of the last view
'
' Where the counts are kept: by default an Access data file beside this file in the gallery
' folder, made with its table on the first view. To keep them elsewhere (outside the web space,
' or on a database server with the table above), put the data source's connection string into
' KIV_CONNECTION. On a 64-bit application pool without the Jet provider, put
' "Microsoft.ACE.OLEDB.12.0" into KIV_PROVIDER.

Const KIV_CONNECTION = ""
Const KIV_PROVIDER = "Microsoft.Jet.OLEDB.4.0"
Const KIV_DATA_FILE = "kivRYXHits.mdb"

' ADO values used below, named apart from adovbs.inc so that a page may include both.
Const KIV_adCmdText = 1
Const KIV_adExecuteNoRecords = 128
Const KIV_adParamInput = 1
Const KIV_adDate = 7
Const KIV_adVarWChar = 202
Const KIV_KEY_LENGTH = 255

' Leaves the connection string of the hit counts in Session("DBDSN"); makes the default data
' file and its table when they are missing.
Sub InitSessionDSN()
    Dim strFile
    If KIV_CONNECTION <> "" Then
        Session("DBDSN") = KIV_CONNECTION
        Exit Sub
    End If
    strFile = KivGalleryFolder() & "\" & KIV_DATA_FILE
    Session("DBDSN") = "Provider=" & KIV_PROVIDER & ";Data Source=""" & strFile & """;"
    KivCreateDataFile strFile, Session("DBDSN")
End Sub

' Counts one view of the key: raises its count and stores the time of this view, making its row
' on the first view. A counter that cannot be reached never stops the page that counts.
Sub SetHitCounter(strKey)
    Dim conn, cmd, lngChanged, dtmNow, intTry
    On Error Resume Next
    dtmNow = Now()
    Set conn = KivOpenConnection()
    If conn Is Nothing Then Exit Sub
    ' Two visitors may both find a new key without a row; the insert of the slower one fails on
    ' the key, and its second round counts the view through the update.
    For intTry = 1 To 2
        lngChanged = 0
        Set cmd = KivCommand(conn, "UPDATE tblCountHits SET CNT_Hits = CNT_Hits + 1, CND_LastHit = ? WHERE CNT_Page = ?")
        KivAddTime cmd, dtmNow
        KivAddKey cmd, strKey
        cmd.Execute lngChanged, , KIV_adExecuteNoRecords
        If Err.Number <> 0 Or lngChanged > 0 Then Exit For
        Set cmd = KivCommand(conn, "INSERT INTO tblCountHits (CNT_Page, CNT_Hits, CND_LastHit) VALUES (?, 1, ?)")
        KivAddKey cmd, strKey
        KivAddTime cmd, dtmNow
        cmd.Execute , , KIV_adExecuteNoRecords
        If Err.Number = 0 Then Exit For
        Err.Clear
    Next
    conn.Close
    Set conn = Nothing
End Sub

' The views counted for the key; 0 for a key never counted or when the counter cannot be reached.
Function GetHitCount(strKey)
    Dim conn, cmd, rs
    GetHitCount = 0
    On Error Resume Next
    Set conn = KivOpenConnection()
    If conn Is Nothing Then Exit Function
    Set cmd = KivCommand(conn, "SELECT CNT_Hits FROM tblCountHits WHERE CNT_Page = ?")
    KivAddKey cmd, strKey
    Set rs = cmd.Execute()
    If Err.Number = 0 Then
        If Not rs.EOF Then GetHitCount = rs.Fields("CNT_Hits").Value
        rs.Close
    End If
    conn.Close
    Set conn = Nothing
End Function

' The gallery folder on the server: the folder of stats.asp, or the parent of the pages folder
' for a photo page.
Function KivGalleryFolder()
    Dim strScript, strFolder
    strScript = LCase(Request.ServerVariables("SCRIPT_NAME"))
    strScript = Mid(strScript, InStrRev(strScript, "/") + 1)
    strFolder = Server.MapPath(".")
    If Left(strScript, 5) = "page_" Then strFolder = Left(strFolder, InStrRev(strFolder, "\") - 1)
    KivGalleryFolder = strFolder
End Function

Sub KivCreateDataFile(strFile, strConnection)
    Dim fso, cat, conn
    Set fso = Server.CreateObject("Scripting.FileSystemObject")
    If fso.FileExists(strFile) Then Exit Sub
    ' Only one request makes the file.
    Application.Lock
    If Not fso.FileExists(strFile) Then
        Set cat = Server.CreateObject("ADOX.Catalog")
        cat.Create strConnection
        Set cat = Nothing
        Set conn = Server.CreateObject("ADODB.Connection")
        conn.Open strConnection
        conn.Execute "CREATE TABLE tblCountHits (CNT_Page VARCHAR(255) NOT NULL PRIMARY KEY, CNT_Hits INTEGER NOT NULL, CND_LastHit DATETIME)", , KIV_adCmdText + KIV_adExecuteNoRecords
        conn.Close
        Set conn = Nothing
    End If
    Application.Unlock
End Sub

' An open connection to the hit counts, or Nothing when there is none.
Function KivOpenConnection()
    Dim conn
    Set KivOpenConnection = Nothing
    On Error Resume Next
    InitSessionDSN
    If Err.Number <> 0 Then
        Application.Unlock
        Exit Function
    End If
    Set conn = Server.CreateObject("ADODB.Connection")
    conn.Open Session("DBDSN")
    If Err.Number <> 0 Then Exit Function
    Set KivOpenConnection = conn
End Function

' A statement whose values are passed as parameters ("?"), never joined into its text.
Function KivCommand(conn, strSQL)
    Dim cmd
    Set cmd = Server.CreateObject("ADODB.Command")
    Set cmd.ActiveConnection = conn
    cmd.CommandType = KIV_adCmdText
    cmd.CommandText = strSQL
    Set KivCommand = cmd
End Function

Sub KivAddKey(cmd, strKey)
    cmd.Parameters.Append cmd.CreateParameter("Page", KIV_adVarWChar, KIV_adParamInput, KIV_KEY_LENGTH, Left(CStr(strKey), KIV_KEY_LENGTH))
End Sub

Sub KivAddTime(cmd, dtmTime)
    cmd.Parameters.Append cmd.CreateParameter("LastHit", KIV_adDate, KIV_adParamInput, , dtmTime)
End Sub
%>
