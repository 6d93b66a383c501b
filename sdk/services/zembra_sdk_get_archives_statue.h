#pragma once

namespace ZembraSDK {

// What the archive download tells its caller; only SUCCESS and FAIL are produced.
enum class ZembraSDKGetArchivesStatue { SUCCESS = 0, FAIL = 1, ISNULL = 2, ISLOCK = 3, UPLOCAL = 4 };

}  // namespace ZembraSDK
