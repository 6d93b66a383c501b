#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Named text fields posted as "application/x-www-form-urlencoded", in the order added.
class WebForm {
 public:
  void AddField(std::string name, std::string value) { fields.emplace_back(std::move(name), std::move(value)); }
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields; }
  // "a=1&b=x%20y": names and values percent-encoded.
  std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields;
};

}  // namespace Engine
