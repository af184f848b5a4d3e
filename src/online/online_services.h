// The online services as the screens reach them through Ports::Online(): the referral mails' reward
// and the account session's token.
#pragma once

#include "foundation/ports/online_port.h"

class OnlineServices final : public IOnline {
 public:
  int GetShareRwd() override;
  void DelShareRwd() override;
  void SetSessionToken(std::string_view token) override;
  std::string SessionToken() const override;
};
