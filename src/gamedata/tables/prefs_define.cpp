#include "gamedata/tables/prefs_define.h"

#include "engine/core/engine.h"
#include "engine/io/prefs.h"

int PrefsDefineInt::Value() const { return engine::Engine::Current().GetPrefs().GetInt(key_, 0); }

void PrefsDefineInt::SetValue(int value) const {
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  // An unchanged value is neither written nor flushed, so a 0 written to an absent key keeps it absent.
  if (prefs.GetInt(key_, 0) == value) return;
  prefs.SetInt(key_, value);
  if (autoSave_) prefs.Save();
}
