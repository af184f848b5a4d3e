/*
 * Runs animation entries on numbered tracks, reports their progress through events and turns their
 * times into bone poses and mesh quads. Initialize builds the bones and sprites from shared data,
 * and MakeEntry calls it so that a track can be set before creation has run. Each update advances
 * the tracks first and poses the bones afterwards, so the pose reflects any entry a listener has
 * just started. Listeners can change tracks or destroy the component, which is why the code that
 * raises events checks its state again after each one. Populate only reads the resulting state.
 */
#include "engine/anim/skeleton_animation.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int TrackEntry::CompletedLoops() const {
  if (duration <= 0) return 1;
  // The small term counts a pass whose quotient rounding left just under a whole number, such as
  // 2.9999995, which gives 3.
  return static_cast<int>(std::floor(trackTime / duration + 1e-6f));
}

Vector2 Bone::ToSkeleton(Vector2 local) const {
  Vector2 p = local;
  // Each step scales, rotates and then offsets the point into the parent's space, up to the root.
  // For example, (10, 0) on a root bone at (5, 0) rotated by 90 degrees becomes (0, 10) and then
  // (5, 10).
  for (const Bone* b = this; b; b = b->parent_) {
    float r = b->rotation * math::kDeg2Rad;
    p = Vector2{p.x * b->scaleX, p.y * b->scaleY};
    p = Vector2{p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)} + Vector2{b->x, b->y};
  }
  return p;
}

Vector2 Bone::SkeletonPosition() const {
  Vector2 p = ToSkeleton({0, 0});
  if (flipX_ && *flipX_) p.x = -p.x;
  if (flipY_ && *flipY_) p.y = -p.y;
  return p;
}

float Bone::SkeletonRotation() const {
  float r = rotation;
  for (const Bone* b = parent_; b; b = b->parent_) r += b->rotation;
  // Mirroring one axis reverses the sense of rotation; mirroring both restores it, so 30 degrees
  // becomes -30 with one flip and stays 30 with two.
  bool mirrored = (flipX_ && *flipX_) != (flipY_ && *flipY_);
  return mirrored ? -r : r;
}

void SkeletonAnimation::SetSkeletonDataPath(std::string path) {
  dataPath_ = std::move(path);
  Initialize(true);
}

void SkeletonAnimation::Initialize(bool overwrite) {
  // Repeated calls are cheap once data is loaded. A rebuild destroys the bones, so pointers from
  // FindBone end here, and it drops the tracks without raising End.
  if (data_ && !overwrite) return;
  data_ = dataPath_.empty() ? nullptr : SkeletonData::Load(dataPath_);
  bones_.clear();
  tracks_.clear();
  image_.reset();
  if (!data_) return;
  if (!data_->image.empty()) image_ = Sprites::Get().Load(data_->image);
  for (const SkeletonBoneData& b : data_->bones) {
    auto bone = std::make_unique<Bone>();
    bone->data_ = b;
    bone->x = b.x, bone->y = b.y, bone->rotation = b.rotation, bone->scaleX = b.scaleX, bone->scaleY = b.scaleY;
    // Bones point at the owner's flags instead of copying them, so a later SetFlipX or SetFlipY
    // shows in their positions at once.
    bone->flipX_ = &flipX_;
    bone->flipY_ = &flipY_;
    bones_.push_back(std::move(bone));
  }
  // Parents are linked in a second pass, so the data may list a child before its parent. A parent
  // name that matches no bone leaves the pointer null, and the bone acts as a root.
  for (auto& bone : bones_)
    if (!bone->data_.parent.empty()) bone->parent_ = FindBone(bone->data_.parent);
  partSprites_.clear();
  for (const SkeletonPartData& part : data_->parts)
    partSprites_.push_back(part.sprite.empty() ? nullptr : Sprites::Get().Load(part.sprite));
}

Bone* SkeletonAnimation::FindBone(std::string_view name) {
  for (auto& b : bones_)
    if (b->Name() == name) return b.get();
  return nullptr;
}

