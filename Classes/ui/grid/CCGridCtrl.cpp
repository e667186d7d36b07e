/*
 * Keeps each cell as a record in the cell layer, with its sprite a child of that layer tagged by
 * the cell index. Both init forms store the geometry and build_cells makes the layer; until it
 * exists valid() refuses every index, so setters do nothing and getters give -1. set_item writes
 * the record first, then borrows a sprite from the pool if the cell has none, and leaves the
 * picture and extras to the virtual getSpriteFrame and show_custom. Touches run through hit_test
 * to messages for the parent frame.
 */
#include "Classes/ui/grid/CCGridCtrl.h"

#include <tinyxml2.h>

#include <cmath>

#include "Classes/ui/templates/ui_xml.h"
#include "message_queue/thread_log.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"

CCGridCtrlBatchNodeLayer* CCGridCtrlBatchNodeLayer::create(const engine::Size& cell, const engine::Size& gap, int rows,
                                                           int columns) {
  auto* layer = new CCGridCtrlBatchNodeLayer();
  layer->init();
  layer->cells.resize(std::max(1, rows * columns));
  layer->cell_size = cell;
  layer->gap = gap;
  layer->rows = rows;
  layer->columns = columns;
  layer->autorelease();
  return layer;
}

CCGridCtrl* CCGridCtrl::create(const engine::Size& cell, const engine::Size& gap, int rows, int columns) {
  return make<CCGridCtrl>(cell, gap, rows, columns);
}

CCGridCtrl* CCGridCtrl::create(const char* file) { return make<CCGridCtrl>(file); }

bool CCGridCtrl::init(const engine::Size& cell, const engine::Size& gap, int rows, int columns) {
  if (!engine::Layer::init()) return false;
  m_cell = cell;
  m_gap = gap;
  m_rows = static_cast<unsigned short>(rows);
  m_columns = static_cast<unsigned short>(columns);
  build_cells();
  return true;
}

bool CCGridCtrl::init(const char* file) {
  tinyxml2::XMLDocument doc;
  int rows = 0, columns = 0;
  engine::Size cell;
  const tinyxml2::XMLElement* bag = nullptr;
  if (load_ui_xml(file, doc) && doc.RootElement()) bag = doc.RootElement()->FirstChildElement();
  if (bag && std::string(bag->Name()) == "bag") {
    rows = bag->IntAttribute("row");
    columns = bag->IntAttribute("col");
    cell = engine::Size(bag->FloatAttribute("cellw"), bag->FloatAttribute("cellh"));
  } else {
    LOG_WARN("grid file %s: no bag", file ? file : "");
  }
  // Also reached without a bag: rows and columns are then 0, so init succeeds but no cell layer is
  // made.
  return init(cell, engine::Size(0, 0), rows, columns);
}

void CCGridCtrl::build_cells() {
  // Both init and onEnter call this, so an existing layer must end it, or the records would be
  // replaced by empty ones.
  if (m_cells || m_rows == 0 || m_columns == 0) return;
  if (!(m_cell.width > m_gap.width && m_cell.height > m_gap.height)) return;
  m_cells = CCGridCtrlBatchNodeLayer::create(m_cell, m_gap, m_rows, m_columns);
  addChild(m_cells, 1, kCellLayerTag);
  // The last column and row have no gap after them: 3 columns of width 100 with gap 10 give 3 x
  // 110 - 10 = 320.
  setContentSize(engine::Size(m_columns * (m_cell.width + m_gap.width) - m_gap.width,
                              m_rows * (m_cell.height + m_gap.height) - m_gap.height));
}

void CCGridCtrl::onEnter() {
  engine::Layer::onEnter();
  setTouchPriority(kTouchPriority);
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  build_cells();
}

engine::SpriteFrame* CCGridCtrl::getSpriteFrame(int) { return nullptr; }

int CCGridCtrl::get_index(int row, int column) const {
  if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return -1;
  return row * m_columns + column;
}

// Index 0 is the top left cell while y grows upwards, so the row is flipped. With 3 rows, 4
// columns, cells of 100 and gaps of 10, index 5 is row 1, column 1 and lies at (110, 110); index 0
// lies at (0, 220).
engine::Rect CCGridCtrl::get_item_rect(int i) const {
  if (m_columns == 0) return engine::Rect(0, 0, 0, 0);
  return engine::Rect((i % m_columns) * (m_cell.width + m_gap.width),
                      (m_rows - i / m_columns - 1) * (m_cell.height + m_gap.height), m_cell.width, m_cell.height);
}

