// VSDKManager: where the native layer's answers enter the game. Its handlers run on the main thread
// (engine messages to the object "VSDKManager", or the listener's posted actions); each logs one line
// and turns the answer into a bus event or the system notification flag.
#pragma once

#include <functional>
#include <string>

#include "foundation/core/singleton.h"

class VSDKManager : public Singleton<VSDKManager> {
 public:
  VSDKManager();
  void OnDestroyed() override;

  bool SysNotificationSwitch = false;
  void SetGdprCallbacks(std::function<void()> onGdprAgree, std::function<void()> onGdprCancel,
                        std::function<void()> onGdprOpenUrl);

  // Handlers
  void KivSDK_RequestIosNotificationAuthorization(const std::string& text);
  void KivSDK_GetNotificationSettings(const std::string& text);
  void KivSDK_NativeShareDone(const std::string& text);
  void KivSDK_SucceedInSavingImageToGallery();
  void KivSDK_FailedToSaveImageToGallery();
  void KivSDK_SucceedInSavingVideoToGallery();
  void KivSDK_FailedToSaveVideoToGallery();
  void KivSDK_SucceedInGrantingPermissionToGallery();
  void KivSDK_FailedToGrantPermissionToGallery();
  void KivSDK_FailedToShareFbm(const std::string& errorMessage);
  void KivSDK_SucceedInSharingFbm();
  void KivSDK_CancelShareFbm();
  void KivSDK_GdprAgree();
  void KivSDK_GdprCancel();
  void KivSDK_OpenGdprUrl();
  void KivSDK_MailDone(const std::string& text);

 private:
  std::function<void()> onGdprAgree_, onGdprCancel_, onGdprOpenUrl_;
};
