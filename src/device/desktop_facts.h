// Device facts as a Linux desktop knows them: the locale variables, os-release, the kernel, DMI,
// /proc/meminfo and the file system. Pure parsing is split from reading so it can be checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace device::desktop {

// LC_ALL, then LC_MESSAGES, then LANG: the first that is set and not empty.
std::string LocaleFromEnvironment();
// "zh_CN.UTF-8" -> "zhs" (also zh_SG and zh-Hans*), "zh_TW" -> "zh", "de_DE" -> "de", "C" or garbage -> "".
std::string SystemLanguageOfLocale(std::string_view locale);
// "de_DE.UTF-8" -> "DE"; "" when the locale names no territory.
std::string CountryOfLocale(std::string_view locale);
// os-release's VERSION_ID (quotes removed); else the kernel release.
std::string OsVersionOf(std::string_view osRelease, std::string_view kernelRelease);

std::string OsVersion();
std::string DeviceName();
int64_t TotalMemoryBytes();
int64_t FreeBytesAt(const std::filesystem::path& folder);
int64_t UpTimeMilliseconds();

}  // namespace device::desktop
