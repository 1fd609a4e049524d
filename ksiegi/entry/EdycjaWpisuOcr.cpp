// The OCR fill of the entry editor: the document's stored scan (or a file the user picks) goes to the
// recognition service, and the document it recognised is put into the form through the editor's own
// setters, with the contractor, account and register found as the import finds them. Nothing is saved.
#include <algorithm>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/UslugaOCR.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::RozpoznanyDokument;
using platform::Value;

namespace {

// The marks the service may recognise on an invoice, named as the field names them: every mark but the
// bookkeeper's own bad-debt and cash-method ones.
bool rozpoznawalne(const std::string& znak) {
  return znak != kolumny::WPISY::ZLY_DLUG.name() && znak != kolumny::WPISY::KAS_VAT.name();
}

// A missing field and one of another type both give an empty text, so callers test for emptiness
// only.
std::string tekstPola(const RozpoznanyDokument& d, const char* nazwa) {
  const Value v = d.pobierz(nazwa);
  return v.isText() ? v.toText() : std::string();
}
// Gives an empty date for anything that is not a date, in the same way as tekstPola.
Date data(const RozpoznanyDokument& d, const char* nazwa) {
  const Value v = d.pobierz(nazwa);
  return v.isDate() ? v.toDate() : Date();
}
// An amount the service read off the scan as text ("1.234,56", "283,95 zł") is read as the import reads
// it, not taken as 0.
Decimal kwota(const RozpoznanyDokument& d, const char* nazwa) {
  const Value v = d.pobierz(nazwa);
  if (v.isNumber()) return v.toNumber();
  return v.isText() ? tekst::Valex(v.toText()) : Decimal();
}
// Nil, blanks, zero and an empty date all count as no value, so a recognised 0 is treated like a
// field the service did not return.
bool pusty(const Value& v) {
  if (v.isNil()) return true;
  if (v.isText()) return platform::AllTrim(v.toText()).empty();
  if (v.isNumber()) return v.toNumber().isZero();
  if (v.isDate()) return v.toDate().isEmpty();
  return false;
}

// The catalogue's incidental contractor, when the company keeps one.
std::string kontrahentIncydentalny() {
  // Searched by full name, but the short name is returned, as that is what ustawKontrahenta takes.
  // With no such contractor the result is empty and ocr leaves the contractor unset.
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM KLIENT WHERE NAZWA_PEL={1}", {std::string("Kontrahent incydentalny")})) return {};
  return platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR));
}

}  // namespace

