/*
 * Speaks to the notification server and the user's service manager with blocking libdbus calls.
 * Each public operation first goes through Connect, which opens one private connection and keeps
 * it until the destructor. Messages come from NewCall, are filled by a Writer and sent by Call,
 * whose CallResult holds either a reply or an error. Post returns the id and server name that
 * Withdraw and a later Post compare with the current server. ArmTimer stops the old timer, then
 * goes on to StartSavedTimer or StartTransientTimer. The flags given to SayOnce keep a lacking
 * service from filling the log.
 */
#include "services/SessionBusDesktop.h"

#include <dbus/dbus.h>

#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "services/UserUnitFiles.h"

namespace {

// Bounds each call, during which the calling thread waits. ArmTimer can make four in a row (stop,
// reload, enable, start), so about 8 seconds at worst.
constexpr int kCallTimeoutMs = 2000;
constexpr const char* kNotifications = "org.freedesktop.Notifications";
constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
constexpr const char* kManager = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManagerInterface = "org.freedesktop.systemd1.Manager";

struct MessageUnref {
  void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// Appends arguments, opening and closing containers as a stack (iterators stay where they are:
// a child iterator must not move while it is open).
class Writer {
 public:
  explicit Writer(DBusMessage* message) { dbus_message_iter_init_append(message, &_stack[0]); }
  Writer& Text(const std::string& text) { return Basic(DBUS_TYPE_STRING, text.c_str()); }
  Writer& Uint32(dbus_uint32_t value) { return Basic(DBUS_TYPE_UINT32, value); }
  Writer& Int32(dbus_int32_t value) { return Basic(DBUS_TYPE_INT32, value); }
  Writer& Byte(unsigned char value) { return Basic(DBUS_TYPE_BYTE, value); }
  // libdbus reads a boolean through a pointer to a 4-byte dbus_bool_t; the address of a one-byte
  // C++ bool would make it read past the value.
  Writer& Bool(bool value) { return Basic(DBUS_TYPE_BOOLEAN, static_cast<dbus_bool_t>(value)); }
  // The child iterator takes the next stack place and _depth moves to it, so what is appended next
  // lands inside the new container. Arrays and variants need their content's signature, even an
  // empty array; structs and dict entries take null.
  Writer& Open(int type, const char* signature = nullptr) {
    assert(_depth + 1 < kDepth);
    dbus_message_iter_open_container(&_stack[_depth], type, signature, &_stack[_depth + 1]);
    ++_depth;
    return *this;
  }
  // _depth drops first, so that _stack[_depth] is the parent again and the place above it is the
  // child being closed. Each Open needs its Close before the message is sent.
  Writer& Close() {
    --_depth;
    dbus_message_iter_close_container(&_stack[_depth], &_stack[_depth + 1]);
    return *this;
  }
  // An entry of a{sv} or a (sv) property: the name, then the value in a variant of `signature`.
  Writer& OpenEntry(int type, const std::string& name, const char* signature) {
    return Open(type).Text(name).Open(DBUS_TYPE_VARIANT, signature);
  }
  // The inner Close ends the variant, the outer one the struct or dict entry around it.
  Writer& CloseEntry() { return Close().Close(); }

 private:
  // libdbus takes the address of the value, for a string the address of the char pointer, so T
  // must have exactly the width that `type` stands for.
  template <class T>
  Writer& Basic(int type, T value) {
    dbus_message_iter_append_basic(&_stack[_depth], type, &value);
    return *this;
  }
  static constexpr int kDepth = 12;  // the timer's command is 9 deep
  DBusMessageIter _stack[kDepth];
  int _depth = 0;
};

// In a bus address characters such as ',' ';' and '=' separate parts, so bytes outside the plain
// set become %xx: "/run/a,b" turns into "/run/a%2cb".
std::string EscapeAddressValue(std::string_view value) {
  std::string out;
  for (const char c : value) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
    // The cast keeps bytes above 127 from being formatted as negative numbers where char is
    // signed.
    out += plain ? std::string(1, c) : fmt::format("%{:02x}", static_cast<unsigned char>(c));
  }
  return out;
}

std::string FileUri(const std::string& path) {
  std::string out = "file://";
  for (const char c : path) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                       c == '-' || c == '_' || c == '/' || c == '.' || c == '~';
    out += plain ? std::string(1, c) : fmt::format("%{:02X}", u);
  }
  return out;
}

// These two errors mean that nobody owns the name called: the first when the service could not be
// started either, the second when starting was not asked for. Callers treat them as a lacking
// service, logged once, and other errors as a warning each time.
bool NoOneThere(const DBusError& error) {
  return dbus_error_has_name(&error, DBUS_ERROR_SERVICE_UNKNOWN) ||
         dbus_error_has_name(&error, DBUS_ERROR_NAME_HAS_NO_OWNER);
}

