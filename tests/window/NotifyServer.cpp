// notify_server: a small desktop on a test's session bus. It owns the notification service
// (org.freedesktop.Notifications) and, with --manager, the user service manager's name
// (org.freedesktop.systemd1), and writes each call it gets to LOG as one line: the method, then
// its arguments ("text", numbers, [arrays], (structs), <variants>, key: value). Notify answers
// a new id (or the id it replaces); the manager knows one loaded unit at a time, as the real
// one refuses a second transient unit of the same name. Given the user's unit folder, it enables
// a unit file as the real one does (a link in timers.target.wants/) and, as it starts, writes
// "Restored NAME" and the calendar times of each timer enabled there: what a restart of the
// desktop brings back. "ready" is the line after those.
//   notify_server LOG [--manager [UNIT_FOLDER]]      (runs until SIGTERM or the bus goes)
#include <dbus/dbus.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Set by the signal handler and read by the main loop. A handler may safely write little more than
// a flag of this type.
volatile std::sig_atomic_t stop = 0;

// Declared ahead because Dump and DumpAll call each other to follow nested containers.
std::string Dump(DBusMessageIter& it);

// Prints the values from the iterator's position to the end of its container and leaves the
// iterator there. An empty container gives just the two brackets.
std::string DumpAll(DBusMessageIter& it, const char* open, const char* close) {
  std::string out = open;
  for (bool first = true; dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_INVALID; dbus_message_iter_next(&it)) {
    if (!first) out += ", ";
    first = false;
    out += Dump(it);
  }
  return out + close;
}

std::string Dump(DBusMessageIter& it) {
  const int type = dbus_message_iter_get_arg_type(&it);
  DBusMessageIter child;
  // For a string the library stores a pointer into the message, so the text is copied into the
  // result while the message is alive.
  DBusBasicValue value{};
  switch (type) {
    case DBUS_TYPE_STRING:
    case DBUS_TYPE_OBJECT_PATH:
      dbus_message_iter_get_basic(&it, &value);
      return std::string("\"") + value.str + "\"";
    case DBUS_TYPE_BOOLEAN:
      dbus_message_iter_get_basic(&it, &value);
      return value.bool_val ? "true" : "false";
    case DBUS_TYPE_BYTE:
      dbus_message_iter_get_basic(&it, &value);
      return std::to_string(value.byt);
    case DBUS_TYPE_INT32:
      dbus_message_iter_get_basic(&it, &value);
      return std::to_string(value.i32);
    case DBUS_TYPE_UINT32:
      dbus_message_iter_get_basic(&it, &value);
      return std::to_string(value.u32);
    case DBUS_TYPE_UINT64:
      dbus_message_iter_get_basic(&it, &value);
      return std::to_string(value.u64);
    case DBUS_TYPE_ARRAY:
      dbus_message_iter_recurse(&it, &child);
      return DumpAll(child, "[", "]");
    case DBUS_TYPE_STRUCT:
      dbus_message_iter_recurse(&it, &child);
      return DumpAll(child, "(", ")");
    case DBUS_TYPE_VARIANT:
      dbus_message_iter_recurse(&it, &child);
      return DumpAll(child, "<", ">");
    // An entry holds exactly a key and a value, one after the other, so a byte 1 under \"urgency\"
    // in a variant prints as \"urgency\": <1>.
    case DBUS_TYPE_DICT_ENTRY: {
      dbus_message_iter_recurse(&it, &child);
      std::string key = Dump(child);
      dbus_message_iter_next(&child);
      return key + ": " + Dump(child);
    }
    default:
      // D-Bus type codes are ASCII letters, so a double, for instance, is logged as ?d.
      return std::string("?") + static_cast<char>(type);
  }
}

struct Server {
  DBusConnection* bus = nullptr;
  std::FILE* log = nullptr;
  // Starts at 1 because a 0 in Notify means that no notification is replaced.
  dbus_uint32_t nextId = 1;
  // One flag for whatever unit is meant; unit names are not compared.
  bool unitLoaded = false;
  std::filesystem::path units;  // empty: no unit files

  std::filesystem::path Wants() const { return units / "timers.target.wants"; }

