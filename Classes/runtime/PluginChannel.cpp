#include "Classes/runtime/PluginChannel.h"

namespace {
PluginChannel* g_channel = nullptr;
}  // namespace

PluginChannel* PluginChannel::getInstance() {
  if (!g_channel) g_channel = new PluginChannel();
  return g_channel;
}

void PluginChannel::purge() {
  delete g_channel;
  g_channel = nullptr;
}

std::string PluginChannel::getUserId() { return std::string(); }

std::string PluginChannel::getChannelId() { return std::string(); }

void PluginChannel::setUserId(const char*) {}

void PluginChannel::setGameUid(int) {}

bool PluginChannel::isFunctionSupported(const char*) { return true; }

void PluginChannel::submitLoginGameRole(submit_gameinfo*) {}

void PluginChannel::pay_product_sp(product_item*) {}
