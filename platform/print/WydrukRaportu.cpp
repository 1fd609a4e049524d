// The report's parts as rows of the pages: the title block, the headings repeated on every page, the
// rows, group headings kept with their first row, and the subtotal and total rows.
#include "platform/print/WydrukRaportu.h"

#include <filesystem>
#include <numeric>
#include <stdexcept>

#include "platform/core/Text.h"
#include "platform/print/Drukarka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace platform {

FirmaNaWydruku FirmaNaWydruku::biezaca() {
  const auto& firma = host().oFirma;
  if (!firma) return {};
  return {firma->nazwa, firma->adres, firma->NIP};
}

Wyrownanie KolumnaRaportu::wyrownanieKomorek() const {
  if (wyrownanie) return *wyrownanie;
  return format == FormatKomorki::Kwota || format == FormatKomorki::Liczba ? Wyrownanie::DoPrawej
                                                                           : Wyrownanie::DoLewej;
}

namespace {

PdfPages::Row fullWidth(const std::string& text, double width, Styl style,
                        Wyrownanie align = Wyrownanie::DoLewej) {
  return {{{text, 0, width, align, style}}};
}

std::string headerRight(const Raport& raport) {
  return raport.okres.empty() ? raport.tytul : raport.tytul + "\n" + raport.okres;
}

}  // namespace

WydrukRaportu::WydrukRaportu(Raport raport) : WydrukRaportu(std::move(raport), std::string()) {
  doDrukarki_ = true;
}

WydrukRaportu::WydrukRaportu(Raport raport, std::string plikPdf)
    : raport_(std::move(raport)), plik_(std::move(plikPdf)), doDrukarki_(false) {
  const FirmaNaWydruku firma = raport_.firma ? *raport_.firma : FirmaNaWydruku::biezaca();
  strony_ = std::make_unique<PdfPages>(raport_.orientacja, firma.nazwa, headerRight(raport_), raport_.tytul);

  const double width = strony_->width();
  double total = 0;
  for (const auto& k : raport_.kolumny) total += std::max(k.szerokosc, 0.0);
  double x = 0;
  for (const auto& k : raport_.kolumny) {
    const double w = total > 0 ? width * std::max(k.szerokosc, 0.0) / total : 0;
    x_.push_back(x);
    szerokosc_.push_back(w);
    x += w;
    sumowanie_ = sumowanie_ || k.sumowana;
  }
  sumyGrupy_.assign(raport_.kolumny.size(), Decimal());
  sumy_ = sumyGrupy_;

  strony_->add(fullWidth(raport_.tytul, width, Styl::Tytul, Wyrownanie::DoSrodka));
  strony_->space(4);
  if (!firma.nazwa.empty()) strony_->add(fullWidth(firma.nazwa, width, Styl::Pogrubiony));
  if (!firma.adres.empty()) strony_->add(fullWidth(firma.adres, width, Styl::Zwykly));
  if (!firma.nip.empty()) strony_->add(fullWidth("NIP: " + firma.nip, width, Styl::Zwykly));
  if (!raport_.okres.empty()) strony_->add(fullWidth("Okres: " + raport_.okres, width, Styl::Zwykly));
  if (!raport_.filtr.empty()) strony_->add(fullWidth("Filtr: " + raport_.filtr, width, Styl::Zwykly));
  strony_->space(6);

  std::vector<std::string> headings;
  for (const auto& k : raport_.kolumny)
    headings.push_back(Replace(Replace(k.naglowek, "\r\n", "\n"), "\r", "\n"));
  PdfPages::Row headingRow = rowOf(headings, Styl::Pogrubiony);
  for (auto& cell : headingRow.cells) cell.align = Wyrownanie::DoSrodka;
  headingRow.ruleAbove = headingRow.ruleBelow = true;
  strony_->add(headingRow);
  strony_->setRepeated({headingRow});
}

WydrukRaportu::~WydrukRaportu() = default;

int WydrukRaportu::strony() const { return strony_->pages(); }