  // The timers enabled in the folder, as a restart of the manager loads them.
  void Restore() {
    // Runs before the server reports ready. A missing folder is no error, since a first start has
    // nothing enabled.
    std::error_code ec;
    if (units.empty() || !std::filesystem::is_directory(Wants(), ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(Wants(), ec)) {
      // Opening the link reads the unit file behind it, while the logged name is the link's own.
      // \"OnCalendar=\" is 11 characters long, so substr(11) leaves just the time.
      std::ifstream file(entry.path());
      std::string line, times;
      while (std::getline(file, line))
        if (line.rfind("OnCalendar=", 0) == 0) times += " \"" + line.substr(11) + "\"";
      Write("Restored " + entry.path().filename().string() + times);
      // A restored timer counts as loaded: StopUnit then succeeds, and a transient unit is refused
      // until it has been stopped.
      unitLoaded = true;
    }
  }

  // The first argument must be an array of file names, looked up in the unit folder. Returns false
  // when there is no folder, no such argument or a file is missing; links made for earlier names
  // in the array stay.
  bool Enable(DBusMessage* call) {
    DBusMessageIter it, names;
    if (units.empty() || !dbus_message_iter_init(call, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
      return false;
    std::error_code ec;
    std::filesystem::create_directories(Wants(), ec);
    for (dbus_message_iter_recurse(&it, &names); dbus_message_iter_get_arg_type(&names) == DBUS_TYPE_STRING;
         dbus_message_iter_next(&names)) {
      const char* name = nullptr;
      dbus_message_iter_get_basic(&names, &name);
      const std::filesystem::path file = units / name;
      if (!std::filesystem::is_regular_file(file, ec)) return false;
      // A symlink can't be created over an existing one, so enabling the same unit again first
      // removes the old link.
      std::filesystem::remove(Wants() / name, ec);
      std::filesystem::create_symlink(file, Wants() / name, ec);
    }
    return true;
  }

  void Write(const std::string& line) {
    std::fprintf(log, "%s\n", line.c_str());
    // Flushed line by line, because a test reads the log while the server is still running.
    std::fflush(log);
  }

  // Takes over the caller's reference: the connection holds its own while the reply is queued, so
  // the reply must not be used after this call.
  void Send(DBusMessage* reply) {
    dbus_connection_send(bus, reply, nullptr);
    dbus_message_unref(reply);
  }
  void Error(DBusMessage* call, const char* name, const char* text) { Send(dbus_message_new_error(call, name, text)); }

  void Notify(DBusMessage* call) {
    DBusMessageIter it;
    dbus_message_iter_init(call, &it);
    dbus_message_iter_next(&it);  // app name
    // The second argument. It stays 0 when the type is different, which then counts as a new
    // notification.
    dbus_uint32_t replaces = 0;
    if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32) dbus_message_iter_get_basic(&it, &replaces);
    // With 0 the first call answers 1 and the next 2; a call that replaces 1 answers 1 again and
    // uses up no new id.
    const dbus_uint32_t id = replaces != 0 ? replaces : nextId++;
    DBusMessage* reply = dbus_message_new_method_return(call);
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    Send(reply);
  }

  // StopUnit and the two start calls change the flag and share the job reply at the end; the other
  // branches return an answer of their own.
  void Manager(DBusMessage* call, const char* method) {
    if (std::strcmp(method, "StopUnit") == 0) {
      if (!unitLoaded) return Error(call, "org.freedesktop.systemd1.NoSuchUnit", "Unit not loaded.");
      unitLoaded = false;
    } else if (std::strcmp(method, "StartTransientUnit") == 0) {
      // The refusal makes a client stop the old unit before it starts a new one under the same
      // name.
      if (unitLoaded) return Error(call, "org.freedesktop.systemd1.UnitExists", "Unit already exists.");
      unitLoaded = true;
    } else if (std::strcmp(method, "StartUnit") == 0) {
      // Unlike a transient unit, one started from a file is accepted even if it is already loaded.
      unitLoaded = true;
    } else if (std::strcmp(method, "Reload") == 0) {
      return Send(dbus_message_new_method_return(call));
    } else if (std::strcmp(method, "EnableUnitFiles") == 0) {
      if (!Enable(call)) return Error(call, "org.freedesktop.systemd1.NoSuchUnit", "No such unit file.");
      DBusMessage* reply = dbus_message_new_method_return(call);
      DBusMessageIter out, changes;
      dbus_message_iter_init_append(reply, &out);
      const dbus_bool_t installInfo = true;
      dbus_message_iter_append_basic(&out, DBUS_TYPE_BOOLEAN, &installInfo);
      // The reply needs its list of changes even when that is empty: the container is opened and
      // closed with nothing in it, so the signature still reads ba(sss).
      dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "(sss)", &changes);
      dbus_message_iter_close_container(&out, &changes);
      return Send(reply);
    } else {
      return Error(call, DBUS_ERROR_UNKNOWN_METHOD, method);
    }
    const char* job = "/org/freedesktop/systemd1/job/1";
    DBusMessage* reply = dbus_message_new_method_return(call);
    dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &job, DBUS_TYPE_INVALID);
    Send(reply);
  }

