/*
 * Reads facts about a Linux machine from the environment, system files and system calls. The
 * functions that take text only parse it, while the others fetch their own input. A fact that
 * can't be found comes back as an empty text, a zero or a plain substitute, not as an error.
 */
#include "device/desktop_facts.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

#include "engine/io/file_io.h"

namespace device::desktop {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool AllLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

// The locale without its code set and modifier.
std::string_view Bare(std::string_view locale) { return locale.substr(0, locale.find_first_of(".@")); }

std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return std::string(text);
}

}  // namespace

// The order is the POSIX precedence for messages, LC_ALL first. A variable that is set but empty
// counts as unset, so the next one is tried.
std::string LocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

// "en_US.UTF-8" gives "en". "C" and "POSIX" fail the length test and give an empty text.
std::string SystemLanguageOfLocale(std::string_view locale) {
  const std::string lower = Lower(Bare(locale));
  const std::string language = lower.substr(0, lower.find_first_of("_-"));
  if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return {};
  if (language == "zh") {
    // The language is two letters here, so the region starts at index 3, after the separator:
    // "zh_CN" gives "cn" and so "zhs", while "zh_TW" or a bare "zh" gives "zh".
    const std::string region = lower.size() > 3 ? lower.substr(3) : "";
    const bool simplified = region == "cn" || region == "sg" || region.rfind("hans", 0) == 0;
    return simplified ? "zhs" : "zh";
  }
  return language;
}

// Only an underscore separates the territory: "pt_BR.UTF-8" gives "BR", but "en-US" and
// "zh_Hans_CN" give an empty text.
std::string CountryOfLocale(std::string_view locale) {
  const std::string_view bare = Bare(locale);
  const size_t cut = bare.find('_');
  if (cut == std::string_view::npos) return {};
  const std::string_view territory = bare.substr(cut + 1);
  if (territory.size() != 2 || !AllLetters(territory)) return {};
  std::string upper(territory);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

std::string OsVersionOf(std::string_view osRelease, std::string_view kernelRelease) {
  size_t at = 0;
  while (at < osRelease.size()) {
    size_t end = osRelease.find('\n', at);
    if (end == std::string_view::npos) end = osRelease.size();
    std::string_view line = osRelease.substr(at, end - at);
    // Moved on before the key test, so that the continue below can't repeat the same line.
    at = end + 1;
    constexpr std::string_view kKey = "VERSION_ID=";
    if (line.substr(0, kKey.size()) != kKey) continue;
    std::string value = Trimmed(line.substr(kKey.size()));
    // Only a matching pair of quotes is stripped: VERSION_ID="22.04" gives 22.04. An empty value
    // lets the search go on, and the kernel release is the last resort.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (!value.empty()) return value;
  }
  return std::string(kernelRelease);
}

std::string OsVersion() {
  utsname name{};
  const std::string kernel = uname(&name) == 0 ? name.release : "";
  std::optional<std::string> release = engine::fileio::ReadFile("/etc/os-release");
  if (!release) release = engine::fileio::ReadFile("/usr/lib/os-release");
  return OsVersionOf(release.value_or(""), kernel);
}

// Not the host name: that is often the owner's name, and this fact goes to analytics.
std::string DeviceName() {
  std::optional<std::string> product = engine::fileio::ReadFile("/sys/class/dmi/id/product_name");
  std::string name = product ? Trimmed(*product) : "";
  return name.empty() ? "Linux PC" : name;
}

int64_t TotalMemoryBytes() {
  std::optional<std::string> info = engine::fileio::ReadFile("/proc/meminfo");
  if (!info) return 0;
  const size_t at = info->find("MemTotal:");
  if (at == std::string::npos) return 0;
  // The 9 skips "MemTotal:" itself; strtoll then passes the blanks and stops before the unit. The
  // file counts in KiB, so 16384 becomes 16777216 bytes.
  return std::strtoll(info->c_str() + at + 9, nullptr, 10) * 1024;
}

int64_t FreeBytesAt(const std::filesystem::path& folder) {
  struct statvfs st {};
  if (folder.empty() || statvfs(folder.c_str(), &st) != 0) return 0;
  // f_bavail leaves out blocks reserved for privileged users, and f_frsize is the unit it counts
  // in.
  return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

int64_t UpTimeMilliseconds() {
  timespec ts{};
  // CLOCK_BOOTTIME also counts time spent suspended, unlike CLOCK_MONOTONIC.
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace device::desktop
