/*
 * Shows the player's portrait on the map cursor and plays the cursor's jump, idle and leave clips.
 * A login event or a direct call enters Refresh, which reads the stored social address, lets
 * PictureFor choose between it and the default portrait, and hands the choice to SetPicture.
 * SetPicture records the choice in picture_ before it touches the renderer, and a finished
 * download compares itself with that field, so a late answer cannot replace a newer picture. The
 * login answer is kept in useSocial between events. MoveTo expects its target in the local space
 * of the cursor's parent.
 */
#include "levelmap/map/current_level_cursor.h"

#include <cstring>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "foundation/core/game_event_component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "foundation/core/component_util_ext.h"
#include "gamedata/record/user_data.h"
#include "levelmap/level_map_context.h"

void CurrentLevelCursorView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("Photo", Photo);
  fields.Value("UnlockEffect", UnlockEffect);
}

// A view of another type is ignored and leaves the present one in place. The methods below
// therefore check the view before they use it.
void CurrentLevelCursor::SetView(ViewBase* v) {
  if (auto* own = dynamic_cast<CurrentLevelCursorView*>(v)) view = own;
}

void CurrentLevelCursor::Init(engine::Component* owner) {
  root = owner;
  // If the subscription delivers an event at once, Refresh has already filled picture_ and the
  // check below skips the second refresh. PictureFor returns either a full address or the
  // default's name, so an empty picture_ means that no refresh has run yet.
  GetEventComp()->Listen<VSocialProps::IsFBLoggedIn>([this](VSocialProps::IsFBLoggedIn& e) { Refresh(&e); });
  // Without a published login the first answer is "logged out".
  if (picture_.empty()) Refresh(nullptr);
}

