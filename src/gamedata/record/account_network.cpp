#include "gamedata/record/account_network.h"

namespace KivSDK {

std::string_view AccountErrorCodeName(AccountErrorCode code) {
  switch (code) {
    case AccountErrorCode::OK: return "OK";
    case AccountErrorCode::SaveVerionConflict: return "SaveVerionConflict";
    case AccountErrorCode::ClientInternal: return "ClientInternal";
    case AccountErrorCode::NetworkError: return "NetworkError";
  }
  return "Unknown";
}

}  // namespace KivSDK
