#pragma once
// The per-user "run at log-on" list of the registry.

#include <optional>
#include <string>

namespace dv {

class Registry {
 public:
  virtual ~Registry() = default;
  // Writes the string value name = data, creating the key when missing.
  virtual bool SetRunValue(const std::string& name, const std::string& data) = 0;
  // Deletes the value; true when it is gone afterwards (also when it never
  // existed or the key is missing).
  virtual bool DeleteRunValue(const std::string& name) = 0;
  virtual std::optional<std::string> ReadRunValue(const std::string& name) = 0;
};

}  // namespace dv
