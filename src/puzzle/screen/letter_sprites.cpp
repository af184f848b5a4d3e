/*
 * Looks a letter up by name in the word atlas; an atlas that fails to load also gives null.
 */
#include "puzzle/screen/letter_sprites.h"

#include "puzzle/model/word_text.h"

std::shared_ptr<engine::Sprite> GetLetterSprite(const std::string& letter, bool upper) {
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::Sprites::Get().LoadAtlas(kWordAtlas);
  if (!atlas) return nullptr;
  return atlas->GetSprite(upper ? puzzle::ToUpperAscii(letter) : letter);
}
