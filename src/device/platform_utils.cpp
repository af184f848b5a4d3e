/*
 * Holds the native classes and the utilities over them as one service per engine, and answers
 * several device questions itself. The Instance methods build the desktop utilities on first use
 * from the native layer in that service; the Replace functions swap either part. Native answers go
 * to the listener that was set, or to one that logs them. The remaining methods work out id
 * proposals, the language code, a hashed machine id, the IPv4 address and the time zone from
 * system calls and the shared digest code.
 */
#include "device/platform_utils.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>

#include "device/desktop_native.h"
#include "device/native_instances.h"
#include "device/native_layer.h"
#include "device/platform_utils_desktop.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "engine/io/file_io.h"

namespace {

// The native classes and the utilities over them, per engine.
struct NativeServices final : engine::EngineService {
  explicit NativeServices(engine::Engine& engine) : natives(device::MakeDesktopNativeLayer(engine)) {}
  // Declared before the utilities, which are built from references to its objects: members are
  // destroyed in reverse order, so the utilities go first.
  device::NativeLayer natives;
  std::unique_ptr<VPlatformUtils> utils;
  std::unique_ptr<MyPlatformUtils> myUtils;
};

NativeServices& Services() { return engine::Engine::Current().GetService<NativeServices>(); }

// Answers nobody asked for go to the log instead.
class LoggingListener final : public device::UtilsListener {
 public:
  void onShareResult(const std::string& result) override { Dropped("onShareResult " + result); }
  void onSucceedInSavingToGallery(bool) override { Dropped("onSucceedInSavingToGallery"); }
  void onFailedToSaveToGallery(bool) override { Dropped("onFailedToSaveToGallery"); }
  void onSucceedInGrantingPermissionToGallery() override { Dropped("onSucceedInGrantingPermissionToGallery"); }
  void onFailedToGrantPermissionToGallery() override { Dropped("onFailedToGrantPermissionToGallery"); }
  void onFailedToShareFbm(const std::string&) override { Dropped("onFailedToShareFbm"); }
  void onSucceedInSharingFbm() override { Dropped("onSucceedInSharingFbm"); }
  void onCancelShareFbm() override { Dropped("onCancelShareFbm"); }
  void onGdprAgree() override { Dropped("onGdprAgree"); }
  void onGdprCancel() override { Dropped("onGdprCancel"); }
  void onOpenGdprUrl() override { Dropped("onOpenGdprUrl"); }

