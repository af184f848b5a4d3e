/*
 * Posts each event as JSON to the configured endpoint. Init stores the address only after it has
 * passed the URL check, and LogEvent takes a missing address_ as the sign to drop the event.
 */
#include "platform/tracking/tracking_provider_loggly.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "gamedata/tables/project_config.h"
#include "online/http_client.h"
#include "platform/tracking/tracking_text.h"

void VTrackingProviderLoggly::Init() {
  engine::Log::Info("Init tracking provider Loggly");
  std::optional<std::string> address = ProjectConfig::kServerLoggly();
  if (!address) return;  // ProjectConfig has told it
  std::string why;
  if (!engine::Http::IsAllowedUrl(*address, &why)) {
    engine::Log::Warning("[Tracking]the analytics endpoint is refused (" + why + "): events are not sent");
    return;
  }
  address_ = std::move(address);
}

std::string VTrackingProviderLoggly::Body(const std::string& name, const TrackingParams& parameters) {
  engine::Json body = engine::Json::object();
  body["type"] = name;
  for (const auto& [key, value] : parameters) {
    // Erasing first moves a repeated key to the end: "win" with level 3 and then type "x" gives
    // {"level":"3","type":"x"}.
    body.erase(key);
    body[key] = TrackingText(value);
  }
  // The replace handler substitutes invalid UTF-8 bytes, where the default one would throw in the
  // middle of logging.
  return body.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void VTrackingProviderLoggly::LogEvent(const std::string& name, float, const TrackingParams& parameters) {
  if (!address_) return;
  KivSDK::HttpClient::Instance()->MakeHTTPRequest(
      *address_, Body(name, parameters), [](KivSDK::HttpRequest& request) { request.isSigned = false; }, nullptr,
      kTimeoutSeconds, "POST");
}
