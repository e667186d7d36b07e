/*
 * Offers a generated name on entry and on request, then checks the edited text and passes it to
 * the player document. A name that fails shows a message and leaves the dialog open for another
 * try.
 */
#include "Classes/screens/world/CCinput_nameUILayer.h"

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_texts.h"
#include "Classes/ui/widgets/CCMyEditBox.h"
#include "message_queue/singleton.h"

namespace {

constexpr int kTextBadName = 21326;
constexpr std::size_t kNameField = 36;  // the request's name field, terminator included
constexpr std::size_t kZoneLimit = 30, kLimit = 5;

}  // namespace

void CCinput_nameUILayer::onEnter() {
  Screen::onEnter();
  put_random_name();
}

void CCinput_nameUILayer::put_random_name() {
  if (!edit_) return;
  global_config_t* config = singleton_t<global_config_t>::instance();
  // The name table is loaded before a name is made from it.
  config->load_rand_name_table();
  char name[72] = {};
  config->make_rand_name(name, 2);
  edit_->setText(name);
}

bool CCinput_nameUILayer::name_fits(const std::string& name) {
  // This counts bytes, not characters: 35 bytes pass and 36 do not, so twelve three-byte
  // characters fail even under the larger limit.
  if (name.size() + 1 > kNameField) return false;  // never cut a name mid-character
  const std::size_t n = screens::utf8_len(name);
  const std::size_t limit = singleton_t<global_config_t>::instance()->zone.open == 1 ? kZoneLimit : kLimit;
  // Both bounds are exclusive, so a limit of 5 admits 2 to 4 characters.
  return n > 1 && n < limit;
}

bool CCinput_nameUILayer::on_random(long, long) {
  put_random_name();
  return true;
}

bool CCinput_nameUILayer::on_accept(long, long) {
  const std::string name = edit_ ? edit_->getText() : "";
  player_doc* doc = singleton_t<player_doc>::instance();
  if (!name_fits(name)) {
    doc->show_float_message(kTextBadName);
    return true;
  }
  doc->change_name(name.c_str());
  EndDialog(0);
  return true;
}
