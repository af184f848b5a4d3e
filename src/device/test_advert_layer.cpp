/*
 * Simulates an advert provider: a show is decided at once under lock_, but its answers are queued
 * in pending_ and reach the listeners later. Show picks the outcome from the script, the readiness
 * times and the switches, then queues Opened and Closed, or OpenFailed alone. With a presenter,
 * Closed is queued by FinishCard instead. WorkerLoop or Pump takes entries out and hands them to
 * Deliver, which calls the listener with lock_ released. Listeners come from init, and shows made
 * after shutdown are logged and dropped.
 */
#include "device/test_advert_layer.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <sstream>

namespace device {

namespace {

// A null slot and an empty one share a map key; queued answers keep the original AdText, so
// callbacks still tell them apart.
std::string KeyOf(const AdText& text) { return text.value_or(""); }

std::string Shown(const AdText& text) { return text ? *text : std::string("null"); }

}  // namespace

TestAdvertLayer::TestAdvertLayer(Delivery delivery, Timing timing, Clock clock)
    : delivery_(delivery), timing_(timing), clock_(std::move(clock)) {
  // The default clock counts seconds from construction. A supplied clock is also read while lock_
  // is held, so it must not call locking methods of this layer.
  if (!clock_) {
    const auto start = std::chrono::steady_clock::now();
    clock_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  }
}

TestAdvertLayer::~TestAdvertLayer() { shutdown(); }

double TestAdvertLayer::Now() const { return clock_(); }

// Scripts and models

void TestAdvertLayer::Script(const std::string& slot, Outcome outcome) {
  std::lock_guard guard(lock_);
  scripts_[slot].push_back(outcome);
}

void TestAdvertLayer::SetAvailability(const std::string& slot, Availability availability) {
  std::lock_guard guard(lock_);
  availability_[slot] = availability;
  using Mode = Availability::Mode;
  // Availability becomes one moment per slot, which ReadyLocked compares with the clock: minus
  // infinity is always past, plus infinity never comes, and ReadyAfter with 5 seconds set at time
  // 2 gives 7. ConsumedOnShow starts ready and is pushed forward by Show.
  switch (availability.mode) {
    case Mode::Always:
    case Mode::ConsumedOnShow: readyAt_[slot] = -std::numeric_limits<double>::infinity(); break;
    case Mode::Never: readyAt_[slot] = std::numeric_limits<double>::infinity(); break;
    case Mode::ReadyAfter: readyAt_[slot] = Now() + availability.seconds; break;
  }
}

void TestAdvertLayer::SetPresenter(Presenter presenter) {
  std::lock_guard guard(lock_);
  presenter_ = std::move(presenter);
}

void TestAdvertLayer::FinishCard(int id, bool earned) {
  {
    std::lock_guard guard(lock_);
    auto it = cards_.find(id);
    if (it == cards_.end() || stopped_) return;
    Card card = it->second;
    // Erasing the card makes a second finish with the same id do nothing, so one close is queued
    // per card.
    cards_.erase(it);
    const bool rewarded = card.kind == Kind::Rewarded && earned;
    lastOutcome_ = KeyOf(card.slot) + (rewarded ? ": closed, rewarded" : ": closed");
    pending_.push_back({.due = Now(), .kind = card.kind, .answer = Answer::Closed, .slot = card.slot,
                        .params = card.params, .rewarded = rewarded, .ends = true});
  }
  wake_.notify_all();
}

bool TestAdvertLayer::Busy() const {
  std::lock_guard guard(lock_);
  return busy_;
}

// Observation

std::vector<TestAdvertLayer::Call> TestAdvertLayer::Calls() const {
  std::lock_guard guard(lock_);
  return calls_;
}

int TestAdvertLayer::Shows(const std::string& slot) const {
  std::lock_guard guard(lock_);
  auto it = shows_.find(slot);
  return it == shows_.end() ? 0 : it->second;
}

AdText TestAdvertLayer::LastParams(const std::string& slot) const {
  std::lock_guard guard(lock_);
  auto it = lastParams_.find(slot);
  return it == lastParams_.end() ? AdText{} : it->second;
}

void TestAdvertLayer::Log(std::string method, std::vector<AdText> args) {
  // A long run hides the banner at every dialog: the log keeps the latest calls only.
  constexpr size_t kKept = 4096;
  // Callers already hold lock_. At 4096 entries the oldest 2048 go in one erase, so the vector is
  // not shifted on each call; shows_ is counted apart and keeps its totals.
  if (calls_.size() >= kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept / 2);
  calls_.push_back({std::move(method), std::move(args)});
}

// Lifecycle

void TestAdvertLayer::init(bool isProduction, std::shared_ptr<AdListener> interListener,
                           std::shared_ptr<AdListener> rewardedListener,
                           std::shared_ptr<AdBannerListener> bannerListener) {
  std::lock_guard guard(lock_);
  Log("init", {isProduction ? "true" : "false"});
  inter_ = std::move(interListener);
  rewarded_ = std::move(rewardedListener);
  banner_ = std::move(bannerListener);
  // A repeated init replaces the listeners but keeps the running thread.
  if (delivery_ == Delivery::Worker && !worker_.joinable() && !stopped_)
    worker_ = std::thread([this] { WorkerLoop(); });
}

void TestAdvertLayer::shutdown() {
  {
    std::lock_guard guard(lock_);
    stopped_ = true;
    pending_.clear();
    cards_.clear();
  }
  wake_.notify_all();
  // The join runs without lock_, which WorkerLoop needs in order to leave. When a callback on the
  // worker calls shutdown, the join is skipped because a thread cannot join itself.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
  std::lock_guard guard(lock_);
  inter_.reset();
  rewarded_.reset();
  banner_.reset();
}

void TestAdvertLayer::setUserId(const AdText& userId) {
  std::lock_guard guard(lock_);
  Log("setUserId", {userId});
  userId_ = userId;
}

void TestAdvertLayer::setAdjustId(const AdText& adjustId) {
  std::lock_guard guard(lock_);
  Log("setAdjustId", {adjustId});
  adjustId_ = adjustId;
}

// Shows

void TestAdvertLayer::showInterstitial(const AdText& slot, const AdText& customParams) {
  Show(Kind::Interstitial, "showInterstitial", slot, customParams);
}

void TestAdvertLayer::showRewardedVideo(const AdText& slot, const AdText& customParams) {
  Show(Kind::Rewarded, "showRewardedVideo", slot, customParams);
}

// Decides one show and queues its answers. With the default timing, a rewarded show at time 10
// without a presenter has Opened due at 10.05 and Closed at 13.05.
void TestAdvertLayer::Show(Kind kind, const char* method, const AdText& slot, const AdText& params) {
  // Both are filled under the lock and used after its release, so the presenter may call
  // FinishCard at once.
  Presenter presenter;
  CardShow card;
  {
    std::lock_guard guard(lock_);
    Log(method, {slot, params});
    if (stopped_) return;
    const std::string key = KeyOf(slot);
    ++shows_[key];
    lastParams_[key] = params;
    const double now = Now();
    Outcome outcome = kind == Kind::Rewarded ? Outcome::CloseRewarded : Outcome::CloseNotRewarded;
    // The scripted outcome leaves the queue even when the checks below turn this show into a
    // refusal.
    if (auto it = scripts_.find(key); it != scripts_.end() && !it->second.empty()) {
      outcome = it->second.front();
      it->second.pop_front();
    }
    // Refusals come before the script: the advert cannot start.
    if (busy_ || !ReadyLocked(slot) || !SwitchedOnLocked(kind, slot)) outcome = Outcome::OpenFail;
    // Nothing is queued and busy_ stays false, so the next show can still open.
    if (outcome == Outcome::NoAnswer) {
      lastOutcome_ = key + ": no answer";
      return;
    }
    Pending base{.due = now, .kind = kind, .slot = slot, .params = params};
    if (outcome == Outcome::OpenFail) {
      lastOutcome_ = key + ": open failed";
      base.answer = Answer::OpenFailed;
      base.ends = true;
      pending_.push_back(base);
    } else {
      busy_ = true;
      // With 5 seconds set, a slot used up by a show at time 10 is ready again from 15.
      if (auto a = availability_.find(key);
          a != availability_.end() && a->second.mode == Availability::Mode::ConsumedOnShow)
        readyAt_[key] = now + a->second.seconds;
      const double length = kind == Kind::Rewarded ? timing_.rewardedLength : timing_.interstitialLength;
      base.due = now + timing_.openDelay;
      base.answer = Answer::Opened;
      pending_.push_back(base);
      // With a presenter, the earned flag given to FinishCard decides the reward, not the scripted
      // close outcome.
      if (presenter_) {
        presenter = presenter_;
        card = {.id = nextCard_++, .slot = slot, .rewarded = kind == Kind::Rewarded, .seconds = length};
        cards_[card.id] = {kind, slot, params};
        lastOutcome_ = key + ": on the card";
      } else {
        const bool rewarded = kind == Kind::Rewarded && outcome == Outcome::CloseRewarded;
        lastOutcome_ = key + (rewarded ? ": closed, rewarded" : ": closed");
        Pending close = base;
        close.due = base.due + length;
        close.answer = Answer::Closed;
        close.rewarded = rewarded;
        close.ends = true;
        pending_.push_back(close);
      }
    }
    // WorkerLoop looks at the front entry alone, so the earliest answer must be there. The stable
    // sort keeps Opened before Closed when both fall due at the same moment.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  }
  wake_.notify_all();
  if (presenter) presenter(card);
}

bool TestAdvertLayer::ReadyLocked(const AdText& slot) const {
  auto it = readyAt_.find(KeyOf(slot));
  return it == readyAt_.end() || Now() >= it->second;
}

// The type switch is tested first and overrules the slot. Index 0 holds interstitial slots and
// index 1 rewarded ones; a missing entry means on.
bool TestAdvertLayer::SwitchedOnLocked(Kind kind, const AdText& slot) const {
  const char* type = kind == Kind::Rewarded ? kAdTypeRewardedVideo : kAdTypeInterstitial;
  auto t = typeSwitches_.find(type);
  if (t != typeSwitches_.end() && !t->second) return false;
  const auto& slots = slotSwitches_[kind == Kind::Rewarded ? 1 : 0];
  auto s = slots.find(KeyOf(slot));
  return s == slots.end() || s->second;
}

bool TestAdvertLayer::hasRewardedVideo(const AdText& slot) {
  std::lock_guard guard(lock_);
  Log("hasRewardedVideo", {slot});
  // Reports readiness alone; the switches and a running show are checked in Show.
  return !stopped_ && ReadyLocked(slot);
}

bool TestAdvertLayer::hasInterstitial(const AdText& slot) {
  std::lock_guard guard(lock_);
  Log("hasInterstitial", {slot});
  return !stopped_ && ReadyLocked(slot);
}

// Delivery

int TestAdvertLayer::Pump() {
  std::vector<Pending> batch;
  {
    std::lock_guard guard(lock_);
    // The queue is emptied before the callbacks run, so shows started from a callback wait for the
    // next Pump. Due times are ignored: an answer due in 3 seconds is delivered now.
    batch.assign(pending_.begin(), pending_.end());
    pending_.clear();
  }
  for (const Pending& p : batch) Deliver(p);
  return static_cast<int>(batch.size());
}

void TestAdvertLayer::Deliver(const Pending& p) {
  std::shared_ptr<AdListener> listener;
  {
    std::lock_guard guard(lock_);
    if (stopped_) return;
    // The local shared_ptr keeps the listener alive through the callback even if init or shutdown
    // drops the member meanwhile.
    listener = p.kind == Kind::Rewarded ? rewarded_ : inter_;
    // A refusal answers a show that never started: the one on stays on.
    if (p.ends && p.answer != Answer::OpenFailed) busy_ = false;
  }
  if (!listener) return;
  // Runs without lock_ and, for a close, with busy_ already false, so a listener may start the
  // next show from onAdClosed.
  switch (p.answer) {
    case Answer::Opened: listener->onAdOpened(p.slot, p.params); break;
    case Answer::OpenFailed: listener->onAdOpenFailed(p.slot, p.params); break;
    case Answer::Closed: listener->onAdClosed(p.slot, p.params, p.rewarded); break;
  }
}

void TestAdvertLayer::WorkerLoop() {
  std::unique_lock guard(lock_);
  while (!stopped_) {
    if (pending_.empty()) {
      wake_.wait(guard);
      continue;
    }
    const double wait = pending_.front().due - Now();
    if (wait > 0) {
      // A supplied clock may run at another pace than real time, so it is read again after about
      // 0.25 seconds at the latest.
      wake_.wait_for(guard, std::chrono::duration<double>(std::min(wait, 0.25)));
      continue;
    }
    // Copied and popped before unlocking, because a show made during Deliver may reorder the
    // queue.
    Pending next = pending_.front();
    pending_.pop_front();
    guard.unlock();
    Deliver(next);
    guard.lock();
  }
}

// Switches

void TestAdvertLayer::setRewardedVideoEnabled(const AdText& slot, bool enabled) {
  std::lock_guard guard(lock_);
  Log("setRewardedVideoEnabled", {slot, enabled ? "true" : "false"});
  slotSwitches_[1][KeyOf(slot)] = enabled;
}

bool TestAdvertLayer::isRewardedVideoEnabled(const AdText& slot) {
  std::lock_guard guard(lock_);
  auto it = slotSwitches_[1].find(KeyOf(slot));
  return it == slotSwitches_[1].end() || it->second;
}

void TestAdvertLayer::setInterstitialEnabled(const AdText& slot, bool enabled) {
  std::lock_guard guard(lock_);
  Log("setInterstitialEnabled", {slot, enabled ? "true" : "false"});
  slotSwitches_[0][KeyOf(slot)] = enabled;
}

bool TestAdvertLayer::isInterstitialEnabled(const AdText& slot) {
  std::lock_guard guard(lock_);
  auto it = slotSwitches_[0].find(KeyOf(slot));
  return it == slotSwitches_[0].end() || it->second;
}

void TestAdvertLayer::setAdTypeEnabled(const AdText& adType, bool enabled) {
  std::lock_guard guard(lock_);
  Log("setAdTypeEnabled", {adType, enabled ? "true" : "false"});
  typeSwitches_[KeyOf(adType)] = enabled;
}

bool TestAdvertLayer::isAdTypeEnabled(const AdText& adType) {
  std::lock_guard guard(lock_);
  auto it = typeSwitches_.find(KeyOf(adType));
  return it == typeSwitches_.end() || it->second;
}

// Banner and status

float TestAdvertLayer::getBannerHeightInPixels() { return 0; }

void TestAdvertLayer::hideBanner() {
  std::lock_guard guard(lock_);
  Log("hideBanner", {});
}

void TestAdvertLayer::showBanner() {
  std::lock_guard guard(lock_);
  Log("showBanner", {});
}

std::string TestAdvertLayer::getAdInfo() {
  std::lock_guard guard(lock_);
  std::ostringstream info;
  info << "test adverts (" << (delivery_ == Delivery::Worker ? "worker" : "manual") << ")\n";
  info << "user: " << Shown(userId_) << ", adjust: " << Shown(adjustId_) << "\n";
  info << "types:";
  for (const char* type : {kAdTypeInterstitial, kAdTypeRewardedVideo, kAdTypeBanner}) {
    auto it = typeSwitches_.find(type);
    info << " " << type << (it == typeSwitches_.end() || it->second ? " on" : " off");
  }
  info << "\nshows:";
  for (const auto& [slot, count] : shows_) info << " " << slot << " " << count;
  // lastOutcome_ is written when a show is decided, so "closed, rewarded (on)" can appear before
  // the close is delivered.
  info << "\nlast: " << (lastOutcome_.empty() ? std::string("none") : lastOutcome_) << (busy_ ? " (on)" : "");
  return info.str();
}

void TestAdvertLayer::showDebugView() {
  std::lock_guard guard(lock_);
  Log("showDebugView", {});
}

}  // namespace device
