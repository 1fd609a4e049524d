// The payments button of a document's preview.
#include "ksiegi/entry/PrzyciskZaplat.h"

#include "platform/core/Text.h"
#include "platform/print/FormatKomorki.h"
#include "platform/services/Dialogs.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

// The button carries no text; the hint is what tells the user its purpose.
PrzyciskZaplat::PrzyciskZaplat(platform::Control& parent, platform::Point position,
                               std::optional<platform::Size> size)
    : platform::PROSTYPRZYCISK(parent, position, size, std::string(), 94) {
  setHint("Zapłaty dokumentu");
  activate = [this] { pokazZaplaty(); };
}

// Asks bDaneDokumentu at each press, so the answer follows the document shown at that moment;
// without that callback a press does nothing.
void PrzyciskZaplat::pokazZaplaty() const {
  if (!bDaneDokumentu) return;
  const DaneDokumentu d = bDaneDokumentu();
  using podstawy::FunkcjeRozliczenia;
  // The trimmed contractor and number serve both as the lookup key and in the message, so what is
  // shown is what was searched for.
  const std::string skrot = platform::AllTrim(d.kontrahent);
  const std::string numer = platform::AllTrim(d.numerDokumentu);
  const platform::Decimal wartosc =
      FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(d.rokKsiegowy, skrot, numer, d.dataDokumentu);
  const platform::Decimal zaplacono =
      FunkcjeRozliczenia::zaplaconoZaDokument(d.rokKsiegowy, skrot, numer, d.dataDokumentu);
  // What remains is a plain difference and is not cut at 0: 1000 to pay and 1200 paid leave -200,
  // an overpayment.
  std::string tekst = "Dokument " + numer + " (" + skrot +
                      ")\r\n\r\nDo zapłaty: " + platform::FormatujKwote(wartosc) +
                      " zł\r\nZapłacono: " + platform::FormatujKwote(zaplacono) +
                      " zł\r\nPozostało: " + platform::FormatujKwote(wartosc - zaplacono) + " zł";
  const std::string waluta = platform::AllTrim(d.waluta);
  // For a foreign currency the amount paid in it is added as one more line; the złoty lines above
  // stay. Trimming comes before the test so that surrounding blanks don't affect it.
  if (!podstawy::Waluta::krajowa(waluta)) {
    const platform::Decimal wWalucie =
        FunkcjeRozliczenia::zaplaconoZaDokumentWWalucie(d.rokKsiegowy, skrot, numer, d.dataDokumentu);
    tekst += "\r\nZapłacono w walucie: " + platform::FormatujKwote(wWalucie) + " " + waluta;
  }
  platform::Powiadomienie(tekst);
}

}  // namespace ksiegi
