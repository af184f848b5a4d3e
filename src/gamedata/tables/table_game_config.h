// "game_config": the game's tuning values, one row of 112 columns; the game reads row 1 through
// VTableUtil::GameConfig. Numbered runs of like columns are fixed arrays whose indexed getters
// answer -1 (-1.0 for the floats) outside the run.
#pragma once

#include <array>
#include <string>

#include "gamedata/tables/keyed_table.h"

struct VTableGameConfigEntry : TableEntry {
  // Cell positions in sheet order, from ID_ID at 0 to ID_GAME_TIPS_TIMES_2 at 111, which makes
  // MAX_RECORD 112. Each member of a numbered run has its own position here, while the fields
  // below fold a run into one array; positions and field count therefore differ. A new column
  // needs its name at the matching place in this list, since every later value moves up by one.
  enum ID {
    INVLAID_INDEX = -1,
    ID_ID, ID_LEVEL_FILE, ID_ADS_SHOW_LEVEL, ID_ADS_BACKSTAGE_CD, ID_BANNER_SHOW_LEVEL, ID_FIRST_RATE_LEVEL,
    ID_REJECT_RATE_US_CD, ID_VERSION_RATE_US_CD, ID_EXTRA_WORD_LENGTH, ID_NEW_PLAYER_GOLD, ID_FB_COIN_REWARD,
    ID_FB_LOGIN_GUIDE_LEVEL, ID_BANNER_EFFECT_TIME, ID_NOTIFICATION_REQUEST_LEVEL, ID_NOTIFICATION_REQUEST_CD,
    ID_BEGINNER_SILENCE, ID_BEGINNER_SILENCE_CD, ID_BEGINNER_SILENCE_MAX, ID_HINT_REMIND_OPEN,
    ID_HINT_GUIDE_LEVEL, ID_INTRO_MISTAKE_SILENCE, ID_INTRO_CD, ID_REWARD_WORD_SHOW_LEVEL,
    ID_NOTIFICATION_HELP_CD, ID_NOTIFICATION_FREEZE_TIME, ID_BONUS_LETTER_COIN, ID_PRAISE_WORD_RATE,
    ID_PRIZE_WORD_COIN, ID_WORD_SCORE_3, ID_WORD_SCORE_4, ID_WORD_SCORE_5, ID_WORD_SCORE_6, ID_WORD_SCORE_7,
    ID_WORD_SCORE_8, ID_DAILY_REWARD_UNLOCK_LEVEL, ID_VIDEO_OPEN_LEVEL, ID_VIDEO_GET_COIN_NUM,
    ID_VIDEO_LOADING_WAIT_TIME, ID_VIDEO_WATCH_MAX_TIME, ID_CHALLENGE_SCORE_TIMES, ID_MASTER_LEVEL_MAX,
    ID_MASTER_LEVEL_MIN, ID_DAILY_UNLOCK_LEVEL, ID_STAR_ITEM_RATIO_1, ID_STAR_ITEM_RATIO_2,
    ID_STAR_ITEM_RATIO_3, ID_COLLECTION_TIPS_NUM, ID_DAILY_SIGN_PRICE, ID_REMIND_BOOSTER_TIME,
    ID_REMIND_LAST_TIME, ID_UNACTIVE_TIME, ID_SHARE_REWARD_LEVEL, ID_RECOMMEND_UPDATE_GUIDE,
    ID_TIPS_SWIPE_LETTERS_LEVEL, ID_SHARE_COIN_REWARD, ID_SHARE_SHOW_COIN_CD, ID_REWARD_BUTTERFLY_DAY_NUM,
    ID_REWARD_BUTTERFLY_DAY_MAX, ID_LOGIN_OPEN_LEVEL, ID_LOGIN_REWARD_CD, ID_LOGIN_REWARD_MAX,
    ID_LOGIN_REWARD_HOLD, ID_BEGINNER_BOX_UNLOCK_LEVEL, ID_BEGINNER_BOX_GOLD_NUM,
    ID_BEGINNER_BOX_RANDOM_HINT_NUM, ID_BEGINNER_BOX_BLASTING_NUM, ID_BEGINNER_BOX_MESSION,
    ID_PLAY_INTRO_LEVEL, ID_FEED_OPEN_LEVEL, ID_FEED_CD, ID_FEED_MAX, ID_FEED_FULL_NUM, ID_FEED_FOOD_MIN,
    ID_FEED_FOOD_MAX, ID_FEED_FOOD_TIME, ID_FEED_REWARD_MIN, ID_FEED_REWARD_MAX, ID_FEED_SURPRISE_DAY,
    ID_FEED_SURPRISE_DAY_FIRST, ID_FEED_SURPRISE_BOOSTER, ID_FEED_SURPRISE_BOOSTER_NUM, ID_BAD_EMOJI_TIME,
    ID_GUIDE_GOTO_LEVEL, ID_DAILY_CHALLENGE_FIRST_LEVEL, ID_ADS_BACK_CD, ID_RETURN_NO_ADS_TIME, ID_PETTY_PAID,
    ID_SPECIAL_PETTY_PAID, ID_VIDEO_MAP_MISSION, ID_VIDEO_CHEST_ID, ID_DALIY_INTRO_WORD,
    ID_UNLOCK_HINT_INI_NUM, ID_BEGINNER_SHOW_LEVEL, ID_BEGINNER_CD_LEFT, ID_BEGINNER_CD, ID_BEGINNER_POP_COIN,
    ID_WORD_ORDER_FOUR_LETTER_LEVEL, ID_WORD_ORDER_FIVE_LETTER_LEVEL, ID_NOTIFICATION_RECOMMEND_LEVEL,
    ID_DECORATION_OTHER_TALK_TIME, ID_DECORATION_OUTO_TALK_CD, ID_DECOR_HINT_CHANGE, ID_DECOR_HINT_COIN_MAX,
    ID_DECOR_HINT_GIFT, ID_DOCOR_HINT_WORDS_MAX_1, ID_DOCOR_HINT_WORDS_MAX_2, ID_DECOR_HINT_NUM,
    ID_GAME_TIPS_CD, ID_GAME_TIPS_LV_1, ID_GAME_TIPS_LV_2, ID_GAME_TIPS_TIMES_1, ID_GAME_TIPS_TIMES_2,
    MAX_RECORD
  };
  // The column names of this run start at 3: WORD_SCORE_3 to WORD_SCORE_8 are six columns, at
  // cells 28 to 33. The getter takes an index from 0 to 5, not that suffix; passing 8 yields -1
  // instead of a score.
  static constexpr int WordScoreCount = 6;
  static constexpr int StarItemRatioCount = 3;
  static constexpr int DocorHintWordsMaxCount = 2;
  static constexpr int GameTipsLvCount = 2;
  static constexpr int GameTipsTimesCount = 2;
  // Takes the cells of one row; the fields keep their zero or empty defaults until it has run.
  void Load(const TableCells& cells);

