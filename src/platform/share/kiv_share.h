// KivSDK::Share: the native share classes as static calls (SMS, Instagram, Messenger); each native
// class is the current engine's.
#pragma once

#include <string>

namespace KivSDK {

class Share {
 public:
  enum class Premise { OK = 0, APP_NOT_INSTALL = 1, NO_PERMISSION = 2 };

  static void ToSMS(const std::string& text);
  static Premise CheckInstagram();
  static void ImageToInstagram(const std::string& path);
  static void VideoToInstagram(const std::string& path);
  static Premise CheckFBMessenger();
  static void LinkToFBMessenger(const std::string& link);
};

}  // namespace KivSDK
