// ChapterButton: one of the map screen's two buttons to the previous and the next chapter. It shows
// whether that chapter is open, locked, downloading (with a filling bar) or waiting for its download,
// polls the download every 0.2 s of real time while one is due, and leads to the chapter on a click.
#pragma once

#include <functional>

#include "engine/ui/button.h"
#include "foundation/core/component_extensions.h"
#include "foundation/core/looped_callback.h"
#include "levelmap/journey_records.h"
#include "levelmap/level_map_scene.h"
#include "ui/stack/dialog_view_base.h"
#include "ui/widgets/progress_bars.h"

class ChapterButtonView : public DialogViewBase {
 public:
  engine::Ref<engine::GameObject> Normal, Locked, Comming, Downloading, WaitForDownload;
  void VisitFields(engine::Fields& fields) override;
};

class ChapterButton : public VComponentBase, public IViewController {
 public:
  enum class InternalState { Normal = 0, Locked = 1, Comming = 2, Downloading = 3, Waiting = 4 };
  static constexpr float kPollSeconds = 0.2f;

  void SetView(ViewBase* view) override;
  void Init(ChapterInfo* chapterInfo, bool isNext);
  void RefreshButtonState(bool refreshInternal);
  void RefreshInternalState();
  void OnClick();
  void TryToUnlock(std::function<void()> onFinish);

  InternalState State() const { return buttonState; }
  bool Polling() const { return progressCallback.Get() && progressCallback.Get()->IsRunning(); }

 private:
  InternalState Compute() const;

  engine::Ref<ChapterButtonView> view;
  ChapterInfo* chapterInfo = nullptr;
  bool isNext = false;
  InternalState buttonState = InternalState::Normal;
  RemoteAssetState assetStatus = RemoteAssetState::Downloaded;
  engine::Ref<KivSDK::LoopedCallback> progressCallback;
};
