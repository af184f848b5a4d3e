/*
 * Gives the platform utilities their listener and package id, then starts the advert bridge and
 * the social bridge, both with the same production flag from ProjectConfig.
 */
#include "platform/sdk_connector.h"

#include "device/platform_utils.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/tables/project_config.h"
#include "platform/utils_listener.h"

namespace game::controller {

void KivSDK_Connector::OnBeforeSceneLoadRuntimeMethod() {
  VPlatformUtils& utils = VPlatformUtils::Instance();
  utils.SetListener(std::make_shared<platform::UtilsListener>());
  utils.SetPackageId(ProjectConfig::GetAppId());
  Ports::Adverts().Init(ProjectConfig::IS_PRODUCTION);
  Ports::Online().InitSocialBridge(ProjectConfig::IS_PRODUCTION);
}

}  // namespace game::controller
