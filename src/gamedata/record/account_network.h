// The account server's save call as the save loop uses it. The online subsystem implements it with
// its HTTP client; until then tests give a fake. The callback runs once, on the main thread.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/json.h"

namespace KivSDK {

enum class AccountErrorCode {
  OK = 200,
  SaveVerionConflict = 7,
  ClientInternal = 100000,
  NetworkError = 100001,
};

std::string_view AccountErrorCodeName(AccountErrorCode code);

class ISaveNetwork {
 public:
  using SaveCallback = std::function<void(AccountErrorCode code, const engine::Json* reply)>;
  virtual ~ISaveNetwork() = default;
  // Uploads one save file object (the very object the caller writes to the local file).
  virtual void Save(const engine::Json& file, SaveCallback callback) = 0;
};

}  // namespace KivSDK
