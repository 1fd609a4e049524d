// The company settings the program reads or writes (the table USTAW, one row per key), each with the
// type of value it holds.
#pragma once

#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/services/UstawienieFirmy.h"

namespace platform::ustawienia {

using Flaga = UstawienieFirmy<bool>;
using Liczba = UstawienieFirmy<Decimal>;
using Data = UstawienieFirmy<Date>;
using Tekst = UstawienieFirmy<std::string>;

// Periods and posting.
inline constexpr Data ZAMK_DATA{"ZAMK_DATA"};      // the last day of the closed periods
inline constexpr Tekst KZAPLATA{"KZAPLATA"};       // the payment form a new document takes
inline constexpr Flaga KURSVAT{"KURSVAT"};         // the VAT rate field shown even when it is the document's
inline constexpr Liczba REJVBRT{"REJVBRT"};        // not 0: a register's gross is its net plus VAT
inline constexpr Liczba DW_PREFIKS{"DW_PREFIKS"};  // 1: an internal proof's number in words

// The tax book.
inline constexpr Flaga PKPIR_NR{"PKPIR_NR"};    // the book's numbers kept in the journal
inline constexpr Flaga PKPIRFP{"PKPIRFP"};      // the book and lump sum by the cash method of income tax
inline constexpr Flaga PKPIR_UKW{"PKPIR_UKW"};  // no currency note in the book's remarks
// The lump sum: negative revenue is not carried into the next period, a negative base counts as 0.
inline constexpr Flaga EPNPP{"EPNPP"};

// The VAT and lump-sum registers: years walked before and after the period.
inline constexpr Liczba VLW{"VLW"};
inline constexpr Liczba VLP{"VLP"};
inline constexpr Liczba RLW{"RLW"};
inline constexpr Liczba RLP{"RLP"};
// The VAT cash method: always for a document of the small taxpayer's method, of Art. 19a.
inline constexpr Flaga M_KASRDOK{"M_KASRDOK"};
inline constexpr Flaga M_KASWDOK{"M_KASWDOK"};

// The import: the lookups of a document's contractor a company turns off (by tax number, short name,
// full name) or on (the full name as a short name), and how OCR rows are entered.
inline constexpr Flaga IMNWNIP{"IMNWNIP"};
inline constexpr Flaga IMNWNSKR{"IMNWNSKR"};
inline constexpr Flaga IMWNSKRP{"IMWNSKRP"};
inline constexpr Flaga IMNWNPEL{"IMNWNPEL"};
inline constexpr Flaga OCR_BPOT{"OCR_BPOT"};  // set: an OCR row is entered without the editor shown
inline constexpr Flaga OCR_KIMP{"OCR_KIMP"};  // set: an OCR row's missing contractor is asked about

// Duplicates of a document.
inline constexpr Flaga DUPL_NUM{"DUPL_NUM"};    // the number not compared
inline constexpr Flaga DUPL_NUMD{"DUPL_NUMD"};  // the number compared exactly
inline constexpr Flaga DUPL_SKR{"DUPL_SKR"};    // the contractor not compared
inline constexpr Flaga DUPL_NIP{"DUPL_NIP"};    // the NIP compared
inline constexpr Flaga DUPL_PNPN{"DUPL_PNPN"};  // a document without a NIP compared by the contractor
inline constexpr Flaga DUPL_DD{"DUPL_DD"};      // the document's date compared
inline constexpr Flaga DUPL_WA{"DUPL_WA"};      // the amount compared
inline constexpr Flaga DUPL_ZBDS{"DUPL_ZBDS"};  // sales left out of the list of duplicates
inline constexpr Flaga DUPL_ZBDZ{"DUPL_ZBDZ"};  // purchases left out of the list of duplicates

// Contractors and settlements.
inline constexpr Flaga PNIDAKJN{"PNIDAKJN"};      // a document's copy of a contractor counts where filled
inline constexpr Liczba TNLLPP{"TNLLPP"};         // years the schedule looks back beyond five
inline constexpr Flaga TNKPUT{"TNKPUT"};          // a schedule of invoices leaves out what is not yet due
inline constexpr Tekst T_ROZL_TYP{"T_ROZL_TYP"};  // set: the schedule takes every unsettled receivable

// Stock and e-invoices.
inline constexpr Flaga DORV{"DORV"};            // the national e-invoice system in use
inline constexpr Data DORV_DATA{"DORV_DATA"};   // from which day it is binding
inline constexpr Tekst DORV_SRO{"DORV_SRO"};    // the e-invoice system's environment (its host)
inline constexpr Tekst DORVTKN{"DORVTKN"};      // the authorisation token, enciphered
inline constexpr Tekst DORV_AW{"DORV_AW"};      // set: the session is ended when the program ends
inline constexpr Liczba SWOCKL{"SWOCKL"};       // years further back for a customer's last price
inline constexpr Flaga NIE_MIN_M{"NIE_MIN_M"};  // the minimal margin not checked
inline constexpr Liczba MIN_MARZA{"MIN_MARZA"};
inline constexpr Flaga NOCWSZ{"NOCWSZ"};  // templates priced at the contractor's preferred prices
inline constexpr Flaga KTISCN{"KTISCN"};  // prices sent to the goods catalogue
inline constexpr Flaga KTISST{"KTISST"};  // stock levels sent to the goods catalogue

// The EDI++ (EPP) import: the document kinds taken ("FZ|FS|..."), the header field holding the number,
// and the kind put before the number.
inline constexpr Tekst EPP_SYMB{"EPP_SYMB"};
inline constexpr Liczba EPP_NUMDOK{"EPP_NUMDOK"};
inline constexpr Flaga EPP_PREF{"EPP_PREF"};
// The code page of the other accounting program's text export: 1 Windows-1250, 2 Mazovia, else guessed.
inline constexpr Liczba ERP_KOD{"ERP_KOD"};

// The tax office and the payroll's forms.
inline constexpr Tekst EMAIL_US{"EMAIL_US"};
inline constexpr Tekst PIT11IMIE{"PIT11IMIE"};
inline constexpr Tekst PIT11NAZW{"PIT11NAZW"};
inline constexpr Tekst PIT11TEL{"PIT11TEL"};
inline constexpr Tekst PIT11EMAIL{"PIT11EMAIL"};
inline constexpr Liczba PLACWPRZOD{"PLACWPRZOD"};  // months by which wages are counted forward

// Fixed assets: December keeps no rounding balance of the rate method; the guards against assets of
// earlier and later years switched off.
inline constexpr Tekst ST_AMNBAL{"ST_AMNBAL"};
inline constexpr Tekst ST_IIL{"ST_IIL"};

}  // namespace platform::ustawienia
