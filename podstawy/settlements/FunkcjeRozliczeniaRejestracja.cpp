// FunkcjeRozliczenia as expressions, list columns and other deliverables reach it by name:
// "FunkcjeRozliczenia():doZaplaty()" on a journal row, the schedules for the suite's settlement windows.
#include <optional>
#include <string>

#include "platform/expr/ClassRegistry.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy {

namespace {

using F = FunkcjeRozliczenia;
using platform::Date;
using platform::Decimal;
using OptDate = std::optional<Date>;
using OptInt = std::optional<int>;

// Binds the names used in expressions to the C++ functions that do the work. The binding happens
// while the registrar object is constructed at program start, so no call from elsewhere in this
// file is needed. Functions whose arguments must all be given are bound directly; those with
// arguments an expression may leave out go through a small lambda that fills the gap. A missing
// day becomes the empty date, which the settlement functions read as "no day given", a missing
// text becomes an empty one and a missing flag becomes false.
Date dzien(const OptDate& d) { return d.value_or(Date()); }

// The quoted names are what expressions look up, so renaming a C++ function must leave its string
// alone. A function pointer carries no default arguments, which is why functions relying on them
// are wrapped in lambdas. Nothing refers to this object by name, so a linker may leave it out if
// the file is built into a static library.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeRozliczenia")
        .classMethod("wybierzLataDoPrzygotowania", &F::wybierzLataDoPrzygotowania)
        .classMethod("przygotujTerminarzZobowiazanWPamieci",
                     [](const std::optional<std::string>& skr, OptDate naDzien) {
                       // Without a short name the schedule covers all contractors; without a day
                       // it shows the present state and includes open stock documents, which a
                       // schedule as of a day leaves out.
                       return F::przygotujTerminarzZobowiazanWPamieci(skr.value_or(""), dzien(naDzien));
                     })
        .classMethod("przygotujTerminarzNaleznosciWPamieci",
                     [](const std::optional<std::string>& skr, OptDate naDzien,
                        const std::optional<std::string>& rodzaj) {
                       // An omitted kind becomes an empty text, which differs from "Faktura", so
                       // the setting that hides receivables not yet due has no effect.
                       return F::przygotujTerminarzNaleznosciWPamieci(skr.value_or(""), dzien(naDzien),
                                                                      rodzaj.value_or(""));
                     })
        .classMethod("PrzedstawicielHandlowy", &F::PrzedstawicielHandlowy)
        .classMethod("uwzglednijWTerminarzuZobowiazan",
                     [](OptDate naDzien, OptInt rok) {
                       // The year is handed on still optional, so the called function can tell a
                       // missing year from a given one; only the day is replaced here.
                       return F::uwzglednijWTerminarzuZobowiazan(dzien(naDzien), rok);
                     })
        .classMethod("uwzglednijWTerminarzuNaleznosci",
                     [](OptDate naDzien, OptInt rok, const std::optional<std::string>& rodzaj) {
                       // Tests the current journal row, so it has to be evaluated while a row is
                       // selected. The empty kind again switches off the due-date condition.
                       return F::uwzglednijWTerminarzuNaleznosci(dzien(naDzien), rok, rodzaj.value_or(""));
                     })
        .classMethod("doZaplaty", &F::doZaplaty)
        .classMethod("doZaplatyWWalucie", &F::doZaplatyWWalucie)
        .classMethod("doZaplatyDokument", &F::doZaplatyDokument)
        .classMethod("zaplacono",
                     [](std::optional<bool> wWalucie, OptDate naDzien, OptInt rok) {
                       // With no arguments this gives the amount paid in the home currency with no
                       // day limit.
                       return F::zaplacono(wWalucie.value_or(false), dzien(naDzien), rok);
                     })
        .classMethod("zaplaconoWWalucie", &F::zaplaconoWWalucie)
        .classMethod(
            "wartoscRozrachunku",
            [](std::optional<bool> wWalucie) { return F::wartoscRozrachunku(wWalucie.value_or(false)); })
        .classMethod("wartoscRozrachunkuWWalucie", &F::wartoscRozrachunkuWWalucie)
        .classMethod("vatRozrachunku",
                     [](std::optional<bool> wWalucie) { return F::vatRozrachunku(wWalucie.value_or(false)); })
        .classMethod("rozliczony",
                     [](OptDate naDzien, OptInt rok) { return F::rozliczony(dzien(naDzien), rok); })
        .classMethod("nieRozliczony",
                     [](OptDate naDzien, OptInt rok) { return F::nieRozliczony(dzien(naDzien), rok); })
        .classMethod("niedoplata",
                     [](OptDate naDzien, OptInt rok) { return F::niedoplata(dzien(naDzien), rok); })
        .classMethod("nadplata", [](OptDate naDzien, OptInt rok) { return F::nadplata(dzien(naDzien), rok); })
        .classMethod("wprowadzZaplateDoDokumentu", &F::wprowadzZaplateDoDokumentu)
        .classMethod("usunZaplateDoDokumentu", &F::usunZaplateDoDokumentu)
        .classMethod("aktualizujZaplacono", &F::aktualizujZaplacono)
        .classMethod("aktualizujZaplaconoWszystkichDokumentow", &F::aktualizujZaplaconoWszystkichDokumentow)
        .classMethod("typRozliczeniaDokumentu", &F::typRozliczeniaDokumentu)
        .classMethod("aktualizujZaplaconoDlaDokumentu", &F::aktualizujZaplaconoDlaDokumentu)
        .classMethod("nadplataDlaDokumentu", &F::nadplataDlaDokumentu)
        .classMethod("wartoscRozrachunkuDokumentu",
                     [](int rok, const std::string& skr, const std::string& numer, Date data) {
                       // The C++ function can also report the currency through a pointer, which an
                       // expression cannot supply. The lambda leaves it at its default;
                       // walutaDokumentu returns the currency by itself.
                       return F::wartoscRozrachunkuDokumentu(rok, skr, numer, data);
                     })
        .classMethod("wartoscRozrachunkuDokumentuTylkoZaksiegowana",
                     [](int rok, const std::string& skr, const std::string& numer, Date data) {
                       // Without the currency pointer a result of 0 does not show whether the
                       // document is unposted or its posted rows add up to 0.
                       return F::wartoscRozrachunkuDokumentuTylkoZaksiegowana(rok, skr, numer, data);
                     })
        .classMethod("zaplaconoZaDokument", &F::zaplaconoZaDokument)
        .classMethod("walutaDokumentu", &F::walutaDokumentu)
        .classMethod("wartoscNettoBruttoDokumentuWWalucie", &F::wartoscNettoBruttoDokumentuWWalucie)
        .classMethod("wartoscRozrachunkuDokumentuWWalucie", &F::wartoscRozrachunkuDokumentuWWalucie)
        .classMethod("wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie",
                     &F::wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie)
        .classMethod("zaplaconoZaDokumentWWalucie", &F::zaplaconoZaDokumentWWalucie)
        .classMethod("opoznienie", [](const std::string& skr, const std::string& numer, Date data,
                                      int rok) { return F::opoznienie(skr, numer, data, rok); })
        .classMethod("dataZaplaty", &F::dataZaplaty)
        .classMethod("wartoscRozrachunkuDokumentuMagazynowego", &F::wartoscRozrachunkuDokumentuMagazynowego)
        .classMethod("colorBlock", &F::colorBlock)
        .classMethod("obliczTerminZaplaty", &F::obliczTerminZaplaty)
        .classMethod("walutaKonta", &F::walutaKonta)};

}  // namespace

}  // namespace podstawy
