/*
 * Checks the three table parsers, the cell conversion they build on, and the loading and
 * unscrambling of config assets. In each table the first line holds the titles and the next two
 * are skipped whatever they contain, so data starts on the fourth. The parsers differ in
 * strictness: ParseToList and ParseConfig tolerate or skip bad rows, while ParseByAttribute raises
 * a ConfigParseError for each problem tested. The reader is a single instance that logs on
 * creation, so tests comparing logs fetch it before they start capturing.
 */
#include "framework/config/config_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/log/log.h"
#include "framework/core/framework_config.h"
#include "tests/support/temp_dir.h"

namespace ZembraFramework {

enum class Rarity { Common, Rare, Epic };

// The parameter is unnamed because only its type matters: it selects this overload for Rarity. The
// table gives the names a cell may use, matched with their case.
constexpr std::array<EnumName<Rarity>, 3> EnumNames(Rarity) {
  return {{{"Common", Rarity::Common}, {"Rare", Rarity::Rare}, {"Epic", Rarity::Epic}}};
}

namespace {

using ::Testing::TempDir;

// The defaults differ from what an unreadable cell gives, so an id of 0 or a weight of 0 proves
// that the parser wrote the field, where -1 would mean it was left alone.
struct ItemConfig {
  int id = -1;
  std::string name = "unset";
  float weight = -1.f;
  bool enabled = false;

  static std::vector<ConfigProperty<ItemConfig>> Properties() {
    return {{"id", &ItemConfig::id},
            {"name", &ItemConfig::name},
            {"weight", &ItemConfig::weight},
            {"enabled", &ItemConfig::enabled}};
  }
};

// Has one field for each kind of conversion ParseByAttribute is tested with, and a list that needs
// a function of its own.
struct SkinRow {
  int id = 0;
  double price = 0;
  bool owned = false;
  std::string label;
  Rarity rarity = Rarity::Common;
  std::vector<int> levels;

  // Splits a cell at '|' and converts each piece. For "1|2|3" the pieces start at 0, 2 and 4, and
  // the next start, 6, is past the size of 5 and ends the loop. An empty piece makes std::stoi
  // throw.
  std::vector<int> ParseLevels(const std::string& cell) {
    std::vector<int> out;
    std::size_t start = 0;
    // `<=` and not `<`: in "1|" the start reaches 2, equal to the size, and the empty last piece
    // is still read, so a trailing bar is an error rather than being ignored.
    while (start <= cell.size()) {
      // find gives npos when no bar is left; min turns that into the end of the cell, so the last
      // piece needs no special case.
      const std::size_t bar = std::min(cell.find('|', start), cell.size());
      out.push_back(std::stoi(cell.substr(start, bar - start)));
      start = bar + 1;
    }
    return out;
  }

  // Binds titles to members. The levels entry also names the member function that converts its
  // cell, in place of a built-in conversion.
  static std::vector<CsvField<SkinRow>> CsvFields() {
    return {{"id", &SkinRow::id},         {"price", &SkinRow::price},
            {"owned", &SkinRow::owned},   {"label", &SkinRow::label},
            {"rarity", &SkinRow::rarity}, {"levels", &SkinRow::levels, &SkinRow::ParseLevels}};
  }
};

// Titles, types and descriptions, ending in a line break so that tests can append data rows
// directly.
const std::string skinHeader =
    "id,price,owned,label,rarity,levels\nint,double,bool,string,enum,list\nId,Price,Owned,Label,Rarity,Levels\n";

ConfigReader& Reader() { return ConfigReader::Instance(); }

TEST(ConfigReader, IsCreatedOnceOnFirstUseAndSaysSo) {
  // Capturing starts before the first Instance() call. The message comes once per process, so this
  // test has to run before any other that uses the reader.
  Engine::LogCapture capture;
  ConfigReader& first = ConfigReader::Instance();
  ConfigReader& second = ConfigReader::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"ZBFM.ConfigReader init"});
}

TEST(ConfigReader, AHeaderOnlyTableGivesNoRowsFromEveryParser) {
  // Covers no text at all, three lines without a final line break, and three lines with one.
  for (const std::string& table : {std::string(), std::string("id,name\nint,string\nId,Name"), skinHeader}) {
    SCOPED_TRACE(table);
    EXPECT_TRUE(Reader().ParseToList(table).empty());
    EXPECT_TRUE(Reader().ParseConfig<ItemConfig>(table).empty());
    EXPECT_TRUE(Reader().ParseByAttribute<SkinRow>(table).empty());
  }
}

