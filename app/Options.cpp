/*
 * Turns the argument list into an Options value or one error message. ParseOptions finds each
 * argument in one of two tables, flags or options with a value, and the value's setter checks its
 * form and range while storing it. Rules about which options go together run only after the whole
 * list is read, so the order of options does not matter to them. The first problem ends the parse,
 * and a non-empty error is the sign of failure; the options may then be half filled. When an
 * option with a value is repeated, the last one counts.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

// Accepts the text only if all of it is a number within min and max, both included: "12x", " 12",
// "+12" and an empty text fail. A number out of range has already been written to out when this
// returns false, so callers pass a local and copy it on success.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// from_chars rather than stod: no exceptions, and a decimal point whatever the locale.
bool ParseDouble(const std::string& text, double& out) {
  // from_chars does not take a leading plus, so "+1.5" is read from the 1. A lone "+" is not
  // skipped and fails as no number.
  const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // from_chars also reads "inf" and "nan". Without the finite test, an infinite --max-seconds
  // would pass its check for being above 0 and the cap would never be reached.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A whole number from 1 to max.
bool ParseCount(const std::string& text, long long max, int& out) {
  // The cast below keeps the value because callers pass a max that fits an int; out stays
  // untouched on failure.
  long long n;
  if (!ParseInt(text, 1, max, n)) return false;
  out = static_cast<int>(n);
  return true;
}

// Splits at the first x and wants 64 to 16384 on both sides. "540x960" gives 540 and 960;
// "540x960x2" fails because "960x2" is not a whole number. Width and height are written only when
// both are good.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  long long a, b;
  if (x == std::string::npos || !ParseInt(text.substr(0, x), 64, 16384, a) ||
      !ParseInt(text.substr(x + 1), 64, 16384, b))
    return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// --remind is a run of its own: the save and the log are all it reads.
bool RemindWithOthers(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Steps over the path, so a value that looks like an option is not judged as one. ParseOptions
    // calls this after its loop, when --prefs is known to have a value.
    if (args[i] == "--prefs") ++i;
    else if (args[i] != "--remind" && args[i] != "--verbose") return true;
  }
  return false;
}

}  // namespace

// Written by hand, apart from the tables in ParseOptions: a new option needs an entry there and a
// line here, and a changed default has to be changed here too.
std::string UsageText() {
  return "usage: gravelmoor [options]\n"
         "  (no options)           play in a window\n"
         "  --headless             run without a window or sound, in virtual time; prints its warnings\n"
         "  --verbose              with --headless: print every log line as it happens\n"
         "  --script FILE          run an automation script (with --headless: without a window)\n"
         "  --replay FILE          with --headless: play back a recording\n"
         "  --record FILE          record the seed and every input to FILE\n"
         "  --seed N               random seed (default 1)\n"
         "  --prefs PATH           preference database to use instead of the player's\n"
         "  --level N              play level N without touching the saved level\n"
         "  --lang NAME            language: ENGLISH, FRENCH, GERMAN, ITALIAN, SPANISH, RUSSIAN, POLISH, CZECH\n"
         "  --ads offline|house    the ad network: none that fills, or the game's own (default in a window)\n"
         "  --max-seconds S        cap of game time for a headless run (default 600)\n"
         "  --size WxH             window size (default 540x960)\n"
         "  --fullscreen           start in full screen (F11 toggles)\n"
         "  --screenshot FILE      write a PNG of the window ...\n"
         "  --at SECONDS           ... at this game time, then exit\n"
         "  --bot POLICY           with --headless: a balance bot (guards, digger or full) plays the\n"
         "                         campaign from level 1; one CSV line a level on stdout\n"
         "  --levels N             the bot's last level (default 40)\n"
         "  --attempts N           tries of one level before the bot stops there (default 3)\n"
         "  --remind               post the reminders that came due (the user's timer runs it), then exit\n"
         "  --demo                 the engine's demonstration scene\n"
         "  --art-sheet FILE       render every model and icon into a labelled PNG\n"
         "  --version              the version and the commit it was built from\n"
         "  --help                 this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // Returns a copy of the result with the message in it, so each check can leave with a single
  // return.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  using Setter = std::function<bool(const std::string&)>;
  // The setters write straight into result.options through references, so the table is of use only
  // during this call. A setter may store a value before refusing it, as --lang does with an empty
  // one; the error then tells the caller not to use the options. Names for --lang are not checked
  // here, and those for --ads are checked after the loop.
  const std::map<std::string, Setter> withValue = {
      {"--script", [&](const std::string& v) { o.scriptPath = v; return true; }},
      {"--replay", [&](const std::string& v) { o.replayPath = v; return true; }},
      {"--record", [&](const std::string& v) { o.recordPath = v; return true; }},
      {"--prefs", [&](const std::string& v) { o.prefsPath = v; return true; }},
      {"--lang", [&](const std::string& v) { o.language = v; return !v.empty(); }},
      {"--ads", [&](const std::string& v) { o.ads = v; return true; }},
      {"--screenshot", [&](const std::string& v) { o.screenshotPath = v; return true; }},
      {"--art-sheet", [&](const std::string& v) { o.artSheetPath = v; return true; }},
      {"--size", [&](const std::string& v) { return ParseSize(v, o.width, o.height); }},
      {"--at", [&](const std::string& v) { return ParseDouble(v, o.screenshotAt) && o.screenshotAt >= 0; }},
      {"--max-seconds", [&](const std::string& v) { return ParseDouble(v, o.maxSeconds) && o.maxSeconds > 0; }},
      {"--seed",
       [&](const std::string& v) {
         // Wider than the seed, so the full unsigned 32-bit range can be checked before the cast.
         // seedGiven tells an explicit --seed 1 from the default 1.
         long long n;
         if (!ParseInt(v, 0, 4294967295LL, n)) return false;
         o.seed = static_cast<std::uint32_t>(n);
         o.seedGiven = true;
         return true;
       }},
      {"--bot", [&](const std::string& v) { o.botPolicy = v; return v == "guards" || v == "digger" || v == "full"; }},
      {"--levels", [&](const std::string& v) { return ParseCount(v, 1000, o.botLevels); }},
      {"--attempts", [&](const std::string& v) { return ParseCount(v, 100, o.botAttempts); }},
      {"--level",
       [&](const std::string& v) {
         long long n;
         if (!ParseInt(v, 1, 1000000, n)) return false;
         o.level = static_cast<int>(n);
         return true;
       }},
  };
  // Each flag points at its field and can only switch it on; repeating one changes nothing.
  const std::map<std::string, bool*> flags = {
      {"--headless", &o.headless}, {"--demo", &o.demo},         {"--fullscreen", &o.fullscreen},
      {"--help", &o.help},         {"--version", &o.version}, {"--verbose", &o.verbose},
      {"--remind", &o.remind}};

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (auto f = flags.find(arg); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto s = withValue.find(arg);
    if (s == withValue.end()) return fail("unknown option \"" + arg + "\" (see --help)");
    if (i + 1 >= args.size()) return fail("option " + arg + " needs a value (see --help)");
    // The next argument is the value whatever it looks like: "--script --demo" sets the script
    // path to "--demo" and does not start the demo. Moving i here keeps the loop from reading the
    // value as an option.
    const std::string& value = args[++i];
    if (!s->second(value)) return fail("bad value \"" + value + "\" for " + arg + " (see --help)");
  }
  // Checked apart from the setter to give a message that names the networks. Only the last --ads
  // is judged.
  if (o.ads && *o.ads != "offline" && *o.ads != "house")
    return fail("unknown ad network \"" + *o.ads + "\" for --ads; the networks are offline and house");
  // These rules test whether an option was given, not what it holds, so even an empty path counts.
  // Where several are broken, the first in this order is reported: --script with --replay but no
  // --headless is told about --headless.
  if (o.replayPath && !o.headless) return fail("--replay needs --headless");
  if (o.scriptPath && o.replayPath) return fail("--script and --replay cannot be used together");
  if (o.scriptPath && o.recordPath) return fail("--record records a played session; a script run is not recorded");
  if (o.scriptPath && o.screenshotPath)
    return fail("--screenshot is for a played session; a script takes its own with the screenshot command");
  if (o.botPolicy && !o.headless) return fail("--bot needs --headless");
  if (o.botPolicy && (o.scriptPath || o.replayPath || o.level))
    return fail("--bot plays the campaign on its own; it cannot be used with --script, --replay or --level");
  if (o.headless && o.recordPath) return fail("--record records a window session; it cannot be used with --headless");
  // Looks at the raw arguments because the options cannot show everything that was typed: "--size
  // 540x960" leaves them equal to the defaults, yet it must be refused next to --remind.
  if (o.remind && RemindWithOthers(args)) return fail("--remind takes no option but --prefs and --verbose");
  return result;
}

}  // namespace app