Vector3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
  return transform().TransformPoint(Vector3(bone.SkeletonPosition()));
}

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, std::string_view animation, bool loop) {
  Initialize();
  const SkeletonAnimationData* a = data_ ? data_->FindAnimation(animation) : nullptr;
  if (!a || track < 0) {
    Log::Error("[Skeleton] " + gameObject().Name() + ": no animation " + std::string(animation));
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->animationName = a->name;
  entry->duration = a->duration;
  entry->loop = loop;
  entry->trackIndex = track;
  // Growing the list here lets SetAnimation and AddAnimation index the track directly after a
  // non-null result.
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
  return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
  std::shared_ptr<TrackEntry> entry = MakeEntry(track, animation, loop);
  if (!entry) return nullptr;
  std::shared_ptr<TrackEntry> old = tracks_[track];
  // The new entry is in place before End is raised, so a listener that calls GetCurrent sees the
  // replacement. The old queue hangs from the old entry's next and leaves the track with it.
  tracks_[track] = entry;
  if (old) Raise(EventKind::End, old);
  return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view animation, bool loop,
                                                            float delay) {
  std::shared_ptr<TrackEntry> entry = MakeEntry(track, animation, loop);
  if (!entry) return nullptr;
  std::shared_ptr<TrackEntry> last = tracks_[track];
  if (!last) {
    // With nothing to wait for, the delay counts from now, and a negative one becomes 0.
    entry->delay = std::max(0.f, delay);
    tracks_[track] = entry;
    return entry;
  }
  while (last->next) last = last->next;
  if (delay <= 0) {
    float end = last->duration;
    // For a looping entry the end is that of the pass now running: duration 2 at track time 5
    // gives 2 * (1 + 2) = 6, and a delay of -0.5 then starts the new entry at 5.5.
    if (last->loop && last->duration > 0) end = last->duration * (1 + std::floor(last->trackTime / last->duration));
    else end = std::max(last->duration, last->trackTime);
    delay = std::max(0.f, end + delay);
  }
  entry->delay = delay;
  last->next = entry;
  return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track] : nullptr;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
  std::shared_ptr<TrackEntry> old = std::move(tracks_[track]);
  // The slot is emptied before End goes out, so a listener may start a new animation on this track
  // without having it wiped afterwards.
  tracks_[track] = nullptr;
  Raise(EventKind::End, old);
}

void SkeletonAnimation::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

int SkeletonAnimation::AddStartListener(std::function<void(TrackEntry&)> f) {
  // Ids start at 1 and only count up, shared by the three kinds, so RemoveListener needs no kind.
  listeners_.push_back({nextId_, EventKind::Start, std::move(f)});
  return nextId_++;
}
int SkeletonAnimation::AddCompleteListener(std::function<void(TrackEntry&)> f) {
  listeners_.push_back({nextId_, EventKind::Complete, std::move(f)});
  return nextId_++;
}
int SkeletonAnimation::AddEndListener(std::function<void(TrackEntry&)> f) {
  listeners_.push_back({nextId_, EventKind::End, std::move(f)});
  return nextId_++;
}
void SkeletonAnimation::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SkeletonAnimation::Raise(EventKind kind, const std::shared_ptr<TrackEntry>& entry) {
  pending_.emplace_back(kind, entry);
  // A nested call only adds to the queue; the outermost call delivers it.
  if (delivering_) return;
  delivering_ = true;
  Ref<SkeletonAnimation> self(this);
  // The loop goes by index and reads the size anew because a callback can append events and
  // reallocate the queue.
  for (size_t i = 0; i < pending_.size() && self; ++i) {
    std::shared_ptr<TrackEntry> e = pending_[i].second;  // kept alive while it is reported
    Deliver(pending_[i].first, *e);
  }
  // Once a callback has destroyed the component, its members must not be touched.
  if (!self) return;
  pending_.clear();
  delivering_ = false;
}