// Owns the outcome of one call. The error must be initialised before libdbus writes to it and
// freed afterwards; a copy would free the same strings twice, hence no copying.
struct CallResult {
  Message reply;
  DBusError error;
  CallResult() { dbus_error_init(&error); }
  ~CallResult() { dbus_error_free(&error); }
  CallResult(const CallResult&) = delete;
  CallResult& operator=(const CallResult&) = delete;
  // Only for use after a failure: name and message are null while no error is set.
  std::string Why() const { return fmt::format("{}: {}", error.name, error.message); }
};

void Call(DBusConnection* connection, DBusMessage* message, CallResult& result) {
  // An error reply from the service also ends up in result.error with a null reply, so testing the
  // reply is enough for callers.
  result.reply.reset(dbus_connection_send_with_reply_and_block(connection, message, kCallTimeoutMs, &result.error));
}

Message NewCall(const char* destination, const char* path, const char* interface, const char* method,
                bool startService) {
  // Null when libdbus runs out of memory; callers test for it before writing arguments.
  Message message(dbus_message_new_method_call(destination, path, interface, method));
  // Only the notification server may be started for us: the service manager is the user's own.
  if (message) dbus_message_set_auto_start(message.get(), startService);
  return message;
}

// Writes the arguments of StartTransientUnit in their fixed order: unit name, job mode, the
// timer's properties, then the further units to create with it. Types and order must match the
// signatures given to Open.
void WriteTimer(Writer& w, const UserTimerRequest& request) {
  w.Text(request.timerUnit).Text("replace");
  w.Open(DBUS_TYPE_ARRAY, "(sv)");
  w.OpenEntry(DBUS_TYPE_STRUCT, "Description", "s").Text(request.description).CloseEntry();
  // Lets the service manager unload the timer once its last time has passed, instead of keeping
  // the elapsed unit loaded.
  w.OpenEntry(DBUS_TYPE_STRUCT, "RemainAfterElapse", "b").Bool(false).CloseEntry();
  w.OpenEntry(DBUS_TYPE_STRUCT, "TimersCalendar", "a(ss)").Open(DBUS_TYPE_ARRAY, "(ss)");
  for (const std::string& time : request.calendar) w.Open(DBUS_TYPE_STRUCT).Text("OnCalendar").Text(time).Close();
  w.Close().CloseEntry();
  w.Close();
  // The service the timer starts, made with it: its command as path, argument list, and false
  // (a failed run is not ignored); the service manager runs it with no shell between.
  w.Open(DBUS_TYPE_ARRAY, "(sa(sv))").Open(DBUS_TYPE_STRUCT).Text(request.serviceUnit).Open(DBUS_TYPE_ARRAY, "(sv)");
  w.OpenEntry(DBUS_TYPE_STRUCT, "Description", "s").Text(request.description).CloseEntry();
  w.OpenEntry(DBUS_TYPE_STRUCT, "ExecStart", "a(sasb)").Open(DBUS_TYPE_ARRAY, "(sasb)").Open(DBUS_TYPE_STRUCT);
  // The program appears twice, as the path to run and as argument 0 of the list. For {"/opt/g",
  // "--remind"} the path is "/opt/g" and the list holds both strings. This list is the deepest
  // point, at _depth 8.
  w.Text(request.command.empty() ? std::string() : request.command.front()).Open(DBUS_TYPE_ARRAY, "s");
  for (const std::string& argument : request.command) w.Text(argument);
  w.Close().Bool(false).Close().Close().CloseEntry();
  w.Close().Close().Close();
}

// Follows the argument order of Notify: application name, id to replace, icon, title, text,
// actions, hints, time on screen. A `replaces` of 0 asks for a new notification.
void WriteNotice(Writer& w, const ReminderNotice& notice, dbus_uint32_t replaces) {
  w.Text("Gravelmoor").Uint32(replaces);
  w.Text(notice.smallIconPath.empty() ? std::string() : FileUri(notice.smallIconPath));
  w.Text(notice.title).Text(notice.text);
  w.Open(DBUS_TYPE_ARRAY, "s").Close();  // no actions
  w.Open(DBUS_TYPE_ARRAY, "{sv}");
  // The urgency hint has to be a byte; 1 is normal.
  w.OpenEntry(DBUS_TYPE_DICT_ENTRY, "urgency", "y").Byte(1).CloseEntry();
  // Stays in the list when clicked, as the game's reminders do.
  w.OpenEntry(DBUS_TYPE_DICT_ENTRY, "resident", "b").Bool(true).CloseEntry();
  // Without a large icon the hint is left out altogether, rather than sent with an empty path.
  if (!notice.largeIconPath.empty())
    w.OpenEntry(DBUS_TYPE_DICT_ENTRY, "image-path", "s").Text(FileUri(notice.largeIconPath)).CloseEntry();
  w.OpenEntry(DBUS_TYPE_DICT_ENTRY, "x-gravelmoor-channel", "s").Text(notice.channel).CloseEntry();
  w.Close();
  w.Int32(-1);  // the server's own time on screen
}

}  // namespace

