// A stand-in of Ksiegi's entry options for the readers' tests: the switches the FA(3) reader asks
// through its port, set by each test.
#pragma once

namespace dorv::testy {

struct OpcjeImportuTestu {
  bool pkpir = true;
  bool vat = true;
  int niePodlega = 0;
  int kolumnaPrzychodu = 7;
  int kolumnaKosztu = 10;
};

// What the stand-in answers; a test sets it and the fixture puts the defaults back.
OpcjeImportuTestu& opcjeImportuTestu();

}  // namespace dorv::testy