std::string CurrentLevelCursor::Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is copied like an ordinary character.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[i + 1];
    // The two strings run in parallel: the position of the escape letter in the first picks its
    // character in the second. For example `\/` becomes `/`, and `\n` becomes a line feed.
    const char* simple = "\\/\"'ntr";
    const char* value = "\\/\"'\n\t\r";
    // strchr also finds the terminating zero, so the test of c keeps a NUL byte in the text from
    // counting as an escape.
    if (const char* p = std::strchr(simple, c); p && c) {
      out += value[p - simple];
      ++i;
    } else if (c == 'u' && i + 5 < text.size()) {
      unsigned code = 0;
      bool ok = true;
      for (size_t k = i + 2; k < i + 6; ++k) {
        char h = text[k];
        code <<= 4;
        if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
        else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
        else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
        else ok = false;
      }
      if (!ok || code >= 0x80) {
        // Just the backslash is copied here. The loop then copies the `u` and the digits as normal
        // characters, which leaves the whole escape unchanged.
        out += text[i];  // only plain ASCII escapes belong in an address; others stay as written
        continue;
      }
      out += static_cast<char>(code);
      // Five more characters are consumed here, the `u` and its digits; the loop's own step covers
      // the backslash.
      i += 5;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string CurrentLevelCursor::PictureFor(std::string_view socialPic, bool use) {
  std::string address = Unescape(socialPic);
  // The prefix is tested after unescaping, because a stored `https:\/\/` would not match before
  // it. The comparison is case-sensitive.
  if (use && address.rfind("https://", 0) == 0 && engine::Http::IsAllowedUrl(address)) return address;
  return kDefaultPortrait;
}

void CurrentLevelCursor::Refresh(VSocialProps::IsFBLoggedIn* evt) {
  UserData* record = LevelMapContext::Instance()->record;
  const std::string raw = record ? record->SocialPic() : std::string();
  CurrentLevelCursorView* v = view.Get();
  if (v && v->Photo.Get()) v->Photo.Get()->gameObject().SetActive(true);
  // Without an event the last login answer stays in force, so Refresh(nullptr) rereads the address
  // but does not log the player out.
  if (evt) useSocial = !raw.empty() && evt->isLoggedIn;
  std::string picture = PictureFor(raw, useSocial);
  // Getting the default although a social picture is wanted and stored means that PictureFor
  // refused the address.
  if (picture == kDefaultPortrait && useSocial && !raw.empty())
    engine::Log::Warning("[CurrentLevelCursor] the social picture is no https address; the default portrait is shown");
  SetPicture(picture);
  if (v && v->UnlockEffect.Get()) v->UnlockEffect.Get()->SetActive(false);
  ComponentUtilExt::PlayObjectAnimation(this, &gameObject(), "Main_Map_Stage_Ani_stand", nullptr);
}

void CurrentLevelCursor::SetPicture(const std::string& picture) {
  // Stored even when there is no renderer, since Init and the download callback both depend on it.
  picture_ = picture;
  CurrentLevelCursorView* v = view.Get();
  engine::SpriteRenderer* photo = v ? v->Photo.Get() : nullptr;
  if (!photo) return;
  auto fit = [](engine::SpriteRenderer& r, std::shared_ptr<engine::Sprite> sprite) {
    if (!sprite || !sprite->texture) return;
    // The size is read before the sprite is moved into the renderer; afterwards the pointer is
    // empty. Width and height are scaled separately, so a 270 by 135 texture gets the factors 0.5
    // and 1 and is not kept in proportion.
    const float w = static_cast<float>(sprite->texture->Width()), h = static_cast<float>(sprite->texture->Height());
    r.SetSprite(std::move(sprite));
    if (w > 0 && h > 0) r.transform().SetLocalScale({kPortraitSize / w, kPortraitSize / h, 1});
  };
  if (picture == kDefaultPortrait) {
    fit(*photo, engine::Sprites::Get().Load(picture));
    return;
  }
  // A download: the default shows until the picture arrives.
  fit(*photo, engine::Sprites::Get().Load(kDefaultPortrait));
  engine::Ref<engine::SpriteRenderer> target(photo);
  engine::Ref<CurrentLevelCursor> self(this);
  engine::Http::Get().Send({.url = picture, .timeoutSeconds = 30}, [target, self, picture, fit](const engine::HttpResult& r) {
    CurrentLevelCursor* cursor = self.Get();
    engine::SpriteRenderer* photo = target.Get();
    // The cursor or its renderer may be gone by now, or another picture may have been chosen
    // during the download. The answer is dropped in these cases.
    if (!cursor || !photo || cursor->picture_ != picture) return;
    if (!r.Succeeded()) {
      engine::Log::Warning("[CurrentLevelCursor] portrait download failed: " + r.error);
      return;
    }
    std::vector<uint8_t> bytes(r.body.begin(), r.body.end());
    // Data that cannot be decoded leaves the default portrait in place.
    if (auto texture = engine::Texture::Decode(bytes, "portrait")) fit(*photo, engine::Sprite::FromTexture(texture));
  });
}

// The position changes at once and the clip plays from there. `finish` runs before the wait, not
// when the clip ends, so the caller's follow-up runs alongside the jump. The routine itself lasts
// one second.
engine::Routine CurrentLevelCursor::MoveTo(engine::Vector3 targetPos, float duration, std::function<void()> finish) {
  transform().SetLocalPosition(targetPos);
  engine::Ref<CurrentLevelCursor> self(this);
  ComponentUtilExt::PlayObjectAnimation(this, &gameObject(), "Main_Map_Stage_Ani", [self] {
    if (CurrentLevelCursor* c = self.Get())
      ComponentUtilExt::PlayObjectAnimation(c, &c->gameObject(), "Main_Map_Stage_Ani_stand", nullptr);
  });
  if (finish) finish();
  // The clip carries the jump's look; `duration` does not change the motion.
  (void)duration;
  co_await engine::WaitSeconds{1};
}

void CurrentLevelCursor::Leave(std::function<void()> finish) {
  engine::Ref<CurrentLevelCursor> self(this);
  ComponentUtilExt::PlayObjectAnimation(this, &gameObject(), "Main_Map_Stage_Ani_close", [self, finish] {
    // The object is hidden after the closing clip, as hiding it earlier would cut the clip off.
    // `finish` is called even if the cursor has been destroyed meanwhile.
    if (CurrentLevelCursor* c = self.Get()) c->gameObject().SetActive(false);
    if (finish) finish();
  });
}
