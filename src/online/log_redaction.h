// Secrets never reach the log: the values of JSON members and query parameters whose name holds
// "token", and of "device_id", "api_key", "wx_code" and "authorization", are replaced by "***".
#pragma once

#include <string>
#include <string_view>

namespace KivSDK {

bool IsSecretName(std::string_view name);
std::string RedactForLog(std::string_view text);

}  // namespace KivSDK
