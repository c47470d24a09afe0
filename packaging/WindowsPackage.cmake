# The Windows program's packages, made by CPack in the Windows build folder (`cpack -G ZIP` and
# `cpack -G NSIS`, both run by the target `windows-packages`):
#   quilvane-VERSION-win64.zip    the program, LICENSE.txt and README.txt, to unpack anywhere
#   quilvane-VERSION-setup.exe    a 64-bit NSIS installer: Program Files, a Start-menu shortcut
#                                 with the icon, an uninstaller and an entry in the system's list
#                                 of installed programs
set(CPACK_PACKAGE_NAME Quilvane)
set(CPACK_PACKAGE_VENDOR "The Quilvane authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quilvane for WIN, a sliding-block puzzle")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/quilvane/quilvane")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quilvane)
set(CPACK_RESOURCE_FILE_LICENSE ${QV_WINDOWS_LICENSE})
set(CPACK_PACKAGE_FILE_NAME ${QV_PROGRAM_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_VERBATIM_VARIABLES ON)  # the values below hold NSIS variables and backslashes
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageNames.cmake)

# A 64-bit installer (Debian's nsis has the amd64 stubs and plug-ins): a 32-bit one would need
# the 32-bit side of Windows, which a 64-bit-only Wine lacks.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Quilvane for WIN")
set(CPACK_NSIS_PACKAGE_NAME "Quilvane for WIN")
set(CPACK_NSIS_MUI_ICON ${QV_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${QV_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME quilvane.exe)  # the icon of the list of installed programs
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu shortcut, with the program's own icon (CPack's own shortcuts would look for the
# program under bin\).
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\$STARTMENU_FOLDER\\Quilvane for WIN.lnk' '$INSTDIR\\quilvane.exe'")
# CPack removes the installer's key under the vendor's (HKLM\Software\The Quilvane authors\...)
# but not the vendor's, then empty: the uninstaller does, after the shortcut.
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "Delete '$SMPROGRAMS\\$MUI_TEMP\\Quilvane for WIN.lnk'
  DeleteRegKey /ifempty SHCTX 'Software\\${CPACK_PACKAGE_VENDOR}'")
# The running game holds a named mutex (toolkit/win32/WindowSystem.cpp): while it runs, the
# uninstaller removes nothing (Windows would keep quilvane.exe and its folder, with no uninstaller
# left to remove them), says so, and ends with exit code 2, NSIS's "stopped by the script" (an
# access-denied answer means the game of another user holds it).
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w \"Global\\${QV_APP_ID}\") p .r0 ?e'
  Pop $1
  StrCmp $0 0 0 quilvane_running
  StrCmp $1 5 quilvane_running quilvane_closed
  quilvane_running:
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_OK|MB_ICONSTOP 'Quilvane for WIN is running. Close it, then uninstall it again.' /SD IDOK
    SetErrorLevel 2
    Quit
  quilvane_closed:")

include(CPack)
