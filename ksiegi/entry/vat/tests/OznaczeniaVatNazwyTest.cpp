// The additional VAT marks are named at run time (by the editor, the posters and the OCR fill): every mark
// is a column of the document tables, and a name that is no mark is refused rather than read as off.
#include <gtest/gtest.h>

#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "platform/data/DataDictionary.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/UiError.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

TEST(OznaczeniaVatNazwyTest, EveryMarkIsAColumnAndAnUnknownNameIsRefused) {
  ASSERT_EQ(OznaczeniaDodatkoweVat::nazwy().size(), 29U);
  for (const char* tabela : {"WPISY", "DZIENNIK"}) {
    const platform::TableDef* t = platform::DataDictionary::instance().table(tabela);
    ASSERT_NE(t, nullptr) << tabela;
    for (const std::string& znak : OznaczeniaDodatkoweVat::nazwy()) {
      EXPECT_NE(t->column(znak), nullptr) << tabela << "." << znak;
    }
  }
  platform::Window okno{nullptr, {400, 200}, "VAT"};
  auto& oznaczenia =
      okno.drawingArea().add<OznaczeniaDodatkoweVat>(platform::Point{0, 0}, platform::Size{150, 20});
  oznaczenia.ustawDana("zly_dlug", true);
  EXPECT_TRUE(oznaczenia.pobierzDana("ZLY_DLUG")) << "letters of either case";
  EXPECT_FALSE(oznaczenia.pobierzDana("TP"));
  EXPECT_THROW(oznaczenia.pobierzDana("ZLY_DLG"), platform::UiError);
  EXPECT_THROW(oznaczenia.ustawDana("GTU_14", true), platform::UiError);
  EXPECT_EQ(oznaczenia.wlaczone(), std::vector<std::string>{"ZLY_DLUG"}) << "nothing changed by the refusals";
}

}  // namespace
}  // namespace ksiegi
