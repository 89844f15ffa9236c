; The Windows installer of Morvanta, made with NSIS by the build (cmake/package.cmake).
; A per-user installation: no administrator rights, and the script folder beside the program stays
; writable. Defined on makensis's command line: VERSION (as in res/version.h), SOURCE (the
; repository), BIN (the build's bin folder), OUTFILE, and AMD64 for the 64-bit build.

Unicode true
!ifdef AMD64
  Target amd64-unicode
!endif
SetCompressor /SOLID lzma

!include "LogicLib.nsh"
!include "MUI2.nsh"

!define PRODUCT "Morvanta"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "CompanyName" "${PRODUCT}"
VIAddVersionKey "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${SOURCE}/res/morvanta.ico"
!define MUI_UNICON "${SOURCE}/res/morvanta.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\morvanta.exe"
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; A running Morvanta holds its files: replacing or removing them would fail half-way. Its main
; window exists (hidden while it sits in the tray) as long as it runs.
!macro RefuseWhileRunning
  FindWindow $0 "#32770" "${PRODUCT}"
  ${If} $0 <> 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "${PRODUCT} is running. Please quit it (right-click its tray icon and choose Exit Morvanta), then try again." /SD IDOK
    Abort
  ${EndIf}
!macroend

Function .onInit
  !insertmacro RefuseWhileRunning
FunctionEnd

Function un.onInit
  !insertmacro RefuseWhileRunning
FunctionEnd

Section "Morvanta" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${BIN}/morvanta.exe"
  File "${BIN}/morvanta-script.exe"
  File "${BIN}/automation.dll"
  File "${BIN}/tips.txt"
  SetOutPath "$INSTDIR\Help"
  File /r "${BIN}/Help/*.*"
  ; The examples never replace a robot of the same name that the user changed.
  SetOutPath "$INSTDIR\script"
  SetOverwrite off
  File "${SOURCE}/examples/*.txt"
  SetOverwrite on
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\morvanta.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvanta.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "Desktop shortcut" SecDesktop
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\morvanta.exe"
SectionEnd

Section /o "Start with Windows" SecStartup
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\morvanta.exe"'
SectionEnd

; The user's robots stay unless this is ticked; a silent uninstall keeps them.
Section /o "un.Also remove my robots" UnSecRobots
  RMDir /r "$INSTDIR\script"
SectionEnd

Section "-un.Program"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "$INSTDIR\morvanta.exe"
  Delete "$INSTDIR\morvanta-script.exe"
  Delete "$INSTDIR\automation.dll"
  Delete "$INSTDIR\tips.txt"
  Delete "$INSTDIR\option.ini"
  Delete "$INSTDIR\dcm.ini"
  Delete "$INSTDIR\update.ini"
  RMDir /r "$INSTDIR\Help"
  Delete "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: the robots may still be in it.
  RMDir "$INSTDIR"
SectionEnd
