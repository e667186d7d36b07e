// Writing the attack configuration back as the document it was read from.
#include <cstdio>
#include <string>

#include "Classes/battle/CCRole.h"
#include "Classes/battle/atk_fields.h"
#include "Classes/runtime/CEnvHelper.h"
#include "message_queue/thread_log.h"

namespace {

// A name as an attribute value: the five characters XML reserves escaped.
std::string escaped(const char* text) {
  // One pass over the source, so the ampersand of an entity just written is not escaped again:
  // a<b&c becomes a&lt;b&amp;c. The text must not be null.
  std::string out;
  for (const char* c = text; *c; ++c) {
    switch (*c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += *c;
    }
  }
  return out;
}

// Borrows the open stream and never closes it. Failed writes are not reported line by line;
// config_::write asks the stream once at the end.
class writer {
 public:
  explicit writer(FILE* f) : f_(f) {}
  void line(int depth, const std::string& text) {
    for (int i = 0; i < depth; ++i) std::fputc('\t', f_);
    std::fputs(text.c_str(), f_);
    std::fputc('\n', f_);
  }
  // An empty list still gets its opening and closing element, which read_ids takes as no ids.
  void ids(int depth, const char* element, const std::vector<int>& list) {
    line(depth, std::string("<") + element + ">");
    for (int id : list) line(depth + 1, "<item" + attr("id", id) + " />");
    line(depth, std::string("</") + element + ">");
  }

  static std::string attr(const char* name, int v) { return std::string(" ") + name + "=\"" + std::to_string(v) + "\""; }
  // Three decimals are kept, so 0.086 survives a write and a load while 0.0004 comes back as 0.
  static std::string attr(const char* name, float v) {
    char text[64];
    std::snprintf(text, sizeof text, " %s=\"%0.3f\"", name, static_cast<double>(v));
    return text;
  }
  static std::string head(int id, const char* name) { return "<item" + attr("id", id) + " n=\"" + escaped(name) + "\""; }

 private:
  FILE* f_;
};

// The section element and one line per record that a load filled.
template <class T, class Body>
void section(writer& w, const char* name, int amount, const std::vector<T>& records, Body body) {
  // The amount is written as it stands, not as the number of items. With amount 3 and only ids 0
  // and 2 filled, two items follow, and a load still builds four records with the same gaps.
  w.line(1, std::string("<") + name + writer::attr("amount", amount) + ">");
  for (const T& r : records) {
    if (r.id >= 0) body(r);
  }
  w.line(1, std::string("</") + name + ">");
}

}  // namespace

bool config_::write(const char* name) const {
  if (!name) return false;
  CEnvHelper env;
  const std::string dir = env.get_download_path() + "etc";
  // The directory has to exist before the open, since fopen creates the file but no directories.
  env.ensure_path(dir);
  const std::string path = dir + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb+");
  if (!f) {
    LOG_WARN("write [%s] failed", path.c_str());
    return false;
  }
  writer w(f);
  using W = writer;
  w.line(0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  w.line(0, "<root>");
  w.line(1, "<common" + W::attr("g", g) + W::attr("skdt", skdt) + W::attr("skde", skde) + " />");
  // The field tables are the ones the reader uses, so a field added to a table is written and read
  // alike. Anything outside the tables, such as the id lists or atk_id, needs its own line both
  // here and in the reader.
  section(w, "rt", rt_amount, rts, [&](const atk_rt_c& r) { w.line(2, W::head(r.id, r.name) + write_fields(rt_fields, r) + " />"); });
  section(w, "effect", effect_amount, effects,
          [&](const atk_one_c& o) { w.line(2, W::head(o.id, o.name) + write_fields(one_fields, o) + " />"); });
  section(w, "move", move_amount, moves,
          [&](const move_c& m) { w.line(2, W::head(m.id, m.name) + write_fields(move_fields, m) + " />"); });
  section(w, "bullet", bullet_amount, bullets, [&](const bullet2_c& b) {
    w.line(2, W::head(b.id, b.name) + write_fields(bullet_fields, b) + ">");
    w.ids(3, "move", b.moves);
    // The test element is written for every bullet, even one read without it; the defaults then
    // stand in the file.
    w.line(3, "<test" + W::attr("id", b.test.id) + " n=\"" + escaped(b.test.name) + "\"" + W::attr("max", b.test.max) +
                  ">");
    w.line(4, "<rt>");
    // Boxes and phases inside a test are plain items without id or name, because read_bullet takes
    // them by position.
    for (const atk_rt& r : b.test.rts) w.line(5, "<item" + write_fields(rt_fields, r) + " />");
    w.line(4, "</rt>");
    w.line(4, "<one>");
    for (const atk_one& o : b.test.ones) w.line(5, "<item" + write_fields(one_fields, o) + " />");
    w.line(4, "</one>");
    w.line(3, "</test>");
    w.line(2, "</item>");
  });
  section(w, "atk", atk_amount, atks, [&](const atk_c& a) {
    w.line(2, W::head(a.id, a.name) + write_fields(atk_attr_fields, a) + ">");
    w.ids(3, "bullet", a.bullets);
    w.ids(3, "move", a.moves);
    w.ids(3, "limit", a.limits);
    w.line(2, "</item>");
  });
  section(w, "limit", limit_amount, limits, [&](const control_limit_c& l) {
    w.line(2, W::head(l.id, l.name) + write_fields(limit_fields, l) + " />");
  });
  section(w, "atk_seq", seq_amount, seqs, [&](const atk_seq& q) {
    std::string attrs;
    write_indexed(attrs, "d%d", q.d);
    w.line(2, W::head(q.id, q.name) + attrs + " />");
  });
  section(w, "skill_atk", skill_amount, skills,
          [&](const skill_atk& s) { w.line(2, W::head(s.id, s.name) + W::attr("atk_id", s.atk_id) + " />"); });
  // No amount here, as the reader takes whatever items it finds. The map yields them in ascending
  // id order.
  w.line(1, "<general>");
  for (const auto& [id, e] : generals) {
    // This local hides the member table of the same name, which has already been written above.
    std::string skills, feel;
    write_indexed(skills, "skill%d", e.skill);
    write_indexed(feel, "f%d", e.f);
    w.line(2, W::head(id, e.name) + write_fields(general_fields, e) + ">");
    w.line(3, "<atk" + W::attr("seq", e.seq) + skills + " />");
    w.line(3, "<move" + write_fields(general_move_fields, e) + " />");
    w.line(3, "<offset" + write_fields(general_offset_fields, e) + " />");
    w.line(3, "<feel" + feel + " />");
    w.line(2, "</item>");
  }
  w.line(1, "</general>");
  w.line(0, "</root>");
  // The error flag must be read before the close ends the stream. The close comes first in the
  // return so that it happens even after an error, and its own result counts because buffered data
  // may only reach the disk then.
  const bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}
