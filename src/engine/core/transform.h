// Transform: every GameObject's placement. Local position, Euler angles and scale; the 2D world matrix
// uses the z rotation and folds x/y rotations into the axis scales (cos), which is how a flat scene
// shows a card turning. Subclasses (the UI's rect transform) derive the local position from layout.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform : public Component {
 public:
  // Local placement
  virtual Vector3 LocalPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 p);
  Vector3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees);
  float LocalRotation() const { return localEuler_.z; }
  void SetLocalRotation(float degreesZ);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // World placement
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  float Rotation() const;  // world z rotation in degrees
  void SetRotation(float degreesZ);
  Vector3 LossyScale() const;

  // Matrices and conversions
  Matrix2D LocalMatrix() const;
  Matrix2D LocalToWorld() const;
  Matrix2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformVector(Vector3 local) const;

  // Hierarchy shortcuts
  Transform* Parent() const;
  int ChildCount() const;
  Transform* Child(int index) const;

  void VisitFields(Fields& fields) override;

 protected:
  virtual void OnPlacementChanged() {}

  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};

 private:
  friend class GameObject;
  void CopyPlacementFrom(const Transform& other);
  void ReparentKeepingWorld(Vector3 worldPosition, float worldRotation, Vector3 lossyScale);
};

}  // namespace engine
