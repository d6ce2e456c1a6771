/*
 * Drives the script runner as a user would: a script goes in as text, and the tests read the exit
 * code, the pass and fail totals and the printed lines. RunScript plays it on the small test game
 * under the name test.scn. An exit code of 0 means the script ran without a failure, 1 that a
 * check failed or the run was stopped, and 2 that the script itself was wrong. Commands run in
 * order, and those that need the game fail before a boot. The last test reads an object's fields
 * directly, without a script.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "automation/FieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "tests/unit/automation/TestGame.h"

namespace {

using autotest::RunScript;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ScriptRunner, ReportsEachExpectAndTheTotal) {
  // The number in an output line is the script line, so the first expect, after boot and frames,
  // is number 3. Thirty frames of 1/60 s make the 0.5 s it compares with.
  auto run = RunScript(
      "boot game\n"
      "frames 30\n"
      "expect time ~= 0.5\n"
      "expect Counter.count == 1   # fails, the rest still runs\n"
      "expect scene == 1\n"
      "expect Counter.label == \"start\"\n");
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.passed, 3);
  EXPECT_EQ(run.result.failed, 1);
  // The output is compared whole, which fixes the order of the lines, the values shown for a
  // failure and the note after # being left out.
  EXPECT_EQ(run.out,
            "ok 3: time ~= 0.5\n"
            "FAIL 4: Counter.count == 1 (left = 0, right = 1)\n"
            "ok 5: scene == 1\n"
            "ok 6: Counter.label == \"start\"\n"
            "3 passed, 1 failed\n");
  EXPECT_EQ(run.err, "");
}

TEST(ScriptRunner, ReadsFieldsPositionsCountsAndObjects) {
  // Walkers are indexed from 0 and stand ten units apart, so Walker[2] starts at x 20. One frame
  // moves it away from there, which is why the positions are checked before "frames 1". An expect
  // with no comparison, as for Faded, passes when its value is true.
  auto run = RunScript(
      "boot game\n"
      "expect Counter.mode == \"Idle\"\n"          // an enumeration by name
      "expect Counter.items == 3\n"                // a list by its length
      "expect Counter.ratio ~= 0.5\n"
      "expect count(Walker) == 3\n"                // the inactive one is not counted
      "expect count(Nobody) == 0\n"
      "expect Walker[2].x == 20\n"
      "expect Walker[1].z == 0\n"
      "expect object.energyText.text == \"<color=green>12</color>/100\"\n"
      "expect object.energyBar.fill ~= 0.25\n"
      "expect object.energyBar.scale == 0.5\n"
      "expect object.HiddenButton.active == false\n"
      "expect object.Faded.active\n"
      "frames 1\n"
      "expect Walker[2].x != 20\n"
      "expect Walker.steps == 1\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.result.passed, 14);
}

TEST(ScriptRunner, BootsAtTheLoadingSceneAndWaits) {
  // The clock runs from the boot: 30 frames of loading give 0.5 s, and waiting 1.5 s more gives 2.
  // A wait of 0 must not play even one frame.
  auto run = RunScript(
      "boot\n"
      "expect scene == 0\n"
      "until scene == 1 within 2\n"
      "expect time ~= 0.5\n"  // the loader opens the game after 30 frames
      "wait 1.5\n"
      "expect time ~= 2\n"
      "wait 0\n"
      "expect time ~= 2\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out << run.err;
  // There are four expects. An until that is met lets the script go on but adds nothing to the
  // passes; only a timeout is counted, as a failure.
  EXPECT_EQ(run.result.passed, 4);
}

// An expect on a missing component is a script error, but until takes it as not true yet and keeps
// playing frames. Here the Counter does not exist until the loader opens the game. The time limit
// may be left out, as on the last line.
TEST(ScriptRunner, UntilWaitsForObjectsThatAreNotThereYet) {
  auto run = RunScript(
      "boot\n"
      "until Counter.count == 0 within 1\n"
      "expect scene == 1\n"
      "until object.OnPressStart.active\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out << run.err;
}

TEST(ScriptRunner, UntilTimesOutWithTheLastValues) {
  // The script goes on after a timeout, so the two untils count as failures and the two expects
  // still pass. The clock at 0.5 shows that the first until used up its limit and no more. For a
  // value that never existed, the message gives the reason instead of the two sides.
  auto run = RunScript(
      "boot game\n"
      "until Counter.count > 5 within 0.5\n"
      "expect time ~= 0.5\n"
      "until Ghost.x == 1 within 0.1\n"
      "expect true\n");
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.failed, 2);
  EXPECT_EQ(run.result.passed, 2);
  EXPECT_TRUE(Has(run.out, "FAIL 2: Counter.count > 5 (timed out after 0.5 s; left = 0, right = 5)\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "FAIL 4: Ghost.x == 1 (timed out after 0.1 s; no active component of class \"Ghost\""))
      << run.out;
}

TEST(ScriptRunner, CallsPublicOperations) {
  // Without an index the call goes to the first component, the same one that [0] names. The count
  // is 0 + 4 - 1 = 3. Quotes keep "two words" together as one argument.
  auto run = RunScript(
      "boot game\n"
      "call Counter.Add 4\n"
      "call Counter[0].Add -1\n"
      "call Counter.SetLabel \"two words\"\n"
      "call Counter.SetBusy true\n"
      "expect Counter.count == 3\n"
      "expect Counter.label == \"two words\"\n"
      "expect Counter.mode == \"Busy\"\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.result.passed, 3);
}

TEST(ScriptRunner, PointerCommandsReachTheInputQueue) {
  // Each expect sees the effect of the command before it, so a pointer or key command lets the
  // game handle its input before the next line runs. A key command is a full press: two of them
  // make two spaces.
  auto run = RunScript(
      "boot game\n"
      "press 100 200\n"
      "expect TouchTracker.downs == 1\n"
      "move 150 250\n"
      "release\n"
      "expect TouchTracker.moves == 1\n"
      "expect TouchTracker.ups == 1\n"
      "expect TouchTracker.lastX == 150\n"
      "expect TouchTracker.lastY == 250\n"
      "expect log.count(\"touch down\") == 1\n"
      "key Space\n"
      "expect TouchTracker.spaces == 1\n"
      "key Space\n"
      "expect TouchTracker.spaces == 2\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.result.passed, 8);
}

TEST(ScriptRunner, WorldPointsGoThroughTheMainCamera) {
  // The middle of the window is (540, 960), checked within 0.01 because the projection works in
  // floating point. Screen y grows downwards, so a point farther away lands at a smaller y. A
  // walker can stand in for a pair of coordinates.
  auto run = RunScript(
      "boot game\n"
      "press-world 0 0\n"  // the camera looks at the origin: the middle of the window
      "expect TouchTracker.lastX > 539.99\n"
      "expect TouchTracker.lastX < 540.01\n"
      "expect TouchTracker.lastY > 959.99\n"
      "expect TouchTracker.lastY < 960.01\n"
      "move-world Walker[1]\n"  // ten units to the right
      "expect TouchTracker.lastX > 600\n"
      "expect TouchTracker.moves == 1\n"
      "press-world 0 5\n"  // farther from the camera: higher on the screen
      "expect TouchTracker.lastY < 960\n"
      "expect TouchTracker.downs == 2\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.result.passed, 8);
}

TEST(ScriptRunner, ClicksOnlyWhatAPlayerCouldClick) {
  // A click is refused for six different reasons, from a missing object to one that is covered,
  // and each refusal counts as a failure without ending the script. The last expect shows that
  // none of them reached a button, as the count is still the 10 from the first click.
  auto run = RunScript(
      "boot game\n"
      "click OnPressStart\n"
      "expect Counter.count == 10\n"
      "click Missing\n"
      "click HiddenButton\n"
      "click FadedButton\n"
      "click LockedButton\n"
      "click energyText\n"
      "click CoveredButton\n"
      "expect Counter.count == 10\n");
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.passed, 2);
  EXPECT_EQ(run.result.failed, 6);
  // The reason has to tell hidden from not clickable, since they send the script's writer to
  // different places. The last case names the object that took the press.
  for (const char* line : {"FAIL 4: click Missing (missing: no scene object named \"Missing\")",
                           "FAIL 5: click HiddenButton (hidden: the object is not active)",
                           "FAIL 6: click FadedButton (hidden: a canvas group over it has alpha 0)",
                           "FAIL 7: click LockedButton (not clickable: its Button is not interactable)",
                           "FAIL 8: click energyText (not clickable: the object has no Button)",
                           "FAIL 9: click CoveredButton (hidden: a press at its centre reaches \"Cover\" instead)"})
    EXPECT_TRUE(Has(run.out, line)) << line << "\n" << run.out;
}

TEST(ScriptRunner, TheSeedDecidesTheRun) {
  const std::string script = "seed 7\nboot game\nframes 5\nprint Walker.x\n";
  auto a = RunScript(script);
  auto b = RunScript(script);
  auto other = RunScript("seed 8\nboot game\nframes 5\nprint Walker.x\n");
  automation::RunnerOptions fromCommandLine;
  // The option wins over the script, which asks for seed 7. The output must therefore equal that
  // of the script written with seed 8.
  fromCommandLine.seed = 8;
  auto overridden = RunScript(script, fromCommandLine);
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, other.out);
  EXPECT_EQ(other.out, overridden.out);
  EXPECT_TRUE(Has(a.out, "print 4: Walker.x = ")) << a.out;
}

TEST(ScriptRunner, WritesAndReadsPreferences) {
  engine::Prefs::DeleteAll();
  // Set from outside the script, to prove that "pref clear" removes what was there before the run.
  engine::Prefs::SetInt("stale", 1);
  auto run = RunScript(
      "pref clear\n"
      "expect pref.stale == none\n"
      "pref set level 4\n"
      "pref setf money 12.5\n"
      "boot game\n"
      "expect pref.level == 4\n"
      "expect pref.money == 12.5\n"
      "pref set level 5\n"
      "expect pref.level == 5\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.result.passed, 4);
  // The runner works on the preferences of the process, so the value the script wrote last can
  // still be read after the run.
  EXPECT_EQ(engine::Prefs::GetInt("level"), 5);
  engine::Prefs::DeleteAll();
}

TEST(ScriptRunner, PrintsAndDumpsState) {
  // A print reports and does not judge. A value that cannot be found prints as none with the
  // reason, and the exit code stays 0, where an expect on the same text would be a script error.
  auto run = RunScript(
      "boot game\n"
      "print Counter.count == 0\n"
      "print Ghost.x\n"
      "print \"text\"\n"
      "dump Counter\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "print 2: Counter.count == 0 = true (left = 0, right = 0)\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "print 3: Ghost.x = none (no active component of class \"Ghost\"")) << run.out;
  EXPECT_TRUE(Has(run.out, "print 4: \"text\" = \"text\"\n")) << run.out;
  // The dump is cut out from the first opening to the last closing brace. This works as long as
  // the lines printed before it hold no brace.
  const std::size_t open = run.out.find('{');
  const std::size_t close = run.out.rfind('}');
  ASSERT_NE(open, std::string::npos);
  auto dump = nlohmann::json::parse(run.out.substr(open, close - open + 1));
  ASSERT_EQ(dump["Counter"].size(), 1u);
  EXPECT_EQ(dump["Counter"][0]["object"], "Manager");
  EXPECT_EQ(dump["Counter"][0]["fields"]["label"], "start");
  // A list is dumped by its length, the same value an expect on the field would see.
  EXPECT_EQ(dump["Counter"][0]["fields"]["items"], 3);
}

// These are mistakes in the script, not failed checks. Some show up on reading, such as an unknown
// command, and others only once the game runs, such as a field that the class does not have. An
// empty script has no line to blame, so its message carries the file name alone.
TEST(ScriptRunner, ScriptErrorsNameFileLineAndWord) {
  struct Case {
    std::string script, error;
  } cases[] = {
      {"boot\nfrmaes 10\n", "test.scn:2: error: unknown command \"frmaes\""},
      {"boot\nexpect time = 1\n", "test.scn:2: error: bad expression: use == to compare at \"=\""},
      {"boot game\nexpect Counter.nothing == 1\n",
       "test.scn:2: error: Counter has no inspectable field \"nothing\" (its fields: count, label, mode, ratio, "
       "items, level) (at \"Counter.nothing\")"},
      {"boot game\nexpect Ghost.x == 1\n",
       "test.scn:2: error: no active component of class \"Ghost\" (none exists at all: is the class name right?) "
       "(at \"Ghost.x\")"},
      {"boot game\nexpect Walker[5].x == 1\n",
       "test.scn:2: error: Walker[5] does not exist: there are 3 active Walker (at \"Walker[5].x\")"},
      {"boot game\nexpect object.Nowhere.active\n", "test.scn:2: error: no scene object named \"Nowhere\""},
      {"boot game\nexpect object.Manager.text == \"\"\n", "the object \"Manager\" has no text"},
      {"boot game\nexpect Counter.label < 3\n", "test.scn:2: error: cannot order a text against a number"},
      {"boot game\nuntil Counter.nothing\n", "test.scn:2: error: Counter has no inspectable field \"nothing\""},
      {"boot game\ncall Counter.Explode\n", "test.scn:2: error: Counter has no method \"Explode\" that takes ()"},
      {"boot game\ncall Counter.Add \"x\"\n", "Counter has no method \"Add\" that takes (\"x\")"},
      {"boot game\ncall Ghost.Add 1\n", "test.scn:2: error: no active component of class \"Ghost\""},
      {"frames 10\n", "test.scn:1: error: \"frames 10\" needs the game: boot first"},
      {"expect Counter.count == 0\n", "\"Counter.count\" needs the game: boot first"},
      {"boot\nseed 3\n", "test.scn:2: error: seed must come before boot"},
      {"boot\nboot\n", "test.scn:2: error: the game is already booted"},
      {"boot game\nrelease\n", "test.scn:2: error: release without a press"},
      {"boot\npress-world 1 2\n", "test.scn:2: error: \"press-world 1 2\": there is no main camera"},
      {"boot game\npress-world 0 -100\n", "test.scn:2: error: \"press-world 0 -100\": the point is behind"},
      {"boot game\nmove-world Ghost[1]\n", "test.scn:2: error: no active component of class \"Ghost\""},
      {"", "test.scn: error: the script has no commands"},
      {"# nothing but a note\n", "test.scn: error: the script has no commands"},
  };
  for (const Case& c : cases) {
    auto run = RunScript(c.script);
    EXPECT_EQ(run.result.exitCode, 2) << c.script;
    EXPECT_TRUE(Has(run.err, c.error)) << c.script << "\n" << run.err;
    // A script error ends the run without the line of totals, so that a broken script cannot be
    // taken for a finished one.
    EXPECT_FALSE(Has(run.out, "passed")) << c.script;
  }
}

TEST(ScriptRunner, AGameThatCannotStartIsAScriptError) {
  autotest::TestGameHost host;
  // The host refuses to boot. The error names the boot command and its line, and the expect after
  // it does not run.
  host.failBoot = true;
  std::ostringstream out, err;
  auto result = automation::ScriptRunner(host, {}, out, err).RunText("boot\nexpect true\n", "x.scn");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(Has(err.str(), "x.scn:1: error: \"boot\": the game could not start")) << err.str();
}

TEST(ScriptRunner, BadInputEndsCleanly) {
  // The binary text gives its length because it holds zero bytes. Its literal is split after \x7f,
  // since the E of ELF is a hex digit and would be read as part of the escape.
  struct Case {
    std::string name, script, error;
  } cases[] = {
      {"binary", std::string("boot\n\x7f" "ELF\0\0\0", 11), "test.scn:2: error: this is not a text file"},
      {"10 MB line", "boot\nprint \"" + std::string(10 * 1024 * 1024, 'x') + "\"\n", "test.scn:2: error: the line is longer"},
      {"nested quotes", "print " + std::string(10001, '"') + "\n", "this quote is never closed"},
      {"quotes in an expression", "boot\nexpect \"\\\"\\\"\\\"\" == \"\"\"\"\n", "test.scn:2: error: bad expression"},
  };
  for (const Case& c : cases) {
    auto run = RunScript(c.script);
    EXPECT_EQ(run.result.exitCode, 2) << c.name;
    // Cases are named and the error is cut to 200 characters, because one script is over 10 MB
    // long.
    EXPECT_TRUE(Has(run.err, c.error)) << c.name << ": " << run.err.substr(0, 200);
  }
}

TEST(ScriptRunner, TheTimeCapStopsEndlessScripts) {
  automation::RunnerOptions options;
  // The cap counts game time, so two seconds are 120 frames however fast the machine is.
  options.maxSeconds = 2;
  auto run = RunScript("boot game\nframes 1000000000\nexpect true\n", options);
  EXPECT_EQ(run.result.exitCode, 1);
  // Reaching the cap is one failed check for the command that was running. The totals are still
  // printed, but the expect after it is not run.
  EXPECT_EQ(run.result.failed, 1);
  EXPECT_EQ(run.result.passed, 0);  // the run stopped at the cap
  EXPECT_TRUE(Has(run.out, "FAIL 2: frames 1000000000 (stopped at the cap of 2 s of game time, --max-seconds)")) << run.out;
  EXPECT_TRUE(Has(run.out, "0 passed, 1 failed")) << run.out;

  // An until with a limit of its own is held to the same cap.
  auto waiting = RunScript("boot game\nuntil false within 100000\n", options);
  EXPECT_EQ(waiting.result.exitCode, 1);
  EXPECT_TRUE(Has(waiting.out, "stopped at the cap")) << waiting.out;
}

TEST(ScriptRunner, RepeatsBlocks) {
  // Steps are 3 x (2 x 1 + 0 + 4) = 18. The block repeated 0 times is skipped whole, and each end
  // closes the innermost open repeat.
  auto run = RunScript(
      "boot game\n"
      "repeat 3\n"
      "  repeat 2\n"
      "    frames 1\n"
      "  end\n"
      "  repeat 0\n"
      "    frames 100\n"
      "  end\n"
      "  frames 4\n"
      "end\n"
      "expect Walker.steps == 18\n");
  EXPECT_EQ(run.result.exitCode, 0) << run.out << run.err;

  auto unclosed = RunScript("boot game\nrepeat 2\nframes 1\n");
  EXPECT_EQ(unclosed.result.exitCode, 2);
  EXPECT_TRUE(Has(unclosed.err, "test.scn:2: error: repeat without its end")) << unclosed.err;
}

TEST(ScriptRunner, ARepeatThatNeverLetsTimePassIsStopped) {
  // The nested repeats ask for a million times a million commands and play no frame, so the cap on
  // game time would not stop them. The limit on the number of commands does.
  auto run = RunScript("boot game\nrepeat 1000000\nrepeat 1000000\npref set k 1\nend\nend\n");
  EXPECT_EQ(run.result.exitCode, 1);
  // Only the tail of the output is shown, as the message stands near its end.
  EXPECT_TRUE(Has(run.out, "(stopped after 10000000 commands: a repeat that never lets time pass?)")) << run.out.substr(run.out.size() - 300);
}

// Counts what a watching window would be asked to do.
class CountingView : public automation::ScriptView {
 public:
  void Attach(engine::Engine&) override { ++attached; }
  void Detach() override { ++detached; }
  // Returning false says that the window was closed. With closeAfter at 5 the fifth frame is still
  // counted and is the one that answers false.
  bool FrameDone() override { return ++frames < closeAfter; }
  bool Screenshot(const std::string& path, std::string& error) override {
    shots += path + ";";
    // The error is filled in even when the shot succeeds, which shows that the runner goes by the
    // returned value and not by the text.
    error = "disk full";
    return path != "fails.png";
  }
  int attached = 0, detached = 0, frames = 0, closeAfter = 1000;
  std::string shots;
};

TEST(ScriptRunner, AWindowSeesEveryFrameAndTakesTheScreenshots) {
  CountingView view;
  automation::RunnerOptions options;
  // The options hold a plain pointer, so the view has to live until the run is over.
  options.view = &view;
  auto run = RunScript("boot game\nframes 10\nscreenshot a.png\nscreenshot fails.png\n", options);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(view.attached, 1);
  EXPECT_EQ(view.detached, 1);
  // Ten frames were asked for and ten are seen: the boot and the screenshots play none of their
  // own.
  EXPECT_EQ(view.frames, 10);
  EXPECT_EQ(view.shots, "a.png;fails.png;");
  // A screenshot that cannot be written is a failed check, which is why the exit code above is 1.
  EXPECT_TRUE(Has(run.out, "wrote 3: a.png\nFAIL 4: screenshot fails.png (disk full)")) << run.out;

  CountingView closing;
  closing.closeAfter = 5;
  options.view = &closing;
  auto closed = RunScript("boot game\nframes 10\nexpect true\n", options);
  // Closing the window stops the run in the middle of its command and counts as a failure, even
  // though no expect was wrong.
  EXPECT_EQ(closed.result.exitCode, 1);
  EXPECT_EQ(closing.frames, 5);
  EXPECT_TRUE(Has(closed.out, "FAIL 2: frames 10 (stopped: the window was closed)")) << closed.out;

  // Without a view the screenshot is skipped with a note and is not a failure, so the same script
  // can run with or without a window.
  auto headless = RunScript("boot game\nscreenshot a.png\nexpect true\n");
  EXPECT_EQ(headless.result.exitCode, 0);
  EXPECT_TRUE(Has(headless.out, "skip 2: screenshot a.png (no window: the run is headless)")) << headless.out;
}

TEST(ScriptRunner, RunsAFileAndRejectsMissingOnes) {
  autotest::TestGameHost host;
  std::ostringstream out, err;
  auto missing = automation::ScriptRunner(host, {}, out, err).RunFile("/nonexistent/x.scn");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(Has(err.str(), "/nonexistent/x.scn: error: cannot open the script")) << err.str();

  const std::string path = ::testing::TempDir() + "runner_test.scn";
  // Written through a temporary stream, which closes the file before the runner reads it.
  std::ofstream(path) << "boot game\nexpect count(Counter) == 1\n";
  std::ostringstream out2, err2;
  auto ran = automation::ScriptRunner(host, {}, out2, err2).RunFile(path);
  EXPECT_EQ(ran.exitCode, 0) << err2.str();
  EXPECT_EQ(out2.str(), "ok 2: count(Counter) == 1\n1 passed, 0 failed\n");
}

TEST(FieldReader, ListsAnObjectsFieldsForTheOverlay) {
  engine::Engine engine;
  // An empty scene is enough here. The components are added by hand, so the list holds nothing
  // from the test game.
  engine.Scenes().Register(0, "Test", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow(0);
  // Cleared before the Counter is added, since a saved level would show up in its level field.
  engine::Prefs::DeleteAll();
  engine::SceneObject* object = engine.Scenes().ActiveScene()->CreateObject("Manager");
  object->AddComponent<autotest::Counter>()->label = "a \"b\"";
  object->AddComponent<autotest::Walker>();
  // Components come in the order they were added and fields in the order their class lists them.
  // Quotes inside a text are escaped, so a label of a "b" is printed the way a script would write
  // it.
  EXPECT_EQ(automation::FieldReader::Lines(*object),
            (std::vector<std::string>{"Counter.count = 0", "Counter.label = \"a \\\"b\\\"\"", "Counter.mode = \"Idle\"",
                                      "Counter.ratio = 0.5", "Counter.items = 3", "Counter.level = 1",
                                      "Walker.steps = 0"}));
}

}  // namespace
