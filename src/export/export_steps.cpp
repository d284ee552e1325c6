/*
 * Carries out an export step by step. The field is rewritten by the extension rule, the folder
 * must exist, an existing file needs a Yes to be overwritten, the data is gathered and written
 * under the busy pointer, and the folder is opened afterwards if asked. Every failure or No shows
 * a message where needed and returns kStayOpen; only a written report returns kDone.
 */
#include "export/export_steps.h"

namespace dv {

std::string CouldNotCreateText(const std::string& path) {
  // Lines are broken with lone CRs.
  return "Could not create file: [" + path +
         "]\r\rPossible causes:\r\r"
         "1. File is already open or in use by another application.\r"
         "2. File may be marked as read only.\r"
         "3. Insufficient access rights on target folder.";
}

ExportOutcome RunExport(ExportContext& context, const ExportChoices& choices,
                        const std::string& defaultFolder, std::string& field) {
  // The field is rewritten before any check, so it keeps the new name even when the step stays
  // open.
  field = ApplyExtensionRule(field, choices.format, defaultFolder);
  const std::string path = field;
  const std::string folder = ReportFolderOf(path);
  // An empty folder fails too; this covers a path with no backslash.
  if (folder.empty() || !context.fs.DirectoryExists(folder)) {
    context.dialogs.ShowTypedMessage("Cannot access path: '" + folder + "'", MessageType::kWarning,
                                     MessageButtons::kOk);
    return ExportOutcome::kStayOpen;
  }
  if (context.fs.FileExists(path) &&
      context.dialogs.ShowTypedMessage("Overwrite existing file: '" + ReportNameOf(path) + "' ?",
                                       MessageType::kConfirmation,
                                       MessageButtons::kYesNo) == kResultNo) {
    return ExportOutcome::kStayOpen;
  }
  bool written = false;
  {
    if (context.setBusy) context.setBusy(true);
    const ExportData data = context.gather ? context.gather() : ExportData{};
    // The extension rule makes the path end in the chosen format's extension, so FormatOfPath here
    // gives choices.format.
    written = WriteReport(context.fs, path, FormatOfPath(path), data, choices.selection,
                          context.clock, context.dialogs);
    if (context.setBusy) context.setBusy(false);
  }
  if (!written) {
    context.dialogs.ShowTypedMessage(CouldNotCreateText(path), MessageType::kError,
                                     MessageButtons::kOk);
    return ExportOutcome::kStayOpen;
  }
  // The folder passed keeps a drive root's backslash, from ReportFolderOf.
  if (choices.openFolderAfter && context.openFolder) context.openFolder(folder);
  return ExportOutcome::kDone;
}

}  // namespace dv
