// The company of the register-builder tests: the document-function company (year folders 2023 and
// 2024, March 2024) with the year 2025 too, and helpers that write rows and read a built register.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/testing/FirmaTestowa.h"

namespace ksiegi::testy {

using Kolumny = std::vector<std::pair<std::string, std::string>>;

class FirmaRejestrow : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    utworzRok(2025);
  }

  // A value of the table's column from its text: numbers with a dot, dates YYYY-MM-DD, logicals T/F.
  static platform::Value wartosc(const std::string& tabela, const std::string& kolumna,
                                 const std::string& tekst) {
    const platform::ColumnDef* c = platform::XdlTable(tabela).column(kolumna);
    if (!c) throw std::runtime_error("Tabela " + tabela + " nie ma kolumny " + kolumna);
    switch (c->type) {
      case 'N':
        return platform::Decimal::parse(tekst);
      case 'D':
        if (tekst.empty()) return platform::Date();
        return platform::Date::fromYmd(std::stoi(tekst.substr(0, 4)), std::stoi(tekst.substr(5, 2)),
                                       std::stoi(tekst.substr(8, 2)));
      case 'L':
        return tekst == "T";
      default:
        return tekst;
    }
  }

  // Appends a row to the table (of that year's folder of the company's root; 0 the alias) and closes it.
  void dopisz(const std::string& tabela, const Kolumny& kolumny, int rok = 0, std::string korzen = {}) {
    if (korzen.empty()) korzen = katalog();
    const std::string cel = rok == 0 ? tabela : korzen + std::to_string(rok) + "/" + tabela;
    platform::KontekstZbioru t;
    if (!t.otworz(cel))
      throw std::runtime_error("Nie można otworzyć " + cel + ": " + platform::OstatniBladDanych());
    if (!platform::RecAppend(true)) throw std::runtime_error("Nie można dopisać do " + cel);
    for (const auto& [k, v] : kolumny) platform::FieldPut(k, wartosc(tabela, k, v));
    platform::RecUnlock();
  }

  // The rows of the selected work table in NR order, each column as text (texts trimmed).
  static std::vector<std::map<std::string, std::string>> wiersze(int porzadek = 1) {
    std::vector<std::map<std::string, std::string>> wynik;
    const platform::TableDef& def = platform::XdlTable(platform::Alias());
    platform::UstawPorzadek(porzadek);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      std::map<std::string, std::string> w;
      for (const auto& c : def.columns) {
        if (!platform::IsFieldVar(c.name)) continue;
        const platform::Value v = platform::FieldGet(c.name);
        std::string t = v.isText() ? platform::AllTrim(v.asText()) : v.toText();
        if (v.isLogical()) t = v.asLogical() ? "T" : "F";
        if (v.isDate()) {
          const platform::Date d = v.asDate();
          t = d.isEmpty()
                  ? ""
                  : v.toText().substr(0, 4) + "-" + v.toText().substr(4, 2) + "-" + v.toText().substr(6, 2);
        }
        w[c.name] = t;
      }
      wynik.push_back(std::move(w));
    }
    return wynik;
  }
};

}  // namespace ksiegi::testy
