#pragma once
// A fixed grid of equal cells drawn as pooled sprites. Each cell keeps an
// image id, a flag word and a data word; touching the grid tells the nearest
// frame (message 78: 1 the selection changed, 2 a cell was touched) and never
// claims the touch, so what lies below still receives it.
#include <vector>

#include "Classes/ui/grid/grid_cache_sprite_manager.h"
#include "platform/engine/layer.h"

namespace engine {
class SpriteFrame;
}

// The cells' sprites, child of the grid with z 1 and tag 1.
class CCGridCtrlBatchNodeLayer : public engine::Layer {
 public:
  struct cell {
    int image_id = 0;
    unsigned short flag = 0;
    unsigned data = 0;
  };
  static constexpr int kOverlayTagBase = 65536;

  static CCGridCtrlBatchNodeLayer* create(const engine::Size& cell, const engine::Size& gap, int rows, int columns);
  std::vector<cell> cells;
  engine::Size cell_size, gap;
  int rows = 0, columns = 0;
  int overlay_count = 4;
  grid_cache_sprite_manager pool;
  const char* typeName() const override { return "CCGridCtrlBatchNodeLayer"; }
};

class CCGridCtrl : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -90;
  static constexpr int kCellLayerTag = 1;
  enum : long { kSelectionChanged = 1, kCellTouched = 2 };

  static CCGridCtrl* create(const engine::Size& cell, const engine::Size& gap, int rows, int columns);
  // The grid is returned even when the file cannot be read (then it has no rows).
  static CCGridCtrl* create(const char* file);
  using engine::Layer::init;
  virtual bool init(const engine::Size& cell, const engine::Size& gap, int rows, int columns);
  // The file's root's first "bag" child: "row", "col", "cellw", "cellh"; no gap.
  virtual bool init(const char* file);

  // The frame of an image id; null when none.
  virtual engine::SpriteFrame* getSpriteFrame(int image_id);
  // What a subclass adds to a cell after it is set.
  virtual void show_custom(int index) { (void)index; }

  void onEnter() override;
  bool ccTouchBegan(engine::Touch* touch) override;
  const char* typeName() const override { return "CCGridCtrl"; }

  // -1 for a position outside the grid.
  int get_index(int row, int column) const;
  void set_item(int index, int image_id, unsigned data);
  void set_item(int row, int column, int image_id, unsigned data) { set_item(get_index(row, column), image_id, data); }
  void remove_item(int index);
  void remove_item(int row, int column) { remove_item(get_index(row, column)); }
  // Getters give -1 for a cell outside the grid.
  long long get_item_data(int index) const;
  long long get_item_data(int row, int column) const { return get_item_data(get_index(row, column)); }
  void set_item_data(int index, unsigned data);
  void set_item_data(int row, int column, unsigned data) { set_item_data(get_index(row, column), data); }
  int get_item_flag(int index) const;
  int get_item_flag(int row, int column) const { return get_item_flag(get_index(row, column)); }
  // Bit 0 shows an overlay sprite over the cell.
  void set_item_flag(int index, int flag);
  void set_item_flag(int row, int column, int flag) { set_item_flag(get_index(row, column), flag); }
  int get_image_id(int index) const;
  int get_image_id(int row, int column) const { return get_image_id(get_index(row, column)); }
  void set_image_id(int index, int image_id);
  void set_image_id(int row, int column, int image_id) { set_image_id(get_index(row, column), image_id); }
  // The first cell in index order with the data, or -1.
  int get_item_by_userdata(unsigned data) const;
  engine::Rect get_item_rect(int index) const;
  // Every cell record zeroed.
  void clear();
  // The cell under the point (in the grid's space), or -1.
  int hit_test(const engine::Point& point) const;
  void enable_show_custom(bool on) { m_show_custom = on; }
  bool is_enable_show_custom() const { return m_show_custom; }
  int selected() const { return m_selected; }
  int rows() const { return m_rows; }
  int columns() const { return m_columns; }
  CCGridCtrlBatchNodeLayer* cell_layer() const { return m_cells; }

 protected:
  // A grid of the class, initialised with the arguments and autoreleased.
  template <class T, class... Args>
  static T* make(const Args&... args) {
    T* grid = new T();
    grid->init(args...);
    grid->autorelease();
    return grid;
  }

 private:
  bool valid(int index) const { return m_cells && index >= 0 && index < int(m_cells->cells.size()); }
  // The cell layer and the content size, once the geometry allows them.
  void build_cells();

  unsigned short m_rows = 0, m_columns = 0;
  engine::Size m_cell, m_gap;
  int m_selected = -1;
  bool m_show_custom = true;
  CCGridCtrlBatchNodeLayer* m_cells = nullptr;
};