PdfPages::Row WydrukRaportu::rowOf(const std::vector<std::string>& texts, Styl style) const {
  PdfPages::Row row;
  for (size_t i = 0; i < raport_.kolumny.size(); ++i) {
    row.cells.push_back({i < texts.size() ? texts[i] : std::string(), x_[i], szerokosc_[i],
                         raport_.kolumny[i].wyrownanieKomorek(), style});
  }
  return row;
}

// The label spans the columns before the first summed one; the sums go under their columns.
PdfPages::Row WydrukRaportu::sumRow(const std::string& label, const std::vector<Decimal>& sums) const {
  PdfPages::Row row;
  size_t first = 0;
  while (first < raport_.kolumny.size() && !raport_.kolumny[first].sumowana) ++first;
  if (first > 0)
    row.cells.push_back(
        {label, 0, x_[first - 1] + szerokosc_[first - 1], Wyrownanie::DoLewej, Styl::Pogrubiony});
  for (size_t i = first; i < raport_.kolumny.size(); ++i) {
    const auto& k = raport_.kolumny[i];
    row.cells.push_back({k.sumowana ? TekstKomorki(sums[i], k.format) : std::string(), x_[i], szerokosc_[i],
                         k.wyrownanieKomorek(), Styl::Pogrubiony});
  }
  row.ruleAbove = true;
  return row;
}

void WydrukRaportu::closeGroup() {
  if (!wGrupie_) return;
  if (naglowekGrupy_) strony_->add(*naglowekGrupy_);
  naglowekGrupy_.reset();
  if (sumowanie_) strony_->add(sumRow("Razem " + grupa_, sumyGrupy_));
  sumyGrupy_.assign(raport_.kolumny.size(), Decimal());
  wGrupie_ = false;
}

void WydrukRaportu::grupa(const std::string& naglowek) {
  closeGroup();
  grupa_ = naglowek;
  wGrupie_ = true;
  naglowekGrupy_ = fullWidth(naglowek, strony_->width(), Styl::Pogrubiony);
}

void WydrukRaportu::wiersz(const std::vector<Value>& komorki) {
  if (komorki.size() > raport_.kolumny.size()) {
    throw std::invalid_argument("Wiersz wydruku „" + raport_.tytul + "” ma więcej wartości niż kolumn");
  }
  std::vector<std::string> texts;
  texts.reserve(komorki.size());
  for (size_t i = 0; i < komorki.size(); ++i) {
    const auto& k = raport_.kolumny[i];
    const Value& v = komorki[i];
    if (k.sumowana && !v.isNil()) {
      if (!v.isNumber()) {
        throw std::invalid_argument("Kolumna „" + k.naglowek + "” wydruku „" + raport_.tytul +
                                    "” jest sumowana, a jej wartość „" + v.toText() + "” nie jest liczbą");
      }
      sumyGrupy_[i] += v.asNumber();
      sumy_[i] += v.asNumber();
    }
    texts.push_back(TekstKomorki(v, k.format));
  }
  const PdfPages::Row row = rowOf(texts, Styl::Zwykly);
  if (naglowekGrupy_) {
    strony_->addTogether({*naglowekGrupy_, row});
    naglowekGrupy_.reset();
  } else {
    strony_->add(row);
  }
}

bool WydrukRaportu::zakoncz() {
  if (zakonczony_) return false;
  zakonczony_ = true;
  closeGroup();
  if (sumowanie_) {
    PdfPages::Row total = sumRow("Ogółem", sumy_);
    total.ruleBelow = true;
    strony_->add(total);
  }
  const std::string plik = doDrukarki_ ? PlikTymczasowyWydruku() : plik_;
  if (!strony_->finish(plik)) {
    Niepowodzenie("Nie udało się przygotować wydruku „" + raport_.tytul + "”: " + strony_->error());
    std::error_code ec;
    if (doDrukarki_ && !plik.empty())
      std::filesystem::remove(plik, ec);  // the temporary file, not the user's
    return false;
  }
  return doDrukarki_ ? OddajWydruk(plik, raport_.tytul) : true;
}

}  // namespace platform
