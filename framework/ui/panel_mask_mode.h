#pragma once

namespace ZembraFramework {

// The full-screen mask behind a dialog: none, one that swallows input, or one that closes the dialog when clicked.
enum class PanelMaskMode { None = 0, Block = 1, ClickDisappear = 2 };

}  // namespace ZembraFramework
