// The published invoice schemas the library carries: a schema file of the core folder's "Dorv" folder
// when the installation has one there, else the carried copy, written out once a process for the
// validator (which reads files, and the schemas import the base types by file name).
#pragma once

#include <string>

namespace dorv {

class SchematyFaktur {
 public:
  // The path of the schema file to validate against; "" when neither the core folder nor the library
  // has it.
  static std::string sciezka(const std::string& schemat);
};

}  // namespace dorv
