// Stage-star rewards, the lucky wheel, and the timed activity rewards.
#include <string>

#include "Classes/data/config_binding.h"
#include "Classes/data/global_config.h"
#include "message_queue/thread_log.h"
#include "message_queue/time_helpers.h"

namespace {

// Each table in this block pairs a name in the data file with the member it fills. The strings
// must match the file exactly, while a member can be renamed freely as long as its bind follows.
const row_binding<three_star> star_fields{
    bind<&three_star::reward_star>("reward_star"),
    bind<&three_star::treasurebox1>("treasurebox1"),
    bind<&three_star::treasurebox2>("treasurebox2"),
};

const row_binding<wheel_reset> wheel_reset_fields{
    bind<&wheel_reset::vip>("vip"),
    bind<&wheel_reset::p>("p"),
};

const row_binding<wheel_item> wheel_fields{
    bind<&wheel_item::dict>("dict"),
    bind<&wheel_item::amount>("amount"),
    bind<&wheel_item::lv>("lv"),
    bind<&wheel_item::r>("r"),
};

// "id-amount;" pieces; a piece without "-" gives 0 and 0, and text after the
// last ";" is not a piece.
std::vector<activity_reward_item> parse_rewards(const std::string& text) {
  std::vector<activity_reward_item> rewards;
  std::size_t begin = 0;
  // The search restarts just past the last ";", so "7-100;8-5;" gives {7, 100} and {8, 5}, while
  // "7-100;8-5" gives the first pair alone. Two separators in a row enclose an empty piece, which
  // still adds a {0, 0} item.
  for (std::size_t end = text.find(';'); end != std::string::npos; end = text.find(';', begin)) {
    const std::string piece = text.substr(begin, end - begin);
    // The first dash is the cut, so a second one stays in the amount text.
    const std::size_t dash = piece.find('-');
    activity_reward_item item{0, 0};
    if (dash != std::string::npos) {
      item.id = config_decimal(piece.substr(0, dash).c_str());
      item.amount = config_decimal(piece.substr(dash + 1).c_str());
    }
    rewards.push_back(item);
    begin = end + 1;
  }
  return rewards;
}

// The time of a date-time text; 0 for an empty one, and 0 (logged) for a text
// that is not a date and time.
int datetime_of(const config_xml& file, const std::string& text, const char* what) {
  int t = 0;
  // An empty text skips the parser and so logs nothing. A non-zero result from the parser means
  // failure, and t is set back to 0 then so that the answer does not depend on what the failed
  // call left there.
  if (!text.empty() && get_time_t_from_datetime_string(&t, text.c_str()) != 0) {
    LOG_WARN("%s: %s \"%s\" is not a date and time, read as 0", file.path().c_str(), what, text.c_str());
    t = 0;
  }
  return t;
}

// Fills `out` with the texts of the required children; false when one is
// missing (logged), and the record is skipped.
bool required_texts(const config_xml& file, const tinyxml2::XMLElement* e, const char* what,
                    std::initializer_list<std::pair<const char*, std::string*>> texts) {
  // Stops at the first missing child. Texts before it in the list have already been stored by
  // then, so after a false result the caller must drop the half-filled record.
  for (const auto& [name, out] : texts) {
    const char* text = file.required_text(e, what, name);
    if (!text) return false;
    *out = text;
  }
  return true;
}

// Keeps the reward both as its raw text and as parsed pairs. A false result costs the group this
// one item, not the whole group.
bool read_activity_item(const config_xml& file, const tinyxml2::XMLElement* e, activity_item& item) {
  std::string needtype, need_number;
  if (!required_texts(file, e, "activity item",
                      {{"desc", &item.desc}, {"needtype", &needtype}, {"needNumber", &need_number},
                       {"reward", &item.reward}})) {
    return false;
  }
  // The required check covers presence alone; what the number texts contain is left to
  // config_decimal.
  item.needtype = config_decimal(needtype.c_str());
  item.needNumber = config_decimal(need_number.c_str());
  item.rewards = parse_rewards(item.reward);
  return true;
}

// Fills a group from its required texts and then its items. On false the group may be partly
// filled, and load_activity_reward discards it with all its items.
bool read_activity_group(const config_xml& file, const tinyxml2::XMLElement* e, activity_group& group) {
  std::string type, isopen;
  if (!required_texts(file, e, "activity group",
                      {{"type", &type}, {"title", &group.title}, {"desc", &group.desc},
                       {"starttime", &group.starttime}, {"endtime", &group.endtime}, {"isopen", &isopen},
                       {"image_normal", &group.image_normal}, {"image_select", &group.image_select}})) {
    return false;
  }
  group.type = config_decimal(type.c_str());
  // Exactly 1 means open; 0, 2 or another number reads as closed. The same rule holds for
  // ismultiselect below.
  group.isopen = config_decimal(isopen.c_str()) == 1;
  group.start_t = datetime_of(file, group.starttime, "starttime");
  group.end_t = datetime_of(file, group.endtime, "endtime");
  // A group without an items element is complete at this point and is kept. The ismultiselect
  // child is required just for groups that do have one, which is why it is not in the first list
  // of texts.
  const tinyxml2::XMLElement* items = child(e, "items");
  if (!items) return true;
  std::string multiselect;
  if (!required_texts(file, e, "activity group", {{"ismultiselect", &multiselect}})) return false;
  group.ismultiselect = config_decimal(multiselect.c_str()) == 1;
  for (const tinyxml2::XMLElement* i : children_from(items, "item")) {
    activity_item item{};
    // A bad item is left out and the later ones move up, so the index that get_activity_item takes
    // counts the kept items and not the item elements in the file.
    if (read_activity_item(file, i, item)) group.items.push_back(std::move(item));
  }
  return true;
}

}  // namespace

