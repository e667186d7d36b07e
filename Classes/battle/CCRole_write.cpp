// Writing the attack configuration back as the document it was read from.
#include <cstdio>
#include <string>

#include "Classes/battle/CCRole.h"
#include "Classes/runtime/CEnvHelper.h"
#include "message_queue/thread_log.h"

namespace {

// A name as an attribute value: the five characters XML reserves escaped.
std::string escaped(const char* text) {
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

class writer {
 public:
  explicit writer(FILE* f) : f_(f) {}
  void line(int depth, const std::string& text) {
    for (int i = 0; i < depth; ++i) std::fputc('\t', f_);
    std::fputs(text.c_str(), f_);
    std::fputc('\n', f_);
  }
  void ids(int depth, const char* element, const std::vector<int>& list) {
    line(depth, std::string("<") + element + ">");
    for (int id : list) line(depth + 1, "<item" + attr("id", id) + " />");
    line(depth, std::string("</") + element + ">");
  }

  static std::string attr(const char* name, int v) { return std::string(" ") + name + "=\"" + std::to_string(v) + "\""; }
  static std::string attr(const char* name, float v) {
    char text[64];
    std::snprintf(text, sizeof text, " %s=\"%0.3f\"", name, static_cast<double>(v));
    return text;
  }
  static std::string head(int id, const char* name) { return "<item" + attr("id", id) + " n=\"" + escaped(name) + "\""; }

 private:
  FILE* f_;
};

std::string rt_attrs(const atk_rt& r) {
  return writer::attr("x0", r.x0) + writer::attr("y0", r.y0) + writer::attr("x1", r.x1) + writer::attr("y1", r.y1) +
         writer::attr("z0", r.z0) + writer::attr("z1", r.z1);
}

std::string one_attrs(const atk_one& o) {
  return writer::attr("dt", o.dt) + writer::attr("int", o.int_) + writer::attr("fdt", o.fdt) +
         writer::attr("fx", o.fx) + writer::attr("fy", o.fy) + writer::attr("fz", o.fz) + writer::attr("sx", o.sx) +
         writer::attr("sy", o.sy) + writer::attr("sz", o.sz) + writer::attr("sflag", o.sflag) +
         writer::attr("lm", o.lm) + writer::attr("lf", o.lf) + writer::attr("latk", o.latk) +
         writer::attr("lact", o.lact) + writer::attr("lflag", o.lflag);
}

// The section element and one line per record that a load filled.
template <class T, class Body>
void section(writer& w, const char* name, int amount, const std::vector<T>& records, Body body) {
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
  section(w, "rt", rt_amount, rts, [&](const atk_rt_c& r) { w.line(2, W::head(r.id, r.name) + rt_attrs(r) + " />"); });
  section(w, "effect", effect_amount, effects,
          [&](const atk_one_c& o) { w.line(2, W::head(o.id, o.name) + one_attrs(o) + " />"); });
  section(w, "move", move_amount, moves, [&](const move_c& m) {
    w.line(2, W::head(m.id, m.name) + W::attr("c", m.c) + W::attr("sx", m.sx) + W::attr("sy", m.sy) +
                  W::attr("sz", m.sz) + W::attr("wp", m.wp) + W::attr("o", m.o) + W::attr("p0", m.p0) +
                  W::attr("p1", m.p1) + W::attr("so", m.so) + W::attr("lp", m.lp) + " />");
  });
  section(w, "bullet", bullet_amount, bullets, [&](const bullet2_c& b) {
    w.line(2, W::head(b.id, b.name) + W::attr("ck", b.ck) + W::attr("dl", b.dl) + W::attr("sx", b.sx) +
                  W::attr("sy", b.sy) + W::attr("sz", b.sz) + W::attr("px", b.px) + W::attr("py", b.py) +
                  W::attr("pz", b.pz) + W::attr("dp", b.dp) + W::attr("oa", b.oa) + W::attr("ot", b.ot) +
                  W::attr("flag", b.flag) + W::attr("so", b.so) + W::attr("skid", b.skid) +
                  W::attr("skwp", b.skwp) + W::attr("sklp", b.sklp) + ">");
    w.ids(3, "move", b.moves);
    w.line(3, "<test" + W::attr("id", b.test.id) + " n=\"" + escaped(b.test.name) + "\"" + W::attr("max", b.test.max) +
                  ">");
    w.line(4, "<rt>");
    for (const atk_rt& r : b.test.rts) w.line(5, "<item" + rt_attrs(r) + " />");
    w.line(4, "</rt>");
    w.line(4, "<one>");
    for (const atk_one& o : b.test.ones) w.line(5, "<item" + one_attrs(o) + " />");
    w.line(4, "</one>");
    w.line(3, "</test>");
    w.line(2, "</item>");
  });
  section(w, "atk", atk_amount, atks, [&](const atk_c& a) {
    w.line(2, W::head(a.id, a.name) + W::attr("oa", a.oa) + W::attr("mp", a.mp) + W::attr("dx", a.dx) +
                  W::attr("dz", a.dz) + W::attr("ar", a.ar) + W::attr("ar1", a.ar1) + ">");
    w.ids(3, "bullet", a.bullets);
    w.ids(3, "move", a.moves);
    w.ids(3, "limit", a.limits);
    w.line(2, "</item>");
  });
  section(w, "limit", limit_amount, limits, [&](const control_limit_c& l) {
    w.line(2, W::head(l.id, l.name) + W::attr("m", l.m) + W::attr("mdx", l.mdx) + W::attr("mdy", l.mdy) +
                  W::attr("mdz", l.mdz) + W::attr("f", l.f) + W::attr("b", l.b) + W::attr("i", l.i) +
                  W::attr("g", l.g) + " />");
  });
  section(w, "atk_seq", seq_amount, seqs, [&](const atk_seq& s) {
    w.line(2, W::head(s.id, s.name) + W::attr("d0", s.d[0]) + W::attr("d1", s.d[1]) + W::attr("d2", s.d[2]) +
                  W::attr("d3", s.d[3]) + W::attr("d4", s.d[4]) + " />");
  });
  section(w, "skill_atk", skill_amount, skills,
          [&](const skill_atk& s) { w.line(2, W::head(s.id, s.name) + W::attr("atk_id", s.atk_id) + " />"); });
  w.line(1, "<general>");
  for (const auto& [id, e] : generals) {
    w.line(2, W::head(id, e.name) + W::attr("down", e.down) + W::attr("protect", e.protect) + W::attr("ai", e.ai) +
                  W::attr("ig", e.ig) + W::attr("bas", e.bas) + W::attr("bbj", e.bbj) + W::attr("ds", e.ds) +
                  W::attr("fs", e.fs) + ">");
    w.line(3, "<atk" + W::attr("seq", e.seq) + W::attr("skill0", e.skill[0]) + W::attr("skill1", e.skill[1]) +
                  W::attr("skill2", e.skill[2]) + W::attr("skill3", e.skill[3]) + W::attr("skill4", e.skill[4]) +
                  " />");
    w.line(3, "<move" + W::attr("ix", e.ix) + W::attr("iy", e.iy) + W::attr("iz", e.iz) + " />");
    w.line(3, "<offset" + W::attr("sx", e.sx) + W::attr("sy", e.sy) + W::attr("sz", e.sz) + W::attr("tx", e.tx) +
                  W::attr("ty", e.ty) + W::attr("tz", e.tz) + " />");
    w.line(3, "<feel" + W::attr("f0", e.f[0]) + W::attr("f1", e.f[1]) + W::attr("f2", e.f[2]) +
                  W::attr("f3", e.f[3]) + " />");
    w.line(2, "</item>");
  }
  w.line(1, "</general>");
  w.line(0, "</root>");
  const bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}
