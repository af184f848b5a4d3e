/*
 * Wraps each call in one event and sends it through the shared event manager, so callers need no
 * link to whatever displays the values.
 */
#include "foundation/ports/vdebug.h"

#include "foundation/core/event_manager.h"
#include "foundation/ports/debug_events.h"

void VDEBUG::INFO(const std::string& key, const std::string& value, bool print) {
  VEventManager::Instance()->Send(GameEvents::DebugSetValue::Create(key, value, print));
}

void VDEBUG::CLEAR(const std::string& key) {
  VEventManager::Instance()->Send(GameEvents::DebugClearValue::Create(key));
}

void VDEBUG::ERROR(const std::string& text) {
  VEventManager::Instance()->Send(GameEvents::DebugException::Create(text));
}
