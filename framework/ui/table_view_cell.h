#pragma once
#include <any>

#include "engine/core/component.h"

namespace ZembraFramework {

// A cell of a TableView; subclasses fill it from their item.
class TableViewCell : public Engine::Component {
 public:
  // The cell is put away for reuse.
  virtual void ResetStatus() {}
  virtual void SetData(const std::any& _data, int _index);
  virtual void SetData(const std::any& _data);
  // Locks or unlocks the scrolling of the list this cell is in.
  void SetListViewStatus(bool _canMove);
};

}  // namespace ZembraFramework
