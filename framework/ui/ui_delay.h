#pragma once
#include <cstdint>
#include <functional>

namespace ZembraFramework::UiDelay {

// A one-shot call after seconds of unscaled time (toasts and the loading
// indicator's time-out run on while a panel pauses the game), on a routine that
// belongs to no object (so it survives scene loads); never inside the call itself.
std::uint64_t After(float seconds, std::function<void()> callback);
void Stop(std::uint64_t id);

}  // namespace ZembraFramework::UiDelay
