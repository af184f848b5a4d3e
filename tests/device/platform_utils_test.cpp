// The desktop's device facts: the system language from the locale variables, and the install id in
// its own owner-only file, the same on every start.
#include "device/platform_utils.h"

#include <sys/stat.h>

#include <cstdlib>

#include "engine/io/prefs.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

// Checks language detection and the install id through static functions that keep their answers
// for the whole run. Restart begins a new run, so a test changes a variable or the file, restarts
// and asks again. The tests share the process environment, which the destructor cleans, and the
// fixture's data directory, where the id file lies.
class PlatformUtilsTest : public testing_support::EngineTest {
 protected:
  ~PlatformUtilsTest() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  }
  std::filesystem::path IdFile() const { return dataDir_.Path() / std::string(VPlatformUtils::kInstallIdFile); }
};

TEST_F(PlatformUtilsTest, LocalesMapToGameLanguages) {
  // For Chinese, a script tag outweighs the region: zh-Hans-HK is simplified although zh_TW and a
  // bare zh are not. Both the newer "id" and the older "in" give Indonesian, and a language the
  // game lacks, "C" or an empty locale falls back to English.
  const std::pair<const char*, const char*> locales[] = {
      {"zh_CN.UTF-8", "CHS"}, {"zh_SG", "CHS"},     {"zh-Hans-HK", "CHS"}, {"zh_TW.UTF-8", "CH"}, {"zh", "CH"},
      {"de_DE.UTF-8", "DE"},  {"en_US@euro", "EN"}, {"id_ID", "IN"},       {"in", "IN"},          {"nl_BE", "DU"},
      {"ja_JP", "JP"},        {"ko_KR", "KR"},      {"sv_SE", "EN"},       {"C", "EN"},           {"", "EN"},
  };
  for (const auto& [locale, game] : locales)
    EXPECT_EQ(VPlatformUtils::GameLanguageOf(VPlatformUtils::SystemLangToLanguageCode(locale)), game) << locale;
  EXPECT_EQ(VPlatformUtils::LangMap().size(), 16u);
  EXPECT_EQ(VPlatformUtils::LangMap().front().first, "zhs");
}

TEST_F(PlatformUtilsTest, TheSystemLanguageFollowsTheLocaleVariablesInOrderAndIsReadOnce) {
  setenv("LANG", "de_DE.UTF-8", 1);
  setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  // LC_MESSAGES wins over LANG, and LC_ALL wins over both once the restart has dropped the kept
  // answer.
  EXPECT_EQ(VPlatformUtils::GetSystemLanguage(), "FR");
  setenv("LC_ALL", "ko_KR.UTF-8", 1);
  EXPECT_EQ(VPlatformUtils::GetSystemLanguage(), "FR") << "kept for the run";
  Restart();
  EXPECT_EQ(VPlatformUtils::GetSystemLanguage(), "KR");
}

TEST_F(PlatformUtilsTest, TheInstallIdLivesInItsOwnPrivateFileAndSurvivesRestarts) {
  const std::string id = VPlatformUtils::GetUUID();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(IdFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(testing_support::ReadBytes(IdFile()), id);
  EXPECT_FALSE(Eng().GetPrefs().HasKey("install_id")) << "not in the preferences";

  Eng().GetPrefs().DeleteAll();  // a cloud save applied: the preferences are wiped
  Restart();
  EXPECT_EQ(VPlatformUtils::GetUUID(), id);

  // Ten characters that are not an id: the file is replaced, not repaired, and the player gets a
  // different id.
  testing_support::WriteBytes(IdFile(), "not an id!");
  Restart();
  const std::string fresh = VPlatformUtils::GetUUID();
  EXPECT_NE(fresh, id);
  EXPECT_EQ(testing_support::ReadBytes(IdFile()), fresh);
  EXPECT_TRUE(log_.Contains("is unreadable; a new id is made"));
}

TEST_F(PlatformUtilsTest, EveryInstallDrawsItsOwnId) {
  // A second directory stands in for another machine's install.
  testing_support::TempDir other;
  EXPECT_NE(VPlatformUtils::ReadOrCreateInstallId(other.Path() / "id"), VPlatformUtils::GetUUID());
  EXPECT_GT(VPlatformUtils::GetSystemUpTime(), 0);
}

}  // namespace
