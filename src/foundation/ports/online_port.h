// IOnline: the account, social, mail and rank services as the screens reach them. Today no screen asks
// them anything directly (the social state arrives as bus properties); the online issues add members
// as their callers need them.
#pragma once

#include "engine/core/log.h"

class IOnline {
 public:
  virtual ~IOnline() = default;

  // The social bridge's start, run once before the first scene.
  virtual void InitSocialBridge(bool isProduction) { engine::Log::Info("[Online] social bridge: none"); }
};
