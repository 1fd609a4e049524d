// The import of one XML file, handed by its root element's name to the reader of its kind: the JPK
// reader, the e-invoice reader (an e-invoice file named by its number kept in the data folder's
// "Dorv"), the INVOIC XML reader or one of the other programs' exports; a root no row names is
// offered to the JPK and e-invoice readers, then to each export's reader until one stages it. A JPK
// file in its CSV form comes through the JPK converter.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Object;
class Plan;
}  // namespace platform

namespace ksiegi {

class PlanImportowania;

class ImportXml {
 public:
  explicit ImportXml(PlanImportowania& okno);
  // As the import window reaches them by name (ports::CzytnikiImportu).
  static int xml(const std::shared_ptr<platform::Plan>& okno, const std::string& plik);
  static int dorv(const std::shared_ptr<platform::Plan>& okno, const std::string& plik,
                  const std::string& numer, const std::string& data);
  // The number of documents staged from the file; 0 when no reader takes it.
  int importujXml(const std::string& plik);
  // An e-invoice file read into its schema class, staged with the number and the date text (year,
  // month, day) it is known by; both may be empty.
  int importujDorv(const std::string& plik, const std::string& numer, const std::string& data);
  // The JPK converter's XML of a JPK CSV file staged, the converter's file removed after; nothing when
  // the converter takes the file for no JPK CSV (or is not installed).
  std::optional<int> importujJpkCsv(const std::string& plik);

 private:
  int importujDorv(const std::shared_ptr<platform::Object>& faktura, const std::string& numer,
                   const std::string& data);
  int importujJpk(const std::shared_ptr<platform::Object>& czytnik);
  int importujINVOIC_XML(const std::string& plik);
  int faktura(const std::string& plik, const std::shared_ptr<platform::Object>& faktura);
  int zapasowo(const std::string& plik);
  // The file the user gave (the CSV of a converted JPK) read once: its name for messages and its
  // content for the UIDs of its documents.
  void zrodlo(const std::string& plik);

  PlanImportowania& okno_;
  std::string nazwa_;
  bool zrodloUstalone_ = false;
};

}  // namespace ksiegi
