// Stand-ins for the desktop around quillmere-notifier: a message bus of its own (a dbus-daemon on a socket
// in a temporary folder) and a notification service on it that records every notification it is asked to
// show, as "summary|body", and tells whether the notifier has asked who it is. For the notifier's tests
// and the window check's fake service program.
#pragma once

#include <gio/gio.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace notifier_fakes {

namespace fs = std::filesystem;

// The order of the arguments matters to Call, which reads Notify's by index: counting from 0, the
// summary is 3 and the body 4.
inline constexpr const char* kInterface = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
  </method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
  <method name="GetServerInformation">
    <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/>
  </method>
</interface></node>)";

// A private bus: its own daemon on a socket in a temporary folder, ended with the object.
class PrivateBus {
 public:
  // A daemon that does not start leaves the address empty and the pid 0; nothing is thrown, so a
  // caller sees the failure in the address.
  PrivateBus() {
    char pattern[] = "/tmp/notifier-test-XXXXXX";
    // mkdtemp replaces the X's in the buffer itself, which is why the pattern is a local array and
    // not a literal.
    dir_ = mkdtemp(pattern);
    const fs::path config = dir_ / "bus.conf";
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:dir=" << dir_.string()
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                             "<allow own=\"*\"/></policy></busconfig>\n";
    // With --fork the started command ends once the daemon runs in the background, so pclose does
    // not wait for the daemon's whole life. The address is printed first and the pid second, the
    // order in which they are read.
    const std::string command = "dbus-daemon --config-file=" + config.string() + " --fork --print-address=1 --print-pid=1";
    FILE* out = popen(command.c_str(), "r");
    char line[512] = {};
    if (out && fgets(line, sizeof line, out)) address_ = line;
    if (out && fgets(line, sizeof line, out)) pid_ = std::atoi(line);
    if (out) pclose(out);
    while (!address_.empty() && (address_.back() == '\n')) address_.pop_back();
  }
  ~PrivateBus() {
    // The check matters: a pid of 0 would send the signal to this program's own process group.
    if (pid_ > 0) kill(pid_, SIGTERM);
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const std::string& Address() const { return address_; }

 private:
  fs::path dir_;
  std::string address_;
  pid_t pid_ = 0;
};

// The desktop's notification service as far as the notifier uses it, recording every call.
class FakeNotificationService {
 public:
  // Connects, registers the object and asks for the name on the caller's thread, then leaves the
  // serving to a thread of its own. When the constructor returns, Ready and Error already have
  // their final answer.
  FakeNotificationService(const std::string& address, bool bodyMarkup) : bodyMarkup_(bodyMarkup) {
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, false);
    // GDBus delivers method calls to the context that is the thread's default at registration.
    // Pushing the private one first sends them to the loop started below, so the caller need not
    // run a main loop.
    g_main_context_push_thread_default(context_);
    GError* error = nullptr;
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (connection_) {
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
      static const GDBusInterfaceVTable vtable = {&FakeNotificationService::Call, nullptr, nullptr, {}};
      // Registered before the name is requested, so a client that sees the name taken also finds
      // the object.
      g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                        this, nullptr, nullptr);
      g_dbus_node_info_unref(node);
      GVariant* reply = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
          -1, nullptr, &error);
      if (reply) g_variant_unref(reply);
    }
    // One error serves both steps, as the name is requested only after a connection that left it
    // null.
    if (error) error_ = error->message;
    g_clear_error(&error);
    // A context must be popped on the thread that pushed it; the serving thread then pushes it for
    // itself.
    g_main_context_pop_thread_default(context_);
    // Started even without a connection, so the destructor can stop and join it in either case.
    thread_ = std::thread([this] {
      g_main_context_push_thread_default(context_);
      g_main_loop_run(loop_);
      g_main_context_pop_thread_default(context_);
    });
  }
  // The join comes before anything is released, because Call may still be running on the loop's
  // thread and using this object.
  ~FakeNotificationService() {
    g_main_loop_quit(loop_);
    thread_.join();
    if (connection_) g_object_unref(connection_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  bool Ready() const { return connection_ != nullptr && error_.empty(); }
  const std::string& Error() const { return error_; }
  // Returns a copy of the whole record since the start, so the caller can read it while new calls
  // arrive. To see only new entries it has to remember how many it has handled, as the window
  // check's program does.
  std::vector<std::string> Shown() {
    std::lock_guard guard(lock_);
    return shown_;
  }
  bool Asked() {
    std::lock_guard guard(lock_);
    return asked_;
  }

 private:
  // Runs on the serving thread, with the object passed in as the pointer given at registration.
  // Each branch must answer its invocation exactly once, or the client would wait until its call
  // times out.
  static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* service = static_cast<FakeNotificationService*>(self);
    const std::string name = method;
    if (name == "GetCapabilities") {
      GVariantBuilder caps;
      g_variant_builder_init(&caps, G_VARIANT_TYPE("as"));
      g_variant_builder_add(&caps, "s", "body");
      // Offered only on request, so the notifier can be run against services with and without
      // markup.
      if (service->bodyMarkup_) g_variant_builder_add(&caps, "s", "body-markup");
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &caps));
    } else if (name == "GetServerInformation") {
      {
        // The flag is set before the reply goes out, so once the client has its answer Asked is
        // already true. The inner block releases the lock before replying.
        std::lock_guard guard(service->lock_);
        service->asked_ = true;
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "fake", "tests", "1", "1.2"));
    } else if (name == "Notify") {
      const gchar *summary = nullptr, *body = nullptr;
      // The "&s" format lends pointers into the parameters: they are not freed here, and the text
      // is copied into the record before the call ends.
      g_variant_get_child(parameters, 3, "&s", &summary);
      g_variant_get_child(parameters, 4, "&s", &body);
      std::lock_guard guard(service->lock_);
      service->shown_.push_back(std::string(summary) + "|" + body);
      // The id is the record's new length, so the first notification gets 1 and none gets 0. The
      // lock is still held, so no other entry can change the count.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", guint32(service->shown_.size())));
    } else {
      // CloseNotification ends up here and gets an empty reply; the record keeps the closed
      // notification.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  bool bodyMarkup_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  std::thread thread_;
  // Guards shown_ and asked_, which the serving thread writes and other threads read. error_ needs
  // no lock, as it is set before that thread starts.
  std::mutex lock_;
  std::vector<std::string> shown_;
  bool asked_ = false;
  std::string error_;
};

}  // namespace notifier_fakes
