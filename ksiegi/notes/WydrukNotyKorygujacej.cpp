// The correction-note printout.
#include "ksiegi/notes/WydrukNotyKorygujacej.h"

#include "ksiegi/notes/dictionary/NOTY.h"
#include "ksiegi/proofs/FormularzWydruku.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

using platform::Value;

namespace {

// A contractor's short name with its full name, as the catalogue holds it.
std::string kontrahent(const std::string& skrot) {
  if (skrot.empty()) return skrot;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot})) return skrot;
  const std::string pelna = platform::AllTrim(platform::FieldC(kolumny::KLIENT::NAZWA_PEL));
  return pelna.empty() ? skrot : skrot + " (" + pelna + ")";
}

}  // namespace

WydrukNotyKorygujacej::WydrukNotyKorygujacej(int nWorkArea, long long nRecNo) {
  platform::KontekstZbioru keep;
  platform::Wybierz(nWorkArea);
  if (nWorkArea <= 0 || (platform::RecNo() != nRecNo && !platform::GoTo(nRecNo))) return;
  namespace k = kolumny::NOTY;
  const auto tekst = [](const platform::Column& c) { return platform::AllTrim(platform::FieldC(c)); };
  tytul = "Nota korygująca nr " + std::to_string(platform::FieldN(k::NUMER).toLongLong()) + "/" +
          std::to_string(platform::host().RokKsiegowy);
  data = platform::FieldD(k::DATA);
  const std::string skrot = tekst(k::NAZWA_SKR);
  const std::string doOdbiorcy = tekst(k::ODBIORCA);
  const std::string doNabywcy = tekst(k::NABYWCA);
  korekta = platform::FieldL(k::KOREKTA);
  faktura = tekst(k::FAKTURA);
  dataFaktury = platform::FieldD(k::DATA_F);
  const platform::Date dostawa = platform::FieldD(k::DATA_SP);
  dataDostawy = platform::FieldL(k::MIESIAC) && !dostawa.isEmpty()
                    ? platform::MiesiacE(dostawa.month()) + " " + std::to_string(dostawa.year())
                    : platform::FormatujDate(dostawa, "DD.MM.RRRR");
  trescKorygowana = platform::RTrim(platform::FieldC(k::TRESC_KOR));
  trescPrawidlowa = platform::RTrim(platform::FieldC(k::TRESC_PR));
  wczytana = true;
  sprzedawca = kontrahent(skrot);
  odbiorca = kontrahent(doOdbiorcy.empty() ? skrot : doOdbiorcy);
  nabywca = kontrahent(doNabywcy.empty() ? skrot : doNabywcy);
}

bool WydrukNotyKorygujacej::drukuj(const std::string& plikPdf) const {
  if (!wczytana) {
    platform::Niepowodzenie("Nie znaleziono noty korygującej do wydruku.");
    return false;
  }
  FormularzWydruku f(tytul);
  f.pole("Data noty", "Data", Value(data));
  f.pole("Odbiorca noty", "Odbiorca", Value(odbiorca));
  f.pole("Sprzedawca", "Sprzedawca", Value(sprzedawca));
  f.pole("Nabywca", "Nabywca", Value(nabywca));
  f.pole(korekta ? "Nota do faktury korygującej" : "Nota do faktury", "Faktura", Value(faktura));
  f.pole("Z dnia", "DataFaktury", Value(dataFaktury));
  f.pole("Data dostawy/zakończenia usługi", "DataDostawy", Value(dataDostawy));
  f.kontekst().UstawWartosc("TrescKorygowana", Value(trescKorygowana));
  f.kontekst().UstawWartosc("TrescPrawidlowa", Value(trescPrawidlowa));
  f.dopisz(
      "<odstep/><tekst styl=\"pogrubiony\">Treść korygowana:</tekst><tekst>{TrescKorygowana}</tekst>"
      "<odstep/><tekst styl=\"pogrubiony\">Treść prawidłowa:</tekst><tekst>{TrescPrawidlowa}</tekst>");
  return f.drukuj("wydruk noty korygującej", plikPdf);
}

}  // namespace ksiegi
