// The project settings record that the SDK layer reads (store, package id, project id, account server,
// version, environment, channel, version code). The game context holds the one copy of a run; the
// program fills it from ProjectConfig at start-up. Production unless a build says otherwise, so nothing
// meant for testing is live in a shipped build by accident.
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
  std::string Env = "production";
  bool IsProduction() const { return Env == "production"; }
  std::string Channel;
  int VersionCode = 0;
  std::string MD5SigingKey;  // the setting "md5_signing_key"; absent: requests go unsigned
};

}  // namespace KivSDK
