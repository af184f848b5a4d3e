/*
 * Writes one information line per call, with the URL added for the consent call, and does nothing
 * else: no answer is stored and no view is opened.
 */
#include "platform/kiv_core_wrapper.h"

#include "engine/core/log.h"

namespace KivSDK {

void KivCoreWrapper::SetGotUserConsentWithUrl(const std::string& url) {
  engine::Log::Info("KivCoreWrapper.SetGotUserConsentWithUrl " + url);
}
void KivCoreWrapper::ShowUserConsentPrompt() { engine::Log::Info("KivCoreWrapper.ShowUserConsentPrompt"); }
void KivCoreWrapper::ShowDebugView() { engine::Log::Info("KivCoreWrapper.ShowDebugView"); }
void KivCoreWrapper::ShowLogView() { engine::Log::Info("KivCoreWrapper.ShowLogView"); }

}  // namespace KivSDK
