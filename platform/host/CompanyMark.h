// The mark a company keeps in its root folder ("ksiegi-firma.ini"): who it is (an identifier made once),
// where its data live (year folders, or a schema of the SQL server) and whether its making was finished.
// It keeps one company's data from another's (a folder opened on another schema, or a schema another
// company claims, is refused) and lets a company whose first run stopped half-way be finished by the next.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct CompanyMark {
  std::string id;
  std::string schema;  // "" for year folders
  bool finished = false;

  static const char* fileName();
  // The mark of the company in that root folder; nothing when it has none. Throws std::runtime_error when
  // the file is there but unreadable or not a mark.
  static std::optional<CompanyMark> read(const std::string& root);
  static CompanyMark made(std::string schema);  // a new company's, with a new identifier
  // Written whole (a temporary file renamed); std::runtime_error with the reason when it cannot be.
  void write(const std::string& root) const;
  // The claim the company leaves on its server schema, and the identifier a claim names.
  std::string claim(const std::string& root) const;
  static std::string claimedId(const std::string& claim);
  static std::string claimedFolder(const std::string& claim);
};

}  // namespace platform
