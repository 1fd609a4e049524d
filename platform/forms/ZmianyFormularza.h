// The form frame's part in a field change: its common handling before a form version takes the change
// in, showing a page again after its fields changed kind, and the tax numbers of a page of two parties.
#pragma once

#include "platform/core/Value.h"

namespace platform {

class FORMULARZ;
class GRUPAZAKLADEK;

// False when the change is not to go into the form (the host's rule, FormHost::regulaZmiany).
bool FORMULARZZMIANA(const Value& a, int pole, const Value& zz);
// Shows the page again: its tab becomes the open one.
void POKAZ(FORMULARZ& strona, GRUPAZAKLADEK* grupa, int wybrana, bool odswiez);
// A page identifying two parties by NIP or PESEL (the ORD-ZU attachment): the parties' NIPs (fields 1 and
// 2) and the second party's PESEL (field 10) without the dashes and blanks typed into them.
void ZMIANAFORMULARZNIPPESEL_2PODMIOTY(FORMULARZ& strona, int pole);

}  // namespace platform
