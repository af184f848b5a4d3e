// Secrets never reach the log: the values of JSON members and query parameters whose name holds
// "token", and of "device_id", "api_key", "wx_code" and "authorization", and the password of a URL's
// user part are replaced by "***".
#pragma once

#include <string>
#include <string_view>

namespace KivSDK {

bool IsSecretName(std::string_view name);
std::string RedactForLog(std::string_view text);
// What every log line quotes of a server's text or a request: redacted, then at most 256 bytes with
// control characters and line breaks escaped, so a reply can neither forge lines nor fill the log.
std::string LogSafe(std::string_view text);

}  // namespace KivSDK
