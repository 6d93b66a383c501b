/*
 * Passes items down to subclasses and scroll locks up to the list.
 */
#include "framework/ui/table_view_cell.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/table_view.h"

namespace ZembraFramework {
void RegisterTableViewCell() { Engine::RegisterComponent<TableViewCell>("TableViewCell"); }

// Drops the index and calls the other virtual overload, so a subclass may override whichever it
// needs.
void TableViewCell::SetData(const std::any& _data, int) { SetData(_data); }
void TableViewCell::SetData(const std::any&) {}

// Expects the TableView on the ScrollRect's own object; without one, nothing happens.
void TableViewCell::SetListViewStatus(bool _canMove) {
  Engine::GameObject* parent = GetGameObject().Parent();
  auto* scroll = parent ? parent->GetComponentInParent<Engine::ScrollRect>() : nullptr;
  auto* table = scroll ? scroll->GetGameObject().GetComponent<TableView>() : nullptr;
  if (table) table->SetStatus(_canMove);
}

}  // namespace ZembraFramework
