// account_server: the account server on this machine, for playing the online features locally.
//   account_server serve [STATE_DIR] [PORT]   serves on 127.0.0.1 (PORT 0 or absent: a free one) and writes
//                                             STATE_DIR/local.json, the game's --config for it
//   account_server accounts [STATE_DIR]       lists the accounts
//   account_server link DIR ACCOUNT [STATE_DIR]  the device of the game's data folder DIR joins ACCOUNT
//   account_server touch ACCOUNT [STATE_DIR]     another device changes ACCOUNT's save
// STATE_DIR defaults to the current folder; the state is STATE_DIR/accounts.json (0600).
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "account_server.h"
#include "device/install_id.h"

namespace {

int Usage() {
  std::cerr << "usage: account_server serve [STATE_DIR] [PORT]\n"
               "       account_server accounts [STATE_DIR]\n"
               "       account_server link DATA_DIR ACCOUNT [STATE_DIR]\n"
               "       account_server touch ACCOUNT [STATE_DIR]\n";
  return 2;
}

std::filesystem::path StateFile(int argc, char** argv, int at) {
  return std::filesystem::path(argc > at ? argv[at] : ".") / "accounts.json";
}

volatile std::sig_atomic_t stopRequested = 0;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "serve" && argc <= 4) {
    const std::filesystem::path state = StateFile(argc, argv, 2);
    int port = 0;
    if (argc == 4) {
      try {
        port = std::stoi(argv[3]);
      } catch (...) {
        return Usage();
      }
      if (port < 0 || port > 65535) return Usage();
    }
    account_server::AccountStore store(state);
    account_server::AccountServer server(store, port);
    if (server.Port() <= 0) return 1;
    const std::filesystem::path config = state.parent_path() / "local.json";
    std::ofstream(config) << "{\"account_server\": \"" << server.Url() << "\", \"mail_server\": \"" << server.Url()
                          << "\"}\n";
    std::cout << "account_server: serving " << server.Url() << "; play with --config " << config.string()
              << std::endl;
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    while (!stopRequested) ::pause();
    return 0;
  }
  if (command == "accounts" && argc <= 3) {
    account_server::AccountStore store(StateFile(argc, argv, 2));
    std::cout << store.Describe();
    return 0;
  }
  if (command == "link" && (argc == 4 || argc == 5)) {
    account_server::AccountStore store(StateFile(argc, argv, 4));
    const std::string device = device::ReadOrCreateInstallId(std::filesystem::path(argv[2]) / "install_id");
    if (!store.LinkDevice(device, argv[3])) {
      std::cerr << "account_server: no such account, or no device id in " << argv[2] << "\n";
      return 1;
    }
    std::cout << "account_server: the device of " << argv[2] << " now signs in to " << argv[3] << "\n";
    return 0;
  }
  if (command == "touch" && (argc == 3 || argc == 4)) {
    account_server::AccountStore store(StateFile(argc, argv, 3));
    if (!store.Touch(argv[2])) {
      std::cerr << "account_server: " << argv[2] << " has no save to change\n";
      return 1;
    }
    std::cout << "account_server: " << argv[2] << "'s save was changed by another device\n";
    return 0;
  }
  return Usage();
}
