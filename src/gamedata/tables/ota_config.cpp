/*
 * Builds download addresses on top of the content_server setting; without a usable setting both
 * builders return nullopt, so callers check the result before fetching.
 */
#include "gamedata/tables/ota_config.h"

#include "gamedata/tables/project_config.h"

std::optional<std::string> OTAConfig::OTAServer() {
  return ProjectConfig::Setting("content_server", "downloading bundles and tables");
}

std::optional<std::string> OTAConfig::BundleURL(std::string_view bundle) {
  auto server = OTAServer();
  if (!server) return std::nullopt;
  return *server + "/" + std::string(OTAVersion) + "/" + std::string(OTAPlatform) + "/" + std::string(bundle);
}

// Takes the caller's version, not OTAVersion: 130 gives "/130/android/tables/table.bundle" after
// the base.
std::optional<std::string> OTAConfig::RemoteTableURL(int assetVersion) {
  auto server = OTAServer();
  if (!server) return std::nullopt;
  return *server + "/" + std::to_string(assetVersion) + "/" + std::string(OTAPlatform) + "/tables/" +
         std::string(BUNDLE_NAME_TABLE);
}
