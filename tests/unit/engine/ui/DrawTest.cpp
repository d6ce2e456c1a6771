/*
 * Builds small canvases in a UiWorld, asks it for the draw list, and compares the resulting quads
 * with what the tree should paint. The quads come in paint order, so a later entry covers an
 * earlier one, and the order itself is part of what is checked. Other tests follow colour and
 * alpha through canvas groups, buttons and backdrops, or work out corner positions in window
 * pixels. Where a test reads quads by index it relies on that same order. The time scale is set
 * through static calls on engine::Time, so a test that stops the clock sets it back to 1 at its
 * end.
 */
#include "engine/core/Time.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/unit/engine/ui/UiWorld.h"

namespace {

using engine::ui::Image;
using uitest::UiWorld;

Image* AddImage(engine::SceneObject* object, glm::vec4 color) {
  auto* image = object->AddComponent<Image>();
  image->color = color;
  return image;
}

// Paint order is depth first: an object comes before its children, and its whole branch before its
// next sibling. Here that gives first, child, second. The canvas with the higher sortOrder
// follows, although it was created first.
TEST(UiDraw, SiblingOrderThenCanvasSortOrderPutLaterOnTop) {
  UiWorld world;
  auto* top = world.Canvas("top", 5);
  AddImage(world.Element("overlay", top, {0, 0}, {10, 10}), {0, 0, 1, 1});
  auto* bottom = world.Canvas("bottom", 0);
  auto* first = world.Element("first", bottom, {0, 0}, {10, 10});
  AddImage(first, {1, 0, 0, 1});
  AddImage(world.Element("second", bottom, {0, 0}, {10, 10}), {0, 1, 0, 1});
  AddImage(world.Element("child", first, {0, 0}, {10, 10}), {1, 1, 0, 1});

  // Draws again on each call, so the second comparison sees the reordered tree and not a stored
  // list.
  auto colors = [&] {
    std::vector<glm::vec4> seen;
    for (const auto& q : world.Draw().quads) seen.push_back(q.color);
    return seen;
  };
  EXPECT_EQ(colors(), (std::vector<glm::vec4>{{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));

  first->transform.SetAsLastSibling();  // "bring to front"
  // Moving first to the end takes its child along, giving second, first, child. With -1 against 0
  // the top canvas is now painted before them all, so blue leads the list.
  top->GetComponent<engine::ui::Canvas>()->sortOrder = -1;
  EXPECT_EQ(colors(), (std::vector<glm::vec4>{{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}}));
}

// The nested canvas has two ties to its parent, place and fade, but not paint order. At order 2 it
// is painted after the middle canvas at 1, although the canvas that contains it is at 0.
TEST(UiDraw, NestedCanvasLaysOutInItsParentButDrawsAtItsOwnOrder) {
  UiWorld world;
  auto* low = world.Canvas("low", 0);
  // The group sits on the low canvas, so it halves the alpha of lowSibling and of the nested
  // image, while the middle canvas stays at 1.
  low->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
  auto* holder = world.Element("holder", low, {-300, 0}, {200, 200});
  auto* nested = world.Element("nested", holder, {0, 0}, {100, 100});
  nested->AddComponent<engine::ui::Canvas>()->sortOrder = 2;
  AddImage(nested, {1, 0, 0, 1});
  AddImage(world.Element("lowSibling", low, {0, 0}, {10, 10}), {0, 1, 0, 1});
  auto* middle = world.Canvas("middle", 1);
  AddImage(world.Element("middleImage", middle, {0, 0}, {10, 10}), {0, 0, 1, 1});
  const auto quads = world.Draw().quads;
  // An ASSERT and not an EXPECT, because the lines below index the list and must not run if it is
  // shorter.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].color, glm::vec4(0, 1, 0, 0.5f));
  EXPECT_EQ(quads[1].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(quads[2].color, glm::vec4(1, 0, 0, 0.5f));  // the parent's group still fades it
  // The canvas centre is at x 540, the holder sits 300 to its left, and half of the nested width
  // is 50, so the left edge is at 190. The raycast below hits that very edge, at the middle of the
  // height.
  EXPECT_NEAR(quads[2].corners[0].x, 540 - 300 - 50, 1e-3f);
  EXPECT_EQ(world.Ui().Raycast({190, 960}).target.Get(), nested);
}

// Four images, each kept out of the list for its own reason: inactive itself, under an inactive
// parent, component disabled, and alpha 0.
TEST(UiDraw, InactiveObjectsDisabledGraphicsAndClearImagesDrawNothing) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* hidden = world.Element("hidden", canvas, {0, 0}, {10, 10});
  AddImage(hidden, glm::vec4(1));
  AddImage(world.Element("underHidden", hidden, {0, 0}, {10, 10}), glm::vec4(1));
  AddImage(world.Element("disabled", canvas, {0, 0}, {10, 10}), glm::vec4(1))->SetEnabled(false);
  AddImage(world.Element("clear", canvas, {0, 0}, {10, 10}), {1, 1, 1, 0});
  hidden->SetActive(false);
  EXPECT_TRUE(world.Draw().quads.empty());
  // Brings back hidden and underHidden together, hence 2. The disabled and the clear image still
  // add no quad.
  hidden->SetActive(true);
  EXPECT_EQ(world.Draw().quads.size(), 2u);
  canvas->SetActive(false);
  EXPECT_TRUE(world.Draw().quads.empty());
}

TEST(UiDraw, CanvasGroupAlphaMultipliesDownTheTree) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* outer = world.FullScreen("outer", canvas);
  outer->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
  auto* inner = world.Element("inner", outer, {0, 0}, {10, 10});
  inner->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.4f;
  AddImage(inner, {1, 1, 1, 0.5f});
  AddImage(world.Element("beside", outer, {0, 0}, {10, 10}), {1, 1, 1, 1});
  auto quads = world.Draw().quads;
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].color.a, 0.5f * 0.4f * 0.5f, 1e-6f);
  EXPECT_NEAR(quads[1].color.a, 0.5f, 1e-6f);
  EXPECT_EQ(quads[0].color.r, 1.0f);  // alpha only: the colour itself is not darkened
}

