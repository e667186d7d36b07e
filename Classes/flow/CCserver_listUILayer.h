#pragma once
// The server list dialog: the recent servers in three fixed slots above a
// three-column list of every shown game server in list order. Choosing one
// tells the login scene (78 with 1 and the server id) and closes the dialog.
#include "Classes/ui/templates/CCUILayer.h"

class CCListLayer;

class CCserver_listUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 344;
  enum : int { kTagSlot0 = 10000, kRecentSlots = 3, kTagList = 10003, kTagRecentItem0 = 100010 };
  static constexpr int kColumns = 3;
  // The notice code the login scene hears with the chosen server id.
  static constexpr long kNotifyServerChosen = 1;

  static CCserver_listUILayer* create();
  CCserver_listUILayer() : CCUILayer(kTemplateId) {}
  void onEnter() override;
  long onCommand(long command, long value) override;
  // Row k of the list shows the k-th listed server, reusing the row a
  // refill finds.
  void init_items();
  CCListLayer* list() const { return list_; }
  const char* typeName() const override { return "CCserver_listUILayer"; }

 private:
  void add_recent_servers();
  CCListLayer* list_ = nullptr;
};
