// The attachments of the marked documents of a list window, as the import's attachment functions give
// them (class methods of PlanImportowania, reached by name): printed as one PDF, or copied with each
// document's stored e-invoice XML into a folder the user names. A document's attachments are the files
// the entry editor filed under its identifier (number and UID): all of them printed (a kind the
// printout cannot show is named in it), their PDF, JPG, JPEG and PNG files saved.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Plan;
}

namespace ksiegi {

class ZalacznikiDokumentow {
 public:
  ZalacznikiDokumentow() = delete;

  static constexpr std::string_view kRodzaj = "Dokument ksiegowy";

  // The identifier of a document's attachments: the number and the UID trimmed, joined by "-"; the
  // number alone without a UID; "" without a number.
  static std::string identyfikator(std::string_view numer, std::string_view uid);
  // Adds the current row's attachment files, in name order, to the list (each path once, letter case
  // ignored).
  static void drukujZalacznikiIteracja(std::vector<std::string>& lista);
  // The same, and the row's stored e-invoice XML when there is one.
  static void zapiszZalacznikiIteracja(std::vector<std::string>& lista);
  static void drukujZalaczniki(const std::shared_ptr<platform::Plan>& okno);
  static void zapiszZalaczniki(const std::shared_ptr<platform::Plan>& okno);
  // Stores a copy of the file as an attachment of the document, under the given name or the file's
  // own (kept inside the document's folder either way); a JPEG is stored recompressed. A file of several
  // documents is copied only as a temporary part of one. False, after saying so, when no file is there or
  // the copy failed (a file of that name from before is left as it was).
  static bool dolaczZalacznik(const std::string& zrodlo, const std::string& numer, const std::string& uid,
                              const std::string& nazwa = {}, int dokumentow = 1, bool tymczasowy = false);
  // Recompresses a JPEG file in place at that quality; false when it is not one it can read.
  static bool przekompresujJpeg(const std::string& plik, int jakosc);
  // The form of "załącznik" after the number.
  static std::string ODMIENZALACZNIK(long long n);
};

}  // namespace ksiegi
