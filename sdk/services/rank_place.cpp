// The player's own place on a board, worked out on the device.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "sdk/services/rank_manager.h"

namespace ZembraSDK {
namespace {

// A row's score: a decimal integer, optionally signed and padded with blanks.
std::optional<int> Score(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so one leading plus is dropped: "+12" reads as
  // 12. In "+-5" the plus stays and the text is refused.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" and "3.5" give none, as does a number outside the
  // range of int.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<RankData> RankManager::RetSortData(int selfValue, RankData board, std::string& error) {
  const std::string self = std::to_string(selfValue);
  board.userInfo.value = self;
  // The length is taken before the player's row may be added, so the result never grows beyond the
  // board as sent. With rows 50, 40, 30 and a new player at 45, it becomes 50, 45, 40 with the
  // player at rank 2.
  const std::size_t n = board.rankList.size();
  const std::string& openId = board.userInfo.openId;

  std::vector<RankInfos> rows = board.rankList;
  auto mine = std::find_if(rows.begin(), rows.end(), [&](const RankInfos& row) { return row.openId == openId; });
  if (mine != rows.end()) {
    mine->value = self;
  } else {
    RankInfos row;
    row.openId = openId;
    row.userName = board.userInfo.userName;
    row.avatar = board.userInfo.avatar;
    row.extendField = board.userInfo.extendField;
    row.value = self;
    row.rank = 0;
    rows.push_back(std::move(row));
  }

  // Scores are read once, so the sort compares plain integers.
  std::vector<std::pair<int, std::size_t>> order;
  order.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto score = Score(rows[i].value);
    if (!score) {
      // Nothing has been reordered yet, so i is also the row's position in the reply.
      error = "rankList[" + std::to_string(i) + "].value \"" + rows[i].value + "\" is not an integer";
      return std::nullopt;
    }
    order.emplace_back(*score, i);
  }
  // On equal scores an added player comes after the rows already there: 30 against a last row of
  // 30 falls off a full board and gets NotRanked.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  std::vector<RankInfos> kept;
  kept.reserve(std::min(n, order.size()));
  for (std::size_t place = 0; place < order.size() && place < n; ++place) {
    // Each index occurs once in order, so no row is moved from twice.
    kept.push_back(std::move(rows[order[place].second]));
    kept.back().rank = static_cast<int>(place) + 1;
  }

  auto placed = std::find_if(kept.begin(), kept.end(), [&](const RankInfos& row) { return row.openId == openId; });
  board.userInfo.rank = placed != kept.end() ? placed->rank : NotRanked;
  board.rankList = std::move(kept);
  return board;
}

}  // namespace ZembraSDK