TEST(UiDraw, QuadsAreInWindowPixelsTopLeftFirst) {
  UiWorld world({1920, 1080});  // scale 0.5625, the canvas as wide as the window
  auto* canvas = world.Canvas();
  auto* box = world.Element("box", canvas, {0, 0}, {200, 100}, {0, 1});
  // The pivot matches the top left anchor, so the box hangs from the window's corner. With a
  // centred pivot, three quarters of it would lie outside the window.
  engine::ui::RectTransform::Of(*box).pivot = {0, 1};
  auto* image = AddImage(box, glm::vec4(1));
  // Texture id 7, then the two opposite corners of the part of the texture to show. The smaller v
  // belongs to the top edge, as the uvs table below spells out.
  image->sprite = {7, {0.25f, 0.5f}, {0.75f, 1}};
  auto quads = world.Draw().quads;
  ASSERT_EQ(quads.size(), 1u);
  const float s = 0.5625f, x0 = 0;
  // Canvas points times 0.5625 give window pixels: 200 x 100 becomes 112.5 x 56.25. Corners run
  // top left, top right, bottom right, bottom left, and the uvs must keep the same order or the
  // sprite would appear turned or mirrored.
  const glm::vec2 expected[4] = {{x0, 0}, {x0 + 200 * s, 0}, {x0 + 200 * s, 100 * s}, {x0, 100 * s}};
  const glm::vec2 uvs[4] = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1}, {0.25f, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(quads[0].corners[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(quads[0].corners[i].y, expected[i].y, 1e-3f) << i;
    EXPECT_EQ(quads[0].uvs[i], uvs[i]) << i;
  }
  EXPECT_EQ(quads[0].texture, 7u);
}

// A popup scaled in from its centre still dims the whole window, fading in over real time (a
// paused game's popup too) and out again while the popup shrinks away.
TEST(UiDraw, ABackdropCoversTheWholeWindowAndFadesInAndOut) {
  UiWorld world({720, 1600});
  auto* popup = world.FullScreen("popup", world.Canvas());
  auto* backdrop = popup->AddComponent<engine::ui::Backdrop>();
  backdrop->color = {0, 0, 0, 0.6f};
  popup->transform.SetLocalScale(glm::vec3(0.2f));
  // With scaled time standing still, the fade below can advance on unscaled time alone.
  engine::Time::SetTimeScale(0);
  world.Frames(6);  // 0.1 s: the popup is still small, so the dim waits
  EXPECT_EQ(backdrop->Shown(), 0);
  popup->transform.SetLocalScale(glm::vec3(1));
  // Six frames are 0.1 s, half of the fade, so the expected alpha is 0.6 * 0.5 = 0.3.
  world.Frames(6);
  ASSERT_EQ(world.Draw().quads.size(), 1u);
  const engine::Quad2D quad = world.Draw().quads[0];
  EXPECT_NEAR(quad.color.a, 0.6f * 0.5f, 0.02f);  // halfway through its 0.2 s
  const glm::vec2 corners[4] = {{0, 0}, {720, 0}, {720, 1600}, {0, 1600}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.corners[i], corners[i]) << i;
  // Makes 18 frames since the popup reached full size, more than the 12 the fade needs. The alpha
  // must stop at the backdrop's own 0.6 and not run past it.
  world.Frames(12);
  EXPECT_NEAR(world.Draw().quads[0].color.a, 0.6f, 1e-4f);
  popup->transform.SetLocalScale(glm::vec3(0));  // closed by shrinking, left active
  // One frame more than the 12 of a full fade out. A backdrop faded to nothing adds no quad at
  // all, even though its object is still active.
  world.Frames(13);
  EXPECT_TRUE(world.Draw().quads.empty());
  engine::Time::SetTimeScale(1);
}

// A 64 x 32 texture is twice as wide as high. In a 300 x 300 rectangle the width is the limit, so
// the quad is 300 x 150 and centred, with its top at 960 - 75 = 885.
TEST(UiDraw, PreserveAspectFitsTheSpriteInsideItsRectangle) {
  UiWorld world;
  engine::Bitmap pixels;
  pixels.width = 64;
  pixels.height = 32;
  pixels.rgba.assign(64 * 32 * 4, 255);
  // The texture has to be registered, because the sprite carries just an id and the aspect ratio
  // comes from the size behind that id.
  const engine::TextureId texture = engine::Textures::Add(pixels);
  auto* canvas = world.Canvas();
  auto* image = AddImage(world.Element("icon", canvas, {0, 0}, {300, 300}), glm::vec4(1));
  image->sprite.texture = texture;
  image->preserveAspect = true;
  auto quads = world.Draw().quads;
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].corners[1].x - quads[0].corners[0].x, 300, 1e-3f);
  EXPECT_NEAR(quads[0].corners[3].y - quads[0].corners[0].y, 150, 1e-3f);
  EXPECT_NEAR(quads[0].corners[0].y, 960 - 75, 1e-3f);
}

