// The platform utilities over recording native classes, the desktop's locale reading, and the install
// id file in each of its states.
#include "device/platform_utils.h"

#include <sys/stat.h>

#include <map>

#include "device/desktop_facts.h"
#include "device/fake_native.h"
#include "device/install_id.h"
#include "device/native_instances.h"
#include "engine/io/prefs.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"
#include "support/time_zone.h"

namespace {

using Lines = std::vector<std::string>;

// Sets up an answer below VPlatformUtils, calls the utilities, then checks the result and what
// reached the native side. Tests on PlatformUtilsTest replace the natives with fakes whose journal
// keeps one text line per native call, so argument order and repeated calls show up as plain text.
// The install id tests use no fakes and end at a real file in the fixture's data folder. The
// DesktopFacts test passes literal text to a parsing function and needs no fixture.
class PlatformUtilsTest : public testing_support::EngineTest {
 protected:
  // The fakes go in before a test body can call Utils(), because some answers are kept after the
  // first read. Members are built before this body runs, so fakes_ is ready for Take().
  PlatformUtilsTest() { device::ReplaceNatives(fakes_.Take()); }
  VPlatformUtils& Utils() { return VPlatformUtils::Instance(); }
  // Returns a copy, so native calls made later do not show up in a list already taken.
  Lines Calls() const { return fakes_.journal->Lines(); }

  // Stays usable after Take(): tests change the answers through utils and read the calls through
  // journal.
  device::FakeNativeLayer fakes_;
};

TEST_F(PlatformUtilsTest, TheSystemLanguageIsTheExactMapEntryOfTheNativeCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"in", "IN"}, {"id", "IN"}, {"nl", "DU"}, {"zhs", "CHS"}, {"zh", "CH"}, {"ja", "JP"},
      {"sv", "EN"},  // not in the map
      {"EN", "EN"},  // the keys are lower case: the default, not a match
      {"De", "EN"}, {"", "EN"},
  };
  for (const auto& [native, game] : cases) EXPECT_EQ(VPlatformUtils::SystemLangToLanguageCode(native), game) << native;
  // Catches an entry added or dropped that the rows above do not name.
  EXPECT_EQ(VPlatformUtils::LangMap().size(), 16u);

  // The native code passes through the same map. The later answer "de" would give DE, so a second
  // KR can only be the kept value.
  fakes_.utils->language = "ko";
  EXPECT_EQ(Utils().GetSystemLanguage(), "KR");
  fakes_.utils->language = "de";
  EXPECT_EQ(Utils().GetSystemLanguage(), "KR") << "read once and kept";
}

TEST_F(PlatformUtilsTest, TheDesktopReadsTheLanguageAndCountryFromTheLocale) {
  const struct {
    const char* locale;
    const char* game;
    const char* country;
  } cases[] = {
      {"zh_CN.UTF-8", "CHS", "CN"}, {"zh_SG", "CHS", "SG"}, {"zh-Hans-HK", "CHS", ""}, {"zh_TW.UTF-8", "CH", "TW"},
      {"de_DE.UTF-8", "DE", "DE"},  {"en_US@euro", "EN", "US"}, {"id_ID", "IN", "ID"}, {"nl_BE", "DU", "BE"},
      {"C", "EN", ""},              {"POSIX", "EN", ""},         {"", "EN", ""},       {"12_$$", "EN", ""},
      {"sv_SE", "EN", "SE"},
  };
  // The language takes two steps: the locale becomes a native code, which the map turns into the
  // game's code. For "nl_BE" that ends in DU, with BE read separately as the country. "zh-Hans-HK"
  // gets CHS from its script part but yields no country.
  for (const auto& c : cases) {
    EXPECT_EQ(VPlatformUtils::SystemLangToLanguageCode(device::desktop::SystemLanguageOfLocale(c.locale)), c.game)
        << c.locale;
    EXPECT_EQ(device::desktop::CountryOfLocale(c.locale), c.country) << c.locale;
  }
}

