#pragma once

namespace Engine {

// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
//  - OutQuad, the default: fast start, slowing down.
//  - OutBack / InBack: overshoot past the end, or pull back before the start,
//    by the usual back amount 1.70158.
//  - Flash: there and back, three legs: 0 → 1 → 0 → 1, evenly timed.
enum class Ease { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, InBack = 4, OutBack = 5, Flash = 6 };

float Evaluate(Ease ease, float t);

}  // namespace Engine
