/*
 * Relays results from the native side to VSDKManager on the main thread. Each callback wraps one
 * handler call in a small lambda, and OnMain queues it and looks up the manager when it runs. The
 * listener itself holds no state, so the callbacks share nothing across threads.
 */
#include "platform/utils_listener.h"

#include "foundation/core/main_thread_runner.h"
#include "platform/sdk_manager.h"

namespace platform {

namespace {

// Runs on the main thread; the manager is asked for there, never on the calling thread.
template <class Call>
void OnMain(Call call) {
  // The call is moved into the queued closure because the native caller's frame may be gone by the
  // time it runs.
  VMainThreadRunner::CallInMainThread([call = std::move(call)] {
    // Without a manager at that moment the result is dropped, not kept for later.
    if (VSDKManager* manager = VSDKManager::Instance()) call(*manager);
  });
}

}  // namespace

void UtilsListener::onShareResult(const std::string& result) {
  // The text is captured by value; a captured reference could dangle once the native call returns.
  OnMain([result](VSDKManager& m) {
    engine::Log::Info("UtilsListener.onShareResult with param: " + result);
    m.KivSDK_NativeShareDone(result);
  });
}

void UtilsListener::onSucceedInSavingToGallery(bool isImage) {
  OnMain([isImage](VSDKManager& m) {
    // One native callback serves both media kinds, and the flag picks the image or the video
    // handler.
    isImage ? m.KivSDK_SucceedInSavingImageToGallery() : m.KivSDK_SucceedInSavingVideoToGallery();
  });
}

void UtilsListener::onFailedToSaveToGallery(bool isImage) {
  OnMain([isImage](VSDKManager& m) {
    isImage ? m.KivSDK_FailedToSaveImageToGallery() : m.KivSDK_FailedToSaveVideoToGallery();
  });
}

void UtilsListener::onSucceedInGrantingPermissionToGallery() {
  OnMain([](VSDKManager& m) { m.KivSDK_SucceedInGrantingPermissionToGallery(); });
}

void UtilsListener::onFailedToGrantPermissionToGallery() {
  OnMain([](VSDKManager& m) { m.KivSDK_FailedToGrantPermissionToGallery(); });
}

void UtilsListener::onFailedToShareFbm(const std::string& errorMessage) {
  OnMain([errorMessage](VSDKManager& m) { m.KivSDK_FailedToShareFbm(errorMessage); });
}

void UtilsListener::onSucceedInSharingFbm() { OnMain([](VSDKManager& m) { m.KivSDK_SucceedInSharingFbm(); }); }
void UtilsListener::onCancelShareFbm() { OnMain([](VSDKManager& m) { m.KivSDK_CancelShareFbm(); }); }
void UtilsListener::onGdprAgree() { OnMain([](VSDKManager& m) { m.KivSDK_GdprAgree(); }); }
void UtilsListener::onGdprCancel() { OnMain([](VSDKManager& m) { m.KivSDK_GdprCancel(); }); }
void UtilsListener::onOpenGdprUrl() { OnMain([](VSDKManager& m) { m.KivSDK_OpenGdprUrl(); }); }

}  // namespace platform
