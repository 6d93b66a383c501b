#pragma once
#include <string>
#include <string_view>

namespace Engine {

// An object's tag, kept once per distinct text: a level's thousands of objects
// share the few tags a game uses, each a pointer instead of a string of its own.
// Reads and compares as the text it holds.
class TagName {
 public:
  TagName() : text(&Intern("Untagged")) {}
  TagName(std::string_view t) : text(&Intern(t)) {}
  TagName(const char* t) : TagName(std::string_view(t)) {}
  TagName(const std::string& t) : TagName(std::string_view(t)) {}
  TagName& operator=(std::string_view t) {
    text = &Intern(t);
    return *this;
  }
  TagName& operator=(const char* t) { return *this = std::string_view(t); }
  TagName& operator=(const std::string& t) { return *this = std::string_view(t); }

  const std::string& str() const { return *text; }
  operator const std::string&() const { return *text; }
  const char* c_str() const { return text->c_str(); }
  bool operator==(const TagName& other) const { return text == other.text; }
  bool operator==(std::string_view other) const { return *text == other; }
  bool operator==(const char* other) const { return *text == other; }

 private:
  // The one copy of t, made on first use; texts stay for the process.
  static const std::string& Intern(std::string_view t);
  const std::string* text;
};

}  // namespace Engine
