#pragma once
// Where a report goes: the default folder and name, and the rule that keeps
// the file name's extension in step with the chosen format.

#include <string>
#include <string_view>

namespace dv {

enum class ReportFormat { kText, kTable };

inline constexpr char kExportBaseName[] = "DVExport";

// ".txt" or ".csv".
std::string_view ReportExtension(ReportFormat format);

// The documents folder with a trailing backslash, or "C:\" when it is unknown.
std::string DefaultExportFolder(std::string_view documentsFolder);

// A blank field becomes the default folder + "DVExport" + the extension; a
// field ending (case-sensitively) in the other format's extension has it
// replaced; one ending in neither gets the extension appended.
std::string ApplyExtensionRule(std::string_view field, ReportFormat format,
                               std::string_view defaultFolder);

// The format a path's last four characters name; text unless they are ".csv".
ReportFormat FormatOfPath(std::string_view path);

// The folder part of a report path as the existence test needs it: a drive
// root keeps its backslash ("C:\").
std::string ReportFolderOf(std::string_view path);
// The file name after the last backslash.
std::string ReportNameOf(std::string_view path);

}  // namespace dv
