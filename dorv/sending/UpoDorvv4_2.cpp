// A version 4-2 (and 4-3) receipt: the session, its documents and the context it was authenticated in.
#include "dorv/sending/UpoDorvv4_2.h"

#include "platform/expr/ClassRegistry.h"

namespace dorv {

void UpoDorvv4_2::drukuj() {
  const auto lista = dokumenty({"DataPrzeslaniaDokumentu", "DataNadaniaNumeruKSeF"});
  const std::string nip = wartosc("/Uwierzytelnienie/IdKontekstu/Nip");
  platform::KontekstWydruku k;
  k.UstawWartosc("NazwaPodmiotuPrzyjmujacego", wartosc("/NazwaPodmiotuPrzyjmujacego"));
  k.UstawWartosc("NumerReferencyjnySesji", wartosc("/NumerReferencyjnySesji"));
  k.UstawWartosc("LiczbaDokumentow", platform::Decimal(static_cast<long long>(lista.size())));
  k.UstawWartosc("TypKontekstu", nip.empty() ? "" : "NIP");
  k.UstawWartosc("IdentyfikatorKontekstuUwierzytelnienia", nip);
  k.UstawWartosc("SkrotDokumentuUwierzytelniajacego",
                 wartosc("/Uwierzytelnienie/SkrotDokumentuUwierzytelniajacego"));
  k.UstawWartosc("NazwaStrukturyLogicznej", wartosc("/NazwaStrukturyLogicznej"));
  k.UstawWartosc("KodFormularza", wartosc("/KodFormularza"));
  k.UstawWartosc("Dokument", lista);
  drukujSzablon("UPO_Dorv_v4_2.xml", k, wartosc("/NumerReferencyjnySesji"));
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("UpoDorvv4_2")
        // By name the receipt comes as its text: the XML document is no object of the expressions.
        .creates(
            [](const std::string& tekst) { return std::make_shared<UpoDorvv4_2>(UpoDorv::wczytaj(tekst)); })
        .method("drukuj", &UpoDorvv4_2::drukuj)};
}  // namespace

}  // namespace dorv
