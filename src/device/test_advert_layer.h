// TestAdvertLayer: the desktop's advert layer, labelled "test" wherever a person sees it. Every show
// gets exactly one terminal answer ("onAdOpenFailed", or "onAdOpened" then one "onAdClosed"), never
// inside the show call: from the layer's worker thread in real time, or from Pump() (manual delivery:
// tests, and the window's advert card, which pumps each frame and reports the viewer's close). Answers
// echo the show's slot and parameter texts byte for byte, a null staying null. Outcomes are scripted
// per slot; a show while another is on refuses (open failed), as do a slot with no advert ready and a
// switched-off slot or type. What the game called is kept in a call log (the latest calls).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/advert_layer.h"

namespace device {

class TestAdvertLayer final : public AdvertLayer {
 public:
  enum class Delivery { Worker, Manual };
  enum class Outcome { OpenFail, CloseRewarded, CloseNotRewarded, NoAnswer };
  // When the slot has an advert ready: always; never; `seconds` after this setting; or used up by a
  // show and ready again `seconds` after it.
  struct Availability {
    enum class Mode { Always, Never, ReadyAfter, ConsumedOnShow } mode = Mode::Always;
    double seconds = 0;
  };
  struct Timing {
    double openDelay = 0.05;  // seconds from a show to its "onAdOpened"
    double interstitialLength = 1;
    double rewardedLength = 3;
  };
  struct Call {
    std::string method;
    std::vector<AdText> args;
  };
  // One show as the window's card presents it; Finish reports the viewer's close.
  struct CardShow {
    int id = 0;
    AdText slot;
    bool rewarded = false;  // a rewarded video: the reward is earned by watching to the end
    double seconds = 0;     // how long the advert runs
  };
  using Presenter = std::function<void(const CardShow&)>;
  using Clock = std::function<double()>;  // seconds; the steady clock by default

  explicit TestAdvertLayer(Delivery delivery) : TestAdvertLayer(delivery, Timing(), nullptr) {}
  TestAdvertLayer(Delivery delivery, Timing timing, Clock clock);
  ~TestAdvertLayer() override;

  // Scripts and models
  // Queues the outcome of the slot's next show; an empty queue closes rewarded (interstitials: closes).
  void Script(const std::string& slot, Outcome outcome);
  void SetAvailability(const std::string& slot, Availability availability);
  // With a presenter every show that opens goes to it, and closes only through FinishCard.
  void SetPresenter(Presenter presenter);
  void FinishCard(int id, bool earned);

  // Manual delivery: makes every answer queued so far, in order; answers how many callbacks ran.
  int Pump();
  // A show is on (asked, not yet answered to its end).
  bool Busy() const;

  // Observation
  std::vector<Call> Calls() const;
  int Shows(const std::string& slot) const;
  AdText LastParams(const std::string& slot) const;

  // AdvertLayer
  void init(bool isProduction, std::shared_ptr<AdListener> interListener, std::shared_ptr<AdListener> rewardedListener,
            std::shared_ptr<AdBannerListener> bannerListener) override;
  void shutdown() override;
  void setUserId(const AdText& userId) override;
  void setAdjustId(const AdText& adjustId) override;
  void showInterstitial(const AdText& slot, const AdText& customParams) override;
  void showRewardedVideo(const AdText& slot, const AdText& customParams) override;
  bool hasRewardedVideo(const AdText& slot) override;
  bool hasInterstitial(const AdText& slot) override;
  void setRewardedVideoEnabled(const AdText& slot, bool enabled) override;
  bool isRewardedVideoEnabled(const AdText& slot) override;
  void setInterstitialEnabled(const AdText& slot, bool enabled) override;
  bool isInterstitialEnabled(const AdText& slot) override;
  void setAdTypeEnabled(const AdText& adType, bool enabled) override;
  bool isAdTypeEnabled(const AdText& adType) override;
  float getBannerHeightInPixels() override;
  void hideBanner() override;
  void showBanner() override;
  std::string getAdInfo() override;
  void showDebugView() override;

 private:
  enum class Kind { Interstitial, Rewarded };
  enum class Answer { Opened, OpenFailed, Closed };
  struct Pending {
    double due = 0;
    Kind kind = Kind::Interstitial;
    Answer answer = Answer::Opened;
    AdText slot, params;
    bool rewarded = false;
    bool ends = false;  // the show's terminal answer
  };
  struct Card {
    Kind kind;
    AdText slot, params;
  };

  void Show(Kind kind, const char* method, const AdText& slot, const AdText& params);
  bool ReadyLocked(const AdText& slot) const;
  bool SwitchedOnLocked(Kind kind, const AdText& slot) const;
  void Log(std::string method, std::vector<AdText> args);
  void Deliver(const Pending& p);
  void WorkerLoop();
  double Now() const;

  const Delivery delivery_;
  const Timing timing_;
  Clock clock_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::thread worker_;
  bool stopped_ = false;
  bool busy_ = false;
  std::shared_ptr<AdListener> inter_, rewarded_;
  std::shared_ptr<AdBannerListener> banner_;
  std::deque<Pending> pending_;  // in due order
  std::map<std::string, std::deque<Outcome>> scripts_;
  std::map<std::string, double> readyAt_;
  std::map<std::string, Availability> availability_;
  std::map<std::string, bool> slotSwitches_[2], typeSwitches_;
  std::map<std::string, int> shows_;
  std::map<std::string, AdText> lastParams_;
  std::vector<Call> calls_;
  AdText userId_, adjustId_;
  std::string lastOutcome_;
  Presenter presenter_;
  std::map<int, Card> cards_;
  int nextCard_ = 1;
};

}  // namespace device
