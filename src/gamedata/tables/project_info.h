// The project settings record that the SDK layer reads through the game (store, package id,
// project id, account server, version, environment, channel, version code); ProjectConfig fills it.
#pragma once

#include <string>

namespace KivSDK {

enum class IAPStore { IOS = 0, GOOGLE_PLAY = 1, FACEBOOK = 2, AMAZON = 3, UNKNOWN = 100 };

struct ProjectInfo {
  IAPStore Store = IAPStore::UNKNOWN;
  std::string PackageName;
  std::string ProjectId;
  std::string AccountServer;  // empty when the build has no account server
  std::string Version;
  std::string Env;
  std::string Channel;
  int VersionCode = 0;
  std::string MD5SigingKey;  // the setting "md5_signing_key"; absent: requests go unsigned
};

}  // namespace KivSDK