  void Handle(DBusMessage* call) {
    // Signals also arrive here, such as the bus announcing a name we got; they are neither logged
    // nor answered.
    if (dbus_message_get_type(call) != DBUS_MESSAGE_TYPE_METHOD_CALL) return;
    const char* interface = dbus_message_get_interface(call);
    const char* method = dbus_message_get_member(call);
    // D-Bus lets a method call leave out its interface. Such a call gets an error and no line in
    // the log.
    if (!interface || !method) return Error(call, DBUS_ERROR_UNKNOWN_METHOD, "no interface");
    DBusMessageIter it;
    const bool hasArgs = dbus_message_iter_init(call, &it);
    // Written before the reply goes out, so a caller that has its answer can count on finding the
    // line. A call without arguments leaves a space after the method's name.
    Write(std::string(method) + " " + (hasArgs ? DumpAll(it, "", "") : std::string()));
    if (std::strcmp(interface, "org.freedesktop.Notifications") == 0) {
      if (std::strcmp(method, "Notify") == 0) return Notify(call);
      if (std::strcmp(method, "CloseNotification") == 0) return Send(dbus_message_new_method_return(call));
    }
    if (std::strcmp(interface, "org.freedesktop.systemd1.Manager") == 0) return Manager(call, method);
    Error(call, DBUS_ERROR_UNKNOWN_METHOD, method);
  }
};

// Succeeds only as the name's primary owner. Without queueing, a name that is already taken fails
// at once instead of waiting for its owner to leave; that case sets no error, so nothing is
// printed.
bool Own(DBusConnection* bus, const char* name) {
  DBusError error;
  dbus_error_init(&error);
  const int got = dbus_bus_request_name(bus, name, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
  if (dbus_error_is_set(&error)) {
    std::fprintf(stderr, "notify_server: %s: %s\n", name, error.message);
    dbus_error_free(&error);
  }
  return got == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: notify_server LOG [--manager [UNIT_FOLDER]]\n");
    return 2;
  }
  std::signal(SIGTERM, [](int) { stop = 1; });
  Server server;
  server.log = std::fopen(argv[1], "a");
  DBusError error;
  dbus_error_init(&error);
  // A private connection, because the shared one may not be closed by its user, as happens at the
  // end.
  server.bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!server.log || !server.bus) {
    // The message is null when only the log failed to open.
    std::fprintf(stderr, "notify_server: no log or no bus (%s)\n", error.message ? error.message : "");
    return 1;
  }
  // By default libdbus ends the process when the bus goes away. Turned off, the loop ends by
  // itself and the log is closed properly.
  dbus_connection_set_exit_on_disconnect(server.bus, false);
  if (!Own(server.bus, "org.freedesktop.Notifications")) return 1;
  if (argc > 2 && std::strcmp(argv[2], "--manager") == 0) {
    if (!Own(server.bus, "org.freedesktop.systemd1")) return 1;
    if (argc > 3) server.units = argv[3];
    // Comes after the name is owned and before \"ready\", so a test that waits for that line finds
    // the restored timers already logged.
    server.Restore();
  }
  server.Write("ready");
  // Waits at most 100 ms, so SIGTERM is noticed soon even on a quiet bus; a false result means
  // that the connection is gone.
  while (!stop && dbus_connection_read_write(server.bus, 100)) {
    // One read may bring several messages, so the queue is emptied before waiting again. Popping
    // hands over a reference, which is released after handling.
    while (DBusMessage* call = dbus_connection_pop_message(server.bus)) {
      server.Handle(call);
      dbus_message_unref(call);
    }
  }
  // A private connection must be closed before its last reference is dropped.
  dbus_connection_close(server.bus);
  dbus_connection_unref(server.bus);
  std::fclose(server.log);
  return 0;
}
