// XML over libxml2. Paths are walked here by local name rather than by XPath, so namespaced documents
// (invoices, SDMX answers) read with the same plain paths as others; libxml2 stays out of the header.
#include "platform/services/XmlDocument.h"

#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "platform/core/Codepage.h"
#include "platform/core/Text.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/OdczytPliku.h"
#include "platform/services/ZapisPliku.h"

namespace platform {

namespace detail {

struct XmlDocumentData {
  xmlDocPtr doc = nullptr;
  std::vector<xmlNodePtr> detached;  // removed elements, freed with the document so handles stay valid

  explicit XmlDocumentData(xmlDocPtr document) : doc(document) {}
  ~XmlDocumentData() {
    for (xmlNodePtr node : detached) xmlFreeNode(node);
    if (doc != nullptr) xmlFreeDoc(doc);
  }
  void attached(xmlNodePtr node) { std::erase(detached, node); }
};

}  // namespace detail

namespace {

namespace fs = std::filesystem;

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
const char* C(const xmlChar* text) { return reinterpret_cast<const char*>(text); }
xmlNodePtr N(void* node) { return static_cast<xmlNodePtr>(node); }

std::string takeText(xmlChar* text) {
  std::string out = text != nullptr ? C(text) : "";
  xmlFree(text);
  return out;
}

std::string_view localPart(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string prefixPart(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon));
}

bool isElement(xmlNodePtr node) { return node != nullptr && node->type == XML_ELEMENT_NODE; }

// Where the schema check looks for imported schemas; set only while one check runs in this thread.
struct SchemaLookup {
  std::vector<fs::path> folders;
  std::vector<std::string>* errors = nullptr;
};
thread_local SchemaLookup* activeLookup = nullptr;

std::string findByFileName(const std::vector<fs::path>& folders, const std::string& name) {
  std::error_code failure;
  for (const fs::path& folder : folders) {
    if (fs::exists(folder / name, failure)) return (folder / name).string();
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure))
      if (it->is_regular_file(failure) && it->path().filename() == name) return it->path().string();
  }
  return {};
}

// Every external resource libxml2 wants goes through here: local files only, never the network.
xmlParserInputPtr localOnlyLoader(const char* url, const char* /*id*/, xmlParserCtxtPtr context) {
  if (url == nullptr) return nullptr;
  std::string_view address(url);
  const bool fileUrl = address.starts_with("file://");
  const bool remote = !fileUrl && address.find("://") != std::string_view::npos;
  if (!remote) {
    const std::string local(fileUrl ? address.substr(7) : address);
    std::error_code failure;
    if (fs::is_regular_file(local, failure)) return xmlNewInputFromFile(context, local.c_str());
  }
  if (activeLookup != nullptr) {
    const size_t slash = address.find_last_of('/');
    const std::string name(slash == std::string_view::npos ? address : address.substr(slash + 1));
    const std::string found = findByFileName(activeLookup->folders, name);
    if (!found.empty()) return xmlNewInputFromFile(context, found.c_str());
    if (activeLookup->errors != nullptr)
      activeLookup->errors->push_back("Brak lokalnej kopii schematu " + std::string(address));
  }
  return nullptr;
}

void initLibxml() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(localOnlyLoader);
  });
}

constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS | XML_PARSE_BIG_LINES;

// What a parse error means, in Polish; libxml2's own words go to the log.
std::string parseErrorText(int code) {
  switch (code) {
    case XML_ERR_NO_MEMORY:
      return "brak pamięci";
    case XML_ERR_DOCUMENT_START:
    case XML_ERR_DOCUMENT_EMPTY:
      return "dokument jest pusty albo nie jest dokumentem XML";
    case XML_ERR_DOCUMENT_END:
      return "za końcem dokumentu jest dalszy tekst";
    case XML_ERR_TAG_NAME_MISMATCH:
      return "znacznik zamykający nie pasuje do otwierającego";
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_LTSLASH_REQUIRED:
      return "niedomknięty znacznik";
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
    case XML_ERR_UNKNOWN_ENCODING:
    case XML_ERR_UNSUPPORTED_ENCODING:
      return "niedozwolony znak albo nieznane kodowanie znaków";
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
      return "nieznana albo niedokończona encja (&...;)";
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_ATTRIBUTE_REDEFINED:
    case XML_ERR_LT_IN_ATTRIBUTE:
      return "niepoprawny atrybut znacznika";
    case XML_ERR_NAME_REQUIRED:
    case XML_ERR_LT_REQUIRED:
      return "brak nazwy znacznika";
    case XML_NS_ERR_UNDEFINED_NAMESPACE:
      return "nieznany przedrostek przestrzeni nazw";
    default:
      return "błąd składni XML nr " + std::to_string(code);
  }
}

