// The image letters of both level screens: one sprite per upper-case letter (and per praise word) in
// the atlas "Textures/words", loaded once per run by the engine's sprite library.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/sprite.h"

inline constexpr const char* kWordAtlas = "Textures/words";

// Null when the atlas lacks the sprite.
std::shared_ptr<engine::Sprite> GetLetterSprite(const std::string& letter, bool upper);
