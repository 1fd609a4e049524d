// The SME record and the sales and purchase register openers: the VAT register builder of a fixed kind.
#include "ksiegi/registers/vat/EwidencjaSme.h"

#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Value.h"
#include "platform/expr/ClassRegistry.h"

namespace ksiegi {

// An SME build fills EWIDSME instead of EWIDVAT. EwidencjaVat::przygotuj clears the three static
// results before the walk, so each build replaces those of the last; if the table can't be opened,
// the call returns before that and the old results stay.
int EwidencjaSme::otworz(std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                         std::optional<bool> niezaksiegowane, const std::optional<std::string>& katalog) {
  // This kind never takes the cash-method branch of the walk, so payments don't decide which rows
  // enter.
  return EwidencjaVat::otworz(od, doDnia, niezaksiegowane, katalog, EwidencjaVat::kSME);
}

// Rows are picked by their sales-side VAT month, and any nonzero REJESTR passes, so a purchase can
// enter too.
int EwidencjaVatSprzedazy::otworz(std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                                  std::optional<bool> niezaksiegowane,
                                  const std::optional<std::string>& katalog) {
  return EwidencjaVat::otworz(od, doDnia, niezaksiegowane, katalog, EwidencjaVat::kSprzedazy);
}

// A row with BEZODL_P of 100 is left out unless the company's
// VatOdliczenie0UjmowanyWEwidencjiZakupow is set.
int EwidencjaVatZakupow::otworz(std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                                std::optional<bool> niezaksiegowane,
                                const std::optional<std::string>& katalog) {
  return EwidencjaVat::otworz(od, doDnia, niezaksiegowane, katalog, EwidencjaVat::kZakupow);
}

namespace {
// The fifth argument of the openers is accepted and not used.
using Opcja = platform::Value;
// The three results are registered as methods that read the statics at each call, so they are
// meaningful only after otworz has run.
const platform::ClassRegistrar kSme{
    platform::ClassDef("EwidencjaSme")
        .inherits("EwidencjaVat")
        .classMethod("otworz", [](std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                                  std::optional<bool> n, const std::optional<std::string>& katalog,
                                  const Opcja&) { return EwidencjaSme::otworz(od, doDnia, n, katalog); })
        .classMethod("nKwotaEUR", [] { return EwidencjaSme::nKwotaEUR; })
        .classMethod("lPrzekroczonoLimit", [] { return EwidencjaSme::lPrzekroczonoLimit; })
        .classMethod("dDataPrzekroczeniaLimitu", [] { return EwidencjaSme::dDataPrzekroczeniaLimitu; })};
// In EwidencjaVat::otworz the fifth argument is the register kind; here it is dropped, so a caller
// can't change the kind.
const platform::ClassRegistrar kSprzedazy{
    platform::ClassDef("EwidencjaVatSprzedazy")
        .classMethod("otworz",
                     [](std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                        std::optional<bool> n, const std::optional<std::string>& katalog,
                        const Opcja&) { return EwidencjaVatSprzedazy::otworz(od, doDnia, n, katalog); })};
// Absent arguments pass through as empty optionals; EwidencjaVat::otworz turns missing dates into
// the first and last day of RokKsiegowy.
const platform::ClassRegistrar kZakupow{
    platform::ClassDef("EwidencjaVatZakupow")
        .classMethod("otworz",
                     [](std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                        std::optional<bool> n, const std::optional<std::string>& katalog,
                        const Opcja&) { return EwidencjaVatZakupow::otworz(od, doDnia, n, katalog); })};
}  // namespace

}  // namespace ksiegi
