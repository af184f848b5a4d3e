/*
 * Stores placement relative to the parent and works out world values on demand by walking up the
 * parents; nothing is cached, so each world query costs one step per ancestor. x and y go through
 * 2D matrices, while z is simply summed along the chain. The world setters convert into the
 * parent's space and then use the local setters.
 */
#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {
// A parent scaled to zero gives a local scale of 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; }
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
  Assign(localPosition_, p);
  OnPlacementChanged();
}
void Transform::SetLocalEulerAngles(Vector3 degrees) {
  Assign(localEuler_, degrees);
  OnPlacementChanged();
}
void Transform::SetLocalRotation(float degreesZ) {
  Assign(localEuler_.z, degreesZ);
  OnPlacementChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  Assign(localScale_, s);
  OnPlacementChanged();
}

Transform* Transform::Parent() const {
  GameObject* p = gameObject().Parent();
  return p ? &p->transform() : nullptr;
}
int Transform::ChildCount() const { return gameObject().ChildCount(); }
Transform* Transform::Child(int index) const {
  GameObject* c = gameObject().Child(index);
  return c ? &c->transform() : nullptr;
}

Matrix2D Transform::LocalMatrix() const {
  // A y rotation of 60 degrees halves the width (cos 0.5), and one of 180 degrees mirrors it (cos
  // -1).
  Vector2 scale{localScale_.x * std::cos(localEuler_.y * math::kDeg2Rad),
                localScale_.y * std::cos(localEuler_.x * math::kDeg2Rad)};
  return Matrix2D::TRS(LocalPosition().XY(), localEuler_.z, scale);
}

Matrix2D Transform::LocalToWorld() const {
  Matrix2D m = LocalMatrix();
  // Each parent multiplies from the left, so a point passes through the innermost transform first.
  for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
  return m;
}

Vector3 Transform::Position() const {
  Transform* p = Parent();
  return p ? p->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// Angles are added without wrapping: 350 under a parent at 20 gives 370.
float Transform::Rotation() const {
  float r = localEuler_.z;
  for (Transform* p = Parent(); p; p = p->Parent()) r += p->localEuler_.z;
  return r;
}

void Transform::SetRotation(float degreesZ) {
  Transform* p = Parent();
  SetLocalRotation(p ? degreesZ - p->Rotation() : degreesZ);
}

Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector2 xy = LocalToWorld().MultiplyPoint(local.XY());
  // Ancestor scales do not touch z: a local z of 2 here at z 3 under a parent at z 5 gives 10.
  float z = local.z + LocalPosition().z;
  for (Transform* p = Parent(); p; p = p->Parent()) z += p->LocalPosition().z;
  return {xy.x, xy.y, z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector2 xy = WorldToLocal().MultiplyPoint(world.XY());
  float z = world.z - LocalPosition().z;
  for (Transform* p = Parent(); p; p = p->Parent()) z -= p->LocalPosition().z;
  return {xy.x, xy.y, z};
}

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector2 xy = LocalToWorld().MultiplyVector(local.XY());
  return {xy.x, xy.y, local.z};
}

// Writes the fields directly, so OnPlacementChanged is not called.
void Transform::CopyPlacementFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localEuler_ = other.localEuler_;
  localScale_ = other.localScale_;
}

// Expects the new parent to be in place already, and world values that were measured under the old
// one. World rotation 90 under a parent at 30 becomes 60 locally; world scale 2 under a parent
// scale of 4 becomes 0.5. The position is set last and through the virtual setter, so whatever
// reacts to it sees the new rotation and scale.
void Transform::ReparentKeepingWorld(Vector3 worldPosition, float worldRotation, Vector3 lossyScale) {
  Transform* p = Parent();
  if (!p) {
    localEuler_.z = worldRotation;
    localScale_ = lossyScale;
    SetLocalPosition(worldPosition);
  } else {
    Vector3 ps = p->LossyScale();
    localEuler_.z = worldRotation - p->Rotation();
    localScale_ = {SafeDiv(lossyScale.x, ps.x), SafeDiv(lossyScale.y, ps.y), SafeDiv(lossyScale.z, ps.z)};
    SetLocalPosition(p->InverseTransformPoint(worldPosition));
  }
}

void Transform::VisitFields(Fields& fields) {
  fields.Value("position", localPosition_);
  fields.Value("rotation", localEuler_);
  fields.Value("scale", localScale_);
}

}  // namespace engine