void SkeletonAnimation::Deliver(EventKind kind, TrackEntry& entry) {
  Ref<SkeletonAnimation> self(this);
  const auto& own = kind == EventKind::Start ? entry.onStart : kind == EventKind::Complete ? entry.onComplete
                                                                                          : entry.onEnd;
  if (own) {
    // A copy is called because the callback may replace or clear its own slot on the entry while
    // it runs.
    auto call = own;
    call(entry);
  }
  // Callbacks can add or remove listeners, so the loop runs over a copy. One removed during this
  // event is still called for it; one added waits for the next event.
  std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot)
    if (self && l.kind == kind) l.call(entry);
}

void SkeletonAnimation::Advance(int track, float dt) {
  Ref<SkeletonAnimation> self(this);
  std::shared_ptr<TrackEntry> entry = tracks_[track];
  // The entry's own time scale applies to its delay as well as to its playing time.
  float step = dt * entry->timeScale;
  if (entry->delay > 0) {
    entry->delay -= step;
    if (entry->delay > 0) return;
    // What the delay did not use is played at once: a delay of 0.1 and a step of 0.25 leave 0.15.
    step = -entry->delay;
    entry->delay = 0;
  }
  while (entry && self) {
    if (!entry->started) {
      entry->started = true;
      Raise(EventKind::Start, entry);
      // A Start listener may have put another entry on the track; the rest of this step is then
      // dropped.
      if (!self || tracks_[track] != entry) return;
    }
    entry->trackTime += step;
    // A long step raises one Complete for each pass it covers: a looping entry of duration 1 that
    // moves from 0 to 2.5 raises two. Without looping the count stops at 1.
    int due = entry->loop ? entry->CompletedLoops() : std::min(entry->CompletedLoops(), 1);
    while (entry->completions < due) {
      ++entry->completions;
      Raise(EventKind::Complete, entry);
      if (!self || tracks_[track] != entry) return;
    }
    std::shared_ptr<TrackEntry> next = entry->next;
    if (!next || entry->trackTime < next->delay) return;
    // The rest of this step belongs to the next entry.
    step = (entry->trackTime - next->delay) * next->timeScale / std::max(entry->timeScale, 1e-6f);
    // The wait has been served on the previous entry's clock; left in place, it would be counted
    // again on the next update.
    next->delay = 0;
    tracks_[track] = next;
    Raise(EventKind::End, entry);
    if (!self || tracks_[track] != next) return;
    entry = next;
  }
}

void SkeletonAnimation::OnCreated() {
  Initialize();
  if (!startingAnimation_.empty()) SetAnimation(0, startingAnimation_, startingLoop_);
}

void SkeletonAnimation::OnUpdate() {
  float dt = Time::DeltaTime() * timeScale_;
  Ref<SkeletonAnimation> self(this);
  // The size is read each time round because a listener can add tracks while the loop runs.
  for (int i = 0; i < static_cast<int>(tracks_.size()) && self; ++i)
    if (tracks_[i]) Advance(i, dt);
  if (self) ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
  if (!data_) return;
  bool moved = false;
  for (auto& bone : bones_) {
    // Only bones posed by the last call go back to rest, so a bone placed by hand keeps its
    // placement as long as no animation names it.
    if (!bone->animated_) continue;
    const SkeletonBoneData& rest = bone->data_;
    bone->x = rest.x, bone->y = rest.y, bone->rotation = rest.rotation;
    bone->scaleX = rest.scaleX, bone->scaleY = rest.scaleY;
    bone->animated_ = false;
    moved = true;
  }
  for (const auto& entry : tracks_) {
    if (!entry || !entry->started) continue;
    const SkeletonAnimationData* a = data_->FindAnimation(entry->animationName);
    if (!a || a->bones.empty()) continue;
    float t = entry->trackTime;
    // Looping time wraps, so 2.5 in a duration of 1 samples at 0.5; otherwise the pose holds at
    // the end.
    if (entry->duration > 0) t = entry->loop ? std::fmod(t, entry->duration) : std::min(t, entry->duration);
    for (const SkeletonBoneTimeline& line : a->bones) {
      int index = data_->FindBoneIndex(line.bone);
      if (index < 0 || index >= static_cast<int>(bones_.size())) continue;
      Bone& bone = *bones_[index];
      const SkeletonBoneData& rest = bone.data_;
      float degrees = 0;
      Vector2 v;
      // Values are set from the rest pose and not added to the current one, so a later track
      // replaces an earlier one, but only in the channels it has keys for.
      if (line.Rotation(t, degrees)) bone.rotation = rest.rotation + degrees;
      if (line.Translation(t, v)) bone.x = rest.x + v.x, bone.y = rest.y + v.y;
      if (line.Scale(t, v)) bone.scaleX = rest.scaleX * v.x, bone.scaleY = rest.scaleY * v.y;
      bone.animated_ = true;
      moved = true;
    }
  }
  // Only parts are drawn from the bones; the single image looks the same in any pose.
  if (moved && !data_->parts.empty()) MarkChanged();
}

