// The batch way of sending the marked invoices: their files packed into one ZIP archive, sent in one
// batch session, the session waited for, and each invoice's result found in the session's list by the
// hash of its file. Every header that goes gets the session and its file's hash before the package is
// handed over, so a sending that ends without an answer is resumed by asking the system, never by
// sending the invoice again unasked.
#pragma once

#include <string>
#include <vector>

#include "dorv/sending/WysylkaZaznaczonych.h"

namespace dorv {

class WysylkaWsadowa {
 public:
  // Sends the rows whose file was made (all in the folder given, of one system code and schema
  // version); fills in their session, references, numbers and statuses. A row handed over before is
  // asked of the system first (by its reference, or by its hash in its session's list) and goes again
  // only when the system does not hold it or refused it. A row the system holds with a number has its
  // file kept under that number and its UPO kept. The archive goes on every way out.
  static void wyslij(std::vector<WysylkaZaznaczonych::Pozycja>& tabela, const std::string& folder);

  // Packs the folder's ".xml" files into the archive; false when any could not be packed.
  static bool spakuj(const std::string& folder, const std::string& archiwum);
};

}  // namespace dorv
