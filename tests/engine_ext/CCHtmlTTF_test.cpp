// The rich-text label as screens use it: markup parsed by htmlcxx, laid out in
// its width, drawn into its render texture, and links touched through the
// renderer's callbacks and the touch dispatcher.
#include "engine_ext/CCHtmlTTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/render_texture.h"
#include "platform/engine/scene.h"
#include "tests/platform/engine/touch_fixture.h"

namespace {

using engine::Color3B;
using engine::Size;

// The fixture runs an empty scene for one frame before the test body starts, so a label added to
// the scene joins one that is already running. Tests that look only at layout leave their label
// outside the scene.
class HtmlTest : public engine_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::Scene::create();
    engine::Director::instance()->runWithScene(scene);
    frames(1);
  }
  engine::Scene* scene = nullptr;
};

// One row of expectations for a single run. The run is found by its text, so that text has to be
// written as the label stores it: the tab in "a\tb" is looked up as two spaces.
struct ParseCase {
  const char* markup;
  const char* run;  // the run looked at
  float size;
  Color3B color;
  unsigned style;
  const char* family;
  const char* link;
};

// Text without markup is expected at size 20, white, in Arial, with no link. Sizes 0 and -3 come
// out as 12 and 300 as 72. An inner font tag keeps the outer colour while changing the size, and
// text after a closing tag is back at the defaults. When a tag carries both font-family and
// family, font-family wins, and tag and attribute names also work in capitals.
TEST_F(HtmlTest, FontsLinksAndStylesComeFromTheMarkupTree) {
  const Color3B orange(0xFF, 0x67, 0x00);
  const ParseCase cases[] = {
      {"<font size=\"0\">zero</font>", "zero", 12, engine::kWhite, 0, "Arial", ""},
      {"<font size=\"-3\">neg</font>", "neg", 12, engine::kWhite, 0, "Arial", ""},
      {"<font size=\"300\">huge</font>", "huge", 72, engine::kWhite, 0, "Arial", ""},
      {"<font color=\"#FF6700\">o</font>", "o", 20, orange, 0, "Arial", ""},
      {"<font color=\"#FF6700\">x<font size=\"30\">kept</font></font>", "kept", 30, orange, 0, "Arial", ""},
      {"<font color=\"#FF6700\">x</font>after", "after", 20, engine::kWhite, 0, "Arial", ""},
      {"<b><font color=\"#00FF00\">bold</font></b>", "bold", 20, Color3B(0, 255, 0), HTML_FONT_BOLD, "Arial", ""},
      {"<i><b>both</b></i>", "both", 20, engine::kWhite, HTML_FONT_BOLD | HTML_FONT_ITALIC, "Arial", ""},
      {"<font font-family=\"fzcy\" family=\"hei\">ff</font>", "ff", 20, engine::kWhite, 0, "fzcy", ""},
      {"<font family=\"hei\">f</font>", "f", 20, engine::kWhite, 0, "hei", ""},
      {"<a href=\"item:7\"><font color=\"#FF6700\">\xE5\x89\x91</font></a>", "\xE5\x89\x91", 20, orange, 0, "Arial",
       "item:7"},
      {"<A HREF=\"up\">caps</A>", "caps", 20, engine::kWhite, 0, "Arial", "up"},
      {"a\tb", "a  b", 20, engine::kWhite, 0, "Arial", ""},
  };
  for (const ParseCase& c : cases) {
    CCHtmlTTF* label = CCHtmlTTF::create(c.markup, Size(400, 0));
    const html_element* found = nullptr;
    // The loop does not stop at a match, so the last element with that text is the one examined.
    // Rows with several runs need a distinct text for the run they look at.
    for (const html_element& e : label->getElements()) {
      if (e.text == c.run) found = &e;
    }
    // This has to be an ASSERT, because the checks below read through the pointer. The markup is
    // printed on failure to show which row it was.
    ASSERT_NE(nullptr, found) << c.markup;
    EXPECT_EQ(c.size, found->font.size) << c.markup;
    EXPECT_EQ(c.color, found->font.color) << c.markup;
    EXPECT_EQ(c.style, found->font.style) << c.markup;
    EXPECT_EQ(c.family, found->font.family) << c.markup;
    EXPECT_EQ(c.link, found->link) << c.markup;
  }
}

// Three lines of 20 are expected, at 0, 20 and 40. "three" shares the line of "two", so the
// closing tag of the second paragraph does not start another line, and the first opening tag
// leaves no blank line above "one".
TEST_F(HtmlTest, ParagraphsAndNewlinesEndTheLine) {
  CCHtmlTTF* label = CCHtmlTTF::create("<p>one</p><p>two</p>three\nfour", Size(400, 0));
  std::vector<std::pair<std::string, float>> runs;
  for (const html_element& e : label->getElements()) runs.emplace_back(e.text, e.rect.origin.y);
  const std::vector<std::pair<std::string, float>> expected = {{"one", 0}, {"two", 20}, {"three", 20}, {"four", 40}};
  EXPECT_EQ(expected, runs);
  // The view takes the width of its widest line: 32 + 52 = 84, against 32 for "one" and 42 for
  // "four". Its height is three lines of 20.
  EXPECT_EQ(Size(32 + 52, 60), label->getViewSize());  // "two" and "three": letters of 10 points, 2 more a run
}

