/*
 * Sends pointer presses, moves and releases into a UiWorld and checks which objects hear about
 * them. Most tests start from a Hud, a play area with a button above it, with a Recorder on both
 * that logs the calls in order. A press goes to the topmost target under the pointer, or to the
 * nearest ancestor that handles pointers. Whatever took the press keeps the drags and the release,
 * while enter and exit follow the pointer's position. The remaining tests vary what lies on top:
 * canvas order, groups, disabled, hidden or destroyed objects.
 */
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "tests/unit/engine/ui/UiWorld.h"

namespace {

using engine::PointerPhase;
using engine::ui::Button;
using engine::ui::PointerEventData;
using uitest::UiWorld;

// A game component that takes pointers the way an input manager on the play area does.
class Recorder : public engine::Component, public engine::ui::PointerHandler {
 public:
  // Entries are the call's name and the pointer id, such as "down1" or "drag0", in order of
  // arrival.
  std::vector<std::string> calls;
  const PointerEventData* held = nullptr;  // kept across frames, as the game keeps its record
  glm::vec2 lastDelta{0};
  glm::vec2 lastCanvas{0};

  void OnPointerDown(const PointerEventData& d) override {
    Note("down", d);
    // Keeps the address, not a copy, so later moves show through it. It is cleared on the up, so a
    // test has to read it while the pointer is down.
    held = &d;
  }
  void OnPointerUp(const PointerEventData& d) override {
    Note("up", d);
    held = nullptr;
  }
  void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
  void OnPointerEnter(const PointerEventData& d) override { Note("enter", d); }
  void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }
  void OnDrag(const PointerEventData& d) override {
    Note("drag", d);
    lastDelta = d.delta;
  }
  void Note(const char* what, const PointerEventData& d) {
    calls.push_back(std::string(what) + std::to_string(d.pointerId));
    lastCanvas = d.canvasPosition;
  }
  // Matches whole entries, so "up1" does not count "up10".
  int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
};

// A HUD: a transparent play area over the whole screen, a 200 x 100 button in the middle of it.
struct Hud {
  UiWorld world;
  engine::SceneObject* canvas;
  engine::SceneObject* playAreaObject;
  Recorder* playArea;
  engine::SceneObject* buttonObject;
  Button* button;
  Recorder* onButton;
  int clicks = 0;

  explicit Hud(glm::vec2 window = {1080, 1920}) : world(window) {
    canvas = world.Canvas();
    playAreaObject = world.FullScreen("playArea", canvas);
    // Fully transparent, so it adds nothing to the picture, but it still takes pointers.
    playAreaObject->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0};
    playArea = playAreaObject->AddComponent<Recorder>();
    // Created after the play area and so a later sibling, which puts it on top where the two
    // overlap.
    buttonObject = world.Element("OnClick_ActivateDitch", canvas, {0, 0}, {200, 100});
    buttonObject->AddComponent<engine::ui::Image>();
    button = buttonObject->AddComponent<Button>();
    // Button and Recorder share one object and both receive its pointer calls: a tap raises the
    // click count and also appears in the log.
    onButton = buttonObject->AddComponent<Recorder>();
    // The handler captures this, so a Hud must stay where it was built; a copy would go on
    // counting clicks in the first one.
    button->onClick.Subscribe([this] { ++clicks; });
    world.Frames();
  }
};

// In the default window the button spans x 440 to 640 and y 910 to 1010, so the second point is
// well below it and over the play area alone.
const glm::vec2 kOnButton{540, 960}, kBeside{540, 1400};

TEST(UiRouting, PressOnAButtonClicksItAndNeverReachesThePlayArea) {
  Hud hud;
  hud.world.Tap(engine::ui::RectTransform::Of(*hud.buttonObject).ScreenCenter(), 1);
  EXPECT_EQ(hud.clicks, 1);
  // The exit comes right after the click because a lifted finger no longer hovers. Pointer 0, the
  // mouse, behaves differently, as the hover test further down shows.
  EXPECT_EQ(hud.onButton->calls, (std::vector<std::string>{"enter1", "down1", "up1", "click1", "exit1"}));
  EXPECT_TRUE(hud.playArea->calls.empty());
}

TEST(UiRouting, PressBesideAButtonGoesToThePlayArea) {
  Hud hud;
  hud.world.Pointer(PointerPhase::Down, kBeside, 1);
  EXPECT_EQ(hud.playArea->Count("down1"), 1);
  // Checked between down and up, as the release sets it back to null.
  ASSERT_NE(hud.playArea->held, nullptr);
  hud.world.Pointer(PointerPhase::Up, kBeside, 1);
  EXPECT_EQ(hud.playArea->Count("up1"), 1);
  EXPECT_EQ(hud.clicks, 0);
  EXPECT_TRUE(hud.onButton->calls.empty());
}

