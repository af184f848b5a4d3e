/*
 * Forwards each call to the static mailbox functions or to the shared Network object, so this
 * class holds no state of its own.
 */
#include "online/online_services.h"

#include "online/account/network.h"
#include "online/mail/mail_logic.h"

int OnlineServices::GetShareRwd() { return MailLogic::GetShareRwd(); }

void OnlineServices::DelShareRwd() { MailLogic::DelShareRwd(); }

void OnlineServices::SetSessionToken(std::string_view token) {
  KivSDK::Network::Get().SetSessionToken(std::string(token));
}

std::string OnlineServices::SessionToken() const { return KivSDK::Network::Get().SessionToken(); }