void SkeletonAnimation::PopulateParts(UiMesh& mesh) const {
  for (size_t i = 0; i < data_->parts.size() && i < partSprites_.size(); ++i) {
    const SkeletonPartData& part = data_->parts[i];
    const Sprite* sprite = partSprites_[i].get();
    int index = data_->FindBoneIndex(part.bone);
    if (!sprite || !sprite->texture || index < 0 || index >= static_cast<int>(bones_.size())) continue;
    const Bone& bone = *bones_[index];
    Vector2 size = sprite->Size();
    float w = part.width > 0 ? part.width : size.x, h = part.height > 0 ? part.height : size.y;
    float r = part.rotation * math::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    // Corners bottom-left, top-left, top-right, bottom-right, as the mesh's quads are.
    const Vector2 corners[4] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}};
    float tw = static_cast<float>(sprite->texture->Width()), th = static_cast<float>(sprite->texture->Height());
    float u0 = sprite->rect.x / tw, v0 = sprite->rect.y / th;
    float u1 = u0 + sprite->rect.width / tw, v1 = v0 + sprite->rect.height / th;
    // Texture v grows downwards here, so the bottom corners take v1 and the top ones v0.
    const Vector2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    UiMesh::Batch& batch = mesh.BatchFor(sprite->texture);
    // Other quads may already share this texture's batch, so the indices start after its present
    // vertices.
    int base = static_cast<int>(batch.vertices.size());
    for (int k = 0; k < 4; ++k) {
      Vector2 p{corners[k].x * part.scaleX, corners[k].y * part.scaleY};
      p = Vector2{p.x * c - p.y * s, p.x * s + p.y * c} + Vector2{part.x, part.y};
      // The order matters: the part's own placement comes first, then the bone chain, then the
      // flip, which ToSkeleton leaves out.
      p = bone.ToSkeleton(p);
      if (flipX_) p.x = -p.x;
      if (flipY_) p.y = -p.y;
      batch.vertices.push_back({p, color_, uvs[k]});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + k);
  }
}

void SkeletonAnimation::Populate(UiMesh& mesh) {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  if (data_ && !data_->parts.empty()) return PopulateParts(mesh);
  Rect r = rect->GetRect();
  if (!image_) return;
  float tw = static_cast<float>(image_->texture->Width()), th = static_cast<float>(image_->texture->Height());
  Rect uv{image_->rect.x / tw, image_->rect.y / th, image_->rect.width / tw, image_->rect.height / th};
  // A negative width samples the same area from right to left: x 0.25 and width 0.5 become 0.75
  // and -0.5.
  if (flipX_) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
  if (flipY_) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
  mesh.AddQuad(image_->texture, r, uv, color_);
}

void SkeletonAnimation::VisitFields(Fields& fields) {
  Graphic::VisitFields(fields);
  fields.Value("skeletonData", dataPath_);
  fields.Value("startingAnimation", startingAnimation_);
  fields.Value("startingLoop", startingLoop_);
  fields.Value("timeScale", timeScale_);
  fields.Value("flipX", flipX_);
  fields.Value("flipY", flipY_);
}

}  // namespace engine
