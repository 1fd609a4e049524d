// XML documents: plain paths on namespaced documents, building and saving, and schema checks that
// read imported schemas from local copies only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/services/XmlDocument.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

const std::string kTestdata = KSIEGI_TESTDATA;
const std::string kSchema = kTestdata + "/FA/schemat_FA(3)_v1-0E.xsd";
const std::string kInvoice = kTestdata + "/fa3-przyklad-1.xml";
constexpr std::string_view kFa3Namespace = "http://crd.gov.pl/wzor/2025/06/25/13775/";

// The shape of the ECB's SDMX generic-data answer: every element carries a prefix.
constexpr std::string_view kSdmx = R"(<?xml version="1.0" encoding="UTF-8"?>
<message:GenericData xmlns:message="http://www.sdmx.org/resources/sdmxml/schemas/v2_1/message"
    xmlns:generic="http://www.sdmx.org/resources/sdmxml/schemas/v2_1/data/generic">
  <message:DataSet>
    <generic:Series>
      <generic:Obs><generic:ObsDimension value="2024-03-29"/><generic:ObsValue value="1.0811"/></generic:Obs>
      <generic:Obs><generic:ObsDimension value="2024-04-02"/><generic:ObsValue value="1.0765"/></generic:Obs>
    </generic:Series>
  </message:DataSet>
</message:GenericData>)";

TEST(XmlDocumentTest, PlainPathsReadANamespacedInvoice) {
  XmlDocument xml;
  ASSERT_TRUE(xml.loadFile(kInvoice)) << xml.error();
  EXPECT_EQ(xml.selectValue("/Faktura/Naglowek/KodFormularza"), "FA");
  EXPECT_EQ(xml.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"), "FA (3)");
  EXPECT_EQ(xml.selectTextValue("/Faktura/Naglowek/Brak"), std::nullopt);
  EXPECT_EQ(xml.selectValue("/faktura/naglowek/kodformularza"), "");  // names keep their case

  const auto rows = xml.select("/Faktura/Fa/FaWiersz");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].selectValue("/P_7"), "Razem za usługi dystrybucji");
  EXPECT_EQ(rows[1].selectValue("P_11"), "25.60");

  const XmlNode seller = xml.selectSingleNode("/Faktura/Podmiot1");
  ASSERT_TRUE(seller);
  std::vector<std::string> names;
  for (const XmlNode& child : seller.getChildList()) names.push_back(child.getName());
  EXPECT_EQ(names, (std::vector<std::string>{"DaneIdentyfikacyjne", "Adres", "DaneKontaktowe"}));
  EXPECT_EQ(seller.select("/*/NIP").size(), 1u);
  EXPECT_FALSE(xml.selectSingleNode("/Faktura/Podmiot9"));
  EXPECT_TRUE(xml.selectSingleNode("/Faktura/Podmiot9").select("/x").empty());
}

TEST(XmlDocumentTest, PrefixedElementsAreFoundByLocalNameWithTheirAttributes) {
  XmlDocument xml;
  ASSERT_TRUE(xml.load(kSdmx)) << xml.error();
  const auto observations = xml.select("/GenericData/DataSet/Series/Obs");
  ASSERT_EQ(observations.size(), 2u);
  const XmlNode dimension = observations[1].selectSingleNode("/ObsDimension");
  EXPECT_EQ(dimension.getAtribute("value"), "2024-04-02");
  EXPECT_EQ(observations[1].selectSingleNode("/ObsValue").getAtribute("value"), "1.0765");
  EXPECT_FALSE(dimension.hasAtribute("brak"));
  EXPECT_EQ(dimension.getAtribute("brak"), "");
  EXPECT_EQ(xml.selectValue(
                "/message:GenericData/message:DataSet/generic:Series/generic:Obs/generic:ObsValue/@value"),
            "1.0811");
}

