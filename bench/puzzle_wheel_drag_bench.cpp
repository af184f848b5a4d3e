// One frame of a drag on a 7-letter wheel: the move step (hit tests, linking) and the line's mesh
// rebuilt through the linked letters to the finger.
#include <benchmark/benchmark.h>

#include <cmath>

#include "puzzle/screen/letter_wheel.h"
#include "puzzle/screen/ui_linking_line.h"

namespace {

void BM_WheelDragFrame(benchmark::State& state) {
  LetterWheel wheel;
  wheel.Build("abcdefg");
  UILinkingLine line;
  line.SetRadius(wheel.Metrics().letterD / 2);
  // Five letters linked, the finger circling the ring towards the rest.
  for (size_t i = 0; i < 5; ++i) wheel.OnTouch(wheel.Letters()[i].pos);
  const float r = wheel.Metrics().chooseLetterPosRadius;
  float angle = 0;
  for (auto _ : state) {
    angle += 0.05f;
    const engine::Vector2 finger{std::sin(angle) * r, std::cos(angle) * r};
    wheel.OnTouch(finger);
    line.UpdatePoints(wheel.LineWithFinger(finger));
    benchmark::DoNotOptimize(line.Verts().data());
  }
}
BENCHMARK(BM_WheelDragFrame);

}  // namespace
