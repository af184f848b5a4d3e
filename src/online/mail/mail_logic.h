// MailLogic: the player's mailbox on the mail server, read after every finished login. Only referral
// rewards ("RefererRwd") are acted on: their ids are kept for the share reward, which pays them and
// marks them read. A paid id goes into the record with the coins, so a mail the server still lists
// (its read request lost) is never paid again; the read request is sent again for it instead. A mail
// without a text "_id" could never be marked read and is skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/logic_base.h"

class MailLogic : public VLogicBase {
 public:
  static constexpr const char* kMailServerSetting = "mail_server";
  static constexpr std::string_view kGetPath = "/v2/mail/get_new_mail";
  static constexpr std::string_view kReadPath = "/v2/mail/read_mail";
  static constexpr int kTimeout = 15;
  static constexpr std::string_view kShareRewardType = "RefererRwd";

  // The coins of the referral mails not yet paid.
  static int GetShareRwd();
  // Records the kept mails as paid, marks them read on the server and empties the list.
  static void DelShareRwd();
  // The kept ids, in the order of the last mailbox reply.
  static const std::vector<std::string>& ShareRwdMails();

  // `done` runs once the reply (or the failure) has been read; nothing runs without a mail server.
  static void FetchMailbox(std::function<void()> done = nullptr);
  // A mailbox reply: `ok` false leaves the list as it was.
  static void ReadMailbox(bool ok, const std::string& text);

 protected:
  void registerEvents() override;

 private:
  static void SendRead(const std::vector<std::string>& ids);
};
