/*
 * Checks the update-directory helper against real files: one temporary directory takes the role of
 * the packaged assets and another that of the writable area, and the fixture points the engine's
 * file lookup at both. A test runs a helper call, then looks at what is on disk, at the helper's
 * error code or at the path the lookup resolves. The lookup object is shared by the whole process,
 * so the fixture resets it after a test to keep search paths from leaking into the next. Files can
 * be put below update/etc or update/ui after check_download_path has made those directories, not
 * before.
 */
#include "Classes/runtime/CEnvHelper.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::TempDir;

// Every path below root, relative to it ("dir/" for directories).
std::set<std::string> tree(const std::string& root) {
  // A set makes the result independent of the order in which readdir returns the entries.
  std::set<std::string> out;
  std::function<void(const std::string&)> walk = [&](const std::string& rel) {
    DIR* dir = opendir((root + "/" + rel).c_str());
    // A directory that cannot be opened adds nothing, so a missing root gives an empty set, not an
    // error.
    if (!dir) return;
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      // Walking into "." would list the same directory again and again, and ".." would leave the
      // root.
      if (name == "." || name == "..") continue;
      // The first level has an empty rel, and joining it blindly would give "/etc"; with the test
      // it gives "etc", and one level down "etc/a.xml".
      const std::string path = rel.empty() ? name : rel + "/" + name;
      if (CEnvHelper::is_dir(root + "/" + path)) {
        out.insert(path + "/");
        walk(path);
      } else {
        out.insert(path);
      }
    }
    closedir(dir);
  };
  walk("");
  return out;
}

// A path that cannot be opened reads as "", just like an empty file, so the tests here compare
// with text that is not empty.
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next line runs. A missing parent directory makes this a silent no-op.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class CEnvHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils* files = engine::FileUtils::instance();
    files->setAssetsRoot(assets_.path());
    files->setWritablePath(writable_.path());
  }
  void TearDown() override { engine::FileUtils::instance()->reset(); }
  std::string update() const { return writable_.path() + "/update"; }
  TempDir assets_, writable_;
};

// Parents are listed beside their children because tree() records both; the trailing slash makes a
// file of the same name count as a difference.
const std::set<std::string> kEmptyTree = {
    "bg/",    "bg/tmx/",      "bg/tmx/objects/",  "bg/tmx/objects/building/", "bg/tmx/objects/far/",
    "bg/tmx/objects/ground/", "bg/tmx/objects/plant/", "bg/tmx/objects/prop/", "etc/", "fnt/", "item/",
    "luaScript/", "maps/", "player/", "sounds/", "ui/", "tmp/"};

TEST_F(CEnvHelperTest, CheckCreatesTheTreeAndPutsItFirstInTheSearchPathsOnce) {
  // "hd" goes in without a slash and is expected back as "hd/".
  engine::FileUtils::instance()->setSearchPaths({"", "hd"});
  CEnvHelper env;
  EXPECT_EQ(writable_.path() + "/update/", env.get_download_path());
  env.check_download_path();
  EXPECT_EQ(0, env.get_err_code());
  EXPECT_EQ(kEmptyTree, tree(update()));
  env.check_download_path();
  // A second helper object must not add update/ again either, so the check cannot rest on a flag
  // kept in one object.
  CEnvHelper().check_download_path();
  const std::vector<std::string> expected = {env.get_download_path(), "", "hd/"};
  EXPECT_EQ(expected, engine::FileUtils::instance()->getSearchPaths()) << "update/ once, the others kept in order";
}

TEST_F(CEnvHelperTest, AFileUnderUpdateShadowsThePackagedOne) {
  CEnvHelper env;
  env.check_download_path();
  ASSERT_EQ(0, mkdir(assets_.file("etc").c_str(), 0777));
  write(assets_.file("etc/a.xml"), "packaged");
  write(assets_.file("etc/b.xml"), "packaged only");
  write(update() + "/etc/a.xml", "downloaded");
  engine::FileUtils* files = engine::FileUtils::instance();
  EXPECT_EQ("downloaded", read(files->fullPathForFilename("etc/a.xml")));
  EXPECT_EQ("packaged only", read(files->fullPathForFilename("etc/b.xml")));
}