TEST_F(PlatformUtilsTest, DeviceFactsAreAskedOnceButTheUptimeEveryTime) {
  EXPECT_EQ(Utils().GetUUID(), "fake-udid");
  Utils().GetUUID();
  Utils().GetDeviceName();
  Utils().GetDeviceName();
  Utils().GetSystemUpTime();
  Utils().GetSystemUpTime();
  const Lines calls = Calls();
  // The getUDID line carries an argument, so it is matched by its start; the other two calls have
  // none and are matched whole.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& l) { return l.rfind("getUDID(", 0) == 0; }),
            1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "getDeviceName()"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "getSystemUpTime()"), 2);
  // The proposal handed to the native side: ten letters a-z.
  const std::string proposal = calls.front().substr(8, 10);
  // "getUDID(" is 8 characters long, so the cut above starts at index 8. It also relies on GetUUID
  // being the first native call of this test, which makes its line the front one.
  EXPECT_EQ(proposal.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << calls.front();

  Utils().SetCustomUUID("custom");
  // The custom id wins even though "fake-udid" was already kept by the calls above.
  EXPECT_EQ(Utils().GetUUID(), "custom");
  EXPECT_EQ(Utils().GetPlatform(), "Linux");
}

TEST_F(PlatformUtilsTest, AnEmptyIdIsNotKeptSoTheNextCallAsksAgain) {
  // An empty answer counts as no id yet. If it were kept like a real one, "later" would not be
  // seen by the second call.
  fakes_.utils->udid = "";
  EXPECT_EQ(Utils().GetUUID(), "");
  fakes_.utils->udid = "later";
  EXPECT_EQ(Utils().GetUUID(), "later");
}

TEST_F(PlatformUtilsTest, NativeCallsPassTheirArgumentsInOrder) {
  // An empty list still sends the begin and end calls, with nothing between them.
  Utils().ScheduleNotifications({}, "com.kivsdk.core.MyAlarmReceiver");
  // The last field picks the native call: 0 leads to addNotification and is not passed on, while
  // 3600 leads to addRepeatNotification as its fifth argument.
  Utils().ScheduleNotifications({{1, 60, "a", "b", 0}, {2, 90, "c", "d", 3600}}, "R");
  // The name reaches the native side in lower case, and the empty name on the next line makes no
  // native call at all.
  MyPlatformUtils::Instance().SwitchAppIcon("Winter_Icon");
  MyPlatformUtils::Instance().SwitchAppIcon("");
  MyPlatformUtils::Instance().GetNotificationAuthorization("denied");
  EXPECT_FALSE(MyPlatformUtils::Instance().gmsAPIAvailability()) << "the native answer is ignored";
  // The whole journal is compared, so an extra call fails as surely as a missing or swapped one.
  EXPECT_EQ(Calls(), (Lines{"beginScheduleNotification()", "endScheduleNotification(com.kivsdk.core.MyAlarmReceiver)",
                            "beginScheduleNotification()", "addNotification(1|60|a|b)",
                            "addRepeatNotification(2|90|c|d|3600)", "endScheduleNotification(R)",
                            "switchAppIcon(winter_icon)", "getNotificationAuthorization(authorized)",
                            "gmsAPIAvailability()"}));
}

TEST_F(PlatformUtilsTest, TheTimeZoneKeepsWholeHoursTowardZero) {
  // POSIX zones count west of Greenwich as positive.
  const std::pair<const char*, const char*> zones[] = {
      {"XST+3:30", "UTC-3"}, {"UTC0", "UTC+0"}, {"NPT-5:45", "UTC+5"}, {"CST-8", "UTC+8"}, {"EST+5", "UTC-5"}};
  // One utilities object must answer for every row, so the zone cannot be kept the way the
  // language is. "XST+3:30" is three and a half hours behind UTC and gives -3, where rounding down
  // would give -4.
  for (const auto& [zone, expected] : zones) {
    testing_support::TimeZone tz(zone);
    EXPECT_EQ(Utils().GetTimeZone(), expected) << zone;
  }
}

TEST_F(PlatformUtilsTest, IdProposalsAreUniformLetters) {
  std::map<char, int> counts;
  // 26000 draws over 26 letters average 1000 each. Chance moves a count by about 31, so the
  // tolerance of 150 below leaves random failures rare.
  const std::string many = VPlatformUtils::GenUUID(26000);
  ASSERT_EQ(many.size(), 26000u);
  for (char c : many) ++counts[c];
  // The map holds just the characters that occurred, so this fails if a letter never came up or if
  // a further character slipped in.
  ASSERT_EQ(counts.size(), 26u);
  // Each letter about 1000 times; a modulo bias of 256 % 26 would lift a-v by about 9 %.
  for (const auto& [letter, n] : counts) EXPECT_NEAR(n, 1000, 150) << letter;
  EXPECT_NE(VPlatformUtils::GenUUID(10), VPlatformUtils::GenUUID(10));
  EXPECT_EQ(VPlatformUtils::GenUUID(0), "");
}