std::string parseError(xmlParserCtxtPtr context) {
  const xmlError* error = xmlCtxtGetLastError(context);
  if (error == nullptr || error->message == nullptr) return "pusty lub nieczytelny dokument";
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  const std::string line = " (wiersz " + std::to_string(error->line) + ")";
  Diagnostyka::zapisz("Błąd XML" + line + ": " + Shortened(message, 300));
  return parseErrorText(error->code) + line;
}

// Entities a document declares itself would be expanded whenever a value is read: a few kilobytes of
// nested ones make gigabytes ("billion laughs"). No document the books read declares any.
bool declaresEntities(xmlDocPtr doc) {
  for (xmlDtdPtr dtd : {doc->intSubset, doc->extSubset}) {
    if (dtd == nullptr) continue;
    for (void* table : {dtd->entities, dtd->pentities}) {
      if (table != nullptr && xmlHashSize(static_cast<xmlHashTablePtr>(table)) > 0) return true;
    }
  }
  return false;
}

// Reads a document from memory or a file; nullptr with the reason on failure.
xmlDocPtr readDocument(std::string_view text, const std::string* path, std::string& reason,
                       const char* encoding = nullptr) {
  initLibxml();
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (context == nullptr) {
    reason = "brak pamięci";
    return nullptr;
  }
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    xmlFreeParserCtxt(context);
    reason = "dokument jest za duży";
    return nullptr;
  }
  xmlDocPtr doc = path != nullptr ? xmlCtxtReadFile(context, path->c_str(), nullptr, kParseOptions)
                                  : xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()),
                                                      nullptr, encoding, kParseOptions);
  if (doc == nullptr || xmlDocGetRootElement(doc) == nullptr) {
    reason = Shortened(parseError(context), 200);
    if (doc != nullptr) xmlFreeDoc(doc);
    doc = nullptr;
  } else if (declaresEntities(doc)) {
    reason = "dokument deklaruje własne encje (<!ENTITY>), których program nie rozwija";
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  xmlFreeParserCtxt(context);
  return doc;
}

// A schema's complaint, in Polish by the element it names; libxml2's own words go to the log.
void collectError(void* target, xmlErrorPtr error) {
  if (error == nullptr || error->message == nullptr) return;
  std::string english = error->message;
  while (!english.empty() && (english.back() == '\n' || english.back() == ' ')) english.pop_back();
  const std::string line = error->line > 0 ? "wiersz " + std::to_string(error->line) + ": " : std::string();
  Diagnostyka::zapisz("Schemat XML: " + line + Shortened(english, 300));
  std::string element;
  if (const size_t at = english.find("Element '"); at != std::string::npos) {
    const size_t from = at + 9;
    const size_t to = english.find('\'', from);
    element = english.substr(from, to == std::string::npos ? std::string::npos : to - from);
    if (const size_t brace = element.rfind('}'); brace != std::string::npos) element.erase(0, brace + 1);
  }
  static_cast<std::vector<std::string>*>(target)->push_back(
      line + (element.empty()
                  ? std::string("dokument niezgodny ze schematem")
                  : "element " + Shortened(element, 60) +
                        " niezgodny ze schematem (brak go, jest w złym miejscu albo ma niedozwoloną "
                        "wartość)"));
}

struct Step {
  bool attribute = false;
  bool any = false;
  std::string local;
};

std::vector<Step> parsePath(std::string_view path) {
  std::vector<Step> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (!part.empty()) {
      Step step;
      step.attribute = part.front() == '@';
      if (step.attribute) part.remove_prefix(1);
      step.any = part == "*";
      step.local = std::string(localPart(part));
      steps.push_back(step);
    }
    start = end + 1;
  }
  return steps;
}

xmlAttrPtr findAttribute(xmlNodePtr node, std::string_view name) {
  if (!isElement(node)) return nullptr;
  const std::string_view local = localPart(name);
  for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next)
    if (local == C(attribute->name)) return attribute;
  return nullptr;
}

