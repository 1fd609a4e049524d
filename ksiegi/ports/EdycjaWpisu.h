// The entry editor as the other deliverables reach it by name: opened on a row of a work area, the
// attachments of the current document row deleted, and the posting interface: the setters through which
// the posters and the import fill a new editor in their fixed order, and the accessors they read back.
// A setter the editor chains in C++ (it answers the editor) answers nothing by name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/ports/DokumentMagazynowy.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/expr/CodeBlock.h"
#include "platform/expr/Port.h"
#include "platform/ui/OknoEdycji.h"

namespace ksiegi::ports::EdycjaWpisu {

inline constexpr std::string_view klasa = "EdycjaWpisu";

// The editor on that row of that work area; without arguments on a new row of WPISY.
using Nowy = platform::ConstructorPort<std::shared_ptr<platform::OknoEdycji>(
    std::optional<std::string> tytul, std::optional<int> obszar, std::optional<long long> rekord)>;
inline const Nowy nowy{klasa};
// Deletes every attachment of the current document row.
inline const platform::ClassMethodPort<void()> usunZalaczniki{klasa, "usunZalaczniki"};
// Whether the document of the current row has attachments.
inline const platform::ClassMethodPort<bool()> istniejaZalaczniki{klasa, "istniejaZalaczniki"};

template <class Sig>
using Metoda = platform::InstanceMethodPort<Sig>;
using platform::Date;
using platform::Decimal;
using platform::Value;

// --- The document header: contractor, number, description, remarks, payment, account.
// A contractor's short name; odswiez (default true) refreshes the contractor's data in the form.
inline const Metoda<void(std::string skrot, std::optional<bool> odswiez)> ustawKontrahenta{
    klasa, "ustawKontrahenta"};
// {full name, address, postal code, town, tax-number prefix, tax number, country code, ""}.
inline const Metoda<void(std::vector<std::string> dane, std::optional<bool> odswiez)> ustawDaneKontrahenta{
    klasa, "ustawDaneKontrahenta"};
inline const Metoda<void()> zmianaDanychKontrahenta{klasa, "zmianaDanychKontrahenta"};
inline const Metoda<void(std::string numer)> ustawNumerDokumentu{klasa, "ustawNumerDokumentu"};
inline const Metoda<void(std::string opis)> ustawOpis{klasa, "ustawOpis"};
inline const Metoda<void(std::string uwagi)> ustawUwagi{klasa, "ustawUwagi"};
inline const Metoda<void(std::string notatki)> ustawNotatki{klasa, "ustawNotatki"};
inline const Metoda<void(bool korekta)> ustawKorekta{klasa, "ustawKorekta"};
inline const Metoda<void(std::string forma)> ustawFormePlatnosci{klasa, "ustawFormePlatnosci"};
inline const Metoda<void(Date termin)> ustawTerminZaplaty{klasa, "ustawTerminZaplaty"};
// Only a number; anything else changes nothing.
inline const Metoda<void(Value konto)> ustawKonto{klasa, "ustawKonto"};
inline const Metoda<void()> ustawKontoKsiegoweAutomatycznie{klasa, "ustawKontoKsiegoweAutomatycznie"};
inline const Metoda<void()> ustawOpisAutomatyczny{klasa, "ustawOpisAutomatyczny"};
inline const Metoda<void(std::string opis)> ustawOpisAutomatycznyGdyGoNieMa{
    klasa, "ustawOpisAutomatycznyGdyGoNieMa"};
inline const Metoda<void()> autoFocusPoKoncieIOpisie{klasa, "autoFocusPoKoncieIOpisie"};
inline const Metoda<void()> ustawDomyslneWartosciPol{klasa, "ustawDomyslneWartosciPol"};
// The document's VAT marking ("FP", "RO") and the partner's PESEL the book columns are written for.
inline const Metoda<void(std::string oznaczenie)> ustawOznaczenieDokumentuVat{klasa,
                                                                              "ustawOznaczenieDokumentuVat"};
inline const Metoda<void(std::string pesel)> ustawPESEL{klasa, "ustawPESEL"};
// The additional VAT marks (GTU_01, TP, ...) of the document; with zKonta (default true) the account's
// marks join them. Nothing given: the account's marks alone.
inline const Metoda<void(std::optional<std::vector<std::string>> oznaczenia, std::optional<bool> zKonta)>
    ustawOznaczeniaDodatkoweVat{klasa, "ustawOznaczeniaDodatkoweVat"};
// A stock or sales document's header put into the form (the editor's title, dates, currency and
// payment follow from it).
inline const Metoda<void(DokumentMagazynowy dokument)> dokumentMagazynowy{klasa, "dokumentMagazynowy"};
// Whether the editor, on saving into the documents being entered, may offer to post the document.
inline const Metoda<void(bool pozwalaj)> pozwalajZaksiegowacDokument{klasa, "pozwalajZaksiegowacDokument"};

// --- Dates. A VAT-side code: "S"/"D" the delivery side, "Z"/"O" the receipt side, else both.
inline const Metoda<void(Date data)> ustawDate{klasa, "ustawDate"};
inline const Metoda<void(Date data)> ustawDateZdarzeniaGospodarczego{klasa,
                                                                     "ustawDateZdarzeniaGospodarczego"};
// With tylkoPoprawnosc the booking-date rules do not run.
inline const Metoda<void(Date data, std::optional<bool> tylkoPoprawnosc)> ustawDateKsiegowania{
    klasa, "ustawDateKsiegowania"};
inline const Metoda<void()> poprawnoscDaty{klasa, "poprawnoscDaty"};
inline const Metoda<void(Date data)> ustawDateSprzedazy{klasa, "ustawDateSprzedazy"};
inline const Metoda<void(Date data)> ustawDateObowiazkuPodatkowego{klasa, "ustawDateObowiazkuPodatkowego"};
inline const Metoda<void(Date data)> ustawDateOtrzymania{klasa, "ustawDateOtrzymania"};
inline const Metoda<void(int miesiac, std::optional<std::string> rodzaj)> ustawMiesiacZaliczeniaDoVAT{
    klasa, "ustawMiesiacZaliczeniaDoVAT"};

// --- Amounts, register, book column and transaction type.
// Rows {rate code, net, VAT} and, optionally, rows {book column or rate code, amount}.
inline const Metoda<void(Value kwoty, Value ksiega)> ustawKwoty{klasa, "ustawKwoty"};
inline const Metoda<bool()> wpiszKwoty{klasa, "wpiszKwoty"};
// The total; with rozbij a gross amount split at the basic rate.
inline const Metoda<void(Decimal kwota, std::optional<bool> rozbij)> ustawKwote{klasa, "ustawKwote"};
inline const Metoda<void(int typ)> ustawTypTransakcji{klasa, "ustawTypTransakcji"};
inline const Metoda<void(int rejestr)> ustawRejestr{klasa, "ustawRejestr"};
inline const Metoda<void(std::optional<bool> mozna)> moznaZmienicRodzajRejestru{klasa,
                                                                                "moznaZmienicRodzajRejestru"};
inline const Metoda<void(int kolumna)> ustawKolumnePKPiR{klasa, "ustawKolumnePKPiR"};
inline const Metoda<void(std::optional<bool> mozna)> moznaZmienicKolumnePKPiR{klasa,
                                                                              "moznaZmienicKolumnePKPiR"};
// The deductible VAT percent, the maximum deductible VAT, "not a cost": each only when given.
inline const Metoda<void(Value procent, Value maxOdl, Value nieZaliczajDoKosztow)> ustawOdliczenieVAT{
    klasa, "ustawOdliczenieVAT"};
inline const Metoda<void(Decimal procent)> ustawBezKupP{klasa, "ustawBezKupP"};
inline const Metoda<void()> wlaczeniePol{klasa, "wlaczeniePol"};
inline const Metoda<void()> sumuj{klasa, "sumuj"};
// The internal proof written with the document: its rows {name, quantity, unit, price}, or the default.
inline const Metoda<void(std::optional<std::vector<Value>> pozycje)> automatycznieWprowadzDowodWewnetrzny{
    klasa, "automatycznieWprowadzDowodWewnetrzny"};

// --- Settlement, payment and currency.
inline const Metoda<void()> niePodlegaRozliczeniu{klasa, "niePodlegaRozliczeniu"};
inline const Metoda<void()> tylkoRozliczenie{klasa, "tylkoRozliczenie"};
// A kind 0 to 2, or its text ("Należność").
inline const Metoda<void(Value rodzaj)> ustawRodzajRozliczenia{klasa, "ustawRodzajRozliczenia"};
inline const Metoda<void(Decimal kwota, std::optional<bool> zmiana)> ustawDoZaplaty{klasa, "ustawDoZaplaty"};
inline const Metoda<void(Decimal kwota)> ustawWartoscRozrachunku{klasa, "ustawWartoscRozrachunku"};
inline const Metoda<void(Decimal kwota)> ustawZaplacono{klasa, "ustawZaplacono"};
inline const Metoda<void(int numer)> ustawNumerEwidencji{klasa, "ustawNumerEwidencji"};
inline const Metoda<void(std::optional<bool> kasowy)> ustawKasowy{klasa, "ustawKasowy"};
inline const Metoda<void(std::string kod, std::optional<bool> zmiana)> ustawWalute{klasa, "ustawWalute"};
inline const Metoda<void(Decimal kurs, std::optional<std::string> tabela, std::optional<Date> data)>
    ustawKurs{klasa, "ustawKurs"};
inline const Metoda<void(Decimal kurs, std::optional<std::string> tabela, std::optional<Date> data)>
    ustawKursVAT{klasa, "ustawKursVAT"};

// --- Identifiers and the e-invoice link.
inline const Metoda<void(std::string uid, std::optional<int> sync)> ustawUid{klasa, "ustawUid"};
inline const Metoda<void()> uzupelnijUIDJesliBrakuje{klasa, "uzupelnijUIDJesliBrakuje"};
inline const Metoda<void(std::string typ)> ustawDorvTyp{klasa, "ustawDorvTyp"};
inline const Metoda<void(std::string numer)> ustawDorvRef{klasa, "ustawDorvRef"};
inline const Metoda<void(Date data)> ustawDorvData{klasa, "ustawDorvData"};
inline const Metoda<void(Date data)> ustawDorvDataFaktury{klasa, "ustawDorvDataFaktury"};

// --- An import walk's skip and delete, the OCR fill: each false when nothing was done.
// naPomin and naUsun give a shown editor its "Pomiń" and "Usuń" buttons: each asks, closes the editor
// unsaved and runs the block.
inline const Metoda<void(std::function<void()> blok)> naPomin{klasa, "naPomin"};
inline const Metoda<void(std::function<void()> blok)> naUsun{klasa, "naUsun"};
inline const Metoda<bool()> pomin{klasa, "pomin"};
inline const Metoda<bool()> usun{klasa, "usun"};
inline const Metoda<bool()> ocr{klasa, "ocr"};

// --- What the form holds now.
inline const Metoda<int()> konto{klasa, "konto"};
inline const Metoda<std::string()> kontrahent{klasa, "kontrahent"};
inline const Metoda<std::string()> numerDokumentu{klasa, "numerDokumentu"};
inline const Metoda<std::string()> opis{klasa, "opis"};
inline const Metoda<std::string()> nip{klasa, "nip"};
inline const Metoda<Date()> dataDokumentu{klasa, "dataDokumentu"};
inline const Metoda<Date()> dataZdarzeniaGospodarczego{klasa, "dataZdarzeniaGospodarczego"};
inline const Metoda<Decimal()> razem{klasa, "razem"};
inline const Metoda<Decimal()> razemDoPKPiR{klasa, "razemDoPKPiR"};
inline const Metoda<Decimal()> doZaplaty{klasa, "doZaplaty"};
inline const Metoda<Decimal()> kurs{klasa, "kurs"};  // the rate the currency field holds (or found)
inline const Metoda<int()> rodzajRozliczenia{klasa, "rodzajRozliczenia"};
inline const Metoda<int()> rodzajRejestru{klasa, "rodzajRejestru"};
inline const Metoda<int()> typTransakcji{klasa, "typTransakcji"};
inline const Metoda<bool()> zlyDlug{klasa, "zlyDlug"};
inline const Metoda<bool()> proceduraVATmarza{klasa, "proceduraVATmarza"};
inline const Metoda<bool()> napewnoSprzedaz{klasa, "napewnoSprzedaz"};
inline const Metoda<bool()> napewnoKoszt{klasa, "napewnoKoszt"};

}  // namespace ksiegi::ports::EdycjaWpisu
