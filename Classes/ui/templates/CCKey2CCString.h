#pragma once
// A table from ids to texts read from an XML file (root, then "id2name" with
// "item" elements of "id" and "str"); the texts may name sprite frames.
#include <map>
#include <string>

namespace engine {
class SpriteFrame;
}

class CCKey2CCString {
 public:
  static CCKey2CCString* shareInstance();
  // False when the file cannot be read or has no "id2name".
  bool loadconfig(const char* path);
  // Null for an unknown id.
  const char* getString(int id) const;
  // The engine sprite-frame cache's frame named by the id's text, or null.
  engine::SpriteFrame* getSpriteFrame(int id) const;

 private:
  std::map<int, std::string> texts_;
};
