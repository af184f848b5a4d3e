// Canvas: the root of a UI tree or a nested block of it with its own draw order. A root canvas is
// scaled from the design size (1080 x 1920 at 100 reference pixels per unit) to the screen and placed
// in front of its camera; its rect transform is laid out by the canvas, never by the tree.
// Draw order is (sorting layer, sorting order, hierarchy order); a nested canvas with override sorting
// starts its own block, others draw within their parent's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/camera.h"

namespace engine {

class RectTransform;

// Sorting layer names in draw order; unknown names sort as the first layer.
class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);
  static int IndexOf(std::string_view name);
};

class Canvas : public Component {
 public:
  // Sorting
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { Assign(overrideSorting_, on); }
  const std::string& SortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string name) { Assign(sortingLayer_, std::move(name)); }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { Assign(sortingOrder_, order); }
  // Root canvases and nested ones with override sorting start a block of their own.
  bool StartsSortingBlock() const { return IsRootCanvas() || overrideSorting_; }

  // Hierarchy
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // The nearest enabled canvas on `object` or above it.
  static Canvas* Of(const GameObject& object);

  // Scaling (root canvases; nested ones answer their root's values)
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 size) { Assign(referenceResolution_, size); }
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  // 0 matches the width, 1 the height, between blends them.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { Assign(match_, match); }
  float ScaleFactor();
  // Size of the root canvas in canvas units (screen pixels / scale factor).
  Vector2 CanvasSize();

  // Camera and conversions: screen pixels (y up) <-> world <-> a rect's local space.
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    MarkChanged();
  }
  // How far in front of its camera a screen-space canvas stands (the 2D camera set-up writes it).
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { Assign(planeDistance_, distance); }
  CameraView View();
  Vector2 WorldToScreenPoint(Vector3 world);
  Vector3 ScreenToWorldPoint(Vector2 screen);
  // False when the point misses the rect's plane (never, in this flat scene); `local` is in the rect's space.
  bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
  bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);

  // Sizes and places every root canvas for the current screen; the UI does this before input and drawing.
  static void UpdateRootLayouts();
  void UpdateRootLayout();
  // Root layouts, then every layout group under them, now (layout groups otherwise run in late update).
  static void ForceUpdateCanvases();

  void VisitFields(Fields& fields) override;
  void OnEnabled() override;

 private:
  bool overrideSorting_ = false;
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
  Vector2 referenceResolution_{1080, 1920};
  float referencePixelsPerUnit_ = 100;
  float match_ = 0;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
};

// Switches UI input for one canvas: a canvas whose raycaster is off (or missing) takes no taps.
class GraphicRaycaster : public Component {};

// Fades a subtree and gates its input.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { Assign(alpha_, math::Clamp01(a)); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { Assign(interactable_, on); }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { Assign(blocksRaycasts_, on); }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }

  void VisitFields(Fields& fields) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// Clips the drawing and the input of its descendants to its rect (axis-aligned in world space).
class RectMask2D : public Component {};

// Like RectMask2D, for masks drawn by an image; the mask image itself may be hidden.
class Mask : public Component {
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { Assign(showMaskGraphic_, on); }
  void VisitFields(Fields& fields) override;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