TEST(ConfigReader, ParseToListMapsTitlesToCells) {
  // Fetched ahead of the capture, so that the creation message can't end up among the captured
  // lines.
  ConfigReader& reader = Reader();
  Engine::LogCapture capture;
  // Mixes "\r\n", a lone "\r" and a lone "\n" as line ends. The blank line and the row with an
  // empty first cell vanish; the row "3" has fewer cells than titles and simply lacks a name.
  const auto rows = reader.ParseToList(
      "id,name\r\ntypes\r\ndescriptions\r\n"
      "1,apple\r\n"
      "\r\n"
      ",dropped for its empty first cell\r"
      "2,pear,surplus\n"
      "3\n"
      " 4 , spaced ");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (ConfigReader::Row{{"id", "1"}, {"name", "apple"}}));
  EXPECT_EQ(rows[1], (ConfigReader::Row{{"id", "2"}, {"name", "pear"}}));
  EXPECT_EQ(rows[2], (ConfigReader::Row{{"id", "3"}}));
  // Cells keep their spaces here, whereas ParseConfig trims them.
  EXPECT_EQ(rows[3], (ConfigReader::Row{{"id", " 4 "}, {"name", " spaced "}}));
  EXPECT_EQ(capture.Texts(), std::vector<std::string>{"The table format error"});
  EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Warning);
}

TEST(ConfigReader, ParseToListRejectsARepeatedTitleOnceThereIsARow) {
  // Without a data row the repeated title goes unnoticed, because it clashes only when a row is
  // filled. ParseByAttribute is stricter and rejects such a header by itself.
  EXPECT_TRUE(Reader().ParseToList("id,id\n\n\n").empty());
  EXPECT_THROW(Reader().ParseToList("id,id\n\n\n1,2"), ConfigParseError);
}

TEST(ConfigReader, ParseConfigFillsPropertiesByTitle) {
  // Titles are trimmed, so " name " still finds its property, and the unknown column is ignored.
  // With five titles, the row with four cells and the row with six are both skipped without an
  // error.
  const auto items = Reader().ParseConfig<ItemConfig>(
      "id, name ,weight,enabled,unknown\r\n"
      "\r\n"
      "\r\n"
      " 12 , apple ,1.5, TRUE ,x\r\n"
      "abc,pear,heavy,yes,x\r\n"
      "3,skipped,1,true\r\n"
      "4,skipped,1,true,x,surplus\r\n"
      "\r\n"
      "-7,plum,-2e3,false,x");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, 12);
  EXPECT_EQ(items[0].name, "apple");
  EXPECT_FLOAT_EQ(items[0].weight, 1.5f);
  EXPECT_TRUE(items[0].enabled);
  // Unreadable cells give 0 and false.
  EXPECT_EQ(items[1].id, 0);
  EXPECT_EQ(items[1].name, "pear");
  EXPECT_FLOAT_EQ(items[1].weight, 0.f);
  EXPECT_FALSE(items[1].enabled);
  EXPECT_EQ(items[2].id, -7);
  EXPECT_FLOAT_EQ(items[2].weight, -2000.f);
}

TEST(ConfigReader, ParseValueConvertsByType) {
  struct IntCase {
    const char* cell;
    int expected;
  };
  // The whole cell, once trimmed, must be one integer in range. 2147483647 is the largest 32-bit
  // value; one more gives 0 instead of wrapping round. A single leading plus is accepted, but
  // "+-1" is not.
  for (const IntCase& c : std::initializer_list<IntCase>{{"12", 12},
                                                         {" 12 ", 12},
                                                         {"-7", -7},
                                                         {"+3", 3},
                                                         {"\t5\r", 5},
                                                         {"abc", 0},
                                                         {"1.5", 0},
                                                         {"", 0},
                                                         {"2147483647", 2147483647},
                                                         {"2147483648", 0},
                                                         {"+-1", 0},
                                                         {"1 2", 0}}) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ConfigReader::ParseValue<int>(c.cell), c.expected);
  }
  struct FloatCase {
    const char* cell;
    float expected;
  };
  // Exponents and a missing leading zero are fine. Infinity, not-a-number, hexadecimal and values
  // too large for a float, such as 1e99, all give 0.
  for (const FloatCase& c : std::initializer_list<FloatCase>{{"1.5", 1.5f},
                                                             {" -2e3 ", -2000.f},
                                                             {".25", 0.25f},
                                                             {"+4", 4.f},
                                                             {"inf", 0.f},
                                                             {"nan", 0.f},
                                                             {"1e99", 0.f},
                                                             {"0x10", 0.f},
                                                             {"one", 0.f},
                                                             {"", 0.f}}) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ConfigReader::ParseValue<float>(c.cell), c.expected);
  }
  struct BoolCase {
    const char* cell;
    bool expected;
  };
  // Only the word "true", in any case and with spaces around it, is true; everything else, "1"
  // included, is false rather than an error.
  for (const BoolCase& c : std::initializer_list<BoolCase>{
           {"True", true}, {"FALSE", false}, {" tRuE ", true}, {"yes", false}, {"1", false}, {"", false}}) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ConfigReader::ParseValue<bool>(c.cell), c.expected);
  }
  // Strings come back untouched, so the trimming seen in ParseConfig happens outside this
  // function.
  EXPECT_EQ(ConfigReader::ParseValue<std::string>(" as is "), " as is ");
  // An unsupported type gives no value at all, which differs from the 0 given for an unreadable
  // cell of a supported type.
  EXPECT_EQ(ConfigReader::ParseValue<double>("1.5"), std::nullopt);
}