TEST(XmlDocumentTest, EmptyElementIsThereButEmpty) {
  XmlDocument xml;
  ASSERT_TRUE(xml.load("<DOKUMENT><NAGLOWEK><NUMER_PELNY/><UWAGI></UWAGI></NAGLOWEK></DOKUMENT>"));
  EXPECT_EQ(xml.selectTextValue("/DOKUMENT/NAGLOWEK/NUMER_PELNY"), std::optional<std::string>(""));
  EXPECT_EQ(xml.selectTextValue("/DOKUMENT/NAGLOWEK/UWAGI"), std::optional<std::string>(""));
}

TEST(XmlDocumentTest, DeclaredWindows1250IsReadIntoUtf8) {
  XmlDocument xml;
  ASSERT_TRUE(
      xml.load("<?xml version=\"1.0\" encoding=\"windows-1250\"?><a n=\"\xA3\xF3"
               "d\x9F\">Zak\xB3"
               "ad</a>"))
      << xml.error();
  EXPECT_EQ(xml.selectValue("/a"), "Zakład");
  EXPECT_EQ(xml.selectSingleNode("/a").getAtribute("n"), "Łódź");
}

TEST(XmlDocumentTest, AFileLoadedThroughAFilterIsParsedAsTheFilterLeavesIt) {
  TempFolder folder;
  struct Plik {
    const char* nazwa;
    std::string tresc;
  };
  // The same document declared in windows-1250 (its bytes) and in UTF-8: the filter sees UTF-8 text
  // both times, once, whole.
  for (const Plik& p :
       {Plik{"1250.xml",
             "<?xml version=\"1.0\" encoding=\"windows-1250\"?><a><g>Og\xF3lna</g><b>\xA3\xF3"
             "d\x9F</b></a>"},
        Plik{"utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><g>Ogólna</g><b>Łódź</b></a>"}}) {
    SCOPED_TRACE(p.nazwa);
    folder.write(p.nazwa, p.tresc);
    const std::string sciezka = folder.file(p.nazwa);
    int wywolan = 0;
    XmlDocument xml;
    ASSERT_TRUE(xml.loadFile(sciezka, [&wywolan](std::string t) {
      ++wywolan;
      EXPECT_NE(t.find("<b>Łódź</b>"), std::string::npos) << t;
      const size_t g = t.find("<g>Ogólna</g>");
      if (g != std::string::npos) t.erase(g, std::string("<g>Ogólna</g>").size());
      return t;
    })) << xml.error();
    EXPECT_EQ(wywolan, 1);
    EXPECT_EQ(xml.selectValue("/a/b"), "Łódź");
    EXPECT_FALSE(xml.selectSingleNode("/a/g")) << "the filter's removal";
  }
  XmlDocument zly;
  EXPECT_FALSE(zly.loadFile(folder.file("1250.xml"), [](const std::string&) { return std::string("<a>"); }));
  EXPECT_FALSE(zly.loadFile(folder.file("nie-ma.xml"), [](std::string t) { return t; }));
  EXPECT_NE(zly.error().find("nie-ma.xml"), std::string::npos);
}

TEST(XmlDocumentTest, BrokenTextIsRefusedWithTheLine) {
  XmlDocument xml;
  EXPECT_FALSE(xml.load("<a>\n<b></a>"));
  EXPECT_NE(xml.error().find("wiersz 2"), std::string::npos) << xml.error();
  EXPECT_TRUE(xml.isEmpty());
  EXPECT_EQ(xml.save(), "");
  EXPECT_FALSE(xml.load(""));
  EXPECT_FALSE(xml.loadFile(kTestdata + "/nie-ma-takiego.xml"));
}

TEST(XmlDocumentTest, ExternalEntitiesAreNeverRead) {
  TempFolder folder;
  folder.write("tajne.txt", "hasło");
  XmlDocument xml;
  const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" +
                           folder.file("tajne.txt") + "\">]><a>&x;</a>";
  xml.load(text);
  EXPECT_EQ(xml.selectValue("/a").find("hasło"), std::string::npos);
}

