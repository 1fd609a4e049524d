// The text export of the Symfonia sales program as a tree: named blocks in braces ("Dokument{" ... "}")
// holding lines "key =value" and further blocks, asked by paths of names below the node asked
// ("/Dane nabywcy/khnazwa"). Names and values are kept as written, values as text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ksiegi {

// One node: a block (its value "") or a key's line.
class SymfoniaObject {
 public:
  explicit SymfoniaObject(const SymfoniaObject* parent = nullptr, std::string name = "Object",
                          std::string value = "");
  const std::string& getName() const { return name_; }
  const std::string& getValue() const { return value_; }
  const SymfoniaObject* getParent() const { return parent_; }
  const std::vector<std::unique_ptr<SymfoniaObject>>& getChildList() const { return children_; }
  SymfoniaObject& addChild(std::unique_ptr<SymfoniaObject> node);
  // The first direct child of that name; nullptr when none.
  const SymfoniaObject* getChild(std::string_view name) const;
  // Every node below whose path from here equals the path, in the order of the text (a node before
  // those inside it). A node named "Object" adds no step to the paths below it.
  std::vector<const SymfoniaObject*> select(std::string_view path) const;
  const SymfoniaObject* selectSingleNode(std::string_view path) const;
  // The first such node's value; nothing when there is none.
  std::optional<std::string> selectValue(std::string_view path) const;
  // The first node of that name, this one first, then depth-first.
  const SymfoniaObject* findSingleNode(std::string_view name) const;

 private:
  void select(std::string_view path, const std::string& prefix,
              std::vector<const SymfoniaObject*>& out) const;

  const SymfoniaObject* parent_;
  std::vector<std::unique_ptr<SymfoniaObject>> children_;
  std::string name_;
  std::string value_;
};

class SymfoniaDocument {
 public:
  SymfoniaDocument();
  // Parses the text into a new tree. TABs are dropped; CR LF, LF and CR each end a line, and a last
  // line without an end is read; empty lines and lines of no kind are passed over; a "}" with no open
  // block ends the text.
  SymfoniaDocument& load(std::string_view text);
  const SymfoniaObject& getRootElement() const { return *root_; }
  std::vector<const SymfoniaObject*> select(std::string_view path) const { return root_->select(path); }
  const SymfoniaObject* selectSingleNode(std::string_view path) const {
    return root_->selectSingleNode(path);
  }
  std::optional<std::string> selectValue(std::string_view path) const { return root_->selectValue(path); }
  const SymfoniaObject* findSingleNode(std::string_view name) const { return root_->findSingleNode(name); }

 private:
  std::unique_ptr<SymfoniaObject> root_;
};

}  // namespace ksiegi
