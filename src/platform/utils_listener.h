// The platform utilities' listener: the native side may call it on any thread, so each method only
// copies its arguments and hands the call of the VSDKManager handler to the main thread.
#pragma once

#include "device/native_layer.h"

namespace platform {

class UtilsListener final : public device::UtilsListener {
 public:
  void onShareResult(const std::string& result) override;
  void onSucceedInSavingToGallery(bool isImage) override;
  void onFailedToSaveToGallery(bool isImage) override;
  void onSucceedInGrantingPermissionToGallery() override;
  void onFailedToGrantPermissionToGallery() override;
  void onFailedToShareFbm(const std::string& errorMessage) override;
  void onSucceedInSharingFbm() override;
  void onCancelShareFbm() override;
  void onGdprAgree() override;
  void onGdprCancel() override;
  void onOpenGdprUrl() override;
};

}  // namespace platform