TEST_F(PlatformUtilsTest, TheHardwareIdStandInIsKeyedByThePackage) {
  // RFC 4231 test case 2.
  EXPECT_EQ(VPlatformUtils::AndroidIdOf("what do ya want for nothing?", "Jefe"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // The package is the HMAC key, so one machine text gives different ids to two packages.
  EXPECT_NE(VPlatformUtils::AndroidIdOf("machine", "a"), VPlatformUtils::AndroidIdOf("machine", "b"));
}

TEST(DesktopFacts, TheOsVersionIsTheReleaseVersionElseTheKernel) {
  // The version is found on a later line and loses its quotes. The next check has neither quotes
  // nor a final newline, and the last two have no VERSION_ID, so the kernel text is returned.
  EXPECT_EQ(device::desktop::OsVersionOf("NAME=\"Debian\"\nVERSION_ID=\"12\"\n", "6.1.0"), "12");
  EXPECT_EQ(device::desktop::OsVersionOf("VERSION_ID=24.04", "6.1.0"), "24.04");
  EXPECT_EQ(device::desktop::OsVersionOf("NAME=Arch\n", "6.9.1-arch"), "6.9.1-arch");
  EXPECT_EQ(device::desktop::OsVersionOf("", "6.1.0"), "6.1.0");
}

// The install id file: absent, kept, damaged, unreadable, loose.
class InstallIdTest : public testing_support::EngineTest {
 protected:
  std::filesystem::path File() const { return dataDir_.Path() / "install_id"; }
  // The mask drops the file type bits, so the result compares directly with 0600. The struct
  // starts zeroed, so a file that cannot be examined gives mode 0.
  mode_t Mode() const {
    struct stat st {};
    stat(File().c_str(), &st);
    return st.st_mode & 0777;
  }
};

TEST_F(InstallIdTest, AnAbsentFileGetsANewPrivateIdThatLastsAcrossRestartsAndWipes) {
  // Asking for the id also creates the file, which the checks below read directly.
  const std::string id = VPlatformUtils::Instance().GetUUID();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Mode(), 0600u);
  EXPECT_EQ(testing_support::ReadBytes(File()), id);
  Eng().GetPrefs().DeleteAll();  // a cloud save applied: the preferences are wiped
  Restart();
  EXPECT_EQ(VPlatformUtils::Instance().GetUUID(), id);
}

TEST_F(InstallIdTest, ADamagedFileIsMovedAsideAndANewIdWritten) {
  testing_support::WriteBytes(File(), "not an id!");
  // The old content must survive unchanged under the .bad name, while the returned id and the new
  // file must agree.
  const std::string id = device::ReadOrCreateInstallId(File());
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(testing_support::ReadBytes(File()), id);
  EXPECT_EQ(testing_support::ReadBytes(dataDir_.Path() / "install_id.bad"), "not an id!");
  EXPECT_TRUE(log_.Contains("held no id"));
}

TEST_F(InstallIdTest, AnUnreadableFileGivesNoIdAndIsNeverReplaced) {
  // Root reads a file of any mode, but no one reads a folder as a file.
  std::filesystem::create_directories(File());
  EXPECT_EQ(VPlatformUtils::Instance().GetUUID(), "");
  EXPECT_TRUE(std::filesystem::is_directory(File())) << "left alone";
  std::filesystem::remove(File());
  // The file goes back before the next GetUUID call, since an absent file would make that call
  // create a new id. The call reads the file at all because the empty answer was not kept.
  testing_support::WriteBytes(File(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(VPlatformUtils::Instance().GetUUID(), "0123456789abcdef0123456789abcdef") << "asked again, same identity";
}

TEST_F(InstallIdTest, AFileOthersMayReadIsMadePrivateAndKept) {
  // The final newline is not part of the id: the value returned below has 32 characters.
  testing_support::WriteBytes(File(), "0123456789abcdef0123456789abcdef\n");
  chmod(File().c_str(), 0644);
  EXPECT_EQ(device::ReadOrCreateInstallId(File()), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(Mode(), 0600u);
}

}  // namespace
