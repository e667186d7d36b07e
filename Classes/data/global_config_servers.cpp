// The game-server list. A newer list adds and updates servers but never drops
// one: a server missing from a later file stays until the object goes.
#include "Classes/data/global_config.h"

bool global_config_t::load_server_config(const char* name) {
  config_xml file;
  if (!open_table(name, file, digest::none)) return false;
  for (const tinyxml2::XMLElement* e : children_from(child(file.root(), "servers"), "item")) {
    const unsigned id = attr_key(e, "id");
    server_item& s = add_server_item(id);
    if (const char* ip = e->Attribute("ip")) copy_text(s.ip, ip);
    if (const char* text = e->Attribute("name")) copy_text(s.name, text);
    s.id = id;
    s.sort = attr_int(e, "sort");
    s.flag = static_cast<unsigned>(attr_int(e, "flag"));
    s.port = static_cast<unsigned short>(attr_int(e, "port"));
    s.type = static_cast<short>(attr_int(e, "type"));
  }
  return true;
}

const server_item* global_config_t::get_server_item(int id) const {
  auto it = servers_.find(static_cast<unsigned>(id));
  return it == servers_.end() ? nullptr : &it->second;
}

const server_item* global_config_t::get_server_item(short type, short n) const {
  if (n < 0) return nullptr;
  for (const auto& [id, s] : servers_) {
    if (s.type == type && n-- == 0) return &s;
  }
  return nullptr;
}

const server_item* global_config_t::get_server_newest() const {
  for (const auto& [id, s] : servers_) {
    if (s.flag & 1u) return &s;
  }
  return nullptr;
}

const server_item* global_config_t::get_server_recommand() const {
  return servers_.empty() ? nullptr : &servers_.begin()->second;
}

server_item& global_config_t::add_server_item(unsigned id) {
  return servers_.try_emplace(id).first->second;  // a new entry is value-initialised: all zero
}

void global_config_t::clear_server_item() { servers_.clear(); }
