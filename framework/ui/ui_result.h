#pragma once

namespace ZembraFramework {

// What a dialog ended with; a dialog's result holds one of these, or anything a subclass stores.
enum class UIResult { None = 0, OK = 1, Cancel = 2, Yes = 3, No = 4, Replay = 5, Next = 6 };

}  // namespace ZembraFramework
