/*
 * Holds the whole model in one JSON value and mirrors it to the state file. Credentials and hashed
 * session tokens both map to account ids, and an account id leads to its save and mailbox. Each
 * public method takes the lock, calls Reload to pick up another process's change, does its work
 * and calls Store if it changed something. Reload and Store therefore expect the lock to be held,
 * and public methods must not call one another, since the mutex isn't recursive.
 */
#include "account_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "device/install_id.h"
#include "engine/io/digest.h"

namespace account_server {

namespace {

// Other methods index these members without testing for them, so a new top-level member belongs
// here too.
Json EmptyState() {
  return Json{{"accounts", Json::object()}, {"credentials", Json::object()}, {"sessions", Json::object()},
              {"next_mail", 1}};
}

// A device that is absent, or whose counter isn't an integer, counts as 0, the lowest value a
// normal counter can have.
int32_t Counter(const Json& map, const std::string& device) {
  auto it = map.find(device);
  return it != map.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

}  // namespace

AccountStore::AccountStore(std::filesystem::path stateFile) : file_(std::move(stateFile)), state_(EmptyState()) {
  std::lock_guard lock(mutex_);
  Reload();
}

// Gives 64 lower-case hex digits, high half first: byte 0xa3 becomes "a3". The text is part of
// stored keys, so another format would orphan existing sessions and social credentials.
std::string AccountStore::Hash(std::string_view token) {
  auto digest = engine::digest::Sha256(token);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (uint8_t b : digest) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return text;
}

std::string AccountStore::NewId() { return device::RandomHexId(); }

// Builds the lookup key: "Device:" plus the plain id, or the type plus a hashed token. An empty
// result means the credential identifies nobody, and callers must not store it.
std::string AccountStore::CredentialKey(const Json& credential) {
  if (!credential.is_object()) return {};
  auto text = [&](const char* name) {
    auto it = credential.find(name);
    return it != credential.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::string type = text("type");
  if (type == "Device") return text("device_id").empty() ? std::string() : "Device:" + text("device_id");
  // The first non-empty member in this order wins. The type is part of the key, so one token under
  // two types makes two credentials.
  for (const char* member : {"facebook_token", "apple_identity_token", "firebase_id_token", "wx_code"})
    if (!text(member).empty()) return type + ":" + Hash(text(member));
  return {};
}

void AccountStore::Reload() {
  if (file_.empty()) return;
  std::error_code error;
  // The time is taken before reading, so a file replaced during the read shows a different time at
  // the next call and is read again.
  auto stamp = std::filesystem::last_write_time(file_, error);
  // A missing file is an error here and leaves the state in memory as it is; an equal time means
  // this content was already read or was written by Store.
  if (error || stamp == seen_) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Json read = Json::parse(text.str(), nullptr, false);
  if (read.is_discarded() || !read.is_object()) {
    std::cerr << "account_server: " << file_.string() << " is not a state file; left as it is\n";
    return;
  }
  state_ = std::move(read);
  for (auto& [key, value] : EmptyState().items())
    if (!state_.contains(key)) state_[key] = value;
  seen_ = stamp;
}

// Writes a temporary file beside the real one, flushes it, then renames it over the old one, so a
// reader finds either the old state or the new one, never half of it.
void AccountStore::Store() {
  if (file_.empty()) return;
  const std::filesystem::path temp = file_.string() + ".tmp";
  const std::string text = state_.dump(1);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The mode given to open counts only when the file is created, so fchmod also covers a temporary
  // file left from before. A short write is treated as a failure.
  bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok || ::rename(temp.c_str(), file_.c_str()) != 0) {
    std::cerr << "account_server: could not write " << file_.string() << "\n";
    ::unlink(temp.c_str());
    return;
  }
  std::error_code error;
  // Remembers the time of this write, so the next Reload doesn't parse what is already in memory.
  seen_ = std::filesystem::last_write_time(file_, error);
}

AccountStore::Session AccountStore::Login(const Json& credential) {
  std::lock_guard lock(mutex_);
  Reload();
  const std::string key = CredentialKey(credential);
  // ordered_json keeps its members in a vector, so this reference holds only as long as no new
  // top-level key is added to `state_`.
  Json& credentials = state_["credentials"];
  std::string account;
  if (auto it = credentials.find(key); !key.empty() && it != credentials.end()) account = it->get<std::string>();
  // Reached for an unknown credential and for an empty key. With an empty key no credential is
  // recorded, so the same request creates another account next time.
  if (account.empty()) {
    account = NewId();
    state_["accounts"][account] = Json{{"file", nullptr}, {"mails", Json::array()}};
    if (!key.empty()) credentials[key] = account;
  }
  // A social login takes its device along, so the device's next login reaches this account.
  if (!key.starts_with("Device:")) {
    // This moves a device that belonged elsewhere: if d1 pointed to account A and a social login
    // reaches B, d1 points to B from now on, while A keeps its save and other credentials.
    auto device = credential.find("device_id");
    if (device != credential.end() && device->is_string() && !device->get<std::string>().empty())
      credentials["Device:" + device->get<std::string>()] = account;
  }
  Session session{account, NewId()};
  // Only the hash is stored, so the returned token can't be recovered from the state. Earlier
  // sessions of the account stay valid.
  state_["sessions"][Hash(session.token)] = account;
  Store();
  return session;
}

std::optional<std::string> AccountStore::AccountOfSession(std::string_view token) {
  std::lock_guard lock(mutex_);
  Reload();
  const Json& sessions = state_["sessions"];
  if (auto it = sessions.find(Hash(token)); !token.empty() && it != sessions.end()) return it->get<std::string>();
  return std::nullopt;
}

std::optional<std::string> AccountStore::Bind(const std::string& accountId, const Json& credential) {
  std::lock_guard lock(mutex_);
  Reload();
  const std::string key = CredentialKey(credential);
  Json& credentials = state_["credentials"];
  // A credential held by another account is reported and left alone. One already held by this
  // account passes and is simply written again.
  if (auto it = credentials.find(key); it != credentials.end() && it->get<std::string>() != accountId)
    return it->get<std::string>();
  if (!key.empty()) credentials[key] = accountId;
  Store();
  return std::nullopt;
}

// Refuses a save that misses changes already stored. With {a:3, b:1} stored, {a:3} is refused
// because b counts as 0, while {a:4, b:1, c:1} is taken; devices found only in the incoming map
// aren't compared. Without a stored "ver_map" any file is taken.
bool AccountStore::SaveFile(const std::string& accountId, const Json& file) {
  std::lock_guard lock(mutex_);
  Reload();
  Json& account = state_["accounts"][accountId];
  const Json& stored = account["file"];
  if (stored.is_object() && stored.contains("ver_map") && stored["ver_map"].is_object()) {
    const Json incoming = file.is_object() && file.contains("ver_map") ? file["ver_map"] : Json::object();
    for (const auto& [device, counter] : stored["ver_map"].items())
      if (Counter(incoming, device) < (counter.is_number_integer() ? counter.get<int32_t>() : 0)) return false;
  }
  // The file is replaced whole, its "ver_map" included; nothing is merged.
  account["file"] = file;
  Store();
  return true;
}

std::optional<Json> AccountStore::File(const std::string& accountId) {
  std::lock_guard lock(mutex_);
  Reload();
  // Uses find because [] would add an empty account for an unknown id.
  auto it = state_["accounts"].find(accountId);
  if (it == state_["accounts"].end() || !(*it)["file"].is_object()) return std::nullopt;
  return (*it)["file"];
}

void AccountStore::SendMail(const std::string& to, const Json& content) {
  std::lock_guard lock(mutex_);
  Reload();
  auto it = state_["accounts"].find(to);
  if (it == state_["accounts"].end()) return;
  // One counter serves all mailboxes, so ids don't repeat between accounts: with 7 here the mail
  // becomes "m7" and the next one "m8". An unknown recipient has already returned and uses up no
  // number.
  const int64_t number = state_["next_mail"].get<int64_t>();
  state_["next_mail"] = number + 1;
  (*it)["mails"].push_back(Json{{"_id", "m" + std::to_string(number)}, {"content", content}, {"read", false}});
  Store();
}

Json AccountStore::UnreadMails(const std::string& accountId) {
  std::lock_guard lock(mutex_);
  Reload();
  Json mails = Json::array();
  auto it = state_["accounts"].find(accountId);
  if (it == state_["accounts"].end()) return mails;
  for (const Json& mail : (*it)["mails"])
    if (!mail.value("read", false)) mails.push_back(Json{{"_id", mail["_id"]}, {"content", mail["content"]}});
  return mails;
}

void AccountStore::ReadMails(const std::string& accountId, const Json& ids) {
  std::lock_guard lock(mutex_);
  Reload();
  auto it = state_["accounts"].find(accountId);
  if (it == state_["accounts"].end() || !ids.is_array()) return;
  // Mails are flagged, not removed, so UnreadMails merely skips them later. Ids that match nothing
  // are ignored, and repeating one does no harm.
  for (Json& mail : (*it)["mails"])
    for (const Json& id : ids)
      if (id == mail["_id"]) mail["read"] = true;
  Store();
}

std::string AccountStore::Describe() {
  std::lock_guard lock(mutex_);
  Reload();
  std::string text;
  for (const auto& [id, account] : state_["accounts"].items()) {
    int devices = 0, socials = 0;
    // Goes through all credentials for each account; whatever lacks the "Device:" prefix counts as
    // social.
    for (const auto& [key, owner] : state_["credentials"].items())
      if (owner == id) ++(key.starts_with("Device:") ? devices : socials);
    text += id + "  devices " + std::to_string(devices) + "  social " + std::to_string(socials);
    const Json& file = account["file"];
    if (file.is_object() && file.contains("ver_map") && file["ver_map"].is_object()) {
      int32_t largest = 0;
      // Counters that aren't integers are left out of the largest but not out of the number: {a:3,
      // b:"x"} prints 2 counters, largest 3.
      for (const auto& [device, counter] : file["ver_map"].items())
        if (counter.is_number_integer()) largest = std::max(largest, counter.get<int32_t>());
      text += "  save counters " + std::to_string(file["ver_map"].size()) + " (largest " + std::to_string(largest) + ")";
    } else {
      text += "  no save";
    }
    text += "\n";
  }
  return text;
}

bool AccountStore::HasAccount(const std::string& accountId) {
  std::lock_guard lock(mutex_);
  Reload();
  return state_["accounts"].contains(accountId);
}

bool AccountStore::LinkDevice(const std::string& deviceId, const std::string& accountId) {
  std::lock_guard lock(mutex_);
  Reload();
  // An empty id would be stored under "Device:", a key that no login can produce, and an unknown
  // account would send the device to an id with no entry behind it.
  if (deviceId.empty() || !state_["accounts"].contains(accountId)) return false;
  state_["credentials"]["Device:" + deviceId] = accountId;
  Store();
  return true;
}

bool AccountStore::Touch(const std::string& accountId) {
  std::lock_guard lock(mutex_);
  Reload();
  auto it = state_["accounts"].find(accountId);
  if (it == state_["accounts"].end() || !(*it)["file"].is_object()) return false;
  Json& file = (*it)["file"];
  if (!file["ver_map"].is_object()) file["ver_map"] = Json::object();
  Json& map = file["ver_map"];
  const std::string other(kOtherDevice);
  // Makes the game's next save conflict: {d1:4} becomes {d1:4, another-device:1}, so SaveFile
  // refuses an incoming {d1:5}, where the other device counts as 0.
  map[other] = Counter(map, other) + 1;
  Store();
  return true;
}

}  // namespace account_server
