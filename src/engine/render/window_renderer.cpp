/*
 * Holds back a frame's draw calls until it is known what they change. Draws go into recording_
 * while their textures are prepared on the output; EndFrame compares the recording with shown_,
 * replays nothing, some boxes or everything, and swaps the two. A read-back in mid-frame ends the
 * delay: the output catches up, and later calls reach both it and the recording.
 */
#include "engine/render/window_renderer.h"

#include "engine/assets/texture.h"

namespace engine {
namespace {

// Past this share of the canvas, one pass over the whole canvas costs less than a pass per box.
constexpr double kWholeCanvasShare = 0.6;

}  // namespace

WindowRenderer::WindowRenderer(SdlRenderer& output, bool keepsPixels) : output_(output), keepsPixels_(keepsPixels) {}

void WindowRenderer::BeginFrame(Color clear) {
  recording_.Clear(clear, Width(), Height());
  clip_.reset();
  drawingDirectly_ = false;
}

void WindowRenderer::SetClip(std::optional<Rect> pixels) {
  recording_.SetClip(pixels);
  clip_ = pixels;
  if (drawingDirectly_) output_.SetClip(pixels);
}

void WindowRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(indices.size() / 3);
  recording_.Add(texture, vertices, indices);
  output_.Prepare(texture, vertices, indices);
  if (drawingDirectly_) output_.DrawPrepared(texture ? texture->Id() : 0, vertices, indices);
}

std::vector<uint32_t> WindowRenderer::ReadPixels(int x, int y, int width, int height) {
  // Only the first read-back of a frame replays; later draws have been forwarded already. The
  // caller's clip goes back last, as Replay leaves the clip of the last draw it made.
  if (!drawingDirectly_) {
    output_.BeginFrame(recording_.ClearColor());
    Replay(recording_.Draws().size(), nullptr);
    output_.SetClip(clip_);
    drawingDirectly_ = true;
  }
  std::vector<uint32_t> pixels = output_.ReadPixels(x, y, width, height);
  if (!pixels.empty()) ++stats_.readBacks;
  return pixels;
}

void WindowRenderer::EndFrame() {
  std::optional<std::vector<PixelBox>> boxes;
  if (!drawingDirectly_ && !invalid_) boxes = shown_.ChangedBoxes(recording_);
  // An empty list survives: a still frame needs no old pixels from the output, a partial repaint
  // does. No list means drawing everything.
  if (boxes && !boxes->empty() && !keepsPixels_) boxes.reset();
  if (boxes) {
    int64_t area = 0;
    for (const PixelBox& b : *boxes) area += b.Area();
    // On a 1000 x 1000 canvas, boxes totalling 700,000 pixels exceed 600,000 and become one
    // canvas-sized box, which still leaves the bars alone.
    if (area > kWholeCanvasShare * Width() * Height()) *boxes = {PixelBox{0, 0, Width(), Height()}};
  }
  if (drawingDirectly_) {
    output_.EndFrame();
  } else if (!boxes) {
    output_.BeginFrame(recording_.ClearColor());
    Replay(recording_.Draws().size(), nullptr);
    output_.EndFrame();
  } else {
    for (size_t i = 0; i < boxes->size(); ++i) {
      if (i == 0) output_.BeginFrameWithin(recording_.ClearColor(), (*boxes)[i]);
      else output_.ContinueWithin(recording_.ClearColor(), (*boxes)[i]);
      Replay(recording_.Draws().size(), &(*boxes)[i]);
    }
    output_.EndFrame();
  }
  changed_ = std::move(boxes);
  invalid_ = false;
  drawingDirectly_ = false;
  // This frame becomes the one to compare with; the next BeginFrame clears the older record.
  std::swap(shown_, recording_);
}

// Draws the recorded frame's first `count` draws, within `box` only those that reach it.
void WindowRenderer::Replay(size_t count, const PixelBox* box) {
  const std::vector<FrameRecord::Draw>& draws = recording_.Draws();
  bool clipSet = false;
  std::optional<PixelBox> clip;
  for (size_t i = 0; i < count; ++i) {
    const FrameRecord::Draw& d = draws[i];
    if (d.bounds.IsEmpty() || (box && d.bounds.Intersect(*box).IsEmpty())) continue;
    // The first draw sets its clip even when it has none: the output may still hold one from an
    // earlier pass.
    if (!clipSet || d.clip != clip) {
      output_.SetClip(recording_.ClipOf(d));
      clip = d.clip;
      clipSet = true;
    }
    output_.DrawPrepared(d.textureId, recording_.VerticesOf(d), recording_.IndicesOf(d));
  }
}

}  // namespace engine
