// Run-time state shared across subsystems (VGlobalValues) and the common resource names and text
// formats (CommonRes). Nothing here is saved: each run (game context) starts from these initial values.
#pragma once

#include <array>
#include <string>
#include <string_view>

enum class LoginState { NOT_LOGIN = 0, CONNECTING = 1, LOGIN_SUCCESS = 2 };

class VGlobalValues {
 public:
  // Screen kinds of GameState
  static constexpr std::string_view GAME_STATE_LOBBY = "lobby";
  static constexpr std::string_view GAME_STATE_REPLAY = "replay";
  static constexpr std::string_view GAME_STATE_MAIN = "main";
  static constexpr std::string_view GAME_STATE_WEEKLY = "weekly";
  static constexpr std::string_view GAME_STATE_MASTER = "master";
  static constexpr std::string_view GAME_STATE_DAILY = "daily";
  static constexpr std::string_view GAME_STATE_BEGINNER_BOX = "beginner_box";

  // The current run's values.
  static VGlobalValues& Current();

  ::LoginState LoginState = ::LoginState::NOT_LOGIN;
  bool IsNewUser = false;  // no readable save file at start-up; never set back
  bool IsGMOpen = false;
  std::string TableVersion = "resources";
  std::string GameState = std::string(GAME_STATE_LOBBY);
};

class CommonRes {
 public:
  static constexpr std::string_view USER_DEFAULT_PHOTO = "portraits/portrait_default";
  static constexpr std::string_view MULTI_COUNT = "\u00d7{0}";
  static constexpr std::string_view MULTI_SPACE_COUNT = "\u00d7 {0}";
  static constexpr char ANY_CHAR = '*';
  static constexpr std::string_view ANY_CHARSTRING = "*";
  static constexpr std::array<char, 1> ANY_CHAR_SPLIT = {ANY_CHAR};
};
