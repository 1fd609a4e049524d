// The visibility rule of page 1 (DEKTARS1V17USTAWWIDOCZNOSCWGPOLA, ...V18...): a payer that is a natural
// person (position 8 equal to 2) shows its surname and first name and its birth date (sub-fields 2 and 3
// of position 9), any other payer, an empty kind too, its full name (sub-field 1): the kind means what
// the e-declaration writes for it. Field texts stay as they are.
#pragma once

namespace dektar {

class WidocznoscDektaru {
 public:
  static void ustaw();
};

}  // namespace dektar