TEST_F(CEnvHelperTest, ClearThenCheckGivesAnEmptyTree) {
  CEnvHelper env;
  env.check_download_path();
  write(update() + "/etc/version_table.xml", "v");
  ASSERT_EQ(0, mkdir((update() + "/ui/deep").c_str(), 0777));
  ASSERT_EQ(0, mkdir((update() + "/ui/deep/deeper").c_str(), 0777));
  write(update() + "/ui/deep/deeper/t.xml", "t");
  // The link leads to the assets directory, so a recursive delete that followed it would take
  // kept.txt away.
  ASSERT_EQ(0, symlink(assets_.path().c_str(), (update() + "/link").c_str()));
  write(assets_.file("kept.txt"), "outside");
  env.clear_download_path();
  EXPECT_EQ(0, env.get_err_code());
  EXPECT_FALSE(CEnvHelper::is_dir(update()));
  EXPECT_EQ("outside", read(assets_.file("kept.txt"))) << "a link is removed, not followed";
  env.check_download_path();
  EXPECT_EQ(0, env.get_err_code());
  EXPECT_EQ(kEmptyTree, tree(update()));
  env.clear_download_path();
  env.clear_download_path();  // nothing left to delete
  EXPECT_EQ(0, env.get_err_code());
}

TEST_F(CEnvHelperTest, DirectoriesThatCannotBeMadeOrPathsTooLongAreReported) {
  // A regular file holds the name update, so no directory can be made there.
  write(update(), "a file where the tree should be");
  CEnvHelper env;
  env.check_download_path();
  EXPECT_EQ(CEnvHelper::ERR_CREATE_DIR, env.get_err_code());
  // One level is made at most: "no" and "no/such" do not exist, so the call fails, while "fresh"
  // has an existing parent and succeeds.
  EXPECT_EQ(-1, env.ensure_path(writable_.file("no/such/parent")));
  EXPECT_EQ(0, env.ensure_path(writable_.file("fresh")));
  EXPECT_TRUE(CEnvHelper::is_dir(writable_.file("fresh")));

  int error = 0;
  // The return value is 0 even here; the failure shows in the error argument alone.
  EXPECT_EQ(0, CEnvHelper::delete_dir(std::string(CEnvHelper::kMaxPath, 'x'), &error));
  EXPECT_EQ(CEnvHelper::ERR_OPEN_DIR, error);
  env.remove_path(update());
  EXPECT_FALSE(CEnvHelper::is_file(update())) << "a file is simply removed";
  // The ERR_CREATE_DIR from the check above must not linger: clearing a tree that is absent ends
  // with code 0.
  env.clear_download_path();
  EXPECT_EQ(0, env.get_err_code());
}

TEST_F(CEnvHelperTest, SmallPathHelpers) {
  EXPECT_EQ("a/b", CEnvHelper::get_file_path("a", "b"));
  EXPECT_EQ("a/b", CEnvHelper::get_file_path("a/", "b"));
  // An empty directory gives an absolute path at the file system's root, not the bare name.
  EXPECT_EQ("/b", CEnvHelper::get_file_path("", "b"));
  EXPECT_TRUE(CEnvHelper::is_special_dir("."));
  EXPECT_TRUE(CEnvHelper::is_special_dir(".."));
  EXPECT_FALSE(CEnvHelper::is_special_dir("..."));
  EXPECT_FALSE(CEnvHelper::is_special_dir(".a"));
  write(assets_.file("f"), "x");
  ASSERT_EQ(0, symlink(assets_.file("f").c_str(), assets_.file("l").c_str()));
  EXPECT_TRUE(CEnvHelper::is_file(assets_.file("f")));
  EXPECT_FALSE(CEnvHelper::is_file(assets_.file("l"))) << "a link is not followed";
  EXPECT_FALSE(CEnvHelper::is_dir(assets_.file("f")));
  EXPECT_TRUE(CEnvHelper::is_dir(assets_.path()));
  // Deleting a file that does not exist counts as success.
  EXPECT_EQ(0, CEnvHelper::delete_file(assets_.file("missing")));
}

TEST_F(CEnvHelperTest, CopyScriptFilesCopiesThePackagedFile) {
  ASSERT_EQ(0, mkdir(assets_.file("luaScript").c_str(), 0777));
  write(assets_.file("luaScript/controller.lua"), "return 1\n");
  const std::string target = writable_.file("controller.lua");
  // The old text is longer than the new, so a copy that did not truncate the target would leave a
  // tail behind.
  write(target, "an older, longer copy of the script");
  CEnvHelper env;
  EXPECT_EQ(0, env.copy_script_files("luaScript/controller.lua", target.c_str()));
  EXPECT_EQ("return 1\n", read(target));
  const std::string other = writable_.file("other.lua");
  // The result is 0 for a missing source too, so a caller cannot tell from it whether a file was
  // written.
  EXPECT_EQ(0, env.copy_script_files("luaScript/missing.lua", other.c_str()));
  EXPECT_FALSE(CEnvHelper::is_file(other)) << "nothing is written when the packaged file is missing";
}

}  // namespace
