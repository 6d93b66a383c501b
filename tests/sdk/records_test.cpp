/*
 * Checks how JSON text from the backend becomes typed records. RecordFromText returns an outcome
 * that carries a status, an error, a list of warnings and the record, and the tests look at the
 * status before they trust the record. Together they fix the line between faults that reject the
 * whole reply and faults that cost a single field. Most of them use the login reply, the deepest
 * record here; the last one goes through the smaller records.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sdk/core/records/authentication_check.h"
#include "sdk/core/records/code2session.h"
#include "sdk/core/records/get_open_id.h"
#include "sdk/core/records/invite_data.h"
#include "sdk/core/records/login_repon.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/records/share_repon.h"
#include "sdk/core/records/time_stamp_data.h"
#include "sdk/core/records/user_info.h"
#include "sdk/core/records/wx_cloud_rsult.h"
#include "tests/sdk/login_reply_sample.h"

namespace ZembraSDK::DataStruct {
namespace {

// The sample values matter where they differ from the initial ones: a field that was never read
// would keep its initial value and give itself away.
TEST(Records, AFullLoginReplyFillsEveryLevelOfTheConfiguration) {
  const auto outcome = RecordFromText<LoginRepon>(Samples::FullLoginReply);
  ASSERT_TRUE(outcome.Parsed()) << outcome.error;
  const LoginRepon& reply = outcome.value;
  EXPECT_EQ(reply.code, 200);
  EXPECT_EQ(reply.msg, "success");
  // Nested records are optional. Each is asserted before it is dereferenced, so a missing one
  // stops the test instead of reading an empty optional.
  ASSERT_TRUE(reply.data);
  EXPECT_EQ(reply.data->archivesVersion, 7);
  EXPECT_EQ(reply.data->userTag, "t1");
  ASSERT_TRUE(reply.data->gameConfig);
  const GameConfig& c = *reply.data->gameConfig;
  EXPECT_EQ(c.serverVersoin, "2.3.1");
  EXPECT_EQ(c.trackNum, "100");
  EXPECT_EQ(c.spots, "wxv,wxicon,x");
  EXPECT_TRUE(c.ad_track_log);
  EXPECT_EQ(c.isprotocol, 1);
  EXPECT_EQ(c.otherspot, 2);
  EXPECT_TRUE(c.isVerified);
  ASSERT_TRUE(c.ad_interval);
  // A sent 0 must replace the initial 15; zero is a value here and does not mean absent.
  EXPECT_EQ(c.ad_interval->interval, 0);
  EXPECT_EQ(c.ad_interval->resume, 40);
  ASSERT_EQ(c.ad_interval->rates.size(), 2u);
  EXPECT_EQ(c.ad_interval->rates[0].rate, 2);
  EXPECT_EQ(c.ad_interval->rates[0].name, "pause");
  EXPECT_EQ(c.ad_interval->rates[0].index, 3);
  ASSERT_TRUE(c.ascribeto);
  EXPECT_EQ(c.ascribeto->lvcount, 5);
  EXPECT_EQ(c.gameCustom.at("bossHealth"), "120");
  ASSERT_TRUE(c.videoErrorEvent);
  EXPECT_EQ(c.videoErrorEvent->time, 60);
  ASSERT_TRUE(c.gameStartSpot);
  EXPECT_EQ(c.gameStartSpot->newTime, 5);
  ASSERT_TRUE(c.opSpotNew);
  EXPECT_FLOAT_EQ(c.opSpotNew->tempADScale, 0.75f);
  EXPECT_FLOAT_EQ(c.opSpotNew->isGamePage, 1.0f);
  EXPECT_EQ(c.onFileIntervalTime, 60);
  EXPECT_EQ(c.AgeAppropriate, 2);
  EXPECT_EQ(c.isAgeApp, 1);
  EXPECT_EQ(c.zembra_reportFlag, 1);
  EXPECT_EQ(c.refreshBannerTime, 45);
  // This key holds text while its _new counterpart below holds a record, so the two are read as
  // separate fields.
  EXPECT_EQ(c.startGameADTime, "3");
  ASSERT_TRUE(c.startGameADTime_new);
  EXPECT_EQ(c.startGameADTime_new->reward, 5);
  ASSERT_TRUE(c.user_ad_rule);
  EXPECT_EQ(c.user_ad_rule->new_user_ad_time, 48);
  ASSERT_TRUE(reply.data->adConfig);
  EXPECT_EQ(reply.data->adConfig->bid, (std::vector<std::string>{"b1", "b2"}));
  // template is a reserved word in C++, hence the underscore at the end of the field name.
  EXPECT_EQ(reply.data->adConfig->template_, std::vector<std::string>{"t1"});
  EXPECT_EQ(reply.data->adConfig->wxVideoId, "v1");
}

// An empty object and a missing key differ: user_ad_rule and the single rates element are sent as
// {} and so exist with initial values, while records whose key is missing, such as adConfig, stay
// unset.
TEST(Records, MissingKeysKeepTheInitialValues) {
  const auto outcome = RecordFromText<LoginRepon>(
      R"({"code":200,"data":{"gameConfig":{"ad_interval":{"rates":[{}]},"user_ad_rule":{}}}})");
  ASSERT_TRUE(outcome.Parsed()) << outcome.error;
  const LoginData& data = *outcome.value.data;
  EXPECT_EQ(outcome.value.msg, "");
  EXPECT_EQ(data.archivesVersion, 0);
  EXPECT_EQ(data.userTag, "");
  EXPECT_FALSE(data.adConfig);
  const GameConfig& c = *data.gameConfig;
  // The initial values are not all zero, so a reader that cleared fields for missing keys would
  // break this one and the pacing numbers below.
  EXPECT_EQ(c.refreshBannerTime, 30);
  EXPECT_EQ(c.isprotocol, 0);
  EXPECT_FALSE(c.isVerified);
  EXPECT_FALSE(c.ascribeto);
  EXPECT_FALSE(c.gameStartSpot);
  EXPECT_TRUE(c.gameCustom.empty());
  const SpotOnlineData& pacing = *c.ad_interval;
  EXPECT_EQ(pacing.interval, 15);
  EXPECT_EQ(pacing.pause, 4);
  EXPECT_EQ(pacing.rate, 5);
  EXPECT_EQ(pacing.result, 2);
  EXPECT_EQ(pacing.resume, 30);
  // The list [{}] gives one element, not none, and that element carries its own initial values.
  ASSERT_EQ(pacing.rates.size(), 1u);
  EXPECT_EQ(pacing.rates[0].rate, 3);
  EXPECT_EQ(pacing.rates[0].index, 1);
  const UserAdRule& rule = *c.user_ad_rule;
  EXPECT_EQ(rule.new_user_ad, 0);
  EXPECT_EQ(rule.old_user_ad, 1);
  EXPECT_EQ(rule.new_user_ad_type, 3);
  EXPECT_EQ(rule.new_user_ad_time, 24);
  EXPECT_EQ(rule.old_user_ad_type, 3);
}

// Sorts each text into one of three results. Nothing but blanks or a JSON null is Empty, a reply
// that cannot be used is Failed, and the rest is Parsed. At the top level code and data are
// strict: a wrong type there rejects the reply. A null is accepted for msg and data but not for
// code. The 32-bit limit is 2147483647, so 3000000000 is refused instead of being wrapped.
TEST(Records, EveryTextEitherParsesIsEmptyOrFailsWithWhereAndWhy) {
  const struct {
    const char* name;
    std::string text;
    ParseStatus status;
    std::string error;  // the expected failure text, or a part of it for the parser's own messages
  } cases[] = {
      {"empty text", "", ParseStatus::Empty, ""},
      {"blank text", " \n\t", ParseStatus::Empty, ""},
      {"JSON null", "null", ParseStatus::Empty, ""},
      {"truncated", R"({"code":200,"data":{)", ParseStatus::Failed, "parse error"},
      {"an error page", "<html>502 Bad Gateway</html>", ParseStatus::Failed, "parse error"},
      {"an array", "[1,2]", ParseStatus::Failed, "expected an object, found an array"},
      {"a bare string", R"("ok")", ParseStatus::Failed, "expected an object, found a string"},
      {"code as text", R"({"code":"200"})", ParseStatus::Failed, "code: expected an integer, found a string"},
      {"fractional code", R"({"code":200.5})", ParseStatus::Failed,
       "code: expected an integer, found a fractional number"},
      {"code beyond 32 bits", R"({"code":3000000000})", ParseStatus::Failed,
       "code: integer 3000000000 is out of range"},
      {"null code", R"({"code":null})", ParseStatus::Failed, "code: expected an integer, found null"},
      {"data as a list", R"({"data":[]})", ParseStatus::Failed, "data: expected an object, found an array"},
      {"text after the record", R"({"code":200} x)", ParseStatus::Failed, "parse error"},
      {"null record and text", R"({"code":200,"msg":null,"data":null})", ParseStatus::Parsed, ""},
      {"unknown keys", R"({"code":200,"extra":[1,{"y":2}],"data":{"more":true}})", ParseStatus::Parsed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = RecordFromText<LoginRepon>(c.text);
    EXPECT_EQ(outcome.status, c.status);
    if (c.status == ParseStatus::Failed) {
      // Searches for a part of the message, because the parser's own errors add details such as
      // the position.
      EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
      EXPECT_EQ(outcome.value.code, 0) << "a failed parse hands back the initial record";
    }
  }
}

// Inside data, and for msg at the top, a wrong type costs only the field itself and leaves one
// warning. The warning names the path from the root, with list positions counted from 0: in
// [{},{"rate":"x"}] the bad value is at rates[1].rate. The float row is a range fault, since 1e300
// is far above the largest float, about 3.4e38.
TEST(Records, AFieldOfTheWrongTypeKeepsItsInitialValueWithAWarningAndTheRestReads) {
  const struct {
    const char* name;
    std::string text;
    std::string warning;
  } cases[] = {
      {"flag as a number", R"({"code":200,"data":{"gameConfig":{"isVerified":1}}})",
       "data.gameConfig.isVerified: expected a boolean, found an integer"},
      {"deep in a list", R"({"code":200,"data":{"gameConfig":{"ad_interval":{"rates":[{},{"rate":"x"}]}}}})",
       "data.gameConfig.ad_interval.rates[1].rate: expected an integer, found a string"},
      {"custom value not text", R"({"code":200,"data":{"gameConfig":{"gameCustom":{"k":1,"j":"2"}}}})",
       "data.gameConfig.gameCustom.k: expected a string, found an integer"},
      {"list as text", R"({"code":200,"data":{"adConfig":{"bid":"b1"}}})",
       "data.adConfig.bid: expected an array, found a string"},
      {"float beyond range", R"({"code":200,"data":{"gameConfig":{"opSpotNew":{"tempADScale":1e300}}}})",
       "data.gameConfig.opSpotNew.tempADScale: number 1e300 is out of range"},
      {"element of the wrong type", R"({"code":200,"data":{"gameConfig":{"ad_interval":{"rates":[1,{"rate":4}]}}}})",
       "data.gameConfig.ad_interval.rates[0]: expected an object, found an integer"},
      {"list inside a text list", R"({"code":200,"data":{"adConfig":{"bid":["a",["b"],"c"]}}})",
       "data.adConfig.bid[1]: expected a string, found an array"},
      {"record as a number", R"({"code":200,"data":{"gameConfig":7,"userTag":"t"}})",
       "data.gameConfig: expected an object, found an integer"},
      {"text as a number", R"({"code":200,"msg":404,"data":{}})", "msg: expected a string, found an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = RecordFromText<LoginRepon>(c.text);
    ASSERT_TRUE(outcome.Parsed()) << outcome.error;
    EXPECT_EQ(outcome.value.code, 200);
    // Exactly one warning: the fault is reported where it lies and not again by the records around
    // it.
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_EQ(outcome.warnings[0], c.warning);
  }
  // What sits beside the wrong value still reads; the wrong one keeps its initial value.
  const auto rates = RecordFromText<LoginRepon>(cases[5].text).value.data->gameConfig->ad_interval->rates;
  // The element 1 is dropped and leaves no gap, so the list [1,{"rate":4}] shrinks to one entry
  // and the rate 4 moves to index 0.
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_EQ(rates[0].rate, 4);
  // The rows are picked by their position in the table, counted from 0, so a new row has to go at
  // the end or these indexes must change too.
  const auto bid = RecordFromText<LoginRepon>(cases[6].text).value.data->adConfig->bid;
  // The inner list is left out whole: its "b" is not lifted into the outer list.
  EXPECT_EQ(bid, (std::vector<std::string>{"a", "c"}));
  const auto custom = RecordFromText<LoginRepon>(cases[2].text).value.data->gameConfig->gameCustom;
  // In a map the faulty entry disappears, key included, and does not stay with an empty text.
  EXPECT_EQ(custom, (std::map<std::string, std::string>{{"j", "2"}}));
  const auto record = RecordFromText<LoginRepon>(cases[7].text).value.data;
  // A number in place of a record leaves the optional unset, while userTag, which comes after it
  // in the reply, is still read.
  EXPECT_FALSE(record->gameConfig.has_value());
  EXPECT_EQ(record->userTag, "t");
}

// Changes one field of the full sample from text to a number and compares the result with the
// untouched sample, so a single retyped field cannot take the rest of the configuration with it.
TEST(Records, AnUnusedFieldRetypedByTheBackendLeavesTheConfigurationWhole) {
  std::string reply = Samples::FullLoginReply;
  const std::string isbn = R"("isbn": "ISBN 978-7-0000-0000-0")";
  // The search text must match the sample exactly, spacing included. If it is not found, replace
  // gets a position past the end and throws, which fails the test instead of letting it run on an
  // unchanged reply.
  reply.replace(reply.find(isbn), isbn.size(), R"("isbn": 9787000000000)");
  const auto retyped = RecordFromText<LoginRepon>(reply);
  const auto original = RecordFromText<LoginRepon>(Samples::FullLoginReply);
  ASSERT_TRUE(retyped.Parsed()) << retyped.error;
  ASSERT_TRUE(original.Parsed());
  // Comparing the whole list also shows that the sample itself causes no warnings of its own.
  EXPECT_EQ(retyped.warnings, std::vector<std::string>{"data.gameConfig.isbn: expected a string, found an integer"});
  const GameConfig& config = *retyped.value.data->gameConfig;
  EXPECT_EQ(config.isbn, "");
  GameConfig expected = *original.value.data->gameConfig;
  expected.isbn = "";
  EXPECT_EQ(config.isOpenVideo, expected.isOpenVideo);
  EXPECT_EQ(config.isVerified, expected.isVerified);
  EXPECT_EQ(config.ad_interval->rates.size(), expected.ad_interval->rates.size());
  EXPECT_EQ(config.gameCustom, expected.gameCustom);
  EXPECT_EQ(retyped.value.data->adConfig->bid, original.value.data->adConfig->bid);
}

// The last value replaces the earlier one and is not merged with it. For bid the list ["a","b"] is
// followed by ["c"] and only c remains; the same holds for maps and nested records.
TEST(Records, ARepeatedKeyTakesItsLastValueWhole) {
  const auto outcome = RecordFromText<LoginRepon>(
      R"({"code":1,"code":200,"msg":"caf\u00e9","data":{"adConfig":{"bid":["a","b"],"bid":["c"]},)"
      R"("gameConfig":{"gameCustom":{"x":"1"},"gameCustom":{"y":"2"},"gameStartSpot":{"newOpen":1},"gameStartSpot":{}}}})");
  ASSERT_TRUE(outcome.Parsed()) << outcome.error;
  EXPECT_EQ(outcome.value.code, 200);
  // The raw string passes the escape on unchanged, so it is the JSON parser that turns it into the
  // two UTF-8 bytes c3 a9.
  EXPECT_EQ(outcome.value.msg, "caf\xc3\xa9");
  EXPECT_EQ(outcome.value.data->adConfig->bid, std::vector<std::string>{"c"});
  const GameConfig& config = *outcome.value.data->gameConfig;
  EXPECT_EQ(config.gameCustom, (std::map<std::string, std::string>{{"y", "2"}}));
  // The second gameStartSpot is an empty object, so newOpen falls back to 0 and does not keep the
  // 1 from the first.
  EXPECT_EQ(config.gameStartSpot->newOpen, 0);
}

// A reader that called itself once per level would need 200000 nested calls and could run out of
// stack.
TEST(Records, AbsurdlyDeepNestingIsHandledWithoutCrashing) {
  const std::string deepList = std::string(200000, '[') + std::string(200000, ']');
  // Balanced brackets make this valid JSON, yet it fails because the root is an array and not an
  // object.
  EXPECT_EQ(RecordFromText<LoginRepon>(deepList).status, ParseStatus::Failed);
  // Here the deep value sits under a key the record does not know. It has to be skipped without
  // harm to code, which is read as usual.
  const std::string deepIgnored = R"({"code":200,"x":)" + deepList + "}";
  const auto outcome = RecordFromText<LoginRepon>(deepIgnored);
  EXPECT_TRUE(outcome.Parsed());
  EXPECT_EQ(outcome.value.code, 200);
}

TEST(Records, TheOtherSharedRecordsReadTheirOwnKeys) {
  const auto auth = RecordFromText<AuthenticationCheckRespon>(
      R"({"msg":"ok","code":200,"data":{"authenticationStatus":1,"isAdult":1,"pi":"p-1"}})");
  ASSERT_TRUE(auth.Parsed()) << auth.error;
  EXPECT_EQ(auth.value.data->pi, "p-1");

  // data is a list of records in this reply, and the second entry shows that an element may leave
  // out keys.
  const auto invites = RecordFromText<InviteDataListRespon>(
      R"({"code":200,"data":[{"id":4,"nickName":"n4","location":"menu"},{"id":5}]})");
  ASSERT_TRUE(invites.Parsed()) << invites.error;
  ASSERT_EQ(invites.value.data.size(), 2u);
  EXPECT_EQ(invites.value.data[0].location, "menu");
  EXPECT_EQ(invites.value.data[1].id, 5);

  const auto session = RecordFromText<Code2SessionRespon>(
      R"({"code":200,"data":{"openid":"a","openId":"b","open_id":"c","errcode":0,"token":"t"}})");
  ASSERT_TRUE(session.Parsed()) << session.error;
  // Three spellings of the key fill three separate fields. Joined in this order they give abc only
  // if none of them took the value of another, which also rules out matching keys without regard
  // to case.
  EXPECT_EQ(session.value.data->openid + session.value.data->openId + session.value.data->open_id, "abc");

  const auto shares = RecordFromText<ShareRepon>(R"({"code":200,"data":[{"id":1,"combineShareId":"c1"}]})");
  ASSERT_TRUE(shares.Parsed()) << shares.error;
  // at throws on an empty list, so a reply that lost its entry fails the test instead of reading
  // past the end.
  EXPECT_EQ(shares.value.data.at(0).combineShareId, "c1");

  // data comes before code in this text: the order of the keys makes no difference.
  const auto openId = RecordFromText<GetOpenIDRespon>(R"({"data":{"openId":"o1"},"code":200})");
  ASSERT_TRUE(openId.Parsed()) << openId.error;
  EXPECT_EQ(openId.value.data->openId, "o1");

  // In this record data is plain text and not a nested object, and code 0 is an ordinary value to
  // the parser.
  const auto cloud = RecordFromText<WxCloudRsult>(R"({"code":0,"data":"d","errMsg":"e","message":"m"})");
  ASSERT_TRUE(cloud.Parsed()) << cloud.error;
  EXPECT_EQ(cloud.value.errMsg, "e");

  // This record has no code, msg or data around it; the fields sit directly at the root.
  const auto user = RecordFromText<UserInfo>(R"({"nickName":"N","avatarUrl":"https://a.invalid/p.png"})");
  ASSERT_TRUE(user.Parsed()) << user.error;
  EXPECT_EQ(user.value.nickName, "N");

  const auto stamp = RecordFromText<TimeStampData>(R"({"msg":"","code":200,"data":1718000000123})");
  ASSERT_TRUE(stamp.Parsed()) << stamp.error;
  // The value is far beyond 2147483647, so this data field needs 64 bits, unlike code, which is
  // held to 32.
  EXPECT_EQ(stamp.value.data, 1718000000123);
}

}  // namespace
}  // namespace ZembraSDK::DataStruct
