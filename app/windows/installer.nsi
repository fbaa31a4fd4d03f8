; The Windows setup program: installs the calculator for the current user only
; (no administrator), under %LOCALAPPDATA%\Programs\VK Calculator, with a Start
; menu shortcut, an entry in Apps & features and the .vkplan association, all
; under HKEY_CURRENT_USER. /S installs and uninstalls without a question.
;
; makensis -DVERSION=X.Y.Z -DDIST=folder -DSIZE_KB=N -DICONS=folder
;          -DFILES=files.nsh -DOUTFILE=setup.exe installer.nsi
; FILES lists what DIST holds, in a fixed order: the File lines that install
; it and the uninstaller's Delete and RMDir lines; scripts/windows/package.py
; writes it from the same folder.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; No file times in the setup program: the same files give the same bytes.
SetDateSave off

!define PRODUCT "VK Calculator"
!define PUBLISHER "The VK Calculator developers"
!define APP_ID "org.example.vkcalc"
!define PROGID "VKCalculator.Plan"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}. MIT License."

!include "MUI2.nsh"
!define MUI_ICON "${ICONS}\icon.ico"
!define MUI_UNICON "${ICONS}\icon.ico"
!define MUI_ABORTWARNING
; The last page offers to start the calculator, unticked: nothing runs unasked.
!define MUI_FINISHPAGE_RUN "$INSTDIR\vkcalc.exe"
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!define MUI_FINISHPAGE_RUN_TEXT "Run ${PRODUCT}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${DIST}\licences\vkcalc.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!include "${FILES}"

; Tells Explorer that file associations changed, so icons and "Open" update at once.
!macro ASSOCIATIONS_CHANGED
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Install"
  SetShellVarContext current
  ; An older version goes first, by its own uninstaller, so none of its files
  ; stays behind. It runs from where it is and is waited for.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 "" fresh
  IfFileExists "$0\uninstall.exe" 0 fresh
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
  fresh:

  !insertmacro INSTALL_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vkcalc.exe" "" "$INSTDIR\vkcalc.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vkcalc.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; Plan files, for this user: the calculator's ProgID with the plan icon and
  ; an open command, offered for .vkplan, and the default where none is set.
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "${PRODUCT} plan"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\vkcalc.exe",1'
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\vkcalc.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.vkplan\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCU "Software\Classes\.vkplan" "Content Type" "application/x-vkcalc-plan"
  WriteRegStr HKCU "Software\Classes\.vkplan" "PerceivedType" "text"
  ReadRegStr $1 HKCU "Software\Classes\.vkplan" ""
  StrCmp $1 "" 0 +2
    WriteRegStr HKCU "Software\Classes\.vkplan" "" "${PROGID}"
  !insertmacro ASSOCIATIONS_CHANGED
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro REMOVE_INSTALLED_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  ; Only what is the calculator's own: another program's association stays.
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegValue HKCU "Software\Classes\.vkplan\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.vkplan\OpenWithProgids"
  ReadRegStr $1 HKCU "Software\Classes\.vkplan" ""
  StrCmp $1 "${PROGID}" 0 +2
    DeleteRegValue HKCU "Software\Classes\.vkplan" ""
  ; Content Type and PerceivedType describe the file, not a program: they go
  ; only with the key itself, when nothing else is left in it.
  EnumRegKey $2 HKCU "Software\Classes\.vkplan" 0
  ReadRegStr $1 HKCU "Software\Classes\.vkplan" ""
  StrCmp "$1$2" "" 0 keep_type
    DeleteRegValue HKCU "Software\Classes\.vkplan" "Content Type"
    DeleteRegValue HKCU "Software\Classes\.vkplan" "PerceivedType"
    DeleteRegKey /ifempty HKCU "Software\Classes\.vkplan"
  keep_type:
  !insertmacro ASSOCIATIONS_CHANGED
  ; The entry in Apps & features goes last: an uninstall cut short can be run again.
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
