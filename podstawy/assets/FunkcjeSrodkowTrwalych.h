// What the fixed-asset module asks of its documents: a document's sort key, the guards that refuse its
// functions while the company's assets reach into earlier or later years, and the e-invoice data of an
// asset's sale ("LT" document).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace podstawy {

class FunkcjeSrodkowTrwalych {
 public:
  FunkcjeSrodkowTrwalych() = delete;
  // The prefix and NumerDokumentuSrodkaTrwalego::indeks of the year, month and number (a year that is no
  // number: of the current row).
  static std::string kluczDokumentu(const platform::Value& rok, const std::string& prefiks,
                                    std::optional<int> miesiac, std::optional<long long> numer = {});
  // True (after the failure box, unless told to keep silent) when assets of earlier years stand in the
  // way: some there, not all liquidated in their last year. ST_IIL set: never.
  static bool istniejaSrodkiTrwaleWPoprzednichLatach(std::optional<bool> komunikat = {});
  // True, after the failure box, when assets of later years stand in the way. ST_IIL set: never.
  static bool istniejaSrodkiTrwaleWNastepnychLatach();
  // {DORV_TYP, DORV_REF} of the asset's last "LT" document of the year; two empty texts without one.
  static platform::Array informacjeODokumencieSprzedazy(const std::string& nrInwen,
                                                        std::optional<int> rok = {});
};

}  // namespace podstawy
