#pragma once
// Failures of the platform are exceptions; every message is UTF-8 text.

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by the conversion services, among them building an impossible date.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
