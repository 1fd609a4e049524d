// An owner's exemption periods, kept by the suite as a small XML text: one "okresZwolnienia" element a
// period with its reason, first and last day and optional code.
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/services/XmlDocument.h"
#include "podstawy/owners/Wspolnik.h"

namespace podstawy {

using platform::Value;

namespace {

constexpr std::string_view kOkres = "okresZwolnienia";
// One form whatever the date setting, so a text reads back under any setting.
constexpr std::string_view kFormaDaty = "RRRR-MM-DD";

}  // namespace

platform::Array Wspolnik::okresyZwolnieniaZXML(std::string_view xml) {
  platform::Array okresy;
  if (platform::AllTrim(xml).empty()) return okresy;
  platform::XmlDocument dokument;
  if (!dokument.load(xml)) return okresy;
  for (const platform::XmlNode& korzen : dokument.getRootElement().getChildList()) {
    for (const platform::XmlNode& okres : korzen.getChildList()) {
      if (okres.getName() != kOkres) continue;
      const std::string kod = platform::AllTrim(okres.getAtribute("kod"));
      okresy.push_back(Value(platform::Array{
          Value(okres.getAtribute("powod")), Value(platform::ParsujDate(okres.getAtribute("od"))),
          Value(platform::ParsujDate(okres.getAtribute("do"))),
          Value(platform::Decimal::tryParse(kod).value_or(platform::Decimal(0)))}));
    }
  }
  return okresy;
}

std::string Wspolnik::okresyZwolnieniaDoXML(const platform::Array& okresy) {
  if (okresy.empty()) return {};
  platform::XmlDocument dokument;
  platform::XmlNode korzen = dokument.getRootElement().addChild("okresyZwolnienia");
  for (const Value& v : okresy) {
    const platform::Array& okres = v.asArray();
    auto element = [&](size_t i) { return i < okres.size() ? okres[i] : Value(); };
    platform::XmlNode wezel = korzen.addChild(kOkres);
    wezel.setAtribute("powod", element(0).isText() ? element(0).asText() : std::string());
    wezel.setAtribute("od", platform::FormatujDate(
                                element(1).isDate() ? element(1).toDate() : platform::Date(), kFormaDaty));
    wezel.setAtribute("do", platform::FormatujDate(
                                element(2).isDate() ? element(2).toDate() : platform::Date(), kFormaDaty));
    const platform::Decimal kod = element(3).isNumber() ? element(3).toNumber() : platform::Decimal(0);
    if (!kod.isZero()) wezel.setAtribute("kod", kod.toString());
  }
  return dokument.save();
}

std::string Wspolnik::powodOkresuZwolnieniaPelen(std::string_view powod) {
  return powod == "L4" ? std::string("L4") : std::string("Inny powód");
}

}  // namespace podstawy
