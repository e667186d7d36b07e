/*
 * Reads resource files through the reader's different routes and compares the bytes with what was
 * stored. One route follows the search paths and can decipher and unpack by flag, others stay
 * within the packaged assets or the writable directory. The fixture points the shared file
 * utilities at two temporary directories and puts the cipher key in the shared settings, so both
 * must be set before a read and are put back after each test.
 */
#include "engine_ext/file_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine_ext/client_settings.h"
#include "message_queue/lzma86.h"
#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"
#include "tests/support/xtea_reference.h"

namespace {

const std::string kResourceKey = "Hb6kPz3Vm8Qr1Ns5";

class FileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_settings::instance().set("resource_key", kResourceKey);
    engine::FileUtils* files = engine::FileUtils::instance();
    files->setAssetsRoot(assets_.path());
    files->setWritablePath(writable_.path());
  }
  void TearDown() override {
    engine::FileUtils::instance()->reset();
    client_settings::instance().clear();
  }
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string text(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }
  // Compresses the text in the format the unpack flag expects. A failure to encode is reported
  // here, before a row could be misjudged because of it.
  static std::string packed(const std::string& plain) {
    std::vector<char> out;
    EXPECT_EQ(LZMA86_OK, lzma86_encode(plain.data(), plain.size(), out, Lzma86Filter::x86));
    return std::string(out.begin(), out.end());
  }
  testing_support::TempDir assets_, writable_;
};

// Deciphering comes before unpacking, so stored data is packed first and enciphered second. A step
// that fails passes its input on and the read still returns true: in the row with both flags on
// data that is merely enciphered, the decipher works, the unpack fails and the deciphered text
// comes back. A missing file does return false.
TEST_F(FileReaderTest, FlagsDecipherAndUnpackAndAFailedStepLeavesTheBytes) {
  // Built from the same key the fixture puts in the settings; with another key the decipher rows
  // could not match.
  const testing_support::XteaReference cipher(kResourceKey);
  const std::string plain = "<table>" + std::string(300, 'r') + "</table>";
  struct Row {
    const char* name;
    std::string stored;
    int flags;
    std::string read;
  };
  const Row rows[] = {
      {"plain, flags 0", plain, 0, plain},
      {"enciphered, flags 0", cipher.encipher(plain), 0, cipher.encipher(plain)},
      {"enciphered, decipher", cipher.encipher(plain), CCFileReader::kDecipher, plain},
      {"plain, decipher fails", plain, CCFileReader::kDecipher, plain},
      {"packed, unpack", packed(plain), CCFileReader::kUnpack, plain},
      {"plain, unpack fails", plain, CCFileReader::kUnpack, plain},
      {"packed then enciphered, both", cipher.encipher(packed(plain)), CCFileReader::kDecipher | CCFileReader::kUnpack,
       plain},
      {"enciphered only, both: the unpack fails", cipher.encipher(plain),
       CCFileReader::kDecipher | CCFileReader::kUnpack, plain},
      {"empty file", "", CCFileReader::kDecipher | CCFileReader::kUnpack, ""},
  };
  for (const Row& row : rows) {
    write(assets_.file("t.xml"), row.stored);
    std::vector<unsigned char> out;
    ASSERT_TRUE(CCFileReader::getCrpytFileData("t.xml", out, row.flags)) << row.name;
    EXPECT_EQ(row.read, text(out)) << row.name;
  }
  std::vector<unsigned char> out;
  EXPECT_FALSE(CCFileReader::getCrpytFileData("missing.xml", out, 0));
}

// The same name exists in both trees with different contents, so the bytes tell which tree
// answered. The file b.xml lies in sub alone: the package read finds it through the search paths,
// the zip read does not.
TEST_F(FileReaderTest, PackageReadsIgnoreTheUpdateTreeAndWritableReadsStayInside) {
  const std::string update = writable_.file("update");
  ASSERT_EQ(0, mkdir(update.c_str(), 0777));
  write(assets_.file("a.xml"), "packaged");
  write(update + "/a.xml", "downloaded");
  write(assets_.file("only_packaged.xml"), "p");
  ASSERT_EQ(0, mkdir(assets_.file("sub").c_str(), 0777));
  write(assets_.file("sub/b.xml"), "in sub");
  // The order matters: update comes first and hides the packaged a.xml from an ordinary read. The
  // empty entry stands for the assets root itself.
  engine::FileUtils::instance()->setSearchPaths({update, "", "sub"});

  std::vector<unsigned char> out;
  ASSERT_TRUE(CCFileReader::getCrpytFileData("a.xml", out, 0));
  EXPECT_EQ("downloaded", text(out)) << "the search paths put update/ first";
  ASSERT_TRUE(CCFileReader::getZipFileData("a.xml", out));
  EXPECT_EQ("packaged", text(out));
  ASSERT_TRUE(CCFileReader::getFileDataFromPackage("a.xml", out));
  EXPECT_EQ("packaged", text(out));
  ASSERT_TRUE(CCFileReader::getFileDataFromPackage("b.xml", out));
  EXPECT_EQ("in sub", text(out));
  EXPECT_FALSE(CCFileReader::getZipFileData("b.xml", out)) << "straight under the assets only";
  EXPECT_EQ(engine::FileUtils::instance()->getAssetsRoot(), CCFileReader::getDefaultResRootPath());

  ASSERT_TRUE(CCFileReader::getFileDataWriteablePath("a.xml", out));
  EXPECT_EQ("downloaded", text(out));
  // This file exists under the assets alone, so a read that fell back to the package would succeed
  // here.
  EXPECT_FALSE(CCFileReader::getFileDataWriteablePath("only_packaged.xml", out));
  // A link inside the writable directory that leads out of it.
  ASSERT_EQ(0, symlink(assets_.file("only_packaged.xml").c_str(), (update + "/link.xml").c_str()));
  // The link sits in the writable tree and its target exists, so the refusal must come from where
  // the link leads, not from a missing file.
  EXPECT_FALSE(CCFileReader::getFileDataWriteablePath("link.xml", out));
  EXPECT_FALSE(CCFileReader::getFileDataWriteablePath(update + "/../../" + "x.xml", out));
}

TEST_F(FileReaderTest, TheCipherNeedsAKeyOfSixteenCharacters) {
  char key[16];
  EXPECT_TRUE(CCFileReader::resource_key(key));
  EXPECT_EQ(kResourceKey, std::string(key, 16));
  // Lengths 0, 15 and 17: a key is neither padded nor cut to fit sixteen.
  for (const char* bad : {"", "fifteen-chars..", "seventeen-chars.."}) {
    client_settings::instance().set("resource_key", bad);
    EXPECT_FALSE(CCFileReader::resource_key(key)) << bad;
    // Enciphered with the good key, so the setting is the one thing that can make the decipher
    // fail.
    const std::string c = testing_support::XteaReference(kResourceKey).encipher("abc");
    // Filled beforehand, so that a failing decrypt which cleared or wrote to its output would be
    // noticed.
    std::vector<unsigned char> out(2, 'k');
    EXPECT_EQ(1, CCFileReader::decrypt(out, reinterpret_cast<const unsigned char*>(c.data()), c.size()));
    EXPECT_EQ("kk", text(out)) << "untouched";
  }
}

}  // namespace