std::vector<xmlNodePtr> walk(xmlNodePtr start, std::string_view path) {
  std::vector<xmlNodePtr> current{start};
  const std::vector<Step> steps = parsePath(path);
  for (size_t i = 0; i < steps.size() && !current.empty(); ++i) {
    const Step& step = steps[i];
    std::vector<xmlNodePtr> next;
    for (xmlNodePtr node : current) {
      if (step.attribute) {
        if (i + 1 != steps.size()) return {};
        if (xmlAttrPtr attribute = findAttribute(node, step.local))
          next.push_back(reinterpret_cast<xmlNodePtr>(attribute));
        continue;
      }
      for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
        if (isElement(child) && (step.any || step.local == C(child->name))) next.push_back(child);
    }
    current = std::move(next);
  }
  return current;
}

void adoptDefaultNamespace(xmlNodePtr node, xmlNsPtr ns) {
  if (!isElement(node)) return;
  if (node->ns == nullptr) xmlSetNs(node, ns);
  for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
    adoptDefaultNamespace(child, ns);
}

}  // namespace

// ---- XmlNode ----

std::string XmlNode::getName() const {
  xmlNodePtr node = N(node_);
  if (node == nullptr || node->type == XML_DOCUMENT_NODE || node->name == nullptr) return {};
  return C(node->name);
}

std::string XmlNode::getNamespace() const {
  xmlNodePtr node = N(node_);
  if (!isElement(node) || node->ns == nullptr || node->ns->href == nullptr) return {};
  return C(node->ns->href);
}

std::string XmlNode::getValue() const {
  return node_ == nullptr ? std::string() : takeText(xmlNodeGetContent(N(node_)));
}

void XmlNode::setValue(std::string_view text) {
  xmlNodePtr node = N(node_);
  if (!isElement(node)) return;
  while (xmlNodePtr child = node->children) {
    xmlUnlinkNode(child);
    document_->detached.push_back(child);
  }
  const std::string value(text);
  if (!value.empty()) xmlAddChild(node, xmlNewDocText(document_->doc, X(value.c_str())));
}

void XmlNode::setName(std::string_view name) {
  xmlNodePtr node = N(node_);
  if (!isElement(node)) return;
  const std::string local(localPart(name));
  const std::string prefix = prefixPart(name);
  xmlNodeSetName(node, X(local.c_str()));
  if (!prefix.empty()) {
    if (xmlNsPtr ns = xmlSearchNs(document_->doc, node, X(prefix.c_str()))) xmlSetNs(node, ns);
  }
}

std::string XmlNode::getAtribute(std::string_view name) const {
  xmlAttrPtr attribute = findAttribute(N(node_), name);
  return attribute == nullptr ? std::string()
                              : takeText(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attribute)));
}

bool XmlNode::hasAtribute(std::string_view name) const { return findAttribute(N(node_), name) != nullptr; }

XmlNode& XmlNode::setAtribute(std::string_view name, std::string_view value) {
  xmlNodePtr node = N(node_);
  if (!isElement(node)) return *this;
  const std::string text(value);
  const std::string prefix = prefixPart(name);
  const std::string local(localPart(name));
  if (name == "xmlns" || prefix == "xmlns") {
    const xmlChar* declared = name == "xmlns" ? nullptr : X(local.c_str());
    xmlNsPtr ns = nullptr;
    for (xmlNsPtr known = node->nsDef; known != nullptr; known = known->next) {
      if ((declared == nullptr && known->prefix == nullptr) ||
          (declared != nullptr && known->prefix != nullptr && xmlStrEqual(known->prefix, declared))) {
        xmlFree(const_cast<xmlChar*>(known->href));
        known->href = xmlStrdup(X(text.c_str()));
        ns = known;
      }
    }
    if (ns == nullptr) ns = xmlNewNs(node, X(text.c_str()), declared);
    if (declared == nullptr && ns != nullptr) adoptDefaultNamespace(node, ns);
    return *this;
  }
  if (!prefix.empty()) {
    if (xmlNsPtr ns = xmlSearchNs(document_->doc, node, X(prefix.c_str()))) {
      xmlSetNsProp(node, ns, X(local.c_str()), X(text.c_str()));
      return *this;
    }
  }
  xmlSetProp(node, X(std::string(name).c_str()), X(text.c_str()));
  return *this;
}

XmlNode XmlNode::addChild(std::string_view name) { return addChild(name, std::string_view()); }

