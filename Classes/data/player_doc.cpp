#include "Classes/data/player_doc.h"

void player_doc::update(float) {}

void player_doc::on_receive(tagPackage&) {}

void player_doc::on_download(tagPackage&) {}

int player_doc::on_inner_message(const char*) { return -1; }
