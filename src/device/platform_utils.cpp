#include "device/platform_utils.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/file_io.h"

namespace {

// What this run has read once.
struct PlatformFacts final : engine::EngineService {
  explicit PlatformFacts(engine::Engine&) {}
  std::optional<std::string> language;
  std::optional<std::string> uuid;
};

PlatformFacts* Facts() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? &e->GetService<PlatformFacts>() : nullptr;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool IsInstallId(std::string_view text) {
  return text.size() >= 16 && text.size() <= 64 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::optional<std::string> RandomId() {
  uint8_t bytes[16];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    got += static_cast<size_t>(n);
  }
  return engine::digest::ToHex(bytes, sizeof bytes);
}

// Written beside the target with mode 0600 from its creation, flushed, then renamed over it.
bool WritePrivateFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".tmp";
  std::filesystem::remove(temp, ec);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (written) std::filesystem::rename(temp, file, ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& VPlatformUtils::LangMap() {
  static const std::vector<std::pair<std::string, std::string>> map = {
      {"zhs", "CHS"}, {"zh", "CH"}, {"en", "EN"}, {"de", "DE"}, {"fr", "FR"}, {"it", "IT"}, {"ja", "JP"}, {"ko", "KR"},
      {"es", "ES"},   {"ru", "RU"}, {"th", "TH"}, {"pt", "PT"}, {"in", "IN"}, {"id", "IN"}, {"nl", "DU"}, {"tr", "TR"}};
  return map;
}

std::string VPlatformUtils::SystemLangToLanguageCode(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::string lower = Lower(locale);
  const std::string language = lower.substr(0, lower.find_first_of("_-"));
  if (language.size() < 2 || language.size() > 3 ||
      !std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c); }))
    return {};
  if (language == "zh") {
    const std::string region = lower.size() > 2 ? lower.substr(3) : "";
    const bool simplified = region == "cn" || region == "sg" || region.rfind("hans", 0) == 0;
    return simplified ? "zhs" : "zh";
  }
  return language;
}

std::string VPlatformUtils::GameLanguageOf(std::string_view systemCode) {
  for (const auto& [system, game] : LangMap())
    if (system == systemCode) return game;
  return std::string(kDefaultLanguage);
}

std::string VPlatformUtils::GetSystemLanguage() {
  PlatformFacts* facts = Facts();
  if (facts && facts->language) return *facts->language;
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  std::string language = GameLanguageOf(SystemLangToLanguageCode(locale));
  if (facts) facts->language = language;
  return language;
}

std::string VPlatformUtils::ReadOrCreateInstallId(const std::filesystem::path& file) {
  if (auto text = engine::fileio::ReadFile(file)) {
    std::string_view id(*text);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.remove_suffix(1);
    if (IsInstallId(id)) return std::string(id);
    engine::Log::Warning("[VPlatformUtils] install id file " + file.string() + " is unreadable; a new id is made");
  }
  auto id = RandomId();
  if (!id) {
    engine::Log::Error("[VPlatformUtils] no secure random numbers: no device id");
    return {};
  }
  if (!WritePrivateFile(file, *id)) engine::Log::Error("[VPlatformUtils] cannot write " + file.string());
  return *id;
}

std::string VPlatformUtils::GetUUID() {
  PlatformFacts* facts = Facts();
  if (facts && facts->uuid) return *facts->uuid;
  std::string id;
  engine::Engine* e = engine::Engine::TryCurrent();
  if (e && !e->DataDir().empty()) {
    id = ReadOrCreateInstallId(e->DataDir() / std::string(kInstallIdFile));
  } else {
    id = RandomId().value_or("");  // no data folder: an id for this run only
  }
  if (facts) facts->uuid = id;
  return id;
}

int64_t VPlatformUtils::GetSystemUpTime() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
