// VPlatformUtils: the game's bridge to the phone's native layer. This file holds its screen queries;
// the rest of the bridge lives beside it. One instance per engine, made on first use.
#pragma once

class VPlatformUtils {
 public:
  static VPlatformUtils* Instance();
  virtual ~VPlatformUtils() = default;

  // Screen
  // True when the screen's safe area starts more than 10 pixels from the left or the bottom edge.
  bool IsIPhoneX() const;
};