// Setting wheel.count to 0 empties the wheel without wiping wheel.items, so readers must stop at
// the count and not at the end of the storage.
void global_config_t::reset_three_star_table() {
  three_stars.clear();
  wheel.reset.clear();
  wheel.count = 0;
}

bool global_config_t::load_three_star_table(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* root = file.root();
  read_list(children_from(child(root, "three_star"), "item"), star_fields, three_stars);
  // Without a zhuanpan element the wheel keeps the contents it had, although the star list above
  // has been read anew.
  if (const tinyxml2::XMLElement* zhuanpan = child(root, "zhuanpan")) {
    read_list(children_named(child(zhuanpan, "reset"), "item"), wheel_reset_fields, wheel.reset);
    read_rows(file, "wheel item", children_from(child(zhuanpan, "items"), "item"), wheel_fields, wheel.items,
              wheel.count);
    float odds = 0.0f;
    // Each slot gets the running total of r up to and including itself: r values of 10, 20 and 5
    // give 10, 30 and 35. The last used slot therefore holds the sum of all odds. This must come
    // after read_rows, which sets wheel.count, and must be redone whenever an r changes.
    for (int i = 0; i < wheel.count; ++i) wheel.items[i].cumulative_r = odds += wheel.items[i].r;
  }
  return true;
}

bool global_config_t::load_activity_reward(const char* name) {
  config_xml file;
  if (!open_table(name, file)) return false;
  const tinyxml2::XMLElement* groups = child(file.root(), "groups");
  // Cleared after the open succeeded, so a file that cannot be opened leaves the earlier groups in
  // place.
  activities.groups.clear();
  const char* open = attr_text(groups, "open");
  const char* close = attr_text(groups, "close");
  // attr_text may give null, which a std::string must not be assigned. The empty string used in
  // its place becomes time 0 in datetime_of, without a log line.
  activities.open = open ? open : "";
  activities.close = close ? close : "";
  activities.open_t = datetime_of(file, activities.open, "open");
  activities.close_t = datetime_of(file, activities.close, "close");
  activities.version = attr_int(groups, "version");
  for (const tinyxml2::XMLElement* e : children_from(groups, "group")) {
    activity_group group{};
    if (read_activity_group(file, e, group)) activities.groups.push_back(std::move(group));
  }
  return true;
}

// Finds the i-th kept item of the first group with this type. The pointer leads into
// activities.groups, so it must not be held across another load_activity_reward, which clears that
// list.
const activity_item* global_config_t::get_activity_item(int type, int i) const {
  for (const activity_group& group : activities.groups) {
    if (group.type != type) continue;
    // The first group of the type settles the answer: if it has 2 items, i = 2 gives null even
    // when a later group of the same type has more.
    if (i < 0 || i >= static_cast<int>(group.items.size())) return nullptr;
    return &group.items[static_cast<std::size_t>(i)];
  }
  return nullptr;
}
