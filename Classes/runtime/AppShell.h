#pragma once
// The application shell: the one class the engine's application object delegates
// to. It runs the launch sequence and pumps the inner queue once per frame.
#include "engine_ext/application_ext.h"

class AppShell : public ApplicationExt {
 public:
  AppShell();
  ~AppShell() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationOnSizeChanged(int width, int height) override;

  int pump_message() override;
};
