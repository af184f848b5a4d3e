// TapReceiver: the touch receiver of a level screen's parts (the full-screen tap area, board cells and
// spelling slots, grid letters): entries for pointer down, up and click that a screen adds and a
// pooled part drops all at once when it is handed out again. The object's graphic is its hit area.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

class TapReceiver : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler {
 public:
  enum class Kind { PointerDown, PointerUp, PointerClick };
  using Entry = std::function<void(engine::PointerEventData&)>;

  void Add(Kind kind, Entry entry) { entries_.push_back({kind, std::move(entry)}); }
  void Clear() { entries_.clear(); }
  int EntryCount() const { return static_cast<int>(entries_.size()); }

  void OnPointerDown(engine::PointerEventData& data) override { Raise(Kind::PointerDown, data); }
  void OnPointerUp(engine::PointerEventData& data) override { Raise(Kind::PointerUp, data); }
  void OnPointerClick(engine::PointerEventData& data) override { Raise(Kind::PointerClick, data); }

 private:
  void Raise(Kind kind, engine::PointerEventData& data) {
    std::vector<std::pair<Kind, Entry>> snapshot = entries_;
    for (auto& [k, entry] : snapshot)
      if (k == kind && entry) entry(data);
  }

  std::vector<std::pair<Kind, Entry>> entries_;
};
