// The ORD-ZU attachment of a correction (the justification of the correction, version 3): the frame's
// page of twelve fields attached to the open form while its purpose is a correction. Fields: 1 the
// payer's NIP, 2 the taxpayer's NIP, 3 and 4 the payer's surname and first name (or the full name
// twice), 5 the payer's birth date, 6 the payer's REGON, 7 and 8 the taxpayer's surname and first
// name, 9 the taxpayer's birth date, 10 the taxpayer's PESEL, 11 the justification, 12 the bookkeeper's
// notes, which no declaration carries.
// The ORD-ZU page of 2012, attached by the forms of 2017 and before, has fourteen: 1 the kind of the
// payer's identifier ("0" NIP), 2 and 3 the payer's NIP and PESEL, 4 the kind of the taxpayer's
// identifier, 5 and 6 the taxpayer's NIP and PESEL, 7 and 8 the payer's surname and first name (or the
// full name twice), 9 the payer's birth date, 10 the payer's REGON, 11 and 12 the taxpayer's surname and
// first name, 13 the taxpayer's birth date, 14 the justification.
#pragma once

namespace platform {

// True attaches the page (a new tab "ORD-ZU" of the form, its fields empty) unless it is attached
// already; false takes it away. Answers whether the page is attached (FormHost::FOrdZu).
bool OBSLUZDOLACZANIEORDZUV3(bool korekta);
bool OBSLUZDOLACZANIEORDZUV2V2012(bool korekta);
constexpr int kPolaOrdZuV3 = 12;
constexpr int kPolaOrdZu2012 = 14;
// The fields of each page by what they hold.
struct PolaOrdZuV3 {
  static constexpr int kNipPlatnika = 1, kNipPodatnika = 2, kNazwiskoPlatnika = 3, kImiePlatnika = 4,
                       kUrodzeniePlatnika = 5, kRegonPlatnika = 6, kNazwiskoPodatnika = 7, kImiePodatnika = 8,
                       kUrodzeniePodatnika = 9, kPeselPodatnika = 10, kUzasadnienie = 11, kNotatki = 12;
};
struct PolaOrdZu2012 {
  static constexpr int kRodzajIdPlatnika = 1, kNipPlatnika = 2, kPeselPlatnika = 3, kRodzajIdPodatnika = 4,
                       kNipPodatnika = 5, kPeselPodatnika = 6, kNazwiskoPlatnika = 7, kImiePlatnika = 8,
                       kUrodzeniePlatnika = 9, kRegonPlatnika = 10, kNazwiskoPodatnika = 11,
                       kImiePodatnika = 12, kUrodzeniePodatnika = 13, kUzasadnienie = 14;
};
// The attached page (of either kind) holds anything.
bool CZYCOSJESTORDZUV3();

}  // namespace platform