// The tint and the shrink exist in the draw list alone. The image's colour and the object's scale
// keep their values, so game code that reads or animates them is not disturbed by a press.
TEST(UiDraw, PressedButtonTintsAndScalesWithoutTouchingGameState) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* object = world.Element("button", canvas, {0, 0}, {200, 100});
  auto* image = AddImage(object, {1, 0.5f, 1, 1});
  auto* button = object->AddComponent<engine::ui::Button>();
  button->transition = engine::ui::ButtonTransition::ColorTintAndScale;
  // No fade, so the first draw after the press already shows the final tint.
  button->fadeDuration = 0;
  world.Pointer(engine::PointerPhase::Down, {540, 960}, 1);
  auto pressed = world.Draw().quads;
  ASSERT_EQ(pressed.size(), 1u);
  // The pressed tint of 0.78 multiplies the image's colour channel by channel: 1 becomes 0.78 and
  // 0.5 becomes 0.39. The width shrinks to 200 * 0.95 = 190.
  EXPECT_NEAR(pressed[0].color.r, 0.78f, 1e-5f);
  EXPECT_NEAR(pressed[0].color.g, 0.5f * 0.78f, 1e-5f);
  EXPECT_NEAR(pressed[0].corners[1].x - pressed[0].corners[0].x, 200 * 0.95f, 1e-3f);
  EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 1, 1));
  EXPECT_EQ(object->transform.LocalScale(), glm::vec3(1));

  world.Pointer(engine::PointerPhase::Up, {540, 960}, 1);
  auto released = world.Draw().quads;
  EXPECT_EQ(released[0].color, glm::vec4(1, 0.5f, 1, 1));
  EXPECT_NEAR(released[0].corners[1].x - released[0].corners[0].x, 200, 1e-3f);

  button->interactable = false;
  // The flag is set directly on the component, so a frame runs before the disabled look, half
  // alpha, is read from the list.
  world.Frames();
  EXPECT_NEAR(world.Draw().quads[0].color.a, 0.5f, 1e-5f);
}

// A fade of 0.1 s lasts about 6 frames. After one frame the red channel must lie strictly between
// 1 and 0.78, which rules out both a frozen fade and a jump to the end; 10 more frames are enough
// to finish it.
TEST(UiDraw, ButtonTintFadesOverUnscaledTime) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* object = world.Element("button", canvas, {0, 0}, {200, 100});
  AddImage(object, glm::vec4(1));
  object->AddComponent<engine::ui::Button>()->fadeDuration = 0.1f;
  engine::Time::SetTimeScale(0);  // a pause menu's buttons still animate
  world.Pointer(engine::PointerPhase::Down, {540, 960}, 1);
  const float afterOneFrame = world.Draw().quads[0].color.r;
  EXPECT_LT(afterOneFrame, 1.0f);
  EXPECT_GT(afterOneFrame, 0.78f + 1e-3f);
  world.Frames(10);
  EXPECT_NEAR(world.Draw().quads[0].color.r, 0.78f, 1e-5f);
  engine::Time::SetTimeScale(1);
}

}  // namespace