SessionBusDesktop::~SessionBusDesktop() {
  if (!_connection) return;
  // A private connection has to be closed by its owner before the last reference goes; libdbus
  // does not do it on unref.
  dbus_connection_close(_connection);
  dbus_connection_unref(_connection);
}

std::string SessionBusDesktop::SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return {};
  std::error_code ec;
  const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
  // The error_code overload does not throw, so an unreadable folder counts as no bus, like a
  // missing socket.
  if (!std::filesystem::is_socket(socket, ec)) return {};
  return "unix:path=" + EscapeAddressValue(socket.string());
}

void SessionBusDesktop::SayOnce(bool& said, const std::string& line) {
  if (said) return;
  said = true;
  engine::Log::Info("Reminders: {}", line);
}

bool SessionBusDesktop::Connect() {
  if (_connection) return true;
  // One attempt per object: after a failure later calls return at once instead of waiting for the
  // bus again.
  if (_triedToConnect) return false;
  _triedToConnect = true;
  const std::string address = SessionBusAddress();
  if (address.empty()) {
    SayOnce(_saidNoBus, "no session bus (DBUS_SESSION_BUS_ADDRESS is not set); reminders are kept but not shown");
    return false;
  }
  DBusError error;
  dbus_error_init(&error);
  // Private, so that closing it here or in the destructor cannot cut off other users of libdbus in
  // the process.
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  // Registering gives the connection its name on the bus, and no other message may go out before
  // it. If it fails, the opened connection must still be closed and released.
  if (connection && !dbus_bus_register(connection, &error)) {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    connection = nullptr;
  }
  if (!connection) {
    SayOnce(_saidNoBus, fmt::format("no session bus at {} ({}); reminders are kept but not shown", address,
                                    error.message ? error.message : "no answer"));
    dbus_error_free(&error);
    return false;
  }
  // With this on, libdbus would end the whole process when the bus goes away.
  dbus_connection_set_exit_on_disconnect(connection, false);
  // Set only after registration, so a true result means that _connection can be used.
  _connection = connection;
  return true;
}

