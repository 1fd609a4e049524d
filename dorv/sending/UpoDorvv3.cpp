// A version 3 receipt: its reference number, the taxpayer and the digest of the structure sent.
#include "dorv/sending/UpoDorvv3.h"

#include "platform/expr/ClassRegistry.h"

namespace dorv {

void UpoDorvv3::drukuj() {
  const auto lista = dokumenty({"DataPrzeslaniaDokumentu", "DataPrzyjeciaDokumentu"});
  platform::KontekstWydruku k;
  k.UstawWartosc("NazwaPodmiotuPrzyjmujacego", wartosc("/NazwaPodmiotuPrzyjmujacego"));
  k.UstawWartosc("NumerReferencyjny", wartosc("/NumerReferencyjny"));
  k.UstawWartosc("IdentyfikatorPodatkowyPodmiotu", wartosc("/IdentyfikatorPodatkowyPodmiotu"));
  k.UstawWartosc("SkrotZlozonejStruktury", wartosc("/SkrotZlozonejStruktury"));
  k.UstawWartosc("NazwaStrukturyLogicznej", wartosc("/NazwaStrukturyLogicznej"));
  k.UstawWartosc("KodFormularza", wartosc("/KodFormularza"));
  k.UstawWartosc("Dokument", lista);
  drukujSzablon("UPO_Dorv_v3.xml", k, wartosc("/NumerReferencyjny"));
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("UpoDorvv3")
        // By name the receipt comes as its text: the XML document is no object of the expressions.
        .creates(
            [](const std::string& tekst) { return std::make_shared<UpoDorvv3>(UpoDorv::wczytaj(tekst)); })
        .method("drukuj", &UpoDorvv3::drukuj)};
}  // namespace

}  // namespace dorv
