/*
 * Registers the most recently constructed application, hands the frame interval to the director
 * and turns the launch hook's result into an exit code.
 */
#include "platform/engine/application.h"

#include "platform/engine/director.h"

namespace engine {

Application* Application::instance_ = nullptr;

namespace {
TargetPlatform g_device_target = TargetPlatform::Android;
}

Application::Application() { instance_ = this; }

Application::~Application() {
  // A newer application may have taken the slot, and destroying the older one must leave it there.
  if (instance_ == this) instance_ = nullptr;
}

Application* Application::instance() { return instance_; }

void Application::setAnimationInterval(double seconds) { Director::instance()->setAnimationInterval(seconds); }

void Application::applicationOnSizeChanged(int, int) {}

int Application::getCurrentLanguage() { return 0; }

TargetPlatform Application::getTargetPlatform() { return g_device_target; }

// Steps no frame itself.
int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

void Application::setDeviceTarget(TargetPlatform target) { g_device_target = target; }

}  // namespace engine
