#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/services/category.h"

namespace ZembraSDK {

// The archive content both wire variants carry: a JSON object of storage key ->
// the JSON text of that key's Category, as a string.
std::string ArchiveContentText(const std::vector<Category>& values);

// The values of a downloaded content, each with v in the form its type t stores
// (text, 32-bit integer or float). Entries that are not usable categories, or
// whose value does not convert, are skipped and named in `skipped`. None, with
// `error`, when the text is not a JSON object.
std::optional<std::vector<Category>> ParseArchiveContent(std::string_view text, std::string& error,
                                                         std::vector<std::string>& skipped);

// Writes the values straight into local storage: neither prefixed nor pooled.
void Cover(const std::vector<Category>& values);

}  // namespace ZembraSDK
