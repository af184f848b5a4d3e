// Events of the native layer's answers, sent on the bus by VSDKManager. Pooled: a listener must not
// keep one.
#pragma once

#include <memory>
#include <string>

#include "foundation/core/game_event.h"

namespace SDKManagerEvents {

// Tells which native answer an SDKManagerCB carries. VSDKManager sends the first three values. A
// listener has to test the type before it reads the text, because the text is a permission state
// for the first two and a share sheet result for the third.
enum class CBType {
  KivSDK_RequestIosNotificationAuthorization = 0,
  KivSDK_GetNotificationSettings = 1,
  KivSDK_NativeShareDone = 2,
  KivSDK_MakeVideoDone = 3,
  KivSDK_ReadImageDone = 4,
  KivSDK_GMSIsAvailability = 5,
};

struct SDKManagerCB : VGameEventBase<SDKManagerCB> {
  CBType cbType = CBType::KivSDK_RequestIosNotificationAuthorization;
  std::string cbStr;
  static std::shared_ptr<SDKManagerCB> Create(CBType type, std::string text) {
    // Hides the base Create and calls it for the object. Events are pooled, so an object may still
    // hold the values of its last use: every field must be assigned here, and a new field needs
    // its own line.
    auto e = VGameEventBase::Create();
    e->cbType = type;
    e->cbStr = std::move(text);
    return e;
  }
};

// Carries both outcomes, so a listener must read the flag and not take the event itself as
// success.
struct SaveImageToGalleryDone : VGameEventBase<SaveImageToGalleryDone> {
  bool successful = false;
  static std::shared_ptr<SaveImageToGalleryDone> Create(bool ok) {
    auto e = VGameEventBase::Create();
    e->successful = ok;
    return e;
  }
};

struct SaveVideoToGalleryDone : VGameEventBase<SaveVideoToGalleryDone> {
  bool successful = false;
  static std::shared_ptr<SaveVideoToGalleryDone> Create(bool ok) {
    auto e = VGameEventBase::Create();
    e->successful = ok;
    return e;
  }
};

// Has no data, so the Create of the base is enough.
struct SucceedInGrantingPermissionToGallery : VGameEventBase<SucceedInGrantingPermissionToGallery> {};
struct FailedToGrantPermissionToGallery : VGameEventBase<FailedToGrantPermissionToGallery> {};

struct FailedToShareFbm : VGameEventBase<FailedToShareFbm> {
  std::string errorMessage;
  static std::shared_ptr<FailedToShareFbm> Create(std::string message) {
    auto e = VGameEventBase::Create();
    e->errorMessage = std::move(message);
    return e;
  }
};

struct SucceedInSharingFbm : VGameEventBase<SucceedInSharingFbm> {};
struct CancelShareFbm : VGameEventBase<CancelShareFbm> {};
struct GDPRAgreeEvent : VGameEventBase<GDPRAgreeEvent> {};
struct GDPRCancelEvent : VGameEventBase<GDPRCancelEvent> {};

struct MailSendResult : VGameEventBaseNoDefaultCreate<MailSendResult> {
  // Any 32-bit value can arrive, negative ones too: the sender checks that the text is a number,
  // not its range.
  int32_t result = 0;
  static std::shared_ptr<MailSendResult> Create(int32_t value) {
    auto e = VGameEventBaseNoDefaultCreate::Create();
    e->result = value;
    return e;
  }
};

}  // namespace SDKManagerEvents