// A click needs the release to land on the element that took the press. Leaving it on the way does
// not matter, as the second half shows by sliding off and back on.
TEST(UiRouting, ReleasingOutsideTheButtonIsNoClick) {
  Hud hud;
  hud.world.Pointer(PointerPhase::Down, kOnButton, 1);
  hud.world.Pointer(PointerPhase::Move, kBeside, 1);
  hud.world.Pointer(PointerPhase::Up, kBeside, 1);
  EXPECT_EQ(hud.clicks, 0);
  EXPECT_EQ(hud.onButton->Count("up1"), 1);    // the up still goes to what took the down
  EXPECT_EQ(hud.onButton->Count("click1"), 0);
  EXPECT_TRUE(hud.playArea->calls == (std::vector<std::string>{"enter1", "exit1"}));  // hovered, never pressed

  // Sliding back onto the button before letting go is a click again.
  hud.world.Pointer(PointerPhase::Down, kOnButton, 1);
  hud.world.Pointer(PointerPhase::Move, kBeside, 1);
  hud.world.Pointer(PointerPhase::Move, kOnButton, 1);
  hud.world.Pointer(PointerPhase::Up, kOnButton, 1);
  EXPECT_EQ(hud.clicks, 1);
}

// The window has the reference size, so the scale is 1. The delta is the step since the last
// position: 350 - 100 = 250 and 1470 - 1500 = -30, with y growing downwards.
TEST(UiRouting, MovesWhilePressedAreDragsOfThePressedElementWithALiveRecord) {
  Hud hud;
  hud.world.Pointer(PointerPhase::Down, {100, 1500}, 0);
  hud.world.Pointer(PointerPhase::Move, {350, 1470}, 0);
  EXPECT_EQ(hud.playArea->Count("drag0"), 1);
  EXPECT_EQ(hud.playArea->lastDelta, glm::vec2(250, -30));
  hud.world.Pointer(PointerPhase::Move, kOnButton, 0);  // over the button, still the play area's drag
  EXPECT_EQ(hud.playArea->Count("drag0"), 2);
  // Hover and press are tracked apart: the button hears that the pointer came over it, but gets no
  // drag.
  EXPECT_TRUE(hud.onButton->calls == (std::vector<std::string>{"enter0"}));
  ASSERT_NE(hud.playArea->held, nullptr);
  EXPECT_EQ(hud.playArea->held->position, kOnButton);  // the kept record follows the pointer
  EXPECT_EQ(hud.playArea->held->pressPosition, glm::vec2(100, 1500));
  // Released over the button, yet the up goes to the play area and nothing is clicked, because the
  // button never took the down.
  hud.world.Pointer(PointerPhase::Up, kOnButton, 0);
  EXPECT_EQ(hud.playArea->Count("up0"), 1);
  EXPECT_EQ(hud.clicks, 0);
}

// A move with no press before it is enough to enter and leave an element.
TEST(UiRouting, MouseHoverEntersAndExitsTheButton) {
  Hud hud;
  hud.world.Pointer(PointerPhase::Move, kOnButton, 0);
  EXPECT_TRUE(hud.button->IsHovered());
  hud.world.Pointer(PointerPhase::Move, kBeside, 0);
  EXPECT_FALSE(hud.button->IsHovered());
  EXPECT_EQ(hud.onButton->calls, (std::vector<std::string>{"enter0", "exit0"}));
  hud.world.Tap(kOnButton, 0);
  EXPECT_TRUE(hud.button->IsHovered());  // the mouse stays over it after the click
}

// Each pointer id has its own press, so lifting finger 1 must not release finger 2, even though
// both are held by the same play area.
TEST(UiRouting, SecondFingerPressesAndAnyUpReleases) {
  Hud hud;
  hud.world.Pointer(PointerPhase::Down, {100, 1500}, 1);
  hud.world.Pointer(PointerPhase::Down, {900, 1600}, 2);
  hud.world.Pointer(PointerPhase::Up, {100, 1500}, 1);
  EXPECT_EQ(hud.playArea->Count("down1") + hud.playArea->Count("down2"), 2);
  EXPECT_EQ(hud.playArea->Count("up1"), 1);
  EXPECT_EQ(hud.playArea->Count("up2"), 0);
}

