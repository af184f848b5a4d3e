/*
 * Holds the panel's controls as one constant table and answers three questions about it: the whole
 * list in order, the row with a given number, and whether a row is wired. Nothing here runs a
 * control; callers read a row and act on its number. The number is a row's identity and not its
 * position, because the sequence has a gap at 72. Wiring is decided from the owner column alone,
 * so row 17 with owner 0 counts as wired and row 30 with owner 44 does not. The table is built at
 * compile time and never changes, so the functions share no mutable state.
 */
#include "debug/debug_controls.h"

#include <algorithm>

namespace {

// In creation order. Row 72 (a UI test agent) is left out: a listening agent would be an open port.
constexpr DebugControl kControls[] = {
    {1, "慢放", "slow motion", 0, false, false},
    {2, "还原播放速度", "normal speed", 0, false, false},
    {3, "清除", "clear lines", 0, false, false},
    {4, "快速通关", "pass level", 0, false, false},
    {5, "进入当前关", "enter current level", 0, false, false},
    {6, "打印答案", "print answer", 0, false, false},
    {7, "Level  1", "level 1", 0, false, false},
    {8, "Level  +1", "level +1", 0, false, false},
    {9, "Level  -1", "level -1", 0, false, false},
    {10, "Level +10", "level +10", 0, false, false},
    {11, "Level -10", "level -10", 0, false, false},
    {12, "Level +100", "level +100", 0, false, false},
    {13, "Level cStart", "chapter start", 0, false, false},
    {14, "Level cEnd", "chapter end", 0, false, false},
    {15, "Level Last", "last level", 0, false, false},
    {16, "Level master", "master mode", 0, false, false},
    {17, "NewLevel:", "always new level", 0, true, false},
    {18, "decor +1", "decor +1", 0, false, false},
    {19, "decor +1000", "decor +1000", 0, false, false},
    {20, "prebonus+1", "pre-bonus +1", 0, false, false},
    {21, "trigger decor", "trigger decor", 0, false, false},
    {22, "道具来一套", "all items x10000", 0, false, false},
    {23, "不要道具", "no items", 0, false, false},
    {24, "道具dump", "dump items", 0, false, false},
    {25, "金币加100000", "coins +100000", 0, false, false},
    {26, "金币加100", "coins +100", 0, false, false},
    {27, "金币变成0", "coins to 0", 0, false, false},
    {28, "UI Info", "UI info", 0, false, false},
    {29, "一直loading", "loading always", 0, false, false},
    {30, "open", "map element unlock", 44, false, false},
    {31, "清理当日每日挑战", "clear today's daily", 49, false, false},
    {32, "清理每日挑战", "clear all daily", 49, false, false},
    {33, "激活每日奖励", "activate daily reward", 0, false, false},
    {34, "next每日奖励", "next daily reward", 0, false, false},
    {35, "重置每日奖励", "reset daily reward", 0, false, false},
    {36, "刷新每日奖励", "refresh daily reward", 0, false, false},
    {37, "拼一个单词", "solve a word", 0, false, false},
    {38, "冲关宝箱未开启", "beginner box unopened", 48, false, false},
    {39, "冲关宝箱进行中", "beginner box running", 48, false, false},
    {40, "冲关宝箱已领取", "beginner box taken", 48, false, false},
    {41, "清理广告充值信息", "clear video packs", 47, false, false},
    {42, "清理广告播放记录", "clear video records", 46, false, false},
    {43, "看广告无限制", "videos unlimited", 46, false, false},
    {44, "iapchecker", "IAP checker", 47, false, false},
    {45, "AdShowInter", "show interstitial", 46, false, false},
    {46, "打印广告信息", "print ad info", 46, false, false},
    {47, "清除数据", "clear data", 0, false, false},
    {48, "group ++", "A/B group +1", 0, false, false},
    {49, "时间加一月", "time +1 month", 0, false, false},
    {50, "时间加一天", "time +1 day", 0, false, false},
    {51, "时间加一小时", "time +1 hour", 0, false, false},
    {52, "时间加10分钟", "time +10 min", 0, false, false},
    {53, "时间加1分钟", "time +1 min", 0, false, false},
    {54, "重置时间", "reset time", 0, false, false},
    {55, "跳过当前引导步骤", "skip tutorial step", 44, false, false},
    {56, "强制完成当前引导", "finish tutorial", 44, false, false},
    {57, "引导开启:", "tutorial on", 44, true, false},
    {58, "重置引导数据", "reset tutorial", 44, false, false},
    {59, "打开推送测试", "push test on", 43, false, false},
    {60, "", "URL", 0, false, true},
    {61, "OpenUrl", "open URL", 0, false, false},
    {62, "GM激活所有礼包", "activate all packs", 47, false, false},
    {63, "礼包信息", "pack info", 47, false, false},
    {64, "给自己发奖", "referral mail to self", 0, false, false},
    {65, "推荐人", "referrer", 41, false, false},
    {66, "打印OTA信息", "print OTA info", 0, false, false},
    {67, "打印Loader信息", "print loader info", 0, false, false},
    {68, "刷新喂鱼", "refresh feeding", 52, false, false},
    {69, "打开关闭Log", "log on/off", 0, false, false},
    {70, "调试面板-Social", "social debug view", 54, false, false},
    {71, "调试面板-Ad", "ad debug view", 46, false, false},
    {73, "复制账户信息", "copy account info", 41, false, false},
    {74, "RNA", "ask notification rights", 41, false, false},
    {75, "打印每日挑战", "print daily", 49, false, false},
    {76, "分享奖励", "share reward", 43, false, false},
    {77, "喂鱼惊喜奖励界面", "feed surprise reward", 52, false, false},
    {78, "测试进度界面", "progress dialog test", 53, false, false},
    {79, "我没用过SHUFFLE", "never used shuffle", 0, false, false},
    {80, "我没弹出过新手礼包", "beginner pack never shown", 0, false, false},
    {81, "左右手切换", "switch hand", 0, false, false},
    {82, "log prefs", "log prefs", 0, false, false},
    {83, "log sub type", "log dialog names", 0, false, false},
    {84, "我想看图鉴", "map book", 0, false, false},
    {85, "切换模式:", "switch mode", 0, true, false},
};

}  // namespace

// The span views the static table itself without copying it, so it stays valid for the whole run
// and its elements are read-only. Its order is the table's order, which makes moving a row a
// visible change for a caller that walks the span. Use the span for walking and FindDebugControl
// for lookup: index 70 holds number 71, but index 71 already holds number 73.
std::span<const DebugControl> DebugControls() { return kControls; }

// Returns a pointer into the static table, which the caller must not free and may keep for as long
// as it likes. An unknown number gives null, so test the result before reading it: 0, 72 and 86
// all end that way. A row that is found may still be unwired, which is a separate question for
// IsDebugControlWired.
const DebugControl* FindDebugControl(int number) {
  // The scan compares the stored number and does not index with it, so the gap and any later
  // reordering do no harm. It stops at the first match; numbers are unique today, and a second row
  // given a number already in use could never be found here.
  auto it = std::find_if(std::begin(kControls), std::end(kControls), [number](const DebugControl& c) { return c.number == number; });
  // The end position is one past the last row and must not be dereferenced, so it is turned into
  // null before the row's address is taken.
  return it == std::end(kControls) ? nullptr : &*it;
}

// No owner issue listed in the table has wired its rows yet; each flips its own number here as it lands.
bool IsDebugControlWired(const DebugControl& control) { return control.owner == 0; }
