; The Windows installer ZQF-VERSION-win64.exe: the two .aex modules into a folder of their own,
; Quillonworks, inside the plug-in folder of every version of the host application the registry
; names, the OFX bundle's Win64 binary into the common OFX folder, and an uninstaller registered
; with Windows that removes exactly that.
;
; makensis -DVERSION=3.0 -DDIST=<dist folder> -DOUTFILE=<installer> zqf.nsi
; VERSION comes from the build (project(VERSION) in CMakeLists.txt), DIST is the folder that
; ./run windows installs into, whose files the installer carries unchanged.
;
; Command line (documented in the README):
;   /S                   silent: no window, no question; the exit status says how it went
;   /AEPLUGINDIR=FOLDER  the plug-in folder for the modules where the registry names no version
;   /D=FOLDER            the uninstaller's folder (last on the line; default
;                        C:\Program Files\Quillonworks\ZQF)
; Exit status: 0 installed, 1 cancelled, 2 a step failed, 3 a newer version is installed,
; 4 silent with no application version found and no /AEPLUGINDIR (nothing changed in either case).

!ifndef VERSION | DIST | OUTFILE
  !error "give -DVERSION=, -DDIST= and -DOUTFILE="
!endif

Unicode true
; Debian's NSIS has 64-bit stubs: a 64-bit installer sees the 64-bit registry and folders as the
; 64-bit application does.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh

!define PRODUCT "ZQF Clamp and ZQF Soft Clip"
!define PUBLISHER "Quillonworks"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZQF"
!define APP_KEY "SOFTWARE\Adobe\After Effects"
!define OFX_BINARY_DIR "OFX\Plugins\ZQF.ofx.bundle\Contents\Win64"
!define EXIT_NEWER_INSTALLED 3
!define EXIT_NO_PLUGIN_FOLDER 4

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Quillonworks\ZQF"
ShowInstDetails show
ShowUninstDetails show

Var AppVersions    ; how many application versions name a plug-in folder
Var AePluginDir    ; the folder chosen where none does
Var Created        ; folders this installation made, recorded as Created0, Created1, ...
Var AeFolders      ; module folders, recorded as AeFolder0, AeFolder1, ...

!define MUI_ABORTWARNING
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipPluginFolderPage
!define MUI_DIRECTORYPAGE_VARIABLE $AePluginDir
!define MUI_DIRECTORYPAGE_TEXT_TOP "No version of the host application names its plug-in folder \
  in the registry. Choose the plug-in folder: the effects go into a folder Quillonworks inside it."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Plug-in folder"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

; Stops the installer, before it changed anything, with a message (none when silent) and status.
!macro Refuse STATUS MESSAGE
  MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}" /SD IDOK
  SetErrorLevel ${STATUS}
  Quit
!macroend

Function .onInit
  SetRegView 64
  SetShellVarContext all
  ; A newer version stays: its files are not this installer's to overwrite.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} $0 "${VERSION}" $1
    ${If} $1 == 1
      !insertmacro Refuse ${EXIT_NEWER_INSTALLED} \
        "${PRODUCT} $0 is installed, newer than this installer's ${VERSION}. Nothing was changed."
    ${EndIf}
  ${EndIf}
  StrCpy $AppVersions 0
  StrCpy $1 0
  ${Do}
    EnumRegKey $0 HKLM "${APP_KEY}" $1
    ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
    ReadRegStr $2 HKLM "${APP_KEY}\$0" "PluginInstallPath"
    ${IfThen} $2 != "" ${|} IntOp $AppVersions $AppVersions + 1 ${|}
    IntOp $1 $1 + 1
  ${Loop}
  ; A folder with blanks comes as /AEPLUGINDIR="D:\Plug ins" from cmd and as
  ; "/AEPLUGINDIR=D:\Plug ins" from PowerShell: the second is read as the first.
  ${GetParameters} $0
  ${WordReplace} $0 '"/AEPLUGINDIR=' '/AEPLUGINDIR="' "+" $0
  ClearErrors
  ${GetOptions} $0 "/AEPLUGINDIR=" $AePluginDir
  ${If} ${Errors}
    StrCpy $AePluginDir "$PROGRAMFILES64\Quillonworks\Plug-ins"
    ${If} $AppVersions == 0
    ${AndIf} ${Silent}
      !insertmacro Refuse ${EXIT_NO_PLUGIN_FOLDER} \
        "No version of the host application was found; give /AEPLUGINDIR=FOLDER."
    ${EndIf}
  ${EndIf}
FunctionEnd

Function SkipPluginFolderPage
  ${IfThen} $AppVersions != 0 ${|} Abort ${|}
FunctionEnd

; Makes folder $R0 unless it is there, and records that this installation made it.
Function MakeFolder
  ${IfNot} ${FileExists} "$R0\*.*"
    CreateDirectory "$R0"
    ${IfNot} ${FileExists} "$R0\*.*"
      Abort "Cannot make the folder $R0."
    ${EndIf}
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Created$Created" "$R0"
    IntOp $Created $Created + 1
  ${EndIf}
FunctionEnd

!macro MakeFolder FOLDER
  StrCpy $R0 "${FOLDER}"
  Call MakeFolder
!macroend

