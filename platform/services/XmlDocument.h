// XML documents of the books: invoices (FA), receipts (UPO), e-declarations, the readers of other
// programs' exports and the ECB's answers. Read, walked by simple paths, built, saved and checked
// against published XSD schemas without ever going to the network.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class XmlNode;

namespace detail {
struct XmlDocumentData;
}

// Paths: steps joined by "/", a leading "/" allowed ("/Faktura/Naglowek/KodFormularza"). On the
// document (or its getRootElement) the first step names the root element; on an element the steps
// name its children, level by level. A step matches elements by local name, exactly, letter case
// included, whatever namespace or prefix they carry ("/GenericData/DataSet" finds
// "message:GenericData/message:DataSet"); a prefix written in a step is ignored; "*" matches any
// element. A last step "@name" names an attribute. Results come in document order.
//
// A node is a light handle that keeps its document alive; an empty handle (no node) answers nothing
// and tests false. Removed elements stay valid (detached) until their document goes.
class XmlNode {
 public:
  XmlNode() = default;
  explicit operator bool() const { return node_ != nullptr; }
  bool isNull() const { return node_ == nullptr; }
  bool operator==(const XmlNode& other) const { return node_ == other.node_; }

  std::string getName() const;       // local name; "" for the document node
  std::string getNamespace() const;  // the element's namespace URI; "" when it has none
  std::string getValue() const;      // the text inside, child elements' text included
  void setValue(std::string_view text);
  void setName(std::string_view name);  // "prefix:name" takes a namespace declared in scope

  std::string getAtribute(std::string_view name) const;  // "" when absent
  bool hasAtribute(std::string_view name) const;
  // "xmlns" sets the default namespace of this element and of its descendants that have none yet;
  // "xmlns:p" declares prefix p; "p:name" puts the attribute in p's namespace. Answers this node.
  XmlNode& setAtribute(std::string_view name, std::string_view value);

  // A new last child element, with the text when given; "prefix:name" takes that namespace, a plain
  // name the default namespace in scope (elements of a namespaced document stay in it).
  XmlNode addChild(std::string_view name);
  XmlNode addChild(std::string_view name, std::string_view value);
  // Moves an element of the same document here as the last child; one of another document is copied.
  XmlNode addChild(const XmlNode& element);
  void removeChild(const XmlNode& child);
  void setParent(const XmlNode& parent);  // this element becomes parent's last child
  XmlNode getParent() const;

  std::vector<XmlNode> getChildList() const;  // child elements, whatever their names
  std::vector<XmlNode> select(std::string_view path) const;
  XmlNode selectSingleNode(std::string_view path) const;
  std::string selectValue(std::string_view path) const;  // "" when nothing is there
  // Nothing when the path finds nothing; "" for an element or attribute that is there but empty.
  std::optional<std::string> selectTextValue(std::string_view path) const;

 private:
  friend class XmlDocument;
  XmlNode(std::shared_ptr<detail::XmlDocumentData> document, void* node)
      : document_(std::move(document)), node_(node) {}
  std::shared_ptr<detail::XmlDocumentData> document_;
  void* node_ = nullptr;
};

// Policies: load and loadFile answer false with error() on text that is not well-formed XML, and
// leave an empty document. The encoding declared by the text (or its byte order mark) is honoured;
// texts read out are UTF-8. External entities and DTDs are never fetched or expanded; a document that
// declares entities of its own is refused (each reference would be expanded whenever a value is read). Saving
// writes UTF-8 with an XML declaration; save() answers exactly the bytes save(path) writes, so a hash of the
// text is the hash of the file.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  bool load(std::string_view text);
  bool loadFile(const std::string& path);
  // The file's whole text handed to the filter, in UTF-8 when the file declares windows-1250 (a text in
  // another encoding as its bytes are), and what the filter returns parsed in that encoding.
  bool loadFile(const std::string& path, const std::function<std::string(std::string)>& filtr);
  const std::string& error() const { return error_; }
  bool isEmpty() const;  // no root element

  // The document node: addChild on it makes the root element; paths on it start with the root's name.
  XmlNode getRootElement() const;
  std::vector<XmlNode> select(std::string_view path) const { return getRootElement().select(path); }
  XmlNode selectSingleNode(std::string_view path) const { return getRootElement().selectSingleNode(path); }
  std::string selectValue(std::string_view path) const { return getRootElement().selectValue(path); }
  std::optional<std::string> selectTextValue(std::string_view path) const {
    return getRootElement().selectTextValue(path);
  }

  void setIndent(bool indent) { indent_ = indent; }  // saved with one element a line, indented
  std::string save() const;
  bool save(const std::string& path);

  // Checks the document against the XSD file. Schemas it imports or includes are read from local
  // files only: a relative location from beside the including file, any other (an http address) by its
  // file name, looked for in the XSD's folder and below it, then in schemaFolders and below them. A
  // schema not found locally fails the check. False with validationErrors() when the document is not
  // valid, the schema cannot be read, or there is no document.
  bool schemaValidate(const std::string& xsdPath, const std::vector<std::string>& schemaFolders = {});
  const std::vector<std::string>& validationErrors() const { return validationErrors_; }

  // The local name of a file's root element; "" when the file is not readable XML.
  static std::string getRootElementName(const std::string& path);

 private:
  std::shared_ptr<detail::XmlDocumentData> data_;
  bool indent_ = false;
  std::string error_;
  std::vector<std::string> validationErrors_;
};

}  // namespace platform