TEST(XmlDocumentTest, ADocumentDeclaringItsOwnEntitiesIsRefusedNotExpanded) {
  // 20 KB of text: a thousand references to ten kilobytes each, read as a value 10 MB (libxml2's own
  // guard lets it through; nested deeper or wider it grows to gigabytes)
  std::string text =
      "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e0 \"" + std::string(100, 'x') + "\"><!ENTITY e1 \"";
  for (int i = 0; i < 100; ++i) text += "&e0;";
  text += "\">]><a>";
  for (int i = 0; i < 1000; ++i) text += "&e1;";
  text += "</a>";
  XmlDocument xml;
  EXPECT_FALSE(xml.load(text));
  EXPECT_NE(xml.error().find("deklaruje własne encje"), std::string::npos) << xml.error();
  EXPECT_LT(xml.error().size(), 200u);
  EXPECT_EQ(xml.selectValue("/a"), "");
  // a DOCTYPE without entities, and the five the language itself has, read as ever
  ASSERT_TRUE(xml.load("<?xml version=\"1.0\"?><!DOCTYPE a><a>&lt;&amp;&gt;&quot;&apos;</a>")) << xml.error();
  EXPECT_EQ(xml.selectValue("/a"), "<&>\"'");
}

TEST(XmlDocumentTest, AParseErrorIsOneShortLine) {
  XmlDocument xml;
  EXPECT_FALSE(xml.load("<" + std::string(1 << 20, 'a') + "></b>"));
  EXPECT_LT(xml.error().size(), 300u) << xml.error().substr(0, 300);
}