// The two expected counts belong to the first half of the test, with the popup over the HUD. The
// interactable flag is used in the second half alone, on the button's own group.
struct BlockCase {
  const char* name;
  bool blocksRaycasts;
  bool interactable;
  int clicks;
  int playAreaDowns;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class UiGroupBlocking : public testing::TestWithParam<BlockCase> {};

// A popup on a higher canvas covers the button with a full-screen image in a canvas group.
TEST_P(UiGroupBlocking, GroupsDecideWhatIsUnderneath) {
  const BlockCase c = GetParam();
  Hud hud;
  auto* popup = hud.world.Canvas("popup", 10);
  auto* panel = hud.world.FullScreen("panel", popup);
  auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
  group->blocksRaycasts = c.blocksRaycasts;
  panel->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.5f};
  // One tap on the button and one beside it. A see-through popup lets both pass, giving one click
  // and one play area down; a blocking one stops both, though nothing on it handles pointers.
  hud.world.Tap(kOnButton, 1);
  hud.world.Tap(kBeside, 1);
  EXPECT_EQ(hud.clicks, c.clicks) << c.name;
  EXPECT_EQ(hud.playArea->Count("down1"), c.playAreaDowns) << c.name;

  // The same group settings on the button's own branch.
  group->blocksRaycasts = false;
  auto* own = hud.buttonObject->AddComponent<engine::ui::CanvasGroup>();
  own->blocksRaycasts = c.blocksRaycasts;
  own->interactable = c.interactable;
  // Clears what the first half recorded, so the counts below stand for a single tap.
  hud.clicks = 0;
  hud.playArea->calls.clear();
  hud.world.Tap(kOnButton, 1);
  // Three outcomes: blocking and interactable clicks; see-through makes the button itself
  // transparent to pointers, so the play area gets the down; blocking but not interactable gives
  // neither.
  const bool reachesButton = c.blocksRaycasts;
  EXPECT_EQ(hud.clicks, reachesButton && c.interactable ? 1 : 0) << c.name;
  EXPECT_EQ(hud.playArea->Count("down1"), reachesButton ? 0 : 1) << c.name;  // a dead button still shields the field
  // The button's own flag was not touched, so the answer has to take the group above it into
  // account.
  EXPECT_EQ(hud.button->IsInteractable(), c.interactable) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Groups, UiGroupBlocking,
                         testing::Values(BlockCase{"blocking", true, true, 0, 0},
                                         BlockCase{"see-through", false, true, 1, 1},
                                         BlockCase{"not interactable", true, false, 0, 0}));

// The top element has a handler but no image, so its rectangle alone is enough to be hit.
TEST(UiRouting, HigherCanvasWinsWhateverTheCreationOrder) {
  UiWorld world;
  auto* top = world.Canvas("top", 3);
  auto* topButton = world.Element("top", top, {0, 0}, {200, 200})->AddComponent<Recorder>();
  auto* bottom = world.Canvas("bottom", 0);
  auto* cover = world.FullScreen("cover", bottom);
  cover->AddComponent<engine::ui::Image>();
  auto* under = cover->AddComponent<Recorder>();
  world.Tap(kOnButton, 1);
  EXPECT_EQ(topButton->Count("click1"), 1);
  EXPECT_TRUE(under->calls.empty());
  // Changed after a tap has already been routed: the order must be read afresh, and the next press
  // goes to the full-screen cover.
  top->GetComponent<engine::ui::Canvas>()->sortOrder = -1;
  world.Tap(kOnButton, 1);
  EXPECT_EQ(under->Count("click1"), 1);
}

// A hit has two parts: the target is the topmost object that takes pointers, the handler is the
// nearest object from there upwards that wants them. Here these are the icon and the button. The
// caption lies above the icon, but is skipped as a target.
TEST(UiRouting, PartsOfAButtonPassThePressToIt) {
  Hud hud;
  auto* icon = hud.world.Element("icon", hud.buttonObject, {0, 0}, {80, 80});
  icon->AddComponent<engine::ui::Image>();  // takes pointers, handles none: the button gets them
  auto* caption = hud.world.Element("caption", hud.buttonObject, {0, 0}, {200, 100});
  caption->AddComponent<engine::ui::Text>()->text = "DIG";  // labels let pointers through
  hud.world.Tap(kOnButton, 1);
  EXPECT_EQ(hud.clicks, 1);
  EXPECT_EQ(hud.world.Ui().Raycast(kOnButton).target.Get(), icon);
  EXPECT_EQ(hud.world.Ui().Raycast(kOnButton).handler.Get(), hud.buttonObject);
}

TEST(UiRouting, AnImageThatHandlesNothingSwallowsThePress) {
  Hud hud;
  // An offset of 400 up on the canvas means 400 less in window y, so its centre is at 960 - 400 =
  // 560. It stands clear of the button and has no pointer handler above it in the tree.
  auto* blocker = hud.world.Element("blocker", hud.canvas, {0, 400}, {300, 300});
  blocker->AddComponent<engine::ui::Image>();
  hud.world.Tap({540, 960 - 400}, 1);
  EXPECT_TRUE(hud.playArea->calls.empty());
  // Still drawn, but no longer a target, so the same tap now reaches the play area.
  blocker->GetComponent<engine::ui::Image>()->raycastTarget = false;
  hud.world.Tap({540, 960 - 400}, 1);
  EXPECT_EQ(hud.playArea->Count("down1"), 1);
}

