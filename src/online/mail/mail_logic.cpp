#include "online/mail/mail_logic.h"

#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "foundation/context/game_context.h"
#include "foundation/core/game_event_component.h"
#include "foundation/persist/json_text.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_game_config.h"
#include "gamedata/tables/table_util.h"
#include "online/account/network.h"
#include "online/http_client.h"
#include "online/log_redaction.h"

namespace {

// The run's kept referral mails.
struct MailState {
  std::vector<std::string> shareRwdMails;
};

std::vector<std::string>& Mails() { return KivSDK::GameContext::Current().Get<MailState>().shareRwdMails; }

std::string MailServer() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? e->GetSettings().GetString(MailLogic::kMailServerSetting, "") : std::string();
}

void Send(std::string_view path, const std::string& body, KivSDK::HttpRequest::ResultCallback done) {
  const std::string base = MailServer();
  KivSDK::HttpClient* client = KivSDK::HttpClient::Instance();
  if (base.empty() || !client) {
    engine::Log::Warning(std::string("[Mail] no mail server (setting \"") + MailLogic::kMailServerSetting + "\"): " +
                         std::string(path) + " not sent");
    return;
  }
  auto hook = [](KivSDK::HttpRequest& request) { KivSDK::Network::SetSessionToken(request); };
  if (!done) done = [](bool, const std::string&, KivSDK::HttpRequest&) {};
  client->MakeHTTPRequest(base + std::string(path), body, hook, std::move(done), MailLogic::kTimeout);
}

}  // namespace

void MailLogic::registerEvents() {
  GetEventComp()->Listen<GameEvents::LoginFinished>([](GameEvents::LoginFinished&) { FetchMailbox(); });
}

const std::vector<std::string>& MailLogic::ShareRwdMails() { return Mails(); }

int MailLogic::GetShareRwd() {
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  const int each = config ? config->ShareCoinReward : 0;
  return static_cast<int>(Mails().size()) * each;
}

void MailLogic::FetchMailbox(std::function<void()> done) {
  Send(kGetPath, "", [done = std::move(done)](bool ok, const std::string& text, KivSDK::HttpRequest&) {
    ReadMailbox(ok, text);
    if (done) done();
  });
}

void MailLogic::ReadMailbox(bool ok, const std::string& text) {
  if (!ok) return;  // the earlier list stays
  std::vector<std::string>& kept = Mails();
  kept.clear();
  size_t errorAt = std::string_view::npos;
  std::optional<engine::Json> reply = engine::ParseJson(text, nullptr, &errorAt);
  if (!reply || !reply->is_object()) {
    // By position only: the parser's own message quotes the reply.
    engine::Log::Warning(errorAt == std::string_view::npos
                             ? std::string("[Mail] mailbox reply is not a JSON object")
                             : "[Mail] mailbox reply unreadable at byte " + std::to_string(errorAt));
    return;
  }
  if (auto code = reply->find("err_code"); code != reply->end() && !code->is_null()) {
    const std::string value = code->is_string() ? code->get<std::string>() : std::string("?");
    if (!value.empty() && value != "OK") {
      engine::Log::Info("[Mail] mailbox refused: " + KivSDK::LogSafe(value));
      return;
    }
  }
  auto mails = reply->find("mails");
  if (mails == reply->end() || !mails->is_array()) return;
  UserData* record = VUserDataLogic::Context().record;
  std::vector<std::string> paidStillListed;
  for (const engine::Json& mail : *mails) {
    if (!mail.is_object()) continue;
    auto content = mail.find("content");
    if (content == mail.end() || !content->is_object()) continue;
    auto type = content->find("type");
    if (type == content->end() || !type->is_string() || type->get<std::string>() != kShareRewardType) continue;
    auto id = mail.find("_id");
    if (id == mail.end() || !id->is_string() || id->get<std::string>().empty()) {
      engine::Log::Info("[Mail] a referral mail without an id is skipped");
      continue;
    }
    const std::string value = id->get<std::string>();
    if (record && record->IsMailPaid(value))
      paidStillListed.push_back(value);
    else
      kept.push_back(value);
  }
  // Paid already but still listed (its read request was lost): marked read again, never paid again.
  if (!paidStillListed.empty()) SendRead(paidStillListed);
}

void MailLogic::SendRead(const std::vector<std::string>& ids) {
  engine::Json body = engine::Json::object();
  body["mail_ids"] = ids;
  Send(kReadPath, JsonText::Print(body), nullptr);
}

void MailLogic::DelShareRwd() {
  std::vector<std::string> paid = std::move(Mails());
  Mails().clear();
  if (UserData* record = VUserDataLogic::Context().record) record->AddPaidMails(paid);
  SendRead(paid);
}
