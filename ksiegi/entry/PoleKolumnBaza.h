// What the tax-book column field and the lump-sum rate field share: positions built from descriptors
// {code, label, print flag} and rebuilt only when the descriptors change (amounts carried by code), the
// chosen column kept equal to the book total less the other positions in a VAT-register document, the
// column change that moves the amount, the book array in, and the view after deductions. The two
// fields differ in their descriptors, their sum and partner rows, and the columns they write.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/entry/KolumnyKsiegi.h"
#include "ksiegi/entry/PoleZlozone.h"
#include "platform/core/Decimal.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/XbpStaticScalable.h"

namespace ksiegi {

struct OpisKolumny {
  int kod = 0;  // the stored KSIEGA code of the position's column; 0 a row without amount
  std::string opis;
  bool drukuj = false;
  bool operator==(const OpisKolumny&) const = default;
};

template <class Pozycja>
class PoleKolumnBaza : public platform::XbpStaticScalable, public PoleZlozone {
 public:
  PoleKolumnBaza(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar)
      : platform::XbpStaticScalable(rodzic, polozenie, rozmiar) {
    create();
  }
  platform::Control& kontrolka() override { return *this; }

  int nKsiega() const { return kolumna_; }
  bool lWymusZapis = false;  // the positions are written even when nothing is split
  void ustawWymusZapis(bool wymus) override { lWymusZapis = wymus; }
  const std::vector<Pozycja*>& pozycje() const { return aKolumna_; }
  const std::vector<OpisKolumny>& opisy() const { return aKolumny_; }
  bool pozycjaKolumnyJestSuma(size_t i) const { return sumaJest_ && i == suma_; }

  // Builds the positions for the chosen column and the year, or keeps them when their descriptors are
  // the same (a single amount then moves to the chosen column).
  void UtworzKolumny(std::optional<int> rok = {}) override {
    const bool byly = !aKolumny_.empty();
    std::optional<size_t> suma;
    const std::vector<OpisKolumny> nowe = zbudujOpisy(rok, suma);
    if (byly && nowe == aKolumny_) {
      int ile = 0;
      platform::Decimal razem;
      for (size_t i = 0; i < aKolumna_.size(); ++i) {
        if (pozycjaKolumnyJestSuma(i)) continue;
        const platform::Decimal k = kwota(i);
        if (!k.isZero()) {
          ++ile;
          razem += k;
        }
      }
      if (ile == 1) {
        for (Pozycja* p : aKolumna_) p->UstawDana(platform::Value(platform::Decimal()));
        ustawRazem(razem);
      }
    } else {
      lPokazOdliczenia_ = false;
      aKolumny_ = nowe;
      przedPrzebudowa();
      std::vector<std::pair<int, platform::Decimal>> stare;
      for (Pozycja* p : aKolumna_) {
        stare.emplace_back(p->Ksiega(), p->PobierzDana().toNumber());
        usun(*p);
      }
      aKolumna_.clear();
      sumaJest_ = suma.has_value();
      suma_ = suma.value_or(0);
      if (!sumaJest_ && maSume()) {
        for (const OpisKolumny& o : aKolumny_) {
          if (o.kod != 0) {
            sumaJest_ = true;
            suma_ = aKolumny_.size() - 1;
            break;
          }
        }
      }
      for (size_t i = 0; i < aKolumny_.size(); ++i) {
        Pozycja& p = utworzPozycje(platform::Point{5, 30 * (9 - static_cast<int>(i))}, aKolumny_[i]);
        p.bOblicz = [this] { Sumuj(); };
        for (const auto& [kod, k] : stare) {
          if (kod == p.Ksiega() && kod != 0) {
            p.UstawDana(platform::Value(k));
            break;
          }
        }
        aKolumna_.push_back(&p);
        poUtworzeniu(p, aKolumny_[i]);
      }
      if (byly) Sumuj();
    }
    WlaczeniePol();
  }

  void WlaczeniePol() {
    const bool wlaczone = platform::XbpStaticScalable::isEnabled();
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      Pozycja* p = aKolumna_[i];
      if (!wlaczone || pozycjaKolumnyJestSuma(i) || (p->Ksiega() == kolumna_ && nRejestr != 0)) {
        p->Disable();
      } else {
        p->Enable();
      }
    }
  }
  void WlaczeniePol(int rejestr) override {
    nRejestr = rejestr;
    WlaczeniePol();
  }

