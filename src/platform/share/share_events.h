// Sharing's types and events: the share kinds (stored and compared as these numbers, travelling as their
// names), the result codes, the request a dialog sends and the result the native side reports.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/game_event.h"

enum class ShareType { NONE = 0, FACEBOOK = 1, INSTAGRAM = 2, PINTEREST = 3, SMS = 4, MAIL = 5, NATIVE = 6 };
enum class ShareResultCode { unkonwn = 0, success = 1, cancel = 2, failed = 3 };
enum class ShareSource { COMMON = 0 };

// "NONE", "MAIL", ...; a name in any letter case reads back, anything else is none.
std::string_view ShareTypeName(ShareType type);
std::optional<ShareType> ParseShareType(std::string_view name);

namespace ShareEvents {

struct Share : VGameEventBaseNoDefaultCreate<Share> {
  ShareType type = ShareType::NONE;
  ShareSource source = ShareSource::COMMON;
  std::function<void(bool)> callback;  // true: shared; may be empty
  static std::shared_ptr<Share> Create(ShareType type, ShareSource source, std::function<void(bool)> callback) {
    auto e = VGameEventBaseNoDefaultCreate<Share>::Create();
    e->type = type;
    e->source = source;
    e->callback = std::move(callback);
    return e;
  }
};

}  // namespace ShareEvents

namespace GameEvents {

struct ShareResultEvent : VGameEventBaseNoDefaultCreate<ShareResultEvent> {
  std::string shareType;  // a ShareType name in any case
  int shareResultCode = 0;
  static std::shared_ptr<ShareResultEvent> Create(std::string type, int code) {
    auto e = VGameEventBaseNoDefaultCreate<ShareResultEvent>::Create();
    e->shareType = std::move(type);
    e->shareResultCode = code;
    return e;
  }
};

}  // namespace GameEvents
