// The structured error the e-invoice service reported for the last failed call, with its details; it
// renders itself for the failure box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace dorv {

struct Dorv2ExceptionDetail : platform::Object {
  Dorv2ExceptionDetail(long code, std::string description)
      : nExceptionCode(code), cExceptionDescription(std::move(description)) {}
  std::string className() const override { return "Dorv2ExceptionDetail"; }
  long nExceptionCode;
  std::string cExceptionDescription;
};

struct Dorv2Exception : platform::Object {
  std::string className() const override { return "Dorv2Exception"; }
  std::string cReferenceNumber;
  std::string cServiceCode;
  std::string cServiceCtx;
  std::string cServiceName;
  std::string cTimeStamp;
  std::vector<std::shared_ptr<Dorv2ExceptionDetail>> aExceptionDetailList;

  // With diagnostics on: five labelled header lines, then "[code] description" per detail; off: the
  // descriptions alone. Details are joined by CR LF, none after the last; a text of white space only
  // counts as empty when deciding on the separator.
  std::string toString() const;
};

}  // namespace dorv
