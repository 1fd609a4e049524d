// The ORD-ZU attachment of a correction (the justification of the correction, version 3): the frame's
// page of twelve fields attached to the open form while its purpose is a correction. Fields: 1 the
// payer's NIP, 2 the taxpayer's NIP, 3 and 4 the payer's surname and first name (or the full name
// twice), 5 the payer's birth date, 6 the payer's REGON, 7 and 8 the taxpayer's surname and first
// name, 9 the taxpayer's birth date, 10 the taxpayer's PESEL, 11 the justification, 12 the bookkeeper's
// notes, which no declaration carries.
#pragma once

namespace platform {

// True attaches the page (a new tab "ORD-ZU" of the form, its fields empty) unless it is attached
// already; false takes it away. Answers whether the page is attached (FormHost::FOrdZu).
bool OBSLUZDOLACZANIEORDZUV3(bool korekta);
// The attached page holds anything.
bool CZYCOSJESTORDZUV3();

}  // namespace platform
