#pragma once
// The engine's application object: the launch, background and foreground hooks
// that the renderer's callbacks run.

namespace engine {

enum class TargetPlatform { Windows = 0, Linux = 1, MacOS = 2, Android = 3, IPhone = 4, IPad = 5 };

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application object, or null.
  static Application* instance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  virtual void setAnimationInterval(double seconds);
  virtual void applicationOnSizeChanged(int width, int height);
  // An index into the engine's language list (0: English).
  virtual int getCurrentLanguage();
  virtual TargetPlatform getTargetPlatform();

  // Starts the application: runs the launch handler.
  int run();

  // What this device reports as its target; the host and tests choose.
  static void setDeviceTarget(TargetPlatform target);

 private:
  static Application* instance_;
};

}  // namespace engine
