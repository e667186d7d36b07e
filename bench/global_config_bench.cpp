// Loading every configuration table of a large generated data set, beside a
// bare parse of the same files with tinyxml2 (read, parse, nothing else).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "platform/engine/file_utils.h"

namespace {

// Builds fifteen XML tables as strings, writes them once under a scratch directory's etc folder
// and points the shared FileUtils at that directory. Both benchmarks then work through relative
// "etc/" paths: one reads and parses each file, the other has a global_config_t reload itself.
// They share a single data set, built on first use before timing starts and deleted at process
// exit. Each reports throughput over the same byte total, so the two rates can be compared
// directly.
std::string row(const char* tag, std::initializer_list<std::pair<const char*, long>> attrs) {
  std::string s = "\t\t<";
  s += tag;
  for (const auto& [name, value] : attrs) {
    s += ' ';
    s += name;
    s += "=\"";
    // Numbers are written in decimal whatever base the call used, so the item rows' 0x45 becomes
    // "69" and 0x301 becomes "769".
    s += std::to_string(value);
    s += '"';
  }
  return s + " />\n";
}

// Tens of thousands of rows over the tables the configuration object reads.
std::vector<std::pair<std::string, std::string>> generate() {
  std::vector<std::pair<std::string, std::string>> files;
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";

  std::string text = head, text2 = head;
  for (int i = 0; i < 30000; ++i) {
    // The &amp; is already in escaped form, so a parser has an entity to decode in each of these
    // rows.
    text += "\t<item id=\"" + std::to_string(100000 + i) + "\">Text number " + std::to_string(i) +
            " of the realm &amp; its rivers</item>\n";
    // A line break and a tab inside the text give the parser whitespace that belongs to the
    // content, which the first string table does not have.
    text2 += "\t<item id=\"" + std::to_string(200000 + i) + "\">Tip\n\tnumber " + std::to_string(i) + "</item>\n";
  }
  files.emplace_back("string_table.xml", text + "</root>\n");
  files.emplace_back("string_table2.xml", text2 + "</root>\n");

  std::string base = head + "\t<role>\n";
  // Ids are unique only within a section: roles take 14000 to 15999, souls 15000 to 19999 and
  // skills 16000 to 20999, so the same number can occur in two sections.
  for (int i = 0; i < 2000; ++i) {
    base += row("item", {{"id", 14000 + i}, {"n", 1}, {"d", 2}, {"sk0", 3}, {"sk1", 4}, {"sk2", 5}, {"sk3", 6},
                         {"sk4", 7}, {"wp", 8}});
  }
  base += "\t</role>\n\t<item>\n";
  // Items take 100000 to 119999. The other tables that refer to items by these numbers stay inside
  // this range, and the load benchmark looks up the first one.
  for (int i = 0; i < 20000; ++i) {
    base += row("item", {{"id", 100000 + i}, {"n", i}, {"d", i}, {"d2", 0}, {"sale", 10}, {"func", 0}, {"g", 1},
                         {"flag", 0x45}, {"lv", 3}, {"type_bit", 0x301}, {"adap", i}, {"sb0", 1}, {"sb1", 2},
                         {"sb2", 4}, {"sort", 7}});
  }
  base += "\t</item>\n\t<skill>\n";
  for (int i = 0; i < 5000; ++i) base += row("item", {{"id", 16000 + i}, {"n", 1}, {"d", 2}, {"xp", 3}, {"cd", 2}});
  base += "\t</skill>\n\t<soul>\n";
  for (int i = 0; i < 5000; ++i) {
    base += row("item", {{"id", 15000 + i}, {"n", 1}, {"d", 2}, {"q", 3}, {"exp", 100}, {"f", 5}, {"dec", 1},
                         {"com", 2}, {"ct", 3}});
  }
  files.emplace_back("base_table.xml", base + "\t</soul>\n</root>\n");

  std::string level = head + "<level>\n<equipment>\n<map>\n";
  // Spreads 5000 items over the 100 rules below, 50 to each. Item 100205 has i = 205 and so points
  // to rule 5.
  for (int i = 0; i < 5000; ++i) level += row("item", {{"i", 100000 + i}, {"id", i % 100}});
  level += "</map>\n";
  for (int r = 0; r < 100; ++r) {
    level += "\t<rule id=\"" + std::to_string(r) + "\" start=\"1\" amount=\"100\">\n";
    // Levels run from 1 to 100 to agree with the rule's start and amount; the role rules further
    // down count from 0 to 199 instead.
    for (int lv = 1; lv <= 100; ++lv) {
      level += row("item", {{"lv", lv}, {"p0", lv}, {"p1", lv}, {"p2", lv}, {"p3", lv}, {"p4", 0}, {"p5", 0}});
    }
    level += "\t</rule>\n";
  }
  level += "</equipment>\n<role>\n";
  for (int r = 0; r < 20; ++r) {
    level += "\t<rule id=\"" + std::to_string(400 + r) + "\" amount=\"200\">\n";
    for (int lv = 0; lv < 200; ++lv) {
      level += row("item", {{"lv", lv}, {"exp", 100 + lv}, {"hp", 1}, {"wl", 2}, {"zl", 3}, {"an", 4}, {"dn", 5},
                            {"as", 6}, {"ds", 7}, {"pj", 8}, {"bjd", 9}, {"yh", 1}, {"yc", 2}, {"jc", 3}, {"wc", 4},
                            {"fl", 5}, {"de", 6}, {"gjh", 1}});
    }
    level += "\t</rule>\n";
  }
  files.emplace_back("level_table.xml", level + "</role>\n</level>\n</root>\n");

  std::string upgrade = head + "<compose>\n";
  // Each of the 3000 rules nests two material rows, so this part adds depth as well as length to
  // the document.
  for (int i = 0; i < 3000; ++i) {
    upgrade += "\t<rule build=\"" + std::to_string(12000 + i) + "\" amount=\"1\" x=\"5\"><material>\n";
    upgrade += row("item", {{"id", 1}, {"amount", 3}, {"p", 100}}) + row("item", {{"id", 2}, {"amount", 1}, {"p", 50}});
    upgrade += "\t</material></rule>\n";
  }
  upgrade += "</compose>\n<upgrade>\n<equipment>\n<map>\n";
  // Uses the same item-to-rule spread as the level table, with the remainder by 100 always naming
  // a rule written just below.
  for (int i = 0; i < 5000; ++i) upgrade += row("item", {{"i", 100000 + i}, {"id", i % 100}});
  upgrade += "</map>\n";
  for (int r = 0; r < 100; ++r) {
    upgrade += "\t<rule id=\"" + std::to_string(r) + "\" start=\"1\" amount=\"100\">\n";
    for (int lv = 1; lv <= 100; ++lv) upgrade += row("item", {{"lv", lv}, {"c", lv * 10}});
    upgrade += "\t</rule>\n";
  }
  upgrade += "</equipment>\n<wing>\n";
  for (int r = 0; r < 50; ++r) {
    upgrade += "\t<rule id=\"" + std::to_string(r) + "\" amount=\"10\" dict=\"1\">\n";
    for (int lv = 0; lv < 40; ++lv) {
      upgrade += row("item", {{"lv", lv}, {"c", 1}, {"dict", 2}, {"amount", 3}, {"protect", 4}, {"r", 5}, {"f", 6},
                              {"money0", 7}, {"money1", 8}});
    }
    upgrade += "\t</rule>\n";
  }
  upgrade += "</wing>\n</upgrade>\n<quality><equipment>\n";
  // Every source item maps to the one 2000 ids higher: 100005 goes to 102005. The highest target,
  // 103999, is still an id the base table defines.
  for (int i = 0; i < 2000; ++i) upgrade += row("item", {{"src", 100000 + i}, {"dst", 102000 + i}, {"lv0", 10}, {"lv1", 1}});
  files.emplace_back("upgrade_table.xml", upgrade + "</equipment></quality>\n</root>\n");

  std::string general = head + "<general><open pos0=\"1\" pos1=\"2\" pos2=\"3\" /><role>\n";
  for (int i = 0; i < 5000; ++i) {
    general += row("item", {{"id", i}, {"role", 14000}, {"exp", 1}, {"max_f", 2}, {"honor2", 3}, {"cost_tili", 5},
                            {"tl_f", 1}, {"cost_coin", 100}, {"coin_f", 2}, {"wl", 1}, {"zl", 2}, {"cz", 3},
                            {"mj", 4}, {"hp", 5}, {"pz", 6}});
  }
  files.emplace_back("general_table.xml", general + "</role></general>\n</root>\n");

  std::string version = head;
  for (int i = 0; i < 38; ++i) version += row("item", {{"id", i}, {"v", 1}});
  files.emplace_back("version_table.xml", version + "</root>\n");

  std::string rate = head + "<soul>\n";
  for (int lv = 0; lv < 12; ++lv) {
    rate += "\t<step lv=\"" + std::to_string(lv) + "\" c=\"1\" m=\"2\" u=\"3\">\n";
    // The same 32 ids, 15000 to 15031, repeat in each of the 12 steps, and all of them are souls
    // in the base table.
    for (int i = 0; i < 32; ++i) rate += row("item", {{"id", 15000 + i}, {"r", 1}});
    rate += "\t</step>\n";
  }
  files.emplace_back("rate_table.xml", rate + "</soul>\n</root>\n");

  std::string colour = head;
  // Six lists of identical shape differ only in their element name, so one loop writes the opening
  // tag, eight keyed rows and the closing tag for each.
  for (const char* list : {"equipment", "stone", "skill", "soul", "totem", "rank"}) {
    colour += std::string("<") + list + ">\n";
    for (int i = 0; i < 8; ++i) colour += row("item", {{"key", i}, {"r", 1}, {"g", 2}, {"b", 3}, {"a", 4}});
    colour += std::string("</") + list + ">\n";
  }
  files.emplace_back("color_table.xml", colour + "</root>\n");

  std::string jewellery = head + "<layer>\n";
  for (int lv = 0; lv < 10; ++lv) {
    jewellery += "<item lv=\"" + std::to_string(lv) + "\" attr_bit=\"1\" attr_value=\"2\"><lines>\n";
    // Every layer carries two separate child lists, 6 lines and 12 jewellery rows, giving 180 rows
    // over the ten layers.
    for (int l = 0; l < 6; ++l) {
      jewellery += row("line", {{"id", l}, {"attr_bit", 1}, {"attr_value", 2}, {"pos0", 0}, {"pos1", 1}, {"pos2", 2},
                                {"pos3", 3}});
    }
    jewellery += "</lines><jewellery>\n";
    for (int p = 0; p < 12; ++p) jewellery += row("item", {{"pos", p}, {"item", 12000 + p}});
    jewellery += "</jewellery></item>\n";
  }
  files.emplace_back("jewellery_table.xml", jewellery + "</layer>\n</root>\n");

  std::string totem = head + "<totem><rules amount=\"1000\">\n";
  // Rule i names id 15000 + i, which keeps all 1000 references within the soul ids of the base
  // table.
  for (int i = 0; i < 1000; ++i) totem += row("item", {{"src", i}, {"totem", 15000 + i}});
  totem += "</rules><levels amount=\"1000\">\n";
  for (int i = 0; i < 1000; ++i) {
    totem += row("item", {{"level", i}, {"plus", 1}, {"one", 2}, {"count", 3}, {"q", 4}, {"ql", 5}, {"coin", 6}});
  }
  files.emplace_back("totem_table.xml", totem + "</levels></totem>\n</root>\n");

  std::string stages = head + "<map>\n";
  for (int i = 0; i < 3000; ++i) {
    stages += "\t<item id=\"" + std::to_string(1000 + i) + "\" scene=\"2\" name=\"41000\" tl=\"5\" lv=\"10\" file=\"m.xml\">\n";
    for (int lv = 0; lv < 3; ++lv) {
      // Three rows per stage make 9000 in all. The remainder keeps dict between 11000 and 11049,
      // so many stages share a value.
      stages += row("rd", {{"lv", lv}, {"exp", 20}, {"coin", 100}, {"honor1", 1}, {"dict", 11000 + i % 50},
                           {"amount", 1}, {"tm", 120}, {"combo", 20}, {"hurt", 50}});
    }
    stages += "\t</item>\n";
  }
  stages += "</map>\n<sections><normal>\n";
  for (int slot = 0; slot < 12; ++slot) {
    stages += "\t<section index=\"" + std::to_string(slot) + "\" scene=\"2\" amount=\"100\">\n";
    // Sections take consecutive blocks of 100 stages. Slot 11 with i = 99 gives 2199, well below
    // the last stage id, 3999, so every entry names a stage written above.
    for (int i = 0; i < 100; ++i) stages += row("item", {{"id", 1000 + slot * 100 + i}});
    stages += "\t</section>\n";
  }
  files.emplace_back("map_table.xml", stages + "</normal></sections>\n</root>\n");

  std::string shops = head + "<store>\n";
  for (int npc = 0; npc < 100; ++npc) {
    shops += "\t<businessman npc=\"" + std::to_string(14000 + npc) + "\" tips=\"1\" store=\"1\">\n";
    for (int g = 0; g < 100; ++g) {
      // The remainder deals the 100 goods of each npc over shelves 0, 1 and 2 in turn, so
      // neighbouring rows belong to different shelves.
      shops += row("goods", {{"id", g}, {"dict", 11000 + g}, {"shelf", g % 3}, {"amount", 1}, {"coin", 100},
                             {"money", 0}, {"sort", g}});
    }
    shops += "\t</businessman>\n";
  }
  files.emplace_back("store_table.xml", shops + "</store>\n</root>\n");

  std::string achievements = head + "<achievement>\n";
  for (int i = 0; i < 5000; ++i) {
    // Multiplying by 7 makes the index arrive out of order: i = 14 gives 98 and i = 15 gives 5. As
    // 7 and 100 share no factor, each run of 100 rows still covers every index once.
    achievements += row("item", {{"id", i}, {"dict", 43000}, {"index", (i * 7) % 100}, {"type", i % 20},
                                 {"targetvalue", 10}, {"award0", 11001}, {"count0", 1}, {"coin", 100}});
  }
  files.emplace_back("achievement.xml", achievements + "</achievement>\n</root>\n");

  std::string servers = head + "<servers>\n";
  for (int i = 0; i < 500; ++i) servers += row("item", {{"id", i}, {"port", 7000 + i}, {"type", 1}, {"sort", i}});
  files.emplace_back("server_table.xml", servers + "</servers>\n</root>\n");
  return files;
}

// The generated files in a scratch package tree, made once per run.
class data_set {
 public:
  data_set() {
    // Must be a writable array, because mkdtemp replaces the X characters in place with the name
    // it picked.
    char pattern[] = "/tmp/zub-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::create_directories(dir_ + "/etc");
    files_ = generate();
    for (const auto& [name, bytes] : files_) {
      // Binary mode keeps the bytes on disk equal to the string, so the total added up below is
      // also the size of the files.
      FILE* f = std::fopen((dir_ + "/etc/" + name).c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
      bytes_ += bytes.size();
    }
    // Changes the process-wide FileUtils, so from here on relative paths resolve inside the
    // scratch directory.
    engine::FileUtils::instance()->setAssetsRoot(dir_);
  }
  ~data_set() { std::filesystem::remove_all(dir_); }
  const std::vector<std::pair<std::string, std::string>>& files() const { return files_; }
  size_t bytes() const { return bytes_; }

 private:
  std::string dir_;
  std::vector<std::pair<std::string, std::string>> files_;
  size_t bytes_ = 0;
};

const data_set& sample() {
  // The library may call a benchmark function several times while it settles on an iteration
  // count; the static keeps those calls from generating and writing the files again.
  static data_set set;
  return set;
}

void BM_BareParse(benchmark::State& state) {
  const data_set& set = sample();
  engine::FileUtils* files = engine::FileUtils::instance();
  std::vector<unsigned char> bytes;
  for (auto _ : state) {
    for (const auto& [name, text] : set.files()) {
      // Reads from disk although the text is also in memory, so that file access is part of the
      // baseline.
      files->getFileData(files->fullPathForFilename("etc/" + name), bytes);
      // The first argument turns entity decoding on. A fresh document per file means building and
      // freeing its nodes is timed too.
      tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
      doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      benchmark::DoNotOptimize(doc.RootElement());
    }
  }
  // One iteration goes through all the files, hence the full total per iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_LoadAllTables(benchmark::State& state) {
  const data_set& set = sample();
  // A local object, set up once outside the timing. From the second iteration on, reload runs on
  // an object that has been loaded before.
  global_config_t config;
  config.init("etc/");
  for (auto _ : state) {
    config.reload();
    // 100000 is the first item id generated, and using the lookup's result keeps the compiler from
    // dropping it.
    benchmark::DoNotOptimize(config.get_item_base_item(100000));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes()));
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
