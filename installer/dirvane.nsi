; Setup of Dirvane for all users of a 64-bit Windows: the program, its
; Explorer context-menu extension (registered and attached to the folders'
; context menu) and, when chosen, the start at log-on. The uninstaller takes
; all of it away again, registry keys included.
;
; makensis -DDIRVANE_EXE=<path> -DDVCONTXT_DLL=<path> -DDVFIND_EXE=<path>
;          -DDISPLAY_VERSION=<version> -DOUTFILE=<setup.exe> dirvane.nsi
; Setup.exe /S [/D=<folder>] installs silently; Uninstall.exe /S removes.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef DIRVANE_EXE | DVCONTXT_DLL | DVFIND_EXE | DISPLAY_VERSION | OUTFILE
  !error "DIRVANE_EXE, DVCONTXT_DLL, DVFIND_EXE, DISPLAY_VERSION and OUTFILE must be defined"
!endif

!define APP_TITLE "Dirvane 1.3"
!define MAIN_WINDOW_CLASS "TfrmMain.Dirvane"
!define EXIT_REQUEST 1131
!define EXTENSION_CLSID "{D5349BA9-F49E-4050-8DBB-4D009D314C59}"
!define HANDLER_KEY "Directory\shellex\ContextMenuHandlers\DVContxt"
!define APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Shell Extensions\Approved"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dirvane"

Name "${APP_TITLE}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Halvorn\Dirvane"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Asks a running Dirvane to end, so its files can be replaced or removed,
; and waits up to ten seconds for its window to go.
!macro DefineEndRunningDirvane prefix
  Function ${prefix}EndRunningDirvane
    StrCpy $1 0
    loop:
      FindWindow $0 "${MAIN_WINDOW_CLASS}" "${APP_TITLE}"
      StrCmp $0 0 done
      StrCmp $1 0 0 +2
        SendMessage $0 ${EXIT_REQUEST} 0 0 /TIMEOUT=10000
      IntOp $1 $1 + 1
      IntCmp $1 40 done
      Sleep 250
      Goto loop
    done:
  FunctionEnd
!macroend
!insertmacro DefineEndRunningDirvane ""
!insertmacro DefineEndRunningDirvane "un."

Section "Dirvane and its Explorer menu entry" SecProgram
  SectionIn RO
  Call EndRunningDirvane
  SetOutPath "$INSTDIR"
  File "/oname=Dirvane.exe" "${DIRVANE_EXE}"
  File "/oname=DVContxt.dll" "${DVCONTXT_DLL}"
  ; The command-line search over the same catalogs, for scripts.
  File "/oname=dvfind.exe" "${DVFIND_EXE}"
!ifdef HELP_DIR
  File "${HELP_DIR}/Dirvane 1 Help.CHM"
  File "${HELP_DIR}/Dirvane 1 Tips.CHM"
!endif
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ClearErrors
  RegDLL "$INSTDIR\DVContxt.dll"
  IfErrors 0 +2
    DetailPrint "DVContxt.dll could not be registered: no Explorer menu entry"
  ; The library registers its class; attaching it to folders is left to us.
  WriteRegStr HKCR "${HANDLER_KEY}" "" "${EXTENSION_CLSID}"
  WriteRegStr HKLM "${APPROVED_KEY}" "${EXTENSION_CLSID}" "DVContxt"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_TITLE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${DISPLAY_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Halvorn"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Dirvane.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Start Dirvane when I log on" SecRunAtLogOn
  ; The same value the program writes for its RunOnWindowsStart option.
  WriteRegStr HKCU "${RUN_KEY}" "Dirvane" '"$INSTDIR\Dirvane.exe"'
SectionEnd

Section "Uninstall"
  Call un.EndRunningDirvane
  DeleteRegValue HKCU "${RUN_KEY}" "Dirvane"
  DeleteRegKey HKCR "${HANDLER_KEY}"
  DeleteRegValue HKLM "${APPROVED_KEY}" "${EXTENSION_CLSID}"
  UnRegDLL "$INSTDIR\DVContxt.dll"
  ; Explorer may still hold the library: it goes at the next start then.
  Delete /REBOOTOK "$INSTDIR\DVContxt.dll"
  Delete "$INSTDIR\Dirvane.exe"
  Delete "$INSTDIR\dvfind.exe"
  Delete "$INSTDIR\Dirvane 1 Help.CHM"
  Delete "$INSTDIR\Dirvane 1 Tips.CHM"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