// Asks the bus itself for the unique name behind the notification service, such as ":1.42",
// without starting one. Nothing when no server runs or the question fails. Needs a successful
// Connect first.
std::optional<std::string> SessionBusDesktop::NotificationServer() {
  Message ask = NewCall(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetNameOwner", false);
  if (!ask) return std::nullopt;
  Writer(ask.get()).Text(kNotifications);
  CallResult result;
  Call(_connection, ask.get(), result);
  const char* owner = nullptr;
  if (!result.reply || !dbus_message_get_args(result.reply.get(), &result.error, DBUS_TYPE_STRING, &owner,
                                              DBUS_TYPE_INVALID))
    return std::nullopt;
  // Copied because `owner` points into the reply, which is released on return.
  return std::string(owner);
}

std::optional<PostedReminder> SessionBusDesktop::Post(const ReminderNotice& notice) {
  if (!Connect()) return std::nullopt;
  dbus_uint32_t replaces = 0;
  // The old id counts only on the server that gave it. If ":1.42" showed the reminder and ":1.57"
  // runs now, or none does, `replaces` stays 0 and a new notification is made.
  if (notice.replaces && NotificationServer() == notice.replaces->server) replaces = notice.replaces->id;
  Message call = NewCall(kNotifications, kNotificationsPath, kNotifications, "Notify", true);
  if (!call) return std::nullopt;
  Writer writer(call.get());
  WriteNotice(writer, notice, replaces);
  CallResult result;
  Call(_connection, call.get(), result);
  dbus_uint32_t id = 0;
  if (!result.reply) {
    if (NoOneThere(result.error))
      SayOnce(_saidNoServer, fmt::format("no notification service on the session bus ({})", result.Why()));
    else
      engine::Log::Warning("Reminders: the notification service refused the reminder ({})", result.Why());
    return std::nullopt;
  }
  if (!dbus_message_get_args(result.reply.get(), &result.error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
    engine::Log::Warning("Reminders: the notification service answered without an id ({})", result.Why());
    return std::nullopt;
  }
  // The sender of the reply is the unique name of the server that really showed it, right even
  // when this call has just started that server. Later comparisons with NotificationServer rest on
  // it.
  const char* sender = dbus_message_get_sender(result.reply.get());
  return PostedReminder{id, sender ? sender : ""};
}

void SessionBusDesktop::Withdraw(const PostedReminder& posted) {
  // Ids belong to one server: after it restarted (a new unique name) the old ones are gone, and
  // the same number may be another program's notification.
  if (!Connect() || NotificationServer() != posted.server) return;
  // Not started for this: a server started now would not know the old id.
  Message call = NewCall(kNotifications, kNotificationsPath, kNotifications, "CloseNotification", false);
  if (!call) return;
  Writer(call.get()).Uint32(posted.id);
  CallResult result;
  Call(_connection, call.get(), result);
  if (!result.reply) engine::Log::Warning("Reminders: the shown reminder could not be taken back ({})", result.Why());
}

void SessionBusDesktop::NoManager(const std::string& why) {
  SayOnce(_saidNoManager,
          fmt::format("no user service manager on the session bus ({}); reminders are not shown while the game is closed",
                      why));
}

// The timer set before stops first; then the timer as unit files, enabled, so that the user's
// service manager loads it again after a restart; a transient timer (gone at a restart) only
// where the files cannot be written.
void SessionBusDesktop::ArmTimer(const UserTimerRequest& request) {
  if (!Connect()) return;
  Message stop = NewCall(kManager, kManagerPath, kManagerInterface, "StopUnit", false);
  if (!stop) return;
  Writer(stop.get()).Text(request.timerUnit).Text("replace");
  CallResult stopped;
  Call(_connection, stop.get(), stopped);
  // Only a missing manager ends the work here. Other failures are passed over, since on a first
  // launch there is no such timer to stop and the manager answers with an error.
  if (!stopped.reply && NoOneThere(stopped.error)) return NoManager(stopped.Why());
  std::string problem;
  const std::optional<std::string> folder = UserUnitFiles::Folder();
  if (folder && UserUnitFiles::Write(*folder, request, problem)) return StartSavedTimer(request);
  engine::Log::Warning("Reminders: the timer's unit files were not written ({}); the timer lasts until the desktop "
                       "restarts",
                       folder ? problem : std::string("no HOME or XDG_CONFIG_HOME"));
  StartTransientTimer(request);
}

// Expects the unit files to be written already. Reload comes first so that the manager knows their
// new content, then the timer is enabled for later sessions and started for this one.
void SessionBusDesktop::StartSavedTimer(const UserTimerRequest& request) {
  Message reload = NewCall(kManager, kManagerPath, kManagerInterface, "Reload", false);
  Message enable = NewCall(kManager, kManagerPath, kManagerInterface, "EnableUnitFiles", false);
  Message start = NewCall(kManager, kManagerPath, kManagerInterface, "StartUnit", false);
  // Checked together before anything is sent, so a message that could not be made leaves no
  // half-finished sequence.
  if (!reload || !enable || !start) return;
  // The first flag, false, enables the unit lastingly and not just until the next boot; the
  // second, true, replaces links that are in the way.
  Writer(enable.get()).Open(DBUS_TYPE_ARRAY, "s").Text(request.timerUnit).Close().Bool(false).Bool(true);
  Writer(start.get()).Text(request.timerUnit).Text("replace");
  // Sent in this order, and the first failure ends the sequence, so the closing log line appears
  // only when all three were answered.
  for (const auto& [message, step] : {std::pair{reload.get(), "reload the units"}, std::pair{enable.get(), "enable it"},
                                      std::pair{start.get(), "start it"}}) {
    CallResult result;
    Call(_connection, message, result);
    if (result.reply) continue;
    if (NoOneThere(result.error)) return NoManager(result.Why());
    engine::Log::Warning("Reminders: the user timer {} could not {} ({})", request.timerUnit, step, result.Why());
    return;
  }
  engine::Log::Info("Reminders: the user timer {} is set for {} times, the first at {}, and kept over a restart",
                    request.timerUnit, request.calendar.size(), request.calendar.empty() ? "-" : request.calendar.front());
}

// Creates the timer and its service in one call, without files. It relies on ArmTimer having
// stopped the earlier timer, because the manager refuses a transient unit whose name is still in
// use.
void SessionBusDesktop::StartTransientTimer(const UserTimerRequest& request) {
  Message start = NewCall(kManager, kManagerPath, kManagerInterface, "StartTransientUnit", false);
  if (!start) return;
  Writer writer(start.get());
  WriteTimer(writer, request);
  CallResult started;
  Call(_connection, start.get(), started);
  if (started.reply)
    engine::Log::Info("Reminders: the user timer {} is set for {} times, the first at {}", request.timerUnit,
                      request.calendar.size(), request.calendar.empty() ? "-" : request.calendar.front());
  else if (NoOneThere(started.error))
    NoManager(started.Why());
  else
    engine::Log::Warning("Reminders: the user timer could not be set ({})", started.Why());
}