// The label's runs put together again, and no two rectangles sharing area.
void expect_whole_and_apart(const CCHtmlTTF* label, const std::string& text) {
  std::string joined;
  const auto& runs = label->getElements();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    joined += runs[i].text;
    for (std::size_t j = i + 1; j < runs.size(); ++j) {
      const engine::Rect &a = runs[i].rect, &b = runs[j].rect;
      // Edges that merely touch count as apart, since neighbouring runs on a line and lines below
      // one another share a border.
      const bool apart = a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
      EXPECT_TRUE(apart) << runs[i].text << " / " << runs[j].text;
    }
  }
  // The runs are joined in element order, so a character lost, repeated or moved by the line
  // breaking shows up here. The expected text must be free of markup, tabs and newlines, which the
  // label does not keep as written.
  EXPECT_EQ(text, joined);
}

// The expected text of the runs in order, and the size of the view that holds them.
struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> runs;
  Size view;
};

// At width 100, four CJK characters take 4 * 20 + 2 = 82 and a fifth would make 102, so the run
// splits after the fourth. At 75, "ab" and two characters take 62 and a third would make 82. Width
// 10 is less than one character, yet a line still takes one, or the layout would make no progress.
// Widths of zero and below mean no wrapping: 28 letters give 282.
TEST_F(HtmlTest, LongRunsSplitAtCharacterBoundariesAndEveryLayoutEnds) {
  // One CJK character is 20 points wide at size 20, a letter 10; a run is 2 wider.
  const WrapCase cases[] = {
      {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD", 100,
       {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B", "\xE4\xBA\x94\xE5\x85\xAD"}, Size(82, 40)},
      {"ab\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89xy\xE5\x9B\x9B", 75,
       {"ab\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89xy\xE5\x9B\x9B"}, Size(62, 40)},
      {"\xE4\xB8\x80\xE4\xBA\x8C", 10, {"\xE4\xB8\x80", "\xE4\xBA\x8C"}, Size(22, 40)},
      {"a long line that never wraps", 0, {"a long line that never wraps"}, Size(282, 20)},
      {"negative width", -5, {"negative width"}, Size(142, 20)},
  };
  for (const WrapCase& c : cases) {
    CCHtmlTTF* label = CCHtmlTTF::create(c.text, Size(c.width, 0));
    std::vector<std::string> runs;
    for (const html_element& e : label->getElements()) runs.push_back(e.text);
    EXPECT_EQ(c.runs, runs) << c.text;
    EXPECT_EQ(c.view, label->getViewSize()) << c.text;
    expect_whole_and_apart(label, c.text);
  }
}

// The first run is 42 wide and 40 tall, the second 6 * 10 + 20 + 2 = 82 wide, which leaves 26 of
// the 150 for the small text. That the next line clears the tall run is checked through the
// rectangles not overlapping.
TEST_F(HtmlTest, MixedRunsOnOneLineShareItsBottomAndTheNextLineStartsBelowTheTallest) {
  const std::string markup = "<font size=\"40\">\xE5\xA4\xA7</font>small \xE5\xB0\x8F<font size=\"10\">tiny text</font>";
  CCHtmlTTF* label = CCHtmlTTF::create(markup.c_str(), Size(150, 0));
  const auto& runs = label->getElements();
  // Guards the two indexed reads below. The count is a lower bound because the last run may be
  // split between lines.
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(0, runs[0].rect.origin.y);
  EXPECT_EQ(20, runs[1].rect.origin.y);  // 20 tall under a 40-tall run
  for (const html_element& e : runs) EXPECT_LE(e.rect.maxX(), 150) << e.text;
  expect_whole_and_apart(label, "\xE5\xA4\xA7small \xE5\xB0\x8Ftiny text");
  EXPECT_EQ(label->getViewSize(), label->getContentSize());
}

// A run is drawn by its centre: "Gold" is 4 * 10 + 2 = 42 wide, so its centre is at 21, and the
// second run, 82 wide with the tab as two spaces, is centred at 42 + 41 = 83. Both runs are drawn
// between a single begin and end.
TEST_F(HtmlTest, RunsAreDrawnIntoARenderTextureBehindTheChildren) {
  CCHtmlTTF* label = CCHtmlTTF::create("<font color=\"#FF6700\">Gold</font> x2\tnow", Size(400, 0));
  scene->addChild(label);
  engine::RenderTexture* target = label->getRenderTexture();
  ASSERT_NE(nullptr, target);
  EXPECT_EQ(-1, target->getZOrder());
  const std::vector<std::string> pass = {"begin", "LabelTTF pos=(21,10) color=(255,103,0) \"Gold\"",
                                         "LabelTTF pos=(83,10) color=(255,255,255) \" x2  now\"", "end"};
  EXPECT_EQ(pass, target->getPass());
  EXPECT_NE(std::string::npos, engine::Director::instance()->dumpScene().find("RenderTexture tag=-1 z=-1 pos=(0,0) "
                                                                              "size=(124,20) \"Gold| x2  now\""));
}

// Size 90 is held to 72, where a letter is 36 wide, so a line is 4 * 36 + 2 = 146. Thirty lines
// need 2160, more than the texture's 2048. The view still reports the full height, while a 29th
// line would end at 2088 and is left out of the pass.
TEST_F(HtmlTest, TheTextureStaysWithinItsBoundWhileTheViewKeepsItsSize) {
  std::string markup;
  for (int i = 0; i < 30; ++i) markup += "<p><font size=\"90\">line</font></p>";
  CCHtmlTTF* label = CCHtmlTTF::create(markup.c_str(), Size(4000, 0));
  EXPECT_EQ(Size(146, 30 * 72), label->getViewSize());
  engine::RenderTexture* target = label->getRenderTexture();
  ASSERT_NE(nullptr, target);
  EXPECT_EQ(Size(146, 2048), target->getContentSize());
  EXPECT_EQ(2u + 28, target->getPass().size());  // 28 whole lines of 72 fit in 2048
}

// Turns each event into one string of number, href and a mark for a touch that is not null, so a
// test can compare everything the delegate was given at once.
class Clicks : public CCHtmlEventDelegate {
 public:
  void onHtmlEvent(int event, const CCHtmlEventParam& param) override {
    seen.push_back(std::to_string(event) + " " + param.href + (param.touch ? " touch" : ""));
  }
  std::vector<std::string> seen;
};

// With its lower left corner at (100, 200) the label covers x 100 to 184 and y 200 to 220, and the
// link begins at x = 142. The tap at 160 therefore hits the link, 110 hits plain text, and y = 230
// misses the view.
TEST_F(HtmlTest, ALinkTouchIsClaimedAndReportedWhilePlainTextLetsTheButtonBelowHaveIt) {
  auto* button = new engine_test::TouchLayer(&journal, "button", 10, true, true);
  scene->addChild(button);
  // "see " is 42 wide, the link "here" follows it.
  CCHtmlTTF* label = CCHtmlTTF::create("see <a href=\"shop:3\">here</a>", Size(300, 0));
  label->setAnchorPoint(engine::Point(0, 0));
  label->setPosition(100, 200);
  Clicks clicks;
  label->setDelegete(&clicks);
  label->setTouchEnabled(true);
  scene->addChild(label);

  engine_test::tap(160, 210);  // on "here"
  EXPECT_EQ(std::vector<std::string>{"1 shop:3 touch"}, clicks.seen);
  // The button was not told of the touch at all, which shows that the link claimed it rather than
  // merely hearing it too.
  EXPECT_TRUE(journal.empty());

  engine_test::tap(110, 210);  // on "see "
  engine_test::tap(160, 230);  // above the view
  EXPECT_EQ((std::vector<std::string>{"began button", "ended button", "began button", "ended button"}), journal);
  EXPECT_EQ(1u, clicks.seen.size());

  // The journal is compared as a whole and so starts afresh, while the clicks are kept: their
  // count must stay at the one from the first tap.
  journal.clear();
  // Hiding and disabling are tried one at a time. The first tap meets a hidden label with touch
  // still enabled, the second a visible label with touch disabled, and either state must let the
  // button have the touch.
  label->setVisible(false);
  engine_test::tap(160, 210);
  label->setVisible(true);
  label->setTouchEnabled(false);
  engine_test::tap(160, 210);
  EXPECT_EQ((std::vector<std::string>{"began button", "ended button", "began button", "ended button"}), journal);
  EXPECT_EQ(1u, clicks.seen.size());
}

TEST_F(HtmlTest, AnInputDisabledScreenAboveTheLabelKeepsItsLinksQuiet) {
  auto* screen = engine::Layer::create();
  scene->addChild(screen);
  CCHtmlTTF* label = CCHtmlTTF::create("<a href=\"x\">link</a>", Size(300, 0));
  label->setAnchorPoint(engine::Point(0, 0));
  label->setPosition(0, 0);
  Clicks clicks;
  label->setDelegete(&clicks);
  label->setTouchEnabled(true);
  screen->addChild(label);
  // The first argument holds the style bits to remove and the second those to add. The bit is set
  // on the parent alone, so the label has to take its ancestors into account when a touch arrives.
  screen->ModifyStyle(0, WS_INPUT_DISABLED);
  engine_test::tap(10, 10);
  EXPECT_TRUE(clicks.seen.empty());
  screen->ModifyStyle(WS_INPUT_DISABLED, 0);
  // The same tap gets through once the bit is gone, which proves that the silence before came from
  // the style and not from a missed position.
  engine_test::tap(10, 10);
  EXPECT_EQ(1u, clicks.seen.size());
}

}  // namespace
