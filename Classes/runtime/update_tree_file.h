#pragma once
// Opens a file of the update tree for writing without following a symbolic
// link anywhere below the tree's root, so that a link planted inside the tree
// cannot send the bytes elsewhere.
#include <cstdio>
#include <string>

// path: root followed by the file's path inside the tree (the caller checked
// the text). Truncates ("wb+") or appends ("ab+"), creating the file. Null
// when a directory below the root or the file itself is a symbolic link (an
// error logged), or when the file cannot be opened.
FILE* open_in_update_tree(const std::string& root, const char* path, bool append);