// Two ways to switch a button off with different results underneath: one that is not interactable
// still takes the press and hides the play area from it, while an inactive one is not hit at all.
TEST(UiRouting, HiddenOrNonInteractableButtonsDoNotClick) {
  Hud hud;
  hud.button->interactable = false;
  hud.world.Tap(kOnButton, 1);
  EXPECT_EQ(hud.clicks, 0);
  EXPECT_TRUE(hud.playArea->calls.empty());
  hud.button->interactable = true;
  hud.buttonObject->SetActive(false);
  hud.world.Tap(kOnButton, 1);
  EXPECT_EQ(hud.clicks, 0);
  EXPECT_EQ(hud.playArea->Count("down1"), 1);  // with the button gone the field is underneath
}

TEST(UiRouting, ClickHandlersMayHideOrDestroyWhatWasPressed) {
  Hud hud;
  // Destroys the button from within its own click, while the pointer release is still being
  // delivered. The routing must cope with the pressed object going away at that moment.
  hud.button->onClick.Subscribe([&] { engine::Destroy(hud.buttonObject); });
  hud.world.Tap(kOnButton, 1);
  EXPECT_EQ(hud.clicks, 1);
  hud.world.Frames();
  hud.world.Tap(kOnButton, 1);  // the button is gone: the field is pressed
  EXPECT_EQ(hud.playArea->Count("down1"), 1);

  // The pressed element disappears between down and up: the up goes nowhere.
  hud.world.Pointer(PointerPhase::Down, kBeside, 2);
  engine::Destroy(hud.playAreaObject);
  hud.world.Frames();
  // The play area and its Recorder are destroyed by now, so hud.playArea must not be read from
  // here on. The check uses the pointer's record instead, which outlives the release and names no
  // pressed object.
  hud.world.Pointer(PointerPhase::Up, kBeside, 2);
  EXPECT_EQ(hud.world.Ui().Pointer(2)->pointerPress.Get(), nullptr);
}

// Subscribers take the place of a handler class here, and a tap must raise them in the order
// enter, click, exit. Down and up have no subscriber and leave no trace in the list.
TEST(UiRouting, PointerEventsComponentRaisesEachCallAsAnEvent) {
  UiWorld world;
  auto* star = world.Element("star", world.Canvas(), {0, 0}, {100, 100})->AddComponent<engine::ui::PointerEvents>();
  std::vector<std::string> seen;
  star->onPointerEnter.Subscribe([&](const PointerEventData&) { seen.push_back("enter"); });
  star->onPointerClick.Subscribe([&](const PointerEventData&) { seen.push_back("click"); });
  star->onPointerExit.Subscribe([&](const PointerEventData&) { seen.push_back("exit"); });
  world.Tap(kOnButton, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "click", "exit"}));
}

// The scale is 1080 / 1920 = 0.5625, and 1920 / 0.5625 gives the width of about 3413 points.
// Pixels and points differ here, so a mix-up that stays unseen at scale 1 would show.
TEST(UiRouting, WideWindowsRouteByCanvasPoints) {
  Hud hud({1920, 1080});  // the canvas grows to 3413 x 1920: its centre is the window's
  const glm::vec2 centre = hud.world.Ui().Fit().size * 0.5f;
  EXPECT_EQ(engine::ui::RectTransform::Of(*hud.buttonObject).ScreenCenter(), glm::vec2(960, 540));
  EXPECT_EQ(hud.world.Ui().CanvasToScreen(centre), glm::vec2(960, 540));
  hud.world.Tap({960, 540}, 0);
  EXPECT_EQ(hud.clicks, 1);
  // Chosen in canvas points and sent in window pixels: x 40 becomes 22.5. The handler must get the
  // canvas position back unchanged.
  hud.world.Pointer(PointerPhase::Down, hud.world.Ui().CanvasToScreen({40, 1500}), 0);
  EXPECT_NEAR(hud.playArea->lastCanvas.x, 40, 1e-3f);
  EXPECT_NEAR(hud.playArea->lastCanvas.y, 1500, 1e-3f);
  hud.world.Pointer(PointerPhase::Up, {10, 10}, 0);  // the play area reaches the window's corner
  EXPECT_EQ(hud.playArea->Count("up0"), 1);
  // The up alone does not prove the area covers the corner, since it would follow the press
  // anywhere; the raycast does.
  EXPECT_EQ(hud.world.Ui().Raycast({10, 10}).target.Get(), hud.playAreaObject);
}

}  // namespace
