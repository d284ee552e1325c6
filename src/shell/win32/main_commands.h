#pragma once
// Command identifiers of the main window's menu, toolbar and tray menu.

namespace dv {

enum MainCommand : unsigned {
  kCmdRestart = 40001,
  kCmdHide,
  kCmdExit,
  kCmdAddCatalog,
  kCmdRemoveCatalog,
  kCmdExport,
  kCmdViewRemoteConfig,
  kCmdViewEventLog,
  kCmdPreferences,
  kCmdSchemeBlue,
  kCmdSchemeOrange,
  kCmdSchemeGreen,
  kCmdSchemeSilver,
  kCmdHelpContents,
  kCmdTips,
  kCmdAbout,
  kCmdReloadCatalogs,
  kCmdColorSchemeButton,
  kCmdShow,
};

}  // namespace dv
