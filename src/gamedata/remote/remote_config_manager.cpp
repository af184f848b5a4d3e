/*
 * Turns a login reply into update prompts, a stored table address and version, and the audit flag.
 * Init first drops a stored table that is no newer than the built-in one; HandleRemoteConfigs then
 * acts on the reply and passes its table part to ApplyGameConfig. GetTableURL and GetTableHash
 * read the result back from the preferences, so it outlasts the run, whereas the audit flag and
 * the prompts live in an engine service.
 */
#include "gamedata/remote/remote_config_manager.h"

#include <charconv>
#include <cstdlib>

#include "device/desktop_native.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/log_text.h"
#include "engine/io/prefs.h"
#include "foundation/clock/time_utils.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/assets/asset_loader.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/ota_config.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/tables/table_util.h"

using engine::Log;

namespace {

constexpr int kVersionCode = ProjectConfig::VERSION_CODE;
constexpr int kAssetVersion = ProjectConfig::ASSET_NUMBER;

// `prompts` is not null at any time: the constructor and SetPrompts both install the logging
// default, and the Show methods call it without a test. The audit flag starts true and holds until
// a reply is handled.
struct RemoteConfigState final : engine::EngineService {
  explicit RemoteConfigState(engine::Engine&) : prompts(std::make_unique<LogUpdatePrompts>()) {}
  bool done = false;
  bool isInAutoAudit = true;
  std::unique_ptr<IUpdatePrompts> prompts;
};

RemoteConfigState& State() { return engine::Engine::Current().GetService<RemoteConfigState>(); }
engine::Prefs& Prefs() { return engine::Engine::Current().GetPrefs(); }

// Null means the key is absent; a JSON null still gives a pointer, so callers check the type as
// well. Each caller has already made sure that `object` is an object.
const engine::Json* Member(const engine::Json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A value of the server's reply as a log line may quote it.
std::string TextOf(const engine::Json* value) {
  if (!value) return "";
  return engine::LogQuote(value->is_string() ? value->get<std::string>() : value->dump(), 64);
}

void Track(std::string name, std::string type, std::optional<std::string> result = std::nullopt) {
  TrackingEvent event{std::move(name), {{"type", std::move(type)}}};
  // Only answers carry a result; the events for a prompt being shown have the type alone.
  if (result) event.parameters.emplace_back("result", std::move(*result));
  Ports::Tracking().LogEvent(event);
}

}  // namespace

std::optional<int32_t> VRemoteConfigManager::ParseVersion(const engine::Json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  const std::string& text = value->get_ref<const std::string&>();
  // Nine digits reach at most 999999999, which fits 32 bits, so the conversion below cannot fail.
  // "007" gives 7, while "-1", "1.2" and " 5" give nothing.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int32_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::string VRemoteConfigManager::StoreAddress(const engine::Json* googleplayUrl) {
  const std::string given = googleplayUrl && googleplayUrl->is_string() ? googleplayUrl->get<std::string>() : "";
  // A search limited to position 0 is a prefix test. An address holding a space, tab or line break
  // is refused as well.
  if (given.rfind("https://", 0) == 0 && given.find_first_of(" \t\r\n") == std::string::npos) return given;
  // A missing, non-text or empty address falls back without a warning.
  if (!given.empty()) Log::Warning("[VRemoteConfigManager] store address is not https; the app's own page is used");
  return device::StorePageOf(ProjectConfig::GetAppId());
}

void VRemoteConfigManager::Init() {
  const uint32_t stored = static_cast<uint32_t>(Prefs().GetInt(kTableVer, 0));
  // Only a table newer than the built-in one is kept. With asset number 130, a stored 120 or 130
  // is cleared and 131 stays.
  if (stored > static_cast<uint32_t>(kAssetVersion)) return;
  // Address and version go together, since the version is what the hash for that address is made
  // from.
  Prefs().DeleteKey(kTableUrl);
  Prefs().DeleteKey(kTableVer);
  Log::Info("remote config: clean version cache as saved version:" + std::to_string(stored) +
            " is smaller than internal version:" + std::to_string(kAssetVersion));
}

void VRemoteConfigManager::HandleRemoteConfigs(const engine::Json* reply) {
  RemoteConfigState& s = State();
  // A null reply returns before `done` is set, so a later real reply is still handled.
  if (!reply || s.done) return;
  s.done = true;
  // A reply of another type uses up the run's one chance and ends the audit state.
  if (!reply->is_object()) {
    s.isInAutoAudit = false;
    return;
  }
  if (const engine::Json* config = Member(*reply, "config_vals"); config && config->is_object()) {
    const engine::Json* store = Member(*config, "googleplay_url");
    const engine::Json* firebaseName = Member(*config, "firebaseName");
    // A missing or malformed version counts as 0 here and asks for no update.
    if (ParseVersion(Member(*config, "suggest_version")).value_or(0) > kVersionCode) {
      ShowRecommendUpdate(StoreAddress(store));
    } else if (ParseVersion(Member(*config, "min_version")).value_or(0) > kVersionCode) {
      ShowForceUpdate(StoreAddress(store));
    } else if (firebaseName && firebaseName->is_string() && firebaseName->get<std::string>() == "store") {
      VGlobalValues::Current().IsGMOpen = true;
    }
  }
  if (const engine::Json* gameConfig = Member(*reply, "game_config"); gameConfig && gameConfig->is_object())
    ApplyGameConfig(*gameConfig);
  // The starting value true is given up first; a missing or non-boolean flag therefore leaves the
  // audit state off.
  s.isInAutoAudit = false;
  if (const engine::Json* audit = Member(*reply, "auto_audit_flag"); audit && audit->is_boolean())
    s.isInAutoAudit = audit->get<bool>();
}

void VRemoteConfigManager::ApplyGameConfig(const engine::Json& gameConfig) {
  const engine::Json* minClient = Member(gameConfig, "min_client_ver");
  const engine::Json* current = Member(gameConfig, "curr_asset_ver");
  // The default is high here: a reply without a readable minimum is treated as requiring 10000, so
  // a lower version code refuses the table.
  if (ParseVersion(minClient).value_or(10000) > kVersionCode) {
    Log::Info("remote config you are too old to accept new table " + std::to_string(kVersionCode) + " " +
              TextOf(minClient));
    return;
  }
  const std::optional<int32_t> version = ParseVersion(current);
  // The table must be strictly newer than the built-in one. On refusal, the stored address and
  // version remain as they were.
  if (!version || *version <= kAssetVersion) {
    Log::Info("remote config table version wrong server:" + TextOf(current) +
              " internal: " + std::to_string(kAssetVersion));
    return;
  }
  const uint32_t v = static_cast<uint32_t>(*version);
  const std::optional<std::string> url = OTAConfig::RemoteTableURL(*version);
  if (!url) return;  // no content server: ProjectConfig has logged it
  const engine::Hash128 hash = engine::Hash128::FromWords(v, v, v, v);
  // Written before the cache check and the download, so both stay stored even when the download
  // fails.
  Prefs().SetString(kTableUrl, *url);
  Prefs().SetInt(kTableVer, *version);
  KivSDK::Asset::Loader* loader = KivSDK::Asset::Loader::Instance();
  if (loader->CanLoadFromCache(*url, hash)) {
    Log::Info("remote config: up to date, table url to " + engine::UrlForLog(*url) + " " + hash.ToString());
    return;
  }
  Log::Info("remote config: table url to " + engine::UrlForLog(*url) + " " + hash.ToString());
  const std::string address = *url;
  // The callback captures copies because it may run after this method has returned. A loaded asset
  // is unloaded at once, as nothing here uses its contents.
  loader->Download(
      address, hash,
      [address, hash, v](bool ok, KivSDK::Asset* asset) {
        if (ok) KivSDK::Asset::Loader::Instance()->Unload(asset, true);
        Log::Info("remote config: download table url from " + engine::UrlForLog(address) + " " + hash.ToString() + " " +
                  std::to_string(v) + " " + (ok ? "True" : "False"));
      },
      30, 0, /*hashIsDigest=*/false);
}

void VRemoteConfigManager::ShowRecommendUpdate(const std::string& storeAddress) {
  auto guide = VTableUtil::GameConfig();
  // Without the table the gap is 0 and no prompt is held back.
  const int64_t minGap = guide ? guide->RecommendUpdateGuide : 0;
  const int64_t now = KivSDK::TimeUtils::ServerTimestamp();
  const int64_t last = Prefs().GetInt(kRecommendUpdateTs, 0);
  // The absolute value keeps a clock set far back from silencing the prompt until the old time is
  // reached again. With a gap of 600, a difference of 599 either way suppresses it and 600 does
  // not.
  if (std::llabs(now - last) < minGap) return;
  // The gap starts when the prompt is requested, not when it is answered, so an ignored prompt
  // counts too.
  Prefs().SetInt(kRecommendUpdateTs, static_cast<int>(now));
  State().prompts->ShowRecommendUpdate(storeAddress, [storeAddress](bool update) {
    if (update) Ports::Platform().OpenUrl(storeAddress);
    Track("update_result", "recommend", update ? "update" : "no");
  });
  Track("update_pop", "recommend");
}

// Unlike the recommendation, this has no minimum gap and no refusal to record; every call of the
// callback opens the store and is tracked.
void VRemoteConfigManager::ShowForceUpdate(const std::string& storeAddress) {
  State().prompts->ShowForceUpdate(storeAddress, [storeAddress] {
    Ports::Platform().OpenUrl(storeAddress);
    Track("update_result", "compel", "update");
  });
  Track("update_pop", "compel");
}

bool VRemoteConfigManager::IsInAutoAudit() { return State().isInAutoAudit; }
std::string VRemoteConfigManager::GetTableURL() { return Prefs().GetString(kTableUrl, ""); }

engine::Hash128 VRemoteConfigManager::GetTableHash() {
  // Must build the hash just as ApplyGameConfig does, or the cached table would not be found under
  // it. Version 7 gives the words 7, 7, 7, 7.
  const uint32_t v = static_cast<uint32_t>(Prefs().GetInt(kTableVer, 0));
  return engine::Hash128::FromWords(v, v, v, v);
}

void VRemoteConfigManager::SetPrompts(std::unique_ptr<IUpdatePrompts> prompts) {
  State().prompts = prompts ? std::move(prompts) : std::make_unique<LogUpdatePrompts>();
}
