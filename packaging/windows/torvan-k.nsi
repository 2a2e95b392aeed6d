; The setup program of TORVAN-K and Purvex for 64-bit Windows: installs for
; the user alone (no administrator rights) into the user's programs folder,
; with Start-menu entries and an uninstaller in "Apps & features". It claims
; no file type (.dat belongs to many programs); TORVAN-K is offered in the
; "Open with" list of .dat files. The settings in the registry are the user's
; and stay when the programs go (Purvex deletes them).
; makensis -DVERSION=3.02 -DSTAGE=<folder of the files> -DOUTFILE=<setup.exe>

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "TORVAN-K"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TORVAN-K"
!define PROGID "TORVAN-K.LabelFile"

Name "TORVAN-K ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\TORVAN-K"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\TORVAN-K"
  CreateShortcut "$SMPROGRAMS\TORVAN-K\TORVAN-K.lnk" "$INSTDIR\TORVAN-K.exe"
  CreateShortcut "$SMPROGRAMS\TORVAN-K\Purvex.lnk" "$INSTDIR\Purvex.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "TORVAN-K ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The TORVAN-K developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\TORVAN-K.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; "Open with" for label files, without taking .dat over.
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "TORVAN-K label file"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\TORVAN-K.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.dat\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCU "Software\Classes\Applications\TORVAN-K.exe\SupportedTypes" ".dat" ""
  WriteRegStr HKCU "Software\Classes\Applications\TORVAN-K.exe\shell\open\command" "" '"$INSTDIR\TORVAN-K.exe" "%1"'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\TORVAN-K\TORVAN-K.lnk"
  Delete "$SMPROGRAMS\TORVAN-K\Purvex.lnk"
  RMDir "$SMPROGRAMS\TORVAN-K"
  DeleteRegValue HKCU "Software\Classes\.dat\OpenWithProgids" "${PROGID}"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegKey HKCU "Software\Classes\Applications\TORVAN-K.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir /r "$INSTDIR"
SectionEnd