XmlNode XmlNode::addChild(std::string_view name, std::string_view value) {
  xmlNodePtr parent = N(node_);
  if (parent == nullptr) return {};
  xmlDocPtr doc = document_->doc;
  const bool atTop = parent->type == XML_DOCUMENT_NODE;
  if (atTop && xmlDocGetRootElement(doc) != nullptr)
    throw std::logic_error("Dokument XML ma już element główny: " + std::string(name));
  const std::string prefix = prefixPart(name);
  const std::string local(localPart(name));
  xmlNsPtr ns = atTop ? nullptr : xmlSearchNs(doc, parent, prefix.empty() ? nullptr : X(prefix.c_str()));
  xmlNodePtr child = xmlNewDocNode(
      doc, ns, X((ns != nullptr || prefix.empty() ? local : std::string(name)).c_str()), nullptr);
  if (!value.empty()) xmlAddChild(child, xmlNewDocText(doc, X(std::string(value).c_str())));
  if (atTop)
    xmlDocSetRootElement(doc, child);
  else
    xmlAddChild(parent, child);
  return XmlNode(document_, child);
}

XmlNode XmlNode::addChild(const XmlNode& element) {
  xmlNodePtr parent = N(node_);
  xmlNodePtr node = N(element.node_);
  if (parent == nullptr || !isElement(node)) return {};
  if (element.document_ != document_)
    node = xmlDocCopyNode(node, document_->doc, 1);
  else {
    xmlUnlinkNode(node);
    document_->attached(node);
  }
  if (parent->type == XML_DOCUMENT_NODE) {
    if (xmlDocGetRootElement(document_->doc) != nullptr)
      throw std::logic_error("Dokument XML ma już element główny");
    xmlDocSetRootElement(document_->doc, node);
  } else {
    xmlAddChild(parent, node);
  }
  xmlReconciliateNs(document_->doc, node);
  return XmlNode(document_, node);
}

void XmlNode::removeChild(const XmlNode& child) {
  xmlNodePtr node = N(child.node_);
  if (node == nullptr || child.document_ != document_ || node->parent != N(node_)) return;
  xmlUnlinkNode(node);
  document_->detached.push_back(node);
}

void XmlNode::setParent(const XmlNode& parent) { XmlNode(parent).addChild(*this); }

XmlNode XmlNode::getParent() const {
  xmlNodePtr node = N(node_);
  if (node == nullptr || node->parent == nullptr) return {};
  return XmlNode(document_, node->parent);
}

std::vector<XmlNode> XmlNode::getChildList() const {
  std::vector<XmlNode> children;
  if (node_ == nullptr) return children;
  for (xmlNodePtr child = N(node_)->children; child != nullptr; child = child->next)
    if (isElement(child)) children.push_back(XmlNode(document_, child));
  return children;
}

std::vector<XmlNode> XmlNode::select(std::string_view path) const {
  std::vector<XmlNode> found;
  if (node_ == nullptr) return found;
  for (xmlNodePtr node : walk(N(node_), path)) found.push_back(XmlNode(document_, node));
  return found;
}

XmlNode XmlNode::selectSingleNode(std::string_view path) const {
  if (node_ == nullptr) return {};
  const auto found = walk(N(node_), path);
  return found.empty() ? XmlNode() : XmlNode(document_, found.front());
}

std::string XmlNode::selectValue(std::string_view path) const {
  return selectTextValue(path).value_or(std::string());
}

std::optional<std::string> XmlNode::selectTextValue(std::string_view path) const {
  const XmlNode found = selectSingleNode(path);
  if (!found) return std::nullopt;
  return found.getValue();
}

// ---- XmlDocument ----

XmlDocument::XmlDocument() {
  initLibxml();
  data_ = std::make_shared<detail::XmlDocumentData>(xmlNewDoc(X("1.0")));
}

XmlDocument::~XmlDocument() = default;

bool XmlDocument::load(std::string_view text) {
  error_.clear();
  std::string reason;
  xmlDocPtr doc = readDocument(text, nullptr, reason);
  if (doc == nullptr) {
    error_ = "Niepoprawny dokument XML: " + reason;
    data_ = std::make_shared<detail::XmlDocumentData>(xmlNewDoc(X("1.0")));
    return false;
  }
  data_ = std::make_shared<detail::XmlDocumentData>(doc);
  return true;
}

