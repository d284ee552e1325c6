#pragma once
// What the wizard's "Export" button does, away from the windows: the
// extension rule, the folder check, the overwrite question, the report and
// its error text, and opening the destination folder.

#include <functional>
#include <string>

#include "export/export_path.h"
#include "export/report_writer.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"

namespace dv {

struct ExportContext {
  FileSystem& fs;
  UserDialogs& dialogs;
  Clock& clock;
  // Refreshes the recent lists and reads every list as it is now.
  std::function<ExportData()> gather;
  // Opens the folder in the file browser (and brings the main window back).
  std::function<void(const std::string& folder)> openFolder;
  // Shows and hides the busy pointer around the writing.
  std::function<void(bool busy)> setBusy;
};

struct ExportChoices {
  ExportSelection selection;
  ReportFormat format = ReportFormat::kText;
  bool openFolderAfter = true;
};

enum class ExportOutcome {
  kStayOpen,  // a message was shown or the user said No: the windows stay
  kDone,      // the report was written: the windows close
};

// field is the "Output File Name" text; the extension rule rewrites it.
ExportOutcome RunExport(ExportContext& context, const ExportChoices& choices,
                        const std::string& defaultFolder, std::string& field);

// The message shown when the report cannot be written.
std::string CouldNotCreateText(const std::string& path);

}  // namespace dv
