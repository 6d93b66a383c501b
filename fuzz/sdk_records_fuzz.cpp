// The SDK's records as they arrive from outside: the first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/android/http_head.h"
#include "sdk/android/receiver_data.h"
#include "sdk/core/records/login_repon.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/services/archive_content.h"
#include "sdk/services/get_archives_response.h"
#include "sdk/services/rank_data.h"

using namespace ZembraSDK;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The selector byte must exist before data[0] is read. An input of exactly one byte passes, and
  // its reader gets empty text.
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The remainder picks one of six readers: a first byte of 7 gives 1 and reads a ReceiverData,
  // while 5, 11 and 17 reach the default case.
  switch (data[0] % 6) {
    case 0:
      DataStruct::RecordFromText<DataStruct::LoginRepon>(text);
      break;
    case 1:
      DataStruct::RecordFromText<ReceiverData>(text);
      break;
    case 2:
      DataStruct::RecordFromText<HttpHead>(text);
      break;
    case 3:
      DataStruct::RecordFromText<GetArchivesResponse>(text);
      break;
    case 4: {
      // This reader reports through two output arguments, which are dropped here.
      std::string error;
      std::vector<std::string> skipped;
      ParseArchiveContent(text, error, skipped);
      break;
    }
    default:
      DataStruct::RecordFromText<ResponseData>(text);
  }
  return 0;
}
