/*
 * Keeps Run values in a map keyed by name. failWrites makes setting and deleting return false
 * without touching the map, while reads still answer from it.
 */
#pragma once
// The Run values in memory; can be told to refuse writes.

#include <map>

#include "platform/registry.h"

namespace dv::test {

class FakeRegistry final : public Registry {
 public:
  std::map<std::string, std::string> values;
  bool failWrites = false;

  bool SetRunValue(const std::string& name, const std::string& data) override {
    if (failWrites) return false;
    values[name] = data;
    return true;
  }
  bool DeleteRunValue(const std::string& name) override {
    if (failWrites) return false;
    // Deleting a missing name still succeeds.
    values.erase(name);
    return true;
  }
  std::optional<std::string> ReadRunValue(const std::string& name) override {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace dv::test