  void Sumuj() override {
    // The editor reads the sum (suma()) in its callback.
    if (kolumna_ != 0) {
      const bool podglad = bPodglad && bPodglad();
      if (nRejestr != 0 && !podglad && bRazem) rozdziel(bRazem());
      sumujPoleSumy();
    }
    if (bSumuj) bSumuj();
  }
  platform::Decimal suma() const override { return kolumna_ == 0 ? platform::Decimal() : sumaPozycji(); }

  void ustawRazem(const platform::Decimal& kwota) override {
    if (kolumna_ == 0) return;
    rozdziel(kwota);
    sumujPoleSumy();
  }

  void ZmienKsiege(int kod) override {
    platform::Decimal przenoszona;
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (pozycjaKolumnyJestSuma(i) || aKolumna_[i]->Ksiega() != kolumna_ || kolumna_ == 0) continue;
      przenoszona = kwota(i);
      aKolumna_[i]->UstawDana(platform::Value(platform::Decimal()));
      break;
    }
    kolumna_ = kod;
    if (przenoszona.isZero() || kod == 0) return;
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (aKolumna_[i]->Ksiega() == kod) aKolumna_[i]->UstawDana(platform::Value(kwota(i) + przenoszona));
    }
  }

  void WpiszKwoty(const std::vector<WierszKwot>& wiersze) override {
    for (const WierszKwot& w : wiersze) {
      for (Pozycja* p : aKolumna_) {
        if (p->Ksiega() == w.kod && w.kod != 0 && p->isEnabled()) p->UstawDana(platform::Value(w.kwota));
      }
    }
    Sumuj();
  }

  void WypelnijPola() override {
    for (Pozycja* p : aKolumna_) p->WypelnijPola();
  }

  bool Wypelnione() const override {
    for (const Pozycja* p : aKolumna_) {
      if (p->Wypelnione()) return true;
    }
    return false;
  }
  bool CzyJestCoSumowac() const override {
    for (const OpisKolumny& o : aKolumny_) {
      if (o.kod != 0) return true;
    }
    return false;
  }
  platform::Value PobierzDana(const platform::Column& kolumna) const override {
    platform::Decimal k;
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (!pozycjaKolumnyJestSuma(i) && taSamaKolumna(kolumnaPozycji(*aKolumna_[i]), kolumna)) k = kwota(i);
    }
    return platform::Value(k);
  }
  void UstawDana(const platform::Column& kolumna, const platform::Value& wartosc) override {
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (!pozycjaKolumnyJestSuma(i) && taSamaKolumna(kolumnaPozycji(*aKolumna_[i]), kolumna))
        aKolumna_[i]->UstawDana(wartosc);
    }
    Sumuj();
  }
  using platform::XbpStaticScalable::PobierzDana;
  using platform::XbpStaticScalable::UstawDana;
  platform::Field* pole(const platform::Column& kolumna) const override {
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (!pozycjaKolumnyJestSuma(i) && taSamaKolumna(kolumnaPozycji(*aKolumna_[i]), kolumna))
        return aKolumna_[i]->oWartosc;
    }
    return nullptr;
  }
  void SetInputFocus() override {
    if (!aKolumna_.empty()) aKolumna_.front()->SetInputFocus();
  }
  void Disable() override {
    for (Pozycja* p : aKolumna_) p->Disable();
    disable();
  }
  bool isEnabled() const override { return platform::XbpStaticScalable::isEnabled(); }
  void zeruj() override {}
  platform::Decimal RazemBrutto() const override { return suma(); }
  platform::Decimal RazemVat() const override { return {}; }
  platform::Decimal PobierzBrutto(std::optional<int> kod = {}) const override { return kwotaKodu(kod); }
  platform::Decimal PobierzNetto(std::optional<int> kod = {}) const override { return kwotaKodu(kod); }

  // On: the positions show the book values of the unsaved form (a scratch row) and take no input.
  void pokazOdliczenia(bool pokaz) override {
    if (pokaz == lPokazOdliczenia_) return;
    if (pokaz) {
      if (bZRekordem) bZRekordem("PKPiR", [this] { pokazOdliczeniaWlacz(); });
      return;
    }
    lPokazOdliczenia_ = false;
    for (Pozycja* p : aKolumna_) {
      if (!p->cargo.isNil()) p->UstawDana(p->cargo);
      p->cargo = platform::Value();
    }
    poOdliczeniachWylaczone();
    WlaczeniePol();
  }
  bool poOdliczeniach() const override { return lPokazOdliczenia_; }
  void pokazOdliczeniaWlacz() {
    lPokazOdliczenia_ = true;
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      Pozycja* p = aKolumna_[i];
      p->Disable();
      p->cargo = p->PobierzDana();
      if (p->Ksiega() != 0 && !pozycjaKolumnyJestSuma(i))
        p->UstawDana(platform::Value(wartoscKsiegowa(p->Ksiega())));
    }
    poOdliczeniachWlaczone();
    sumujPoleSumy();
  }
  void wyczysc() override {
    for (Pozycja* p : aKolumna_) p->UstawDana(platform::Value(platform::Decimal()));
  }

 protected:
  // The descriptors for the chosen column and the year; suma: the index of the sum row, when one is.
  virtual std::vector<OpisKolumny> zbudujOpisy(std::optional<int> rok, std::optional<size_t>& suma) = 0;
  virtual Pozycja& utworzPozycje(platform::Point polozenie, const OpisKolumny& opis) = 0;
  virtual void przedPrzebudowa() {}
  virtual void poUtworzeniu(Pozycja&, const OpisKolumny&) {}
  virtual void poOdliczeniachWlaczone() {}
  virtual void poOdliczeniachWylaczone() {}
  virtual bool maSume() const { return false; }
  virtual const platform::Column* kolumnaPozycji(const Pozycja& p) const = 0;
  virtual platform::Decimal wartoscKsiegowa(int kod) const = 0;

  platform::Decimal kwota(size_t i) const { return aKolumna_[i]->PobierzDana().toNumber(); }
  platform::Decimal sumaPozycji() const {
    platform::Decimal s;
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (!pozycjaKolumnyJestSuma(i)) s += kwota(i);
    }
    return s;
  }
  platform::Decimal kwotaKodu(std::optional<int> kod) const {
    platform::Decimal s;
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (!pozycjaKolumnyJestSuma(i) && (!kod || aKolumna_[i]->Ksiega() == *kod)) s += kwota(i);
    }
    return s;
  }
  // The positions of the chosen column take the amount less the other positions.
  void rozdziel(const platform::Decimal& razem) {
    platform::Decimal inne;
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (!pozycjaKolumnyJestSuma(i) && aKolumna_[i]->Ksiega() != kolumna_) inne += kwota(i);
    }
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (!pozycjaKolumnyJestSuma(i) && aKolumna_[i]->Ksiega() == kolumna_)
        aKolumna_[i]->UstawDana(platform::Value(razem - inne));
    }
  }
  // The sum row shows the positions above it.
  void sumujPoleSumy() {
    if (!sumaJest_ || suma_ >= aKolumna_.size()) return;
    platform::Decimal s;
    for (size_t i = 0; i < suma_; ++i) s += kwota(i);
    aKolumna_[suma_]->UstawDana(platform::Value(s));
  }
  // Absolute amounts of the enabled positions (or of all).
  platform::Decimal sumaBezwzgledna(bool wszystkie) const {
    platform::Decimal s;
    for (size_t i = 0; i < aKolumna_.size(); ++i) {
      if (pozycjaKolumnyJestSuma(i) || (!wszystkie && !aKolumna_[i]->isEnabled())) continue;
      const platform::Decimal k = kwota(i);
      s += k < platform::Decimal() ? platform::Decimal() - k : k;
    }
    return s;
  }

  std::vector<Pozycja*> aKolumna_;
  std::vector<OpisKolumny> aKolumny_;
  bool sumaJest_ = false;
  size_t suma_ = 0;
  bool lPokazOdliczenia_ = false;
};

}  // namespace ksiegi
