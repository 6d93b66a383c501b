#pragma once
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace ZembraFramework {
class Dialog;
}

namespace Scenario {

// The open dialogs, the one drawn on top first: by their canvas's sorting
// order, then by their place in the hierarchy (later siblings draw above).
// Toasts are dialogs in form only and are not among them.
std::vector<ZembraFramework::Dialog*> OpenDialogs(Engine::World& world);

// How the runner names a dialog: its asset path, or its object's name.
std::string DialogName(const ZembraFramework::Dialog& dialog);

// The "OK" button (an active child "OKBtn", "OkBtn", "OkBtn1" or "ConfirmBtn",
// in that preference) or the "Cancel" one ("CancelBtn", else "CloseBtn") of the
// top-most open dialog. Throws ScriptError when no dialog is open or the top one
// has no such button.
Engine::GameObject& DialogAnswerButton(Engine::World& world, const std::string& answer);

// Clicks that button directly in the next frame, whatever lies on top of it.
void AnswerDialog(Engine::World& world, const std::string& answer);

// Types text into the text input at path, as a player would. Throws
// ScriptError when there is no text input there.
void TypeInto(Engine::World& world, const std::string& path, const std::string& text);

}  // namespace Scenario
