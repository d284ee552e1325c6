/*
 * Builds and splits report paths. ReportExtension gives the format's extension. ApplyExtensionRule
 * turns the file-name field into a full path that ends in that extension. FormatOfPath reads the
 * format back from the ending. ReportFolderOf and ReportNameOf split a path at its last backslash.
 */
#include "export/export_path.h"

#include "platform/file_system.h"

namespace dv {

std::string_view ReportExtension(ReportFormat format) {
  return format == ReportFormat::kTable ? ".csv" : ".txt";
}

std::string DefaultExportFolder(std::string_view documentsFolder) {
  if (documentsFolder.empty()) return "C:\\";
  std::string folder(documentsFolder);
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

std::string ApplyExtensionRule(std::string_view field, ReportFormat format,
                               std::string_view defaultFolder) {
  const std::string_view extension = ReportExtension(format);
  const std::string_view other =
      ReportExtension(format == ReportFormat::kText ? ReportFormat::kTable : ReportFormat::kText);
  // An empty field, or one holding only spaces and tabs, counts as blank.
  if (field.find_first_not_of(" \t") == std::string_view::npos) {
    return std::string(defaultFolder) + kExportBaseName + std::string(extension);
  }
  std::string path(field);
  // A field shorter than four characters is compared whole and so never matches. Examples for
  // text: "r.csv" becomes "r.txt", "r" becomes "r.txt", and "r.CSV" becomes "r.CSV.txt".
  const std::string_view last = field.size() >= 4 ? field.substr(field.size() - 4) : field;
  if (last == extension) return path;
  if (last == other) path.resize(path.size() - 4);
  return path + std::string(extension);
}

ReportFormat FormatOfPath(std::string_view path) {
  return path.size() >= 4 && path.substr(path.size() - 4) == ".csv" ? ReportFormat::kTable
                                                                    : ReportFormat::kText;
}

std::string ReportFolderOf(std::string_view path) {
  std::string folder = FolderOf(path);
  // "C:" becomes "C:\"; other folders are kept as FolderOf returns them.
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}

std::string ReportNameOf(std::string_view path) {
  const size_t slash = path.find_last_of('\\');
  // A path with no backslash is returned whole.
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace dv
