/*
 * Implements the fakes by writing one line per call to a shared journal and then returning the
 * matching field. Calls that take a listener only store it, so no answer comes until the test
 * gives one through lastListener. FakeNativeLayer creates the fakes around one journal, keeps
 * plain pointers to three of them and passes ownership on through Take. The share classes are the
 * exception: they record nothing.
 */
#include "device/fake_native.h"

namespace device {

namespace {

// The separator is added only once the line has text, so empty parts at the front leave no trace:
// {"", "b"} gives "b", while {"a", "", "c"} gives "a||c". Tests that compare lines must expect
// this.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "|") + part;
  return line;
}

// One class covers the three share interfaces with silent methods, so a share call through them
// cannot be seen in the journal. Both checks return 1, as the desktop classes do.
class UnusedShares final : public KivShareSms, public KivShareInstagram, public KivShareFb {
 public:
  void KivShare_SMS(const std::string&) override {}
  int KivShare_InstagramCheck() override { return 1; }
  void KivShare_InstagramImage(const std::string&, const std::string&) override {}
  void KivShare_InstagramVideo(const std::string&, const std::string&) override {}
  int KivShare_FBMessengerCheck() override { return 1; }
  void KivShare_FBMessengerLink(const std::string&) override {}
};

}  // namespace

// The lock lets several threads record at once; lines stand in the order in which they got it.
void CallJournal::Add(std::string line) {
  std::lock_guard guard(lock_);
  lines_.push_back(std::move(line));
}

// Returns a copy made under the lock, so a test can walk through the lines while other threads
// still add to them.
std::vector<std::string> CallJournal::Lines() const {
  std::lock_guard guard(lock_);
  return lines_;
}

void CallJournal::Clear() {
  std::lock_guard guard(lock_);
  lines_.clear();
}

// The proposal shows up only in the journal; the answer is the udid field whatever was proposed.
std::string FakeUtils::getUDID(const std::string& proposal) {
  journal_->Add("getUDID(" + proposal + ")");
  return udid;
}
std::string FakeUtils::getLanguage() {
  journal_->Add("getLanguage()");
  return language;
}
int64_t FakeUtils::getTotalMemory() {
  journal_->Add("getTotalMemory()");
  return totalMemory;
}
std::string FakeUtils::getDeviceName() {
  journal_->Add("getDeviceName()");
  return deviceName;
}
std::string FakeUtils::getOSVersion() {
  journal_->Add("getOSVersion()");
  return osVersion;
}
std::string FakeUtils::getCountryCode() {
  journal_->Add("getCountryCode()");
  return countryCode;
}
int64_t FakeUtils::getSystemUpTime() {
  journal_->Add("getSystemUpTime()");
  return upTime;
}
int64_t FakeUtils::getFileSystemFreeSize() {
  journal_->Add("getFileSystemFreeSize()");
  return freeSize;
}
// Fixed, unlike most answers here: there is no field to change it.
bool FakeUtils::hasNavBar() {
  journal_->Add("hasNavBar()");
  return false;
}
void FakeUtils::sendEmail(const std::string& title, const std::string& body, const std::string& address) {
  journal_->Add("sendEmail(" + Joined({title, body, address}) + ")");
}
// Records the attempt and returns the preset answer; setting trySendEmailAnswer to false plays a
// composer that does not open.
bool FakeUtils::trySendEmail(const std::string& title, const std::string& body, const std::string& address) {
  journal_->Add("trySendEmail(" + Joined({title, body, address}) + ")");
  return trySendEmailAnswer;
}
void FakeUtils::rateApp(const std::string& appId) { journal_->Add("rateApp(" + appId + ")"); }
// The image is recorded too, as the last part. The new listener replaces the one kept from an
// earlier call, so a test that needs both must copy the first in between.
void FakeUtils::nativeShare(const std::string& title, const std::string& content, const std::string& url,
                            const std::string& image, std::shared_ptr<UtilsListener> listener) {
  journal_->Add("nativeShare(" + Joined({title, content, url, image}) + ")");
  lastListener = std::move(listener);
}
void FakeUtils::saveImageToGallery(const std::string& folder, const std::string& path,
                                   std::shared_ptr<UtilsListener> listener) {
  journal_->Add("saveImageToGallery(" + Joined({folder, path}) + ")");
  lastListener = std::move(listener);
}
void FakeUtils::saveVideoToGallery(const std::string& folder, const std::string& path,
                                   std::shared_ptr<UtilsListener> listener) {
  journal_->Add("saveVideoToGallery(" + Joined({folder, path}) + ")");
  lastListener = std::move(listener);
}
void FakeUtils::setClipboard(const std::string& content) { journal_->Add("setClipboard(" + content + ")"); }
// The recorded parts follow the parameter order, with the link's address between the link and
// agree titles. No consent is stored, so each call is recorded afresh.
void FakeUtils::showSystemGdpr(const std::string& title, const std::string& message, const std::string& linkTitle,
                               const std::string& linkUrl, const std::string& agreeTitle,
                               const std::string& cancelTitle, std::shared_ptr<UtilsListener> listener) {
  journal_->Add("showSystemGdpr(" + Joined({title, message, linkTitle, linkUrl, agreeTitle, cancelTitle}) + ")");
  lastListener = std::move(listener);
}
void FakeUtils::exit() { journal_->Add("exit()"); }
void FakeUtils::beginScheduleNotification() { journal_->Add("beginScheduleNotification()"); }
// The delay is recorded as given and not turned into a clock time, which keeps the line the same
// on every run.
void FakeUtils::addNotification(int32_t id, int32_t seconds, const std::string& title, const std::string& text) {
  journal_->Add("addNotification(" + Joined({std::to_string(id), std::to_string(seconds), title, text}) + ")");
}
// The interval comes last in the line, after the text, and the call does not pass through
// addNotification, so it leaves one line only.
void FakeUtils::addRepeatNotification(int32_t id, int32_t seconds, const std::string& title, const std::string& text,
                                      int32_t intervalSeconds) {
  journal_->Add("addRepeatNotification(" +
                Joined({std::to_string(id), std::to_string(seconds), title, text, std::to_string(intervalSeconds)}) +
                ")");
}
void FakeUtils::endScheduleNotification(const std::string& receiverClassName) {
  journal_->Add("endScheduleNotification(" + receiverClassName + ")");
}
void FakeUtils::unScheduleNotification(const std::string& receiverClassName) {
  journal_->Add("unScheduleNotification(" + receiverClassName + ")");
}