bool XmlDocument::loadFile(const std::string& path) {
  error_.clear();
  std::string reason;
  xmlDocPtr doc = readDocument({}, &path, reason);
  if (doc == nullptr) {
    error_ = "Niepoprawny plik XML " + path + ": " + reason;
    data_ = std::make_shared<detail::XmlDocumentData>(xmlNewDoc(X("1.0")));
    return false;
  }
  data_ = std::make_shared<detail::XmlDocumentData>(doc);
  return true;
}

namespace {

// Whether the text's declaration names windows-1250 (as "windows-1250" or "cp1250", in any case).
bool deklarujeWindows1250(std::string_view text) {
  if (!text.starts_with("<?xml")) return false;
  const std::string prolog = Lower(std::string(text.substr(0, text.find("?>"))));
  const size_t at = prolog.find("encoding");
  if (at == std::string::npos) return false;
  const size_t open = prolog.find_first_of("\"'", at);
  if (open == std::string::npos) return false;
  const size_t close = prolog.find(prolog[open], open + 1);
  const std::string name =
      prolog.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  return name == "windows-1250" || name == "cp1250";
}

}  // namespace

bool XmlDocument::loadFile(const std::string& path, const std::function<std::string(std::string)>& filtr) {
  error_.clear();
  std::string reason;
  const std::optional<std::string> bytes = CzytajPlikWCalosci(path);
  xmlDocPtr doc = nullptr;
  if (!bytes) {
    reason = "nie można odczytać pliku";
  } else {
    const bool converted = deklarujeWindows1250(*bytes);
    const std::string text = filtr(converted ? ToUtf8(*bytes, Codepage::Cp1250) : *bytes);
    doc = readDocument(text, nullptr, reason, converted ? "UTF-8" : nullptr);
  }
  if (doc == nullptr) {
    error_ = "Niepoprawny plik XML " + path + ": " + reason;
    data_ = std::make_shared<detail::XmlDocumentData>(xmlNewDoc(X("1.0")));
    return false;
  }
  data_ = std::make_shared<detail::XmlDocumentData>(doc);
  return true;
}

bool XmlDocument::isEmpty() const { return xmlDocGetRootElement(data_->doc) == nullptr; }

XmlNode XmlDocument::getRootElement() const { return XmlNode(data_, data_->doc); }

std::string XmlDocument::save() const {
  if (isEmpty()) return {};
  xmlChar* memory = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(data_->doc, &memory, &size, "UTF-8", indent_ ? 1 : 0);
  std::string text(C(memory), static_cast<size_t>(size));
  xmlFree(memory);
  return text;
}

bool XmlDocument::save(const std::string& path) {
  error_.clear();
  std::string error;
  if (!ZapiszPlikWCalosci(path, save(), error)) {
    error_ = error;
    return false;
  }
  return true;
}

bool XmlDocument::schemaValidate(const std::string& xsdPath, const std::vector<std::string>& schemaFolders) {
  initLibxml();
  validationErrors_.clear();
  if (isEmpty()) {
    validationErrors_.push_back("Brak dokumentu do sprawdzenia");
    return false;
  }
  std::error_code failure;
  if (!fs::is_regular_file(xsdPath, failure)) {
    validationErrors_.push_back("Brak pliku schematu " + xsdPath);
    return false;
  }
  SchemaLookup lookup;
  lookup.folders.push_back(fs::path(xsdPath).parent_path());
  for (const auto& folder : schemaFolders) lookup.folders.emplace_back(folder);
  lookup.errors = &validationErrors_;
  activeLookup = &lookup;
  struct Restore {
    ~Restore() { activeLookup = nullptr; }
  } restore;

  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(xsdPath.c_str());
  xmlSchemaSetParserStructuredErrors(parser, collectError, &validationErrors_);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  if (schema == nullptr) {
    validationErrors_.insert(validationErrors_.begin(), "Nie można odczytać schematu " + xsdPath);
    return false;
  }
  xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(validator, collectError, &validationErrors_);
  const int result = xmlSchemaValidateDoc(validator, data_->doc);
  xmlSchemaFreeValidCtxt(validator);
  xmlSchemaFree(schema);
  if (result != 0 && validationErrors_.empty())
    validationErrors_.push_back("Dokument nie jest zgodny ze schematem");
  return result == 0;
}

std::string XmlDocument::getRootElementName(const std::string& path) {
  std::string reason;
  xmlDocPtr doc = readDocument({}, &path, reason);
  if (doc == nullptr) return {};
  std::string name = C(xmlDocGetRootElement(doc)->name);
  xmlFreeDoc(doc);
  return name;
}

}  // namespace platform
