// The feed functions behind fuzz::Targets(), one file each.
#pragma once

#include <cstdint>
#include <span>

namespace fuzz {

// These share the signature of fuzz::Feed, so each fits a row of the target table. The span is
// borrowed for the call and may be empty.
void FeedJsonText(std::span<const uint8_t> input);
void FeedSettings(std::span<const uint8_t> input);
void FeedPrefs(std::span<const uint8_t> input);
void FeedSceneFile(std::span<const uint8_t> input);
void FeedAnimation(std::span<const uint8_t> input);
void FeedVideoClip(std::span<const uint8_t> input);
void FeedSpriteBorder(std::span<const uint8_t> input);
void FeedFontMap(std::span<const uint8_t> input);
void FeedImage(std::span<const uint8_t> input);
void FeedLevels(std::span<const uint8_t> input);
void FeedSnapshot(std::span<const uint8_t> input);
void FeedRecord(std::span<const uint8_t> input);
// Needs at least one byte, which picks the table to replace; an empty input returns at once.
void FeedTables(std::span<const uint8_t> input);

}  // namespace fuzz
