// The version table of the IFT-1/IFT-1R forms of 2023 and before: 13 (accounting years up to 2017), 14
// (2018), 15 (2019) and 16 (2020 to 2023). Two pages each; 13 and 14 reach their fields by number, 15
// and 16 through a field map; 13 attaches the ORD-ZU page of 2012, the others that of version 3; the
// form is stored as its FormData of 110 elements (118 in 16).
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

const WersjaDektaru& Wersja13();
const WersjaDektaru& Wersja14();
const WersjaDektaru& Wersja15();
const WersjaDektaru& Wersja16();

}  // namespace dektar