  // Numbered runs
  int GetWordScoreByIndex(int i) const { return ValueAtOr(WordScore, i, -1); }
  // The only float run; its fallback is written -1.0f to match the element type. A caller that
  // multiplies by the result has to check the index first, or the product changes sign.
  float GetStarItemRatioByIndex(int i) const { return ValueAtOr(StarItemRatio, i, -1.0f); }
  int GetDocorHintWordsMaxByIndex(int i) const { return ValueAtOr(DocorHintWordsMax, i, -1); }
  // The level and times runs lie one after the other in the sheet, cells 108 and 109 and then 110
  // and 111, unlike tables whose paired columns alternate. Both accept index 0 or 1.
  int GetGameTipsLvByIndex(int i) const { return ValueAtOr(GameTipsLv, i, -1); }
  int GetGameTipsTimesByIndex(int i) const { return ValueAtOr(GameTipsTimes, i, -1); }

  int Id = 0;
  int LevelFile = 0;
  int AdsShowLevel = 0;
  // Separate from AdsBackCd further down: this one belongs to cell 3, the other to cell 84.
  int AdsBackstageCd = 0;
  int BannerShowLevel = 0;
  int FirstRateLevel = 0;
  int RejectRateUsCd = 0;
  int VersionRateUsCd = 0;
  int ExtraWordLength = 0;
  int NewPlayerGold = 0;
  int FbCoinReward = 0;
  int FbLoginGuideLevel = 0;
  int BannerEffectTime = 0;
  int NotificationRequestLevel = 0;
  int NotificationRequestCd = 0;
  // The three BeginnerSilence values sit at cells 15 to 17 and are distinct from BeginnerCdLeft
  // and BeginnerCd, at cells 93 and 94.
  int BeginnerSilence = 0;
  int BeginnerSilenceCd = 0;
  int BeginnerSilenceMax = 0;
  int HintRemindOpen = 0;
  int HintGuideLevel = 0;
  int IntroMistakeSilence = 0;
  int IntroCd = 0;
  int RewardWordShowLevel = 0;
  int NotificationHelpCd = 0;
  int NotificationFreezeTime = 0;
  int BonusLetterCoin = 0;
  int PraiseWordRate = 0;
  int PrizeWordCoin = 0;
  std::array<int, WordScoreCount> WordScore{};
  int DailyRewardUnlockLevel = 0;
  int VideoOpenLevel = 0;
  int VideoGetCoinNum = 0;
  int VideoLoadingWaitTime = 0;
  int VideoWatchMaxTime = 0;
  int ChallengeScoreTimes = 0;
  // The maximum comes before the minimum here, cell 40 and then 41, the reverse of the feed pairs
  // below. Swapping the two enumerators to look alike would exchange the values.
  int MasterLevelMax = 0;
  int MasterLevelMin = 0;
  int DailyUnlockLevel = 0;
  std::array<float, StarItemRatioCount> StarItemRatio{};
  int CollectionTipsNum = 0;
  int DailySignPrice = 0;
  int RemindBoosterTime = 0;
  int RemindLastTime = 0;
  int UnactiveTime = 0;
  int ShareRewardLevel = 0;
  int RecommendUpdateGuide = 0;
  int TipsSwipeLettersLevel = 0;
  int ShareCoinReward = 0;
  int ShareShowCoinCd = 0;
  int RewardButterflyDayNum = 0;
  int RewardButterflyDayMax = 0;
  int LoginOpenLevel = 0;
  int LoginRewardCd = 0;
  int LoginRewardMax = 0;
  int LoginRewardHold = 0;
  int BeginnerBoxUnlockLevel = 0;
  int BeginnerBoxGoldNum = 0;
  int BeginnerBoxRandomHintNum = 0;
  int BeginnerBoxBlastingNum = 0;
  int BeginnerBoxMession = 0;
  int PlayIntroLevel = 0;
  int FeedOpenLevel = 0;
  int FeedCd = 0;
  int FeedMax = 0;
  int FeedFullNum = 0;
  // Food and reward each have their own minimum and maximum, at cells 72 and 73 and at 75 and 76,
  // with FeedFoodTime between them.
  int FeedFoodMin = 0;
  int FeedFoodMax = 0;
  int FeedFoodTime = 0;
  int FeedRewardMin = 0;
  int FeedRewardMax = 0;
  int FeedSurpriseDay = 0;
  int FeedSurpriseDayFirst = 0;
  // One of three text columns among the numbers, with DailyChallengeFirstLevel and DaliyIntroWord;
  // its amount is the separate integer that follows.
  std::string FeedSurpriseBooster;
  int FeedSurpriseBoosterNum = 0;
  int BadEmojiTime = 0;
  int GuideGotoLevel = 0;
  std::string DailyChallengeFirstLevel;
  int AdsBackCd = 0;
  int ReturnNoAdsTime = 0;
  int PettyPaid = 0;
  int SpecialPettyPaid = 0;
  int VideoMapMission = 0;
  int VideoChestId = 0;
  std::string DaliyIntroWord;
  int UnlockHintIniNum = 0;
  int BeginnerShowLevel = 0;
  int BeginnerCdLeft = 0;
  int BeginnerCd = 0;
  int BeginnerPopCoin = 0;
  int WordOrderFourLetterLevel = 0;
  int WordOrderFiveLetterLevel = 0;
  int NotificationRecommendLevel = 0;
  int DecorationOtherTalkTime = 0;
  int DecorationOutoTalkCd = 0;
  int DecorHintChange = 0;
  int DecorHintCoinMax = 0;
  int DecorHintGift = 0;
  // Spelled Docor like its two columns, while the neighbouring fields say Decor, so a search for
  // one spelling misses the other.
  std::array<int, DocorHintWordsMaxCount> DocorHintWordsMax{};
  int DecorHintNum = 0;
  int GameTipsCd = 0;
  std::array<int, GameTipsLvCount> GameTipsLv{};
  std::array<int, GameTipsTimesCount> GameTipsTimes{};
};

class VTableGameConfig final : public KeyedTable<VTableGameConfigEntry, int> {
 public:
  // The registry passes this key to the text provider; for group 2 the resource path becomes
  // "tables/2/game_config".
  static constexpr std::string_view TAB_FILE_DATA = "game_config";
  using enum VTableGameConfigEntry::ID;
  VTableGameConfig() : KeyedTable(TAB_FILE_DATA) {}
};