; The modules into the Quillonworks folder inside plug-in folder $R1, once per folder.
Function InstallModules
  StrCpy $0 $R1 1 -1
  ${IfThen} $0 == "\" ${|} StrCpy $R1 $R1 -1 ${|}
  StrCpy $R2 "$R1\Quillonworks"
  StrCpy $0 0
  ${DoWhile} $0 < $AeFolders
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "AeFolder$0"
    ${IfThen} $1 == $R2 ${|} Return ${|}
    IntOp $0 $0 + 1
  ${Loop}
  !insertmacro MakeFolder $R1
  !insertmacro MakeFolder $R2
  SetOutPath $R2
  File "${DIST}\windows\zqf_clamp.aex"
  File "${DIST}\windows\zqf_soft_clip.aex"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "AeFolder$AeFolders" $R2
  IntOp $AeFolders $AeFolders + 1
  DetailPrint "Modules installed into $R2"
FunctionEnd

; The installed version, same or older, is removed by its own uninstaller first, and with it
; the folders it made; its uninstaller runs in place and so leaves itself and its folders, which
; are removed here.
Function RemoveInstalled
  ReadRegStr $R3 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${IfThen} $R3 == "" ${|} Return ${|}
  ${IfNot} ${FileExists} "$R3\uninstall.exe"
    Abort "The installed version's uninstaller $R3\uninstall.exe is missing."
  ${EndIf}
  ReadRegDWORD $R4 HKLM "${UNINSTALL_KEY}" "CreatedCount"
  StrCpy $0 0
  ${DoWhile} $0 < $R4
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "Created$0"
    Push $1
    IntOp $0 $0 + 1
  ${Loop}
  DetailPrint "Removing the installed version"
  ExecWait '"$R3\uninstall.exe" /S _?=$R3' $0
  ${If} $0 != 0
    Abort "The installed version's uninstaller failed (status $0)."
  ${EndIf}
  Delete "$R3\uninstall.exe"
  ${DoWhile} $R4 > 0
    Pop $1
    RMDir $1
    IntOp $R4 $R4 - 1
  ${Loop}
FunctionEnd

Section "Install"
  SetRegView 64
  Call RemoveInstalled
  StrCpy $Created 0
  StrCpy $AeFolders 0
  SetOverwrite on

  ${GetParent} $INSTDIR $0
  !insertmacro MakeFolder $0
  !insertmacro MakeFolder $INSTDIR
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The modules render through smart render in 32-bit float, which the vendor's other video
  ; applications do not offer: they belong in the application-specific plug-in folder
  ; (PluginInstallPath), not in the common one.
  StrCpy $R5 0
  ${Do}
    EnumRegKey $R6 HKLM "${APP_KEY}" $R5
    ${IfThen} $R6 == "" ${|} ${ExitDo} ${|}
    ReadRegStr $R1 HKLM "${APP_KEY}\$R6" "PluginInstallPath"
    ${If} $R1 != ""
      Call InstallModules
    ${EndIf}
    IntOp $R5 $R5 + 1
  ${Loop}
  ${If} $AeFolders == 0
    StrCpy $R1 $AePluginDir
    Call InstallModules
  ${EndIf}

  !insertmacro MakeFolder "$COMMONFILES64\OFX"
  !insertmacro MakeFolder "$COMMONFILES64\OFX\Plugins"
  !insertmacro MakeFolder "$COMMONFILES64\OFX\Plugins\ZQF.ofx.bundle"
  !insertmacro MakeFolder "$COMMONFILES64\OFX\Plugins\ZQF.ofx.bundle\Contents"
  !insertmacro MakeFolder "$COMMONFILES64\${OFX_BINARY_DIR}"
  SetOutPath "$COMMONFILES64\${OFX_BINARY_DIR}"
  File "${DIST}\ofx\ZQF.ofx.bundle\Contents\Win64\ZQF.ofx"
  DetailPrint "OFX plug-ins installed into $COMMONFILES64\OFX\Plugins\ZQF.ofx.bundle"
  SetOutPath $TEMP

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "CreatedCount" $Created
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AeFolderCount" $AeFolders
SectionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

; The files this installation put in place, the uninstall key, then the folders it made,
; deepest first; a folder that holds anything else stays.
Section "Uninstall"
  ReadRegDWORD $R4 HKLM "${UNINSTALL_KEY}" "AeFolderCount"
  StrCpy $0 0
  ${DoWhile} $0 < $R4
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "AeFolder$0"
    Delete "$1\zqf_clamp.aex"
    Delete "$1\zqf_soft_clip.aex"
    IntOp $0 $0 + 1
  ${Loop}
  Delete "$COMMONFILES64\${OFX_BINARY_DIR}\ZQF.ofx"
  Delete "$INSTDIR\uninstall.exe"
  ; Pushed in the order made, so popped deepest first.
  ReadRegDWORD $R4 HKLM "${UNINSTALL_KEY}" "CreatedCount"
  StrCpy $0 0
  ${DoWhile} $0 < $R4
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "Created$0"
    Push $1
    IntOp $0 $0 + 1
  ${Loop}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${DoWhile} $R4 > 0
    Pop $1
    RMDir $1
    IntOp $R4 $R4 - 1
  ${Loop}
SectionEnd