TEST(ConfigReader, ParseByAttributeFillsBoundFields) {
  const auto rows = Reader().ParseByAttribute<SkinRow>(skinHeader +
                                                       "1,9.5,True,first skin,2,1|2|3\r\n"
                                                       "\r\n"
                                                       "2, 10 ,false,,Rare,4\r\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_DOUBLE_EQ(rows[0].price, 9.5);
  EXPECT_TRUE(rows[0].owned);
  EXPECT_EQ(rows[0].label, "first skin");
  // The cell holds "2", so an enumeration can be given by number: Common is 0, Rare 1 and Epic 2.
  // The second row uses a name instead.
  EXPECT_EQ(rows[0].rarity, Rarity::Epic);
  EXPECT_EQ(rows[0].levels, (std::vector<int>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(rows[1].price, 10.0);
  EXPECT_FALSE(rows[1].owned);
  EXPECT_EQ(rows[1].label, "");
  EXPECT_EQ(rows[1].rarity, Rarity::Rare);
  EXPECT_EQ(rows[1].levels, std::vector<int>{4});
}

TEST(ConfigReader, ParseByAttributeRaisesEveryProblemAsItsOwnError) {
  struct Case {
    const char* name;
    std::string table;
  };
  // Apart from the named problem each table is valid, so nothing else can cause the error. The
  // repeated title has no data row, which shows that the header is checked first. In the last case
  // a good first row doesn't save the table: the trailing bar in the second fails the whole call.
  const Case cases[] = {
      {"empty title", "id,,price,owned,label,rarity,levels\n\n\n1,x,1,true,a,Rare,1"},
      {"repeated title", "id,id,price,owned,label,rarity,levels\n\n\n"},
      {"missing column", "id,price,owned,label,rarity\n\n\n1,1,true,a,Rare"},
      {"short row", skinHeader + "1,1,true,a"},
      {"integer that is not one", skinHeader + "one,1,true,a,Rare,1"},
      {"integer out of range", skinHeader + "99999999999,1,true,a,Rare,1"},
      {"number that is not one", skinHeader + "1,cheap,true,a,Rare,1"},
      {"bool that is not one", skinHeader + "1,1,yes,a,Rare,1"},
      {"enumeration name in the wrong case", skinHeader + "1,1,true,a,rare,1"},
      {"enumeration name unknown", skinHeader + "1,1,true,a,Legendary,1"},
      {"failing custom processor", skinHeader + "1,1,true,a,Rare,1|x"},
      {"bad second row", skinHeader + "1,1,true,a,Rare,1\n2,1,true,a,Rare,1|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(Reader().ParseByAttribute<SkinRow>(c.table), ConfigParseError);
  }
}

TEST(ConfigReader, AFailingCustomProcessorsErrorIsNestedInTheTableError) {
  try {
    Reader().ParseByAttribute<SkinRow>(skinHeader + "1,1,true,a,Rare,x");
    FAIL() << "no error";
  } catch (const ConfigParseError& error) {
    EXPECT_NE(std::string(error.what()).find("line 4, column \"levels\""), std::string::npos) << error.what();
    // Throws the inner error again, here the one std::stoi raised for "x". With nothing nested it
    // would return quietly and the expectation would fail.
    EXPECT_THROW(std::rethrow_if_nested(error), std::invalid_argument);
  }
}

class ConfigReaderAssets : public ::testing::Test {
 protected:
  // Makes the temporary folder a place where assets are found. TearDown has to pass the same path,
  // and `dir` is still alive at that point.
  void SetUp() override { Engine::Resources::AddRoot(dir.Path()); }
  void TearDown() override { Engine::Resources::RemoveRoot(dir.Path()); }
  TempDir dir;
};

TEST_F(ConfigReaderAssets, ReadJsonByResourcesDropsByteOrderMarks) {
  // Two UTF-8 byte order marks lead the text and both must go; the third, inside the JSON string,
  // is data and must stay.
  dir.Write("Config/Shop.json", "\xEF\xBB\xBF\xEF\xBB\xBF{\"a\":\"\xEF\xBB\xBF\"}");
  ConfigReader& reader = Reader();
  Engine::LogCapture capture;
  EXPECT_EQ(reader.ReadJsonByResources("Config/Shop"), "{\"a\":\"\xEF\xBB\xBF\"}");
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ConfigReaderAssets, ReadJsonByResourcesLogsAMissingOrEmptyAsset) {
  dir.Write("Config/Empty.json", "");
  struct Case {
    const char* path;
    std::vector<std::string> logged;
  };
  // A missing asset logs both messages, an existing but empty one only the second. A path leading
  // out of the root is treated like a missing asset.
  const Case cases[] = {
      {"Config/Missing", {"not found json file", "file not exit or empty"}},
      {"../outside", {"not found json file", "file not exit or empty"}},
      {"Config/Empty", {"file not exit or empty"}},
  };
  ConfigReader& reader = Reader();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new capture for each case, so that every comparison sees only its own messages.
    Engine::LogCapture capture;
    EXPECT_EQ(reader.ReadJsonByResources(c.path), "");
    EXPECT_EQ(capture.Texts(), c.logged);
  }
}

// XOR with the same key undoes itself, so this both scrambles and restores. The cast keeps the low
// byte of the result.
std::string Scramble(std::string text, int key) {
  for (char& c : text) c = static_cast<char>(c ^ key);
  return text;
}

TEST_F(ConfigReaderAssets, LoadConfigUnscramblesAnAssetAndKeepsOrDropsTheMark) {
  // A hex escape swallows any hex digits after it; the text following the mark starts with "i", so
  // the mark stays three bytes long.
  const std::string plain = "\xEF\xBB\xBFid,name\n\n\n1,苹果";
  dir.Write("Config/Fruit.bytes", Scramble(plain, FrameworkConfig::ConfigKey));
  dir.Write("Config/Keyed.bytes", Scramble(plain, 0x21));
  EXPECT_EQ(Reader().LoadConfig("Config/Fruit"), plain);
  // substr(3) cuts exactly the three bytes of the mark.
  EXPECT_EQ(Reader().LoadConfig("Config/Fruit", false), plain.substr(3));
  EXPECT_EQ(Reader().LoadConfig("Config/Keyed", false, 0x21), plain.substr(3));
  EXPECT_EQ(Reader().ParseToList(Reader().LoadConfig("Config/Fruit", false)).at(0).at("name"), "苹果");
  // Unlike ReadJsonByResources, which logs and returns an empty string, LoadConfig throws when the
  // asset is missing.
  EXPECT_THROW(Reader().LoadConfig("Config/Missing"), MissingObjectError);
}

TEST(ConfigReader, DecryptConfigXorsInPlaceWithTheLowByteOfTheKey) {
  const std::string plain = "\xEF\xBB\xBFtable";
  std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
  const auto original = bytes;
  // Key 0 changes no byte, which isolates the handling of the mark: dropping it shortens the
  // returned string but not the buffer.
  EXPECT_EQ(Reader().DecryptConfig(std::span<std::uint8_t>(bytes), true, 0), plain);
  EXPECT_EQ(Reader().DecryptConfig(std::span<std::uint8_t>(bytes), false, 0), "table");
  EXPECT_EQ(bytes, original);

  // Only the low byte of 0x15A takes part, so it acts as 0x5A: the first byte, 0xEF, becomes 0xB5.
  // The buffer itself is changed, so the caller's data is scrambled afterwards.
  const std::string scrambled = Reader().DecryptConfig(std::span<std::uint8_t>(bytes), true, 0x15A);
  EXPECT_EQ(scrambled, Scramble(plain, 0x5A));
  EXPECT_NE(bytes, original);
  // A second pass with 0x5A restores the buffer, although the first pass was given 0x15A.
  Reader().DecryptConfig(std::span<std::uint8_t>(bytes), true, 0x5A);
  EXPECT_EQ(bytes, original);

  // The string form scrambles the string's bytes; the default key is the configured one.
  EXPECT_EQ(Reader().DecryptConfig(Scramble(plain, FrameworkConfig::ConfigKey), false), "table");
  // Two of the mark's three bytes are not a mark, so they are kept even when marks are to be
  // dropped.
  EXPECT_EQ(Reader().DecryptConfig(std::string_view("\xEF\xBB"), false, 0), "\xEF\xBB");
}

}  // namespace
}  // namespace ZembraFramework
