// The visibility rule of page 1 (DEKTARS1VnnUSTAWWIDOCZNOSCWGPOLA), every version: a payer that is a
// natural person (payer kind 2) shows its surname and first name and its birth date, any other payer,
// an empty kind too, its full name (and REGON where page 1 has one): the kind means what the
// e-declaration writes for it. Versions with a map reach the fields as sub-fields 1 to 3 of position 9.
// Field texts stay as they are.
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class WidocznoscDektaru {
 public:
  static void ustaw(const WersjaDektaru& w);
};

}  // namespace dektar
