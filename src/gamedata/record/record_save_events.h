// Requests to the record's writer (VUserDataLogic) from outside the record.
#pragma once

#include "foundation/core/game_event.h"

namespace UserDataEvents {

// A paid action whose result another file keeps (a level snapshot) asks for the record to go to the
// writer now rather than at the next tick of the save loop, so the two reach the disk together.
class SaveRecordNow : public VGameEventBase<SaveRecordNow> {};

}  // namespace UserDataEvents