void CCGridCtrl::set_item(int index, int image_id, unsigned data) {
  // The row and column overloads rely on this check too, as get_index gives them -1 for a bad
  // position.
  if (!valid(index)) return;
  CCGridCtrlBatchNodeLayer::cell& c = m_cells->cells[index];
  c.image_id = image_id;
  c.data = data;
  auto* sprite = static_cast<engine::Sprite*>(m_cells->getChildByTag(index));
  if (!sprite) {
    sprite = m_cells->pool.get_sprite().second;
    m_cells->addChild(sprite, 1, index);
  }
  // Without a frame the sprite keeps its picture and position, though the record already holds the
  // new image id.
  if (engine::SpriteFrame* frame = getSpriteFrame(image_id)) {
    sprite->setDisplayFrame(frame);
    const engine::Rect r = get_item_rect(index);
    sprite->setPosition(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
  } else {
    LOG_NOTICE("not found spriteframe, image id %d", image_id);
  }
  // Must come after the record is written, since an override may read it back through
  // get_item_data.
  if (m_show_custom) show_custom(index);
}

void CCGridCtrl::remove_item(int index) {
  if (!valid(index)) return;
  m_cells->cells[index] = CCGridCtrlBatchNodeLayer::cell();
  if (auto* sprite = static_cast<engine::Sprite*>(m_cells->getChildByTag(index))) {
    // The pool's own reference keeps the sprite alive here. It is detached before it turns idle,
    // so that the next get_sprite can hand it to another cell.
    m_cells->removeChild(sprite, true);
    m_cells->pool.restore_sprite(sprite);
  }
}

// Widening keeps data apart from the error value: 0xFFFFFFFF reads as 4294967295, not -1.
long long CCGridCtrl::get_item_data(int index) const { return valid(index) ? (long long)m_cells->cells[index].data : -1; }

void CCGridCtrl::set_item_data(int index, unsigned data) {
  if (valid(index)) m_cells->cells[index].data = data;
}

int CCGridCtrl::get_item_flag(int index) const { return valid(index) ? m_cells->cells[index].flag : -1; }

void CCGridCtrl::set_item_flag(int index, int flag) {
  if (!valid(index)) return;
  m_cells->cells[index].flag = static_cast<unsigned short>(flag);
  const int tag = index + CCGridCtrlBatchNodeLayer::kOverlayTagBase;
  auto* overlay = static_cast<engine::Sprite*>(m_cells->getChildByTag(tag));
  // Setting the bit twice only repositions the overlay already there; clearing it gives the
  // overlay back to the pool.
  if (flag & 1) {
    if (!overlay) {
      overlay = m_cells->pool.get_sprite().second;
      m_cells->addChild(overlay, 2, tag);
    }
    const engine::Rect r = get_item_rect(index);
    overlay->setPosition(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    overlay->setVisible(true);
  } else if (overlay) {
    overlay->setVisible(false);
    m_cells->removeChild(overlay, true);
    m_cells->pool.restore_sprite(overlay);
  }
}

int CCGridCtrl::get_image_id(int index) const { return valid(index) ? m_cells->cells[index].image_id : -1; }

void CCGridCtrl::set_image_id(int index, int image_id) {
  if (valid(index)) m_cells->cells[index].image_id = image_id;
}

// Searching for 0 finds the first cell whose data was never set or was reset.
int CCGridCtrl::get_item_by_userdata(unsigned data) const {
  if (!m_cells) return -1;
  for (std::size_t i = 0; i < m_cells->cells.size(); ++i) {
    if (m_cells->cells[i].data == data) return int(i);
  }
  return -1;
}

void CCGridCtrl::clear() {
  if (!m_cells) return;
  // Only the records are reset; the sprites stay on the layer, where set_item finds them again by
  // tag.
  for (CCGridCtrlBatchNodeLayer::cell& c : m_cells->cells) c = CCGridCtrlBatchNodeLayer::cell();
}

int CCGridCtrl::hit_test(const engine::Point& p) const {
  const float pitch_w = m_cell.width + m_gap.width, pitch_h = m_cell.height + m_gap.height;
  if (m_rows == 0 || m_columns == 0 || pitch_w <= 0 || pitch_h <= 0) return -1;
  // Turns y to count down from the top edge, as rows do. With the 3 x 4 grid of 100 cells and 10
  // gaps, point (115, 115) gives y = 330 - 115 - 10 = 205, so row 1, column 1, index 5.
  const float y = m_rows * pitch_h - p.y - m_gap.height;
  const int row = int(std::floor(y / pitch_h)), column = int(std::floor(p.x / pitch_w));
  const float in_x = p.x - column * pitch_w, in_y = y - row * pitch_h;
  // Gaps and exact cell edges hit nothing. Points beyond the grid can pass here, but get_index
  // refuses their row or column.
  if (!(in_x > 0 && in_x < m_cell.width && in_y > 0 && in_y < m_cell.height)) return -1;
  return get_index(row, column);
}

bool CCGridCtrl::ccTouchBegan(engine::Touch* touch) {
  if (GetStyle() & WS_INPUT_DISABLED) return false;
  // A hidden ancestor hides the grid without changing the grid's own flag, so the whole parent
  // chain is checked.
  for (const engine::Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  const int hit = hit_test(convertToNodeSpace(touch->getLocation()));
  const bool changed = hit != m_selected;
  // Stored before the messages go out, so a receiver calling selected() gets the new cell. Moving
  // from cell 3 to a gap sends only the selection change; touching cell 3 twice sends only the
  // touch the second time.
  m_selected = hit;
  if (changed) SendParentFrameMessage(WM_NOTIFY_MSG, kSelectionChanged, GetHandle());
  if (hit != -1) SendParentFrameMessage(WM_NOTIFY_MSG, kCellTouched, GetHandle());
  return false;
}
