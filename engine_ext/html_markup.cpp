/*
 * Turns HTML-like markup into a flat list of text runs and line breaks. The parser builds a tree,
 * and walk goes through it in document order, passing font and link by value so that a tag's
 * changes do not reach its siblings. Tags it does not know add nothing themselves, but their
 * children are still visited.
 */
#include "engine_ext/html_markup.h"

#include <htmlcxx/html/ParserDom.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Dom = tree<htmlcxx::HTML::Node>;

// Sizes the markup asks for: 0 or less gives 12; more than 72 counts as 72
// (notices and chat come from other players).
constexpr float kSmallestAskedSize = 12;
constexpr float kLargestAskedSize = 72;

bool named(const htmlcxx::HTML::Node& node, const char* name) {
  return strcasecmp(node.tagName().c_str(), name) == 0;
}

// The node is taken by value because parseAttributes changes it and the tree is const.
void font_from(htmlcxx::HTML::Node node, html_font_info* font) {
  node.parseAttributes();
  std::pair<bool, std::string> family = node.attribute("font-family");
  if (!family.first) family = node.attribute("family");
  if (family.first) font->family = family.second;
  const std::pair<bool, std::string> color = node.attribute("color");
  // Only the "#" form is read: "#FF8000" gives red 255, green 128, blue 0. Other values leave the
  // inherited colour.
  if (color.first && !color.second.empty() && color.second[0] == '#') {
    const unsigned long rgb = std::strtoul(color.second.c_str() + 1, nullptr, 16);
    font->color = engine::Color3B((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  const std::pair<bool, std::string> size = node.attribute("size");
  if (size.first) {
    const long asked = std::strtol(size.second.c_str(), nullptr, 10);
    // A size of "100" gives 72; "0" or text that does not start with a number gives 12.
    font->size = asked <= 0 ? kSmallestAskedSize : std::min(float(asked), kLargestAskedSize);
  }
}

void add_text(const std::string& text, const html_font_info& font, const std::string& link,
              std::vector<html_element>* out) {
  std::size_t begin = 0;
  while (begin <= text.size()) {
    // With no newline left, find returns npos and min turns it into the text's size, which marks
    // the last piece.
    const std::size_t nl = std::min(text.find('\n', begin), text.size());
    std::string piece = text.substr(begin, nl - begin);
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    if (!piece.empty()) out->push_back(html_element{piece, font, link, false, {}});
    if (nl == text.size()) break;
    // Empty pieces add no run but their breaks stay: "a\n\nb" gives a, two breaks, then b.
    out->push_back(html_element{std::string(), font, link, true, {}});
    begin = nl + 1;
  }
}

void line_break(std::vector<html_element>* out) {
  html_element e;
  e.line_break = true;
  out->push_back(std::move(e));
}

// Pre-order: a tag's font and link hold for its subtree and end with it.
void walk(const Dom& dom, Dom::sibling_iterator node, html_font_info font, std::string link,
          std::vector<html_element>* out) {
  if (node->isComment()) return;
  if (!node->isTag()) {
    add_text(node->text(), font, link, out);
    return;
  }
  if (named(*node, "font")) {
    font_from(*node, &font);
  } else if (named(*node, "a")) {
    htmlcxx::HTML::Node a = *node;
    a.parseAttributes();
    link = a.attribute("href").second;
  } else if (named(*node, "b")) {
    font.style |= HTML_FONT_BOLD;
  } else if (named(*node, "i")) {
    font.style |= HTML_FONT_ITALIC;
  } else if (named(*node, "p")) {
    // The break comes only before the paragraph, so text after its end continues on the same line.
    line_break(out);
  }
  for (Dom::sibling_iterator c = dom.begin(node); c != dom.end(node); ++c) walk(dom, c, font, link, out);
}

}  // namespace

std::vector<html_element> parse_html_markup(const std::string& markup, float default_size) {
  htmlcxx::HTML::ParserDom parser;
  // dom refers to the tree inside the parser, so the parser must outlive the walk.
  const Dom& dom = parser.parseTree(markup);
  html_font_info font;
  font.reset(kHtmlDefaultFamily, default_size);
  std::vector<html_element> out;
  for (Dom::sibling_iterator top = dom.begin(); top != dom.end(); ++top) {
    // The parser puts a root node above the markup; the walk starts with that node's children.
    for (Dom::sibling_iterator c = dom.begin(top); c != dom.end(top); ++c) walk(dom, c, font, std::string(), &out);
  }
  return out;
}