 private:
  static void Dropped(const std::string& what) { engine::Log::Info("[VPlatformUtils] no listener for " + what); }
};

// Fills the whole buffer or returns false. A short answer from getrandom is continued at the first
// missing byte, and an interrupted call is repeated.
bool RandomBytes(uint8_t* bytes, size_t count) {
  size_t got = 0;
  while (got < count) {
    const ssize_t n = getrandom(bytes + got, count - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

namespace device {

NativeLayer& Natives() { return Services().natives; }

void ReplaceNatives(NativeLayer layer) {
  NativeServices& services = Services();
  // Both utilities go before the layer they were built from, and the next Instance call makes new
  // ones. References from earlier Instance calls end here, and so does an object put in by
  // ReplacePlatformUtils, so replace the natives first and the utilities after.
  services.utils.reset();
  services.myUtils.reset();
  services.natives = std::move(layer);
}

// Passing null drops the current utilities, and the next Instance call then builds the desktop
// ones.
void ReplacePlatformUtils(std::unique_ptr<VPlatformUtils> utils) { Services().utils = std::move(utils); }

}  // namespace device

const std::vector<std::pair<std::string, std::string>>& VPlatformUtils::LangMap() {
  static const std::vector<std::pair<std::string, std::string>> map = {
      {"zhs", "CHS"}, {"zh", "CH"}, {"en", "EN"}, {"de", "DE"}, {"fr", "FR"}, {"it", "IT"}, {"ja", "JP"}, {"ko", "KR"},
      {"es", "ES"},   {"ru", "RU"}, {"th", "TH"}, {"pt", "PT"}, {"in", "IN"}, {"id", "IN"}, {"nl", "DU"}, {"tr", "TR"}};
  return map;
}

VPlatformUtils& VPlatformUtils::Instance() {
  NativeServices& services = Services();
  if (!services.utils) {
    services.utils = std::make_unique<VPlatformUtilsDesktop>(*services.natives.utils);
    engine::Log::Info("platform utils desktop");
  }
  return *services.utils;
}

MyPlatformUtils& MyPlatformUtils::Instance() {
  NativeServices& services = Services();
  if (!services.myUtils) {
    services.myUtils =
        std::make_unique<MyPlatformUtilsDesktop>(*services.natives.myUtils, *services.natives.referrer);
    engine::Log::Info("platform utils desktop");
  }
  return *services.myUtils;
}

std::shared_ptr<device::UtilsListener> VPlatformUtils::Listener() {
  // The fallback is stored, so later calls share it until SetListener replaces it. Setting a null
  // listener brings a logging one back at the next call.
  if (!listener_) listener_ = std::make_shared<LoggingListener>();
  return listener_;
}

std::string VPlatformUtils::GenUUID(int length) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
  // Bytes from 234 up are drawn again: 234 is the largest multiple of 26 that fits, so every letter
  // keeps the same chance.
  constexpr unsigned kLimit = 256 - 256 % kLetters.size();
  std::string id;
  uint8_t pool[64];
  // A length of 0 or less gives an empty id without drawing any bytes. Otherwise pools are drawn
  // until enough letters are kept, as refused bytes can leave one pool short.
  while (static_cast<int>(id.size()) < length) {
    if (!RandomBytes(pool, sizeof pool)) {
      engine::Log::Error("[VPlatformUtils] no secure random numbers: no id proposal");
      return {};
    }
    // Byte 233 gives 233 % 26 = 25, the letter "z". Byte 234 would start again at "a" and favour
    // the first letters, so it is skipped.
    for (uint8_t b : pool)
      if (b < kLimit && static_cast<int>(id.size()) < length) id += kLetters[b % kLetters.size()];
  }
  return id;
}

std::string VPlatformUtils::SystemLangToLanguageCode(std::string_view systemLanguage) {
  for (const auto& [system, game] : LangMap())
    if (system == systemLanguage) return game;
  return std::string(DefaultLanguage);
}

std::string VPlatformUtils::AndroidIdOf(std::string_view machineId, std::string_view packageId) {
  // HMAC (RFC 2104) over SHA-256: the key is short enough to be padded, never hashed first.
  std::string key(packageId.substr(0, 64));
  // SHA-256 works on blocks of 64 bytes, and HMAC fills a shorter key with zeros to that size
  // before the two XOR pads are made.
  key.resize(64, '\0');
  std::string inner(64, '\0'), outer(64, '\0');
  for (size_t i = 0; i < 64; ++i) {
    inner[i] = static_cast<char>(key[i] ^ 0x36);
    outer[i] = static_cast<char>(key[i] ^ 0x5c);
  }
  // The inner hash covers the padded key and the machine id. The outer one covers the other pad
  // and the 32 raw bytes of the first hash, not their hex form.
  const std::array<uint8_t, 32> innerHash = engine::digest::Sha256(inner + std::string(machineId));
  outer.append(reinterpret_cast<const char*>(innerHash.data()), innerHash.size());
  const std::array<uint8_t, 32> mac = engine::digest::Sha256(outer);
  return engine::digest::ToHex(mac.data(), mac.size());
}

// Gives an empty string when the machine id file is missing or empty. The trailing line feed is
// cut before hashing, since it would change the result. The package id is the key, so SetPackageId
// has to come before this call for the id to stay the same.
std::string VPlatformUtils::GetAndroidId() const {
  std::optional<std::string> machineId = engine::fileio::ReadFile("/etc/machine-id");
  if (!machineId || machineId->empty()) return {};
  while (!machineId->empty() && (machineId->back() == '\n' || machineId->back() == ' ')) machineId->pop_back();
  return AndroidIdOf(*machineId, packageId_);
}

std::string VPlatformUtils::GetIpAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    engine::Log::Warning(std::string("[VPlatformUtils] no address list: ") + std::strerror(errno));
    return "?";
  }
  std::string last = "?";
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is tested before the
    // family is read.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) last = text;
  }
  freeifaddrs(list);
  return last;
}

std::string VPlatformUtils::GetTimeZone() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Whole hours toward zero: +5:45 is UTC+5, -3:30 is UTC-3.
  const long hours = local.tm_gmtoff / 3600;
  // The sign is taken from the offset in seconds and the digits from the hours without their sign:
  // -12600 / 3600 is -3, printed as "-" and "3".
  return std::string("UTC") + (local.tm_gmtoff < 0 ? "-" : "+") + std::to_string(hours < 0 ? -hours : hours);
}
