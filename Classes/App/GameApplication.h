// The application delegate: the one place where the application's callbacks reach the game. The
// host creates it, calls its launch, and deletes it on an orderly exit.
#pragma once

class GameApplication {
 public:
  GameApplication() = default;
  GameApplication(const GameApplication&) = delete;
  GameApplication& operator=(const GameApplication&) = delete;
  /// Runs DestroyAll, so pending keep writes reach disk.
  ~GameApplication();

  /// Hands the GL context attributes (8 bits each of red, green, blue and alpha, 24 depth, 8 stencil)
  /// to the view class.
  void initGLContextAttrs();
  /// Initialises the Facebook plug-in; sets up the view (a new one named "Tibolo" when the director has none) with its frame size as
  /// the design resolution, shown whole; switches the statistics off; sets the frame interval to
  /// 1/60 s; runs CreateAll; runs the logo scene as the first scene. Always true.
  bool applicationDidFinishLaunching();
  /// Stops the frame loop and pauses every sound; saves nothing.
  void applicationDidEnterBackground();
  /// Starts the frame loop and resumes the sounds.
  void applicationWillEnterForeground();
};