TEST(XmlDocumentTest, BuiltDocumentKeepsItsNamespaceAndSavesAsWritten) {
  XmlDocument xml;
  XmlNode invoice = xml.getRootElement().addChild("Faktura");
  invoice.setAtribute("xmlns", kFa3Namespace)
      .setAtribute("xmlns:etd", "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/01/05/eD/DefinicjeTypy/");
  XmlNode header = invoice.addChild("Naglowek");
  header.addChild("KodFormularza", "FA")
      .setAtribute("kodSystemowy", "FA (3)")
      .setAtribute("wersjaSchemy", "1-0E");
  header.addChild("SystemInfo", "Księgi & <Spółka>");
  EXPECT_THROW(xml.getRootElement().addChild("Druga"), std::logic_error);

  EXPECT_EQ(xml.save(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Faktura xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\" "
            "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/01/05/eD/DefinicjeTypy/\">"
            "<Naglowek><KodFormularza kodSystemowy=\"FA (3)\" wersjaSchemy=\"1-0E\">FA</KodFormularza>"
            "<SystemInfo>Księgi &amp; &lt;Spółka&gt;</SystemInfo></Naglowek></Faktura>\n");

  TempFolder folder;
  ASSERT_TRUE(xml.save(folder.file("faktura.xml")));
  EXPECT_EQ(folder.read("faktura.xml"), xml.save());
  XmlDocument again;
  ASSERT_TRUE(again.loadFile(folder.file("faktura.xml")));
  EXPECT_EQ(again.selectValue("/Faktura/Naglowek/SystemInfo"), "Księgi & <Spółka>");
}

TEST(XmlDocumentTest, IndentedSaveIsStillTheSameDocument) {
  XmlDocument xml;
  xml.setIndent(true);
  XmlNode root = xml.getRootElement().addChild("a");
  root.addChild("b", "1");
  EXPECT_EQ(xml.save(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b>1</b>\n</a>\n");
}

TEST(XmlDocumentTest, ElementsAreRenamedMovedAndRemoved) {
  XmlDocument xml;
  ASSERT_TRUE(xml.loadFile(kInvoice));
  // A correction keeps the seller's former data as Podmiot1K inside Fa.
  XmlNode former = xml.selectSingleNode("/Faktura/Podmiot1");
  former.setName("Podmiot1K");
  former.setParent(xml.selectSingleNode("/Faktura/Fa"));
  former.removeChild(former.selectSingleNode("/DaneKontaktowe"));
  EXPECT_FALSE(xml.selectSingleNode("/Faktura/Podmiot1"));
  EXPECT_EQ(xml.selectValue("/Faktura/Fa/Podmiot1K/DaneIdentyfikacyjne/NIP"), "5265877635");
  EXPECT_FALSE(xml.selectSingleNode("/Faktura/Fa/Podmiot1K/DaneKontaktowe"));
  EXPECT_EQ(xml.select("/Faktura/Fa/*").back().getName(), "Podmiot1K");

  XmlNode number = xml.selectSingleNode("/Faktura/Fa/P_2");
  number.setValue("FA/1/2025");
  EXPECT_EQ(xml.selectValue("/Faktura/Fa/P_2"), "FA/1/2025");
  EXPECT_NE(xml.save().find("<P_2>FA/1/2025</P_2>"), std::string::npos);
}

TEST(XmlDocumentTest, ElementOfAnotherDocumentIsCopiedIn) {
  XmlDocument source;
  ASSERT_TRUE(source.load("<w:Wiersz xmlns:w=\"urn:w\"><w:Nazwa>Towar</w:Nazwa></w:Wiersz>"));
  XmlDocument target;
  target.getRootElement().addChild("Lista").addChild(source.selectSingleNode("/Wiersz"));
  EXPECT_EQ(target.selectValue("/Lista/Wiersz/Nazwa"), "Towar");
  EXPECT_EQ(source.selectValue("/Wiersz/Nazwa"), "Towar");
}

TEST(XmlDocumentTest, RootElementNameOfAFile) {
  EXPECT_EQ(XmlDocument::getRootElementName(kInvoice), "Faktura");
  EXPECT_EQ(XmlDocument::getRootElementName(kTestdata + "/nie-ma-takiego.xml"), "");
}

class XmlSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(invoice.loadFile(kInvoice)); }
  XmlDocument invoice;
};

TEST_F(XmlSchemaTest, PublishedSampleIsValidWithImportsReadLocally) {
  EXPECT_TRUE(invoice.schemaValidate(kSchema));
  for (const auto& error : invoice.validationErrors()) ADD_FAILURE() << error;
}

TEST_F(XmlSchemaTest, InvalidInvoiceIsRefusedWithTheReason) {
  invoice.selectSingleNode("/Faktura/Podmiot1/DaneIdentyfikacyjne/NIP").setValue("0123");  // not a NIP
  EXPECT_FALSE(invoice.schemaValidate(kSchema));
  ASSERT_FALSE(invoice.validationErrors().empty());
  EXPECT_NE(invoice.validationErrors().front().find("NIP"), std::string::npos)
      << invoice.validationErrors().front();
}

TEST_F(XmlSchemaTest, MissingElementMakesTheInvoiceInvalid) {
  XmlNode fa = invoice.selectSingleNode("/Faktura/Fa");
  fa.removeChild(fa.selectSingleNode("/P_2"));
  EXPECT_FALSE(invoice.schemaValidate(kSchema));
}

TEST_F(XmlSchemaTest, ImportWithoutALocalCopyFailsInsteadOfGoingToTheNetwork) {
  TempFolder folder;
  std::filesystem::copy_file(kSchema, folder.file("schemat.xsd"));
  EXPECT_FALSE(invoice.schemaValidate(folder.file("schemat.xsd")));
  bool named = false;
  for (const auto& error : invoice.validationErrors())
    named = named || error.find("Brak lokalnej kopii schematu http://crd.gov.pl/") != std::string::npos;
  EXPECT_TRUE(named);
  // The same schema with the folder of local copies given.
  EXPECT_TRUE(invoice.schemaValidate(folder.file("schemat.xsd"), {kTestdata + "/FA/bazowe"}));
}

TEST_F(XmlSchemaTest, NoSchemaFileOrNoDocument) {
  EXPECT_FALSE(invoice.schemaValidate(kTestdata + "/FA/brak.xsd"));
  EXPECT_EQ(invoice.validationErrors().at(0), "Brak pliku schematu " + kTestdata + "/FA/brak.xsd");
  XmlDocument empty;
  EXPECT_FALSE(empty.schemaValidate(kSchema));
}

}  // namespace
}  // namespace platform
