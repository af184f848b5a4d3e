// What the return to the map does with the map screen "Main_Map_Dialog": push and set it up with its
// touch off, release it (touch on), and let it open the next chapter. The one place that knows the
// map screen's class.
#pragma once

#include <functional>
#include <string>

class ChapterInfo;
class VGameDialogBase;

namespace MapScreenLink {

// Pushed, initialised for `chapter` and `fromPlace`, touch off; none when the push failed.
VGameDialogBase* Push(ChapterInfo* chapter, const std::string& fromPlace);
// The top dialog when it is the map screen, else none.
VGameDialogBase* Top();
// Touch on and the map screen's finishing set-up; nothing without a map screen.
void Release(VGameDialogBase* mapScreen);
// The next chapter's button opens; `then` once it has (at once without a map screen).
void UnlockChapter(VGameDialogBase* mapScreen, std::function<void()> then);

}  // namespace MapScreenLink
