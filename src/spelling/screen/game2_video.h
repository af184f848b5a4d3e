// Game2Video: the two rewarded-video buttons of the spelling screen: the coin video "video_coin" and
// the free hint "pre_auto_hint", offered until the player's first move, which reveals one letter of
// the target for a watched video. One request at a time: a tap while one is out is ignored, and its
// input lock is released exactly once.
#pragma once

#include "spelling/screen/puzzle_game2_dialog.h"

class Game2Video : public PuzzleGame2Dialog::InnerGameTool {
 public:
  static constexpr const char* kFreeHintKey = "pre_auto_hint";
  static constexpr const char* kCoinKey = "video_coin";
  static constexpr const char* kLockReason = "video:pre_auto_hint";

  using InnerGameTool::InnerGameTool;

  void InitCoinVideo();
  void InitFreeHintVideo();
  void HideFreeHintVideo();
  // The free-hint holder shows on a fresh play with the video ready and watches left.
  bool FreeHintVisible() const;
  bool RequestOutstanding() const { return requesting_; }
  void OnFreeHintTap();

 private:
  void OnVideoAnswer(bool rewarded);

  bool requesting_ = false;
};
