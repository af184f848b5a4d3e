// IOnline: the account, social, mail and rank services as the screens reach them. Today no screen asks
// them anything directly (the social state arrives as bus properties); the online issues add members
// as their callers need them.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

class IOnline {
 public:
  virtual ~IOnline() = default;

  // The social bridge's start, run once before the first scene.
  virtual void InitSocialBridge(bool isProduction) { engine::Log::Info("[Online] social bridge: none"); }

  // Referral rewards (MailLogic): the coins of the pending referral mails, and marking them read.
  virtual int GetShareRwd() { return 0; }
  virtual void DelShareRwd() {}
  // KivSDK.Network.SetSessionToken: the account session's token, kept by the account client for the
  // bearer header of its requests; SessionToken reads it back (empty: no session, no token).
  virtual void SetSessionToken(std::string_view token) {}
  virtual std::string SessionToken() const { return {}; }
};