// Returns false when nothing was started: no ready service or no file. Once recognition has been
// tried it returns true, even if it failed, found nothing or the user declined the fill. The steps
// build on one another: the account search needs the contractor, and the amounts need the
// register.
bool EdycjaWpisu::ocr() {
  const auto usluga = platform::UslugaOCR::biezaca();
  if (!usluga || !usluga->jestZainicjalizowany()) return false;
  const OpcjeWpisu opcje = OpcjeWpisu::wczytaj();

  // The stored PDF goes first, then the stored image, and only then a file the user picks.
  // zDialogu is remembered because it later decides how the number is set and whether the file
  // gets attached.
  std::string plik = ZalacznikPDF();
  if (plik.empty()) plik = zalacznikObraz();
  bool zDialogu = false;
  if (plik.empty()) {
    zDialogu = true;
    // The picker is a hook that may be unset; the path then stays empty and the method returns
    // false.
    if (platform::UslugaOCR::wybierzPlik) {
      plik = platform::UslugaOCR::wybierzPlik(
          "Wybierz plik do rozpoznania OCR",
          {{"Wszystkie rozpoznawalne pliki (*.pdf, *.jpg)", "*.pdf;*.jpg;*.jpeg"},
           {"Pliki dokumentów PDF (*.pdf)", "*.pdf"},
           {"Pliki obrazów (*.jpg, *.jpeg)", "*.jpg;*.jpeg"},
           {"Wszystkie pliki", "*.*"}});
    }
  }
  if (plik.empty()) return false;

  std::vector<RozpoznanyDokument> dokumenty;
  {
    platform::OknoOczekiwania czekaj("Trwa procesowanie dokumentu");
    try {
      dokumenty = usluga->recognize(plik, "*", cUID);
    } catch (const std::exception& blad) {
      // The form stays as it was: nothing has been touched yet.
      platform::Diagnostyka::raportujBlad(blad);
      // Closed before the message, so the waiting window does not stay up behind it.
      czekaj.destroy();
      platform::Niepowodzenie(std::string("Nie udało się odczytać dokumentu przy użyciu systemu OCR: ") +
                              blad.what() + ".");
      return true;
    }
    czekaj.destroy();
  }
  if (dokumenty.empty()) return true;
  // The user is told and the fill goes on with the first document.
  if (dokumenty.size() > 1) {
    platform::Niepowodzenie(
        "Plik zawierał więcej niż jeden dokument. W oknie wprowadzania dokumentów księgowych można "
        "wprowadzić "
        "tylko pierwszy dokument. W celu wprowadzenia większej liczby dokumentów proszę skorzystać z funkcji "
        "Księgowość\\Operacje\\Importowanie dokumentów");
  }
  const RozpoznanyDokument& d = dokumenty.front();

  // The fill starts from the stored row or an empty form: what the user typed since would be lost.
  const bool wpisano = Rekord > 0 ? SaZmiany()
                                  : !platform::AllTrim(kontrahent()).empty() ||
                                        !platform::AllTrim(numerDokumentu()).empty() || !razem().isZero();
  // Asked once a document has been recognised but before WypelnijPola, the first call that changes
  // the form, so a refusal leaves everything as it was.
  if (wpisano &&
      !platform::Pytanie("Odczytanie dokumentu zastąpi dane wprowadzone w oknie, które nie zostały "
                         "zapisane.\r\n\r\nCzy chcesz kontynuować?")) {
    return true;
  }
  WypelnijPola(true, true, false);

  // The order is fixed: the end of this method reaches the tax number's country code as index 4.
  // The last two places have no recognised value.
  const std::vector<std::string> dane = {tekstPola(d, "NAZWA_PEL"),
                                         tekstPola(d, "ADRES"),
                                         tekstPola(d, "KOD"),
                                         tekstPola(d, "MIASTO"),
                                         tekstPola(d, "NIP_KOD"),
                                         tekstPola(d, "NIP"),
                                         "",
                                         ""};
  std::string skrot = PlanImportowania::znajdzKontrahenta(
      opcje, tekstPola(d, "NIP"), tekstPola(d, "NAZWA_PEL"), tekstPola(d, "NAZWA_PEL"));
  // An unknown contractor falls back to the incidental one. The recognised name and address are
  // then put in separately, so the document keeps its own data under the shared short name.
  if (skrot.empty()) skrot = kontrahentIncydentalny();
  if (!skrot.empty()) {
    ustawKontrahenta(skrot, false);
    ustawDaneKontrahenta(dane);
  }

  // A non-zero number marks a sale: "1" takes the income options, while "0" or an empty text takes
  // the cost ones.
  const std::string sprzedazTekst = platform::AllTrim(tekstPola(d, "SPRZEDAZ"));
  const bool sprzedaz = !sprzedazTekst.empty() && !Decimal::parse(sprzedazTekst).isZero();
  const OpcjeWpisuTypu& typu = sprzedaz ? opcje.oPrzychod : opcje.oKoszt;
  // The account, column and register start from the options as defaults for the search below. The
  // column stays 0 under lRyczalt or when its import is off, and the register stays 0 when VAT is
  // not imported.
  int konto = typu.nKontoKsiegowe;
  int kolumna = 0;
  int rejestr = 0;
  const int typ = 0;
  if (!lRyczalt && opcje.lImportujPKPIR) kolumna = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(typu.nKolumna);
  if (opcje.lImportujVAT) rejestr = typu.nRejestr;
  // A recognised register replaces the configured one, whether it comes as a number or as text.
  // The check that the field is defined keeps an absent one from turning the default into 0.
  if (opcje.lImportujVAT && d.isFieldDefined("REJESTR")) {
    const Value r = d.pobierz("REJESTR");
    rejestr = static_cast<int>(r.isNumber() ? r.toInt()
                                            : Decimal::parse(platform::AllTrim(r.toText())).toLongLong());
  }
  std::string opisDokumentu = platform::AllTrim(tekstPola(d, "OPIS"));
  // The configured description is used only when neither the scan nor the form has one. If the
  // form has one, opisDokumentu stays empty and the form's text is kept.
  if (opisDokumentu.empty() && platform::AllTrim(opis()).empty())
    opisDokumentu = typu.cOpisZdarzeniaGospodarczego;

  // Without a match the account is not set here, and the register goes on with the value chosen
  // above.
  if (const auto znalezione =
          PlanImportowania::znajdzKonto(opcje, skrot, konto, kolumna, rejestr, typ, opisDokumentu)) {
    konto = *znalezione;
    ustawKonto(Value(konto));
    PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(opcje, typu, konto, skrot, kolumna, rejestr);
  }

  std::string numer = tekstPola(d, "NUMER_DOK");
  // The limit is the column's width in the table, counted in characters and not bytes, so a Polish
  // letter counts as one and is never cut in half. A width of 0 means no trimming.
  const auto szerokosc = static_cast<size_t>(platform::XdlLength("WPISY", kolumny::WPISY::NUMER_DOK.name()));
  if (szerokosc > 0 && platform::Utf8Length(numer) > szerokosc)
    numer = platform::Utf8Substr(numer, 0, szerokosc);
  if (zDialogu) {
    ustawNumerDokumentu(numer);
  } else {
    // A scan stored with the document keeps the identifier its attachments are kept under.
    Pole[PoleWpisu::NumerDokumentu]->UstawDana(numer);
  }

  const Date dataDok = data(d, "DATA");
  if (!dataDok.isEmpty()) {
    ustawDate(dataDok);
    ustawDateKsiegowania(dataDok, true);
  }
  if (const Date zdarzenie = data(d, "DATA_ZDAR"); !zdarzenie.isEmpty())
    ustawDateZdarzeniaGospodarczego(zdarzenie);
  if (!opisDokumentu.empty()) ustawOpis(opisDokumentu);
  if (const std::string notatki = tekstPola(d, "NOTATKI"); !notatki.empty()) ustawNotatki(notatki);

  // The VAT date is the later of the receipt and document dates, or whichever of them is known. A
  // document dated 28 March and received on 3 April gives 3 April and month 4. With neither date
  // the VAT date and month are left alone.
  const Date otrzymania = data(d, "DATA_OTRZ");
  const Date vat = otrzymania.isEmpty() ? dataDok
                   : dataDok.isEmpty()  ? otrzymania
                                        : std::max(otrzymania, dataDok);
  if (!vat.isEmpty()) {
    ustawDateOtrzymania(vat);
    ustawMiesiacZaliczeniaDoVAT(vat.month());
  }

  if (const std::string forma = tekstPola(d, "FORMA_P"); !platform::AllTrim(forma).empty())
    ustawFormePlatnosci(forma);
  const std::string waluta = platform::AllTrim(tekstPola(d, "WALUTA"));
  // The rate matters only for a foreign currency, and the same one goes into both rate fields.
  // When it is blank or zero, neither field is written.
  if (!waluta.empty() && podstawy::Waluta::obca(waluta)) {
    ustawWalute(waluta);
    const Value kurs = d.pobierz("KURS");
    if (!pusty(kurs)) {
      const Decimal k = kurs.isNumber() ? kurs.toNumber() : Decimal::parse(platform::AllTrim(kurs.toText()));
      ustawKurs(k);
      ustawKursVAT(k);
    }
  }
  if (const Date termin = data(d, "TERMIN_P"); !termin.isEmpty()) ustawTerminZaplaty(termin);
  // Written after the account, so the register settled above is the one left in the field.
  ustawRejestr(rejestr);
  // As the user's pick does: the VAT field takes amounts only once the register enables it.
  ZmianaRodzajuRejestru();
  if (const std::string ozn = platform::AllTrim(tekstPola(d, "OZN_VAT")); !ozn.empty())
    ustawOznaczenieDokumentuVat(ozn);

  const std::string uid = platform::AllTrim(tekstPola(d, "UID"));
  // An entry without an identifier takes the recognised one, and an equal one needs no action. An
  // identifier already held is never replaced by a different one; the user is told instead.
  if (!uid.empty() && uid != cUID) {
    if (cUID.empty()) {
      ustawUid(uid);
    } else {
      platform::Niepowodzenie("Nieprawidłowa zamiana UID");
    }
  }
  // The type goes in before the reference, because a change of type, as zmianaTypuDokumentuDorv
  // handles it, writes to the number field.
  ustawDorvTyp(tekstPola(d, "DORV_TYP"));
  ustawDorvRef(tekstPola(d, "DORV_REF"));
  ustawDorvDataFaktury(dataDok);
  ustawDorvData(data(d, "DORV_DATA"));

  std::vector<std::string> oznaczenia;
  for (const std::string& nazwa : OznaczeniaDodatkoweVat::nazwy()) {
    if (rozpoznawalne(nazwa) && !pusty(d.getNoIVar(nazwa))) oznaczenia.push_back(nazwa);
  }
  // Skipped when no mark was recognised, because ustawOznaczeniaDodatkoweVat begins by clearing
  // the marks already in the form.
  if (!oznaczenia.empty()) ustawOznaczeniaDodatkoweVat(oznaczenia);

  // Each row holds a rate code, the net amount and the VAT. The codes 0, -1 and -2 take NETTO0,
  // NETTOZWOL and NETTO_NP, which come with no VAT, so that place is zero. Rows with nothing
  // recognised are passed as zeros too.
  const auto wiersz = [](int kod, const Decimal& netto, const Decimal& v) {
    return Value(platform::Array{Value(kod), Value(netto), Value(v)});
  };
  const Value kwoty(platform::Array{
      wiersz(22, kwota(d, "NETTO22"), kwota(d, "VAT22")), wiersz(12, kwota(d, "NETTO12"), kwota(d, "VAT12")),
      wiersz(7, kwota(d, "NETTO07"), kwota(d, "VAT07")), wiersz(0, kwota(d, "NETTO0"), {}),
      wiersz(-1, kwota(d, "NETTOZWOL"), {}), wiersz(-2, kwota(d, "NETTO_NP"), {})});
  ustawKwoty(kwoty, Value());
  if (aKwoty) PoleStawekVAT->WpiszKwoty(*aKwoty);
  // Guarded so that a missing payment does not overwrite the form's value with 0.
  if (!pusty(d.pobierz("WARTOSC_Z"))) ustawZaplacono(kwota(d, "WARTOSC_Z"));

  // The code is replaced with two spaces, not with an empty text. If the editor holds no
  // contractor data of its own yet, the recognised data is taken first, so that index 4 exists.
  if (opcje.lUnikajKodPL && cNipKod == "PL" && typ == 0) {
    if (!aDaneKontrahenta) aDaneKontrahenta = dane;
    (*aDaneKontrahenta)[4] = "  ";
    zmianaDanychKontrahenta();
  }
  // Only a picked file is attached; a stored scan already belongs to the document.
  if (zDialogu) dodajZalacznik(plik);
  return true;
}

}  // namespace ksiegi
