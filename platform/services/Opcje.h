// The user's program options (the host's public Opcje): what the books read of them.
#pragma once

namespace platform {

class Opcje {
 public:
  bool darkMode = false;  // the dark colour scheme: windows pick their dark colours
  bool PokazAutoraZmianTabelach = false;  // lists and filters show who entered and last changed a row
  bool KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty = false;  // duplicates open on unchecked ones
};

// The options of the host, or the defaults when the host has none.
const Opcje& opcje();

}  // namespace platform
