#pragma once
// A director with a 960x640 view on a fixed 1/30 s step, purged after each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

namespace engine_test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director* d = engine::Director::instance();
    auto* view = new engine::GLView();
    view->setFrameSize(960, 640);
    d->setOpenGLView(view);
    d->setFixedStep(1.0f / 30);
  }
  void TearDown() override { engine::Director::instance()->purge(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance()->mainLoop();
  }
  // Outlives the scene, which exits in TearDown.
  std::vector<std::string> journal;
};

// A node that writes its life events and draws into a shared journal.
class JournalNode : public engine::Node {
 public:
  JournalNode(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void onEnter() override {
    journal_->push_back("enter " + name_);
    Node::onEnter();
  }
  void onExit() override {
    journal_->push_back("exit " + name_);
    Node::onExit();
  }
  void draw() override { journal_->push_back("draw " + name_); }
  void update(float) override { journal_->push_back("update " + name_); }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

}  // namespace engine_test