void FakeMyUtils::stopNotificationTopping() { journal_->Add("stopNotificationTopping()"); }
// Answers true, where the desktop class answers false.
bool FakeMyUtils::gmsAPIAvailability() {
  journal_->Add("gmsAPIAvailability()");
  return true;
}
// The prefix tells this line apart from the "exit()" that FakeUtils writes to the same journal.
void FakeMyUtils::exit() { journal_->Add("MyUtils.exit()"); }
void FakeMyUtils::switchAppIcon(const std::string& name) { journal_->Add("switchAppIcon(" + name + ")"); }
void FakeMyUtils::lineShare(const std::string& title, const std::string& content, const std::string& imgUrl,
                            const std::string& urlShare) {
  journal_->Add("lineShare(" + Joined({title, content, imgUrl, urlShare}) + ")");
}
void FakeMyUtils::getNotificationAuthorization(const std::string& cbParam) {
  journal_->Add("getNotificationAuthorization(" + cbParam + ")");
}

std::string FakeReferrer::get() {
  journal_->Add("ReferrerReceiver.get()");
  return referrer;
}

FakeNativeLayer::FakeNativeLayer() {
  auto u = std::make_unique<FakeUtils>(journal);
  auto m = std::make_unique<FakeMyUtils>(journal);
  auto r = std::make_unique<FakeReferrer>(journal);
  // The plain pointers are taken before the moves below empty u, m and r. Moving a unique_ptr does
  // not move the object, so they stay correct.
  utils = u.get();
  myUtils = m.get();
  referrer = r.get();
  layer_.utils = std::move(u);
  layer_.myUtils = std::move(m);
  layer_.referrer = std::move(r);
  // Three separate objects, because each slot owns its own.
  layer_.sms = std::make_unique<UnusedShares>();
  layer_.instagram = std::make_unique<UnusedShares>();
  layer_.fb = std::make_unique<UnusedShares>();
}

// Meant for one call: the classes leave with the first result, and a second call has none to hand
// over.
NativeLayer FakeNativeLayer::Take() { return std::move(layer_); }

}  // namespace device
