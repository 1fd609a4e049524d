// The register builder over one document row, as the entry editor reaches it by name to compute what a
// whole row implies before anything is saved.
#pragma once

#include <string_view>

#include "platform/expr/Port.h"

namespace ksiegi::ports::WirtualnyDokument {

inline constexpr std::string_view klasa = "WirtualnyDokument";

// Computes, for the current row of the current work area, the VAT not deducted per rate column (from
// BEZODL_P, the VAT month, MAXODL and the company's deduction rules) into BEZODL, VAT_BEZODL and
// VAT_NIEODL, and the book columns without deductions, writing them into that (locked) row.
inline const platform::ClassMethodPort<void()> obliczBezOdliczen{klasa, "obliczBezOdliczen"};

}  // namespace ksiegi::ports::WirtualnyDokument
