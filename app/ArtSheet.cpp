// The --art-sheet FILE.png run: every model, effect and icon of the game's art in one labelled
// grid, under a picture of the battlefield with everything in place. Models and effects are
// drawn through the real renderer in a window (each at twice the cell size, then shrunk for
// smooth edges); icons are copied in as they are. Beside the PNG, FILE.cells.json lists each
// cell's place, name and background colour, so that a check can find every cell again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runs.h"
#include "art/Models.h"
#include "art/icons/Icons.h"
#include "art/models/Effects.h"
#include "art/models/ModelKit.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

namespace app {
namespace {

constexpr int kColumns = 8;
constexpr int kCell = 180;          // picture side in the sheet
constexpr int kSuper = 2;           // rendered at twice that, then shrunk
// This height is also written into each JSON entry as "label", so changing it changes the layout
// file as well as the picture.
constexpr int kLabel = 26;
constexpr int kHeader = 34;
constexpr int kGap = 6;
// Eight cells, each followed by a gap, plus one gap before the first: 8 * (180 + 6) + 6 = 1494
// pixels. The window is opened at this width too.
constexpr int kWidth = kColumns * (kCell + kGap) + kGap;
constexpr int kHeroHeight = 520;
// Fixed time step for every frame stepped here, so a pose depends on the number of frames and not
// on how fast the machine draws.
constexpr float kFrame = 1.0f / 60;

const glm::vec3 kSheetColor{0.16f, 0.18f, 0.22f};
const glm::vec3 kModelBackground{0.86f, 0.9f, 0.94f};
const glm::vec3 kEffectBackground{0.2f, 0.23f, 0.28f};
const glm::vec3 kIconBackground{0.72f, 0.78f, 0.86f};

// ---- The sheet's pixels ----

class Sheet {
 public:
  // Four bytes a pixel, in rows from the top. The cast comes before the multiplications, so the
  // byte count is worked out in size_t and not in int.
  Sheet(int width, int height) : _image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)} {
    Fill(0, 0, width, height, kSheetColor);
  }

  engine::Bitmap& Pixels() { return _image; }

  // The box is cut to the image first, so one that hangs over an edge paints just the part inside.
  void Fill(int x0, int y0, int w, int h, glm::vec3 color) {
    for (int y = std::max(y0, 0); y < std::min(y0 + h, _image.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x0 + w, _image.width); ++x) Put(x, y, glm::vec4(color, 1));
  }

  // Copies `src` shrunk by `factor` (box filter) with its top left at (x0, y0).
  void Shrunk(const engine::Bitmap& src, int x0, int y0, int factor) {
    // The division drops pixels that do not fill a whole block. A 360 pixel picture with factor 2
    // gives 180 pixels, each the mean of 2 x 2 source pixels; factor 1 is a plain copy, as the
    // battle view uses it.
    for (int y = 0; y < src.height / factor; ++y)
      for (int x = 0; x < src.width / factor; ++x) {
        glm::vec4 sum(0);
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) sum += Get(src, x * factor + dx, y * factor + dy);
        Put(x0 + x, y0 + y, sum / static_cast<float>(factor * factor));
      }
  }

  // Draws `src` over the background with its own transparency, scaled to fit the box.
  void Over(const engine::Bitmap& src, int x0, int y0, int box) {
    // The cap of 1 means pictures are shrunk but never enlarged. In a box of 160, a 320 x 200
    // picture gets scale 0.5 and becomes 160 x 100, moved down by 30 to sit in the middle; a 64 x
    // 64 one keeps its size.
    const float scale = std::min(1.0f, static_cast<float>(box) / static_cast<float>(std::max(src.width, src.height)));
    const int w = static_cast<int>(static_cast<float>(src.width) * scale), h = static_cast<int>(static_cast<float>(src.height) * scale);
    const int ox = x0 + (box - w) / 2, oy = y0 + (box - h) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Takes the nearest source pixel, measured from the centre of the target pixel: at scale
        // 0.5, x = 3 reads column 7. The min keeps rounding at the far edge from reading past the
        // last column or row.
        const glm::vec4 s = Get(src, std::min(src.width - 1, static_cast<int>((static_cast<float>(x) + 0.5f) / scale)),
                                std::min(src.height - 1, static_cast<int>((static_cast<float>(y) + 0.5f) / scale)));
        const glm::vec4 d = Get(_image, ox + x, oy + y);
        // The colour is weighted by alpha here, so `src` must hold colours that have not been
        // multiplied by alpha already. The result is opaque.
        Put(ox + x, oy + y, glm::vec4(glm::vec3(s) * s.a + glm::vec3(d) * (1 - s.a), 1));
      }
  }

  // White text centred in a box, in the UI's bold face; nothing when the face is missing.
  void Text(const std::string& text, int x0, int y0, int w, int h, float pixels) {
    const engine::ui::Font* font = engine::ui::FontLibrary::Instance().Face(engine::ui::FontStyle::Bold);
    if (!font) return;
    float width = 0;
    int previous = -1;
    std::vector<int> glyphs;
    // The text is taken byte by byte, so one character must be one byte. The unsigned type keeps
    // bytes above 127 from turning into negative character codes.
    for (unsigned char c : text) {
      const int g = font->GlyphIndex(c);
      // Kerning and advance are fractions of the font size, hence the factor. This first pass only
      // measures; the second must add the same amounts or the text will sit off centre.
      if (previous >= 0) width += font->Kerning(previous, g) * pixels;
      width += font->Advance(g) * pixels;
      glyphs.push_back(g);
      previous = g;
    }
    // Text 100 pixels wide in a box of 180 starts 40 pixels in. Text wider than its box starts
    // left of it and spills over on both sides, since drawing is clipped at the sheet's edges and
    // not at the box.
    float pen = static_cast<float>(x0) + (static_cast<float>(w) - width) * 0.5f;
    // Puts the middle between ascent and descent on the middle of the box, with the descent
    // counted as negative. With 0.9 and -0.3 at 20 pixels, the baseline lies 6 pixels below the
    // middle.
    const float baseline = static_cast<float>(y0) + static_cast<float>(h) * 0.5f + (font->Ascent() + font->Descent()) * 0.5f * pixels;
    previous = -1;
    for (int g : glyphs) {
      if (previous >= 0) pen += font->Kerning(previous, g) * pixels;
      const engine::ui::GlyphBitmap bitmap = font->Rasterise(g, pixels);
      for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
          const float a = static_cast<float>(bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x]) / 255.0f;
          // The pen is cut to whole pixels only for placing the glyph. It keeps its fraction
          // between glyphs, so rounding does not add up along the line.
          const int px = static_cast<int>(pen) + bitmap.left + x, py = static_cast<int>(baseline) + bitmap.top + y;
          const glm::vec4 d = Get(_image, px, py);
          // Coverage is the mixing weight, so the empty parts of a glyph's box leave a neighbour's
          // pixels as they were.
          Put(px, py, glm::vec4(glm::mix(glm::vec3(d), glm::vec3(0.96f), a), 1));
        }
      pen += font->Advance(g) * pixels;
      previous = g;
    }
  }

 private:
  // Outside the image this gives transparent black, and Put ignores such a pixel, so the drawing
  // loops need no edge checks of their own.
  static glm::vec4 Get(const engine::Bitmap& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return glm::vec4(0);
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  void Put(int x, int y, glm::vec4 c) {
    if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) return;
    std::uint8_t* p = &_image.rgba[(static_cast<std::size_t>(y) * _image.width + x) * 4];
    // Clamped before scaling so that no value wraps round in a byte, and rounded so that a byte
    // read by Get and put back unchanged keeps its value.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
  }

  engine::Bitmap _image;
};

// ---- The cells ----

enum class CellKind { Model, Effect, Icon };

// The name does double duty: it is the key handed to the art builders and the label printed under
// the picture.
struct Cell {
  std::string name;
  CellKind kind;
};

struct Section {
  std::string title;
  std::vector<Cell> cells;
};

// The order here is the order on the sheet and in the JSON. A model's name must be one that
// Models::Build knows, apart from "Ditch", which ModelCell puts together itself.
std::vector<Section> Sections() {
  std::vector<Section> sections;
  Section enemies{"Enemies", {}};
  for (const std::string& kind : art::Models::EnemyKinds()) enemies.cells.push_back({kind, CellKind::Model});
  enemies.cells.push_back({"GIANT", CellKind::Model});
  enemies.cells.push_back({"Guard", CellKind::Model});
  sections.push_back(enemies);
  Section world{"Castle, ground and obstacles", {}};
  for (const char* name : {"AllyBase", "Battlefield", "Ditch", "SandBag", "RazorWire", "DragCursor", "FreezeActivator", "Bullet"})
    world.cells.push_back({name, CellKind::Model});
  sections.push_back(world);
  Section power{"Power-ups", {}};
  for (const char* name : {"LavaRock", "Meteor", "Aircraft", "AircraftRocket", "MissileLauncher", "BalloonBomber"})
    power.cells.push_back({name, CellKind::Model});
  sections.push_back(power);
  Section effects{"Effects", {}};
  for (const std::string& name : art::Effects::Names()) effects.cells.push_back({name, CellKind::Effect});
  sections.push_back(effects);
  Section icons{"Interface", {}};
  // rfind with position 0 tests whether the name starts with "fx.". This loop and the one for
  // textures use opposite tests, so each icon lands in exactly one of the two sections.
  for (const std::string& name : art::Icons::Names())
    if (name.rfind("fx.", 0) != 0) icons.cells.push_back({name, CellKind::Icon});
  sections.push_back(icons);
  Section textures{"Effect textures", {}};
  for (const std::string& name : art::Icons::Names())
    if (name.rfind("fx.", 0) == 0) textures.cells.push_back({name, CellKind::Icon});
  sections.push_back(textures);
  return sections;
}

// Must add up the same way as the drawing loop in RunArtSheet, or the last rows fall off the
// image. Rows are rounded up: 9 cells give (9 + 7) / 8 = 2 rows, so that section takes 34 + 2 *
// (180 + 26 + 6) = 458 pixels.
int SheetHeight(const std::vector<Section>& sections) {
  int h = kHeroHeight + kGap;
  for (const Section& s : sections) {
    const int rows = (static_cast<int>(s.cells.size()) + kColumns - 1) / kColumns;
    h += kHeader + rows * (kCell + kLabel + kGap);
  }
  return h + kGap;
}

// ---- Drawing through the renderer ----

// Takes the clips' animation events, which the game's components would handle, so that posing
// a model here reports nothing.
class QuietEvents : public engine::Component {
 public:
  // Returning true claims the call as handled. Other method names are still turned down.
  bool Invoke(std::string_view method, const std::vector<engine::Value>&) override { return method.ends_with("Event"); }
};

// Hands its argument back, null included, so that it can wrap a builder call. Only an Animator on
// the root itself is looked for, not one on a child.
engine::SceneObject* Quiet(engine::SceneObject* root) {
  if (root && root->GetComponent<engine::Animator>()) root->AddComponent<QuietEvents>();
  return root;
}

// Holds the one camera that all shots share. Setup must come first, because the camera pointer is
// null until then, and whatever a shot changes on the camera stays for the next one.
class Studio {
 public:
  Studio(engine::Engine& engine, engine::SdlWindow& window, engine::GlRenderer& gl) : _engine(engine), _window(window), _gl(gl) {}

  engine::Scene& Scene() { return *_engine.Scenes().ActiveScene(); }
  engine::Camera& Camera() { return *_camera; }

  void Setup() {
    engine::SceneObject* cam = Scene().CreateObject("Sheet Camera");
    _camera = cam->AddComponent<engine::Camera>();
    _camera->fieldOfView = 30;
    _camera->nearClipPlane = 0.1f;
    _camera->farClipPlane = 600;
    _camera->isMain = true;
    engine::SceneObject* sun = Scene().CreateObject("Sun");
    sun->transform.SetEulerAngles({48, 150, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.0f;
    light->shadowStrength = 0.6f;
  }

  // Advances the whole engine, not one object: everything still alive in the scene moves on.
  // Twelve frames are 0.2 seconds of game time.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) _engine.Frame(kFrame);
  }

  // The current view, `size` pixels, read back.
  engine::Bitmap Shoot(glm::ivec2 size, glm::vec3 background) {
    engine::Input::SetWindowSize(glm::vec2(size));
    _camera->clearColor = glm::vec4(background, 1);
    // The draw list is a member filled anew for each shot. The scene is collected as it stands, so
    // Step has to run before this for a model to be in its pose.
    _collector.Collect(_engine.Service<engine::RenderWorld>(), _engine.Service<engine::RenderSettings>(), _camera, _list);
    _gl.Render(_list, size, glm::vec2(size));
    // Read before the swap, because OpenGL leaves the back buffer's contents undefined afterwards.
    engine::Bitmap image = _gl.ReadPixels(size);
    _window.SwapBuffers();
    return image;
  }

  // Points the camera at a box from the front, a little to the right and above.
  void Frame(glm::vec3 lo, glm::vec3 hi, glm::vec3 direction = {0.8f, 0.42f, 0.9f}) {
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal is the radius of a sphere round it. The lower limit keeps the camera
    // from ending up inside a tiny or empty-sized box.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.2f);
    // A sphere just fits the view at radius / sin(half the angle). With 30 degrees and radius 1
    // that is 3.86, and the 0.92 moves the camera in to about 3.55 for a fuller picture, at the
    // price of a tighter margin.
    const float distance = radius / std::sin(glm::radians(_camera->fieldOfView * 0.5f)) * 0.92f;
    _camera->GetTransform().SetPosition(centre + glm::normalize(direction) * distance);
    _camera->GetTransform().LookAt(centre);
    // The planes are drawn close round the subject: for radius 1 at distance 3.55, near is 1.55
    // and far is 6.55. The floor of 0.05 keeps near positive when a wide field of view brings the
    // camera close.
    _camera->nearClipPlane = std::max(0.05f, distance - radius * 2);
    _camera->farClipPlane = distance + radius * 3;
  }

 private:
  engine::Engine& _engine;
  engine::SdlWindow& _window;
  engine::GlRenderer& _gl;
  engine::Camera* _camera = nullptr;
  engine::RenderCollector _collector;
  engine::SceneDrawList _list;
};

// Gives the box in world space round the enabled meshes under `root`. It starts inside out, so the
// first vertex sets both corners.
bool Bounds(const engine::SceneObject& root, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(1e9f);
  hi = glm::vec3(-1e9f);
  for (const engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->mesh || !r->Enabled()) continue;
    // Each vertex is moved into the world before measuring, so turned and scaled parts give a
    // tight box.
    const glm::mat4& m = r->GetTransform().LocalToWorld();
    for (const glm::vec3& p : r->mesh->positions) {
      const glm::vec3 w(m * glm::vec4(p, 1));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  // With no vertex found the corners are still inside out, and this is false.
  return lo.x <= hi.x;
}

bool ParticleBounds(const engine::SceneObject& root, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(1e9f);
  hi = glm::vec3(-1e9f);
  for (const engine::ParticleSystem* system : root.GetComponentsInChildren<engine::ParticleSystem>())
    for (const engine::LiveParticle& p : system->LiveParticles()) {
      // A particle counts as a cube with its size as the side, half on each side of its position.
      lo = glm::min(lo, p.position - p.size * 0.5f);
      hi = glm::max(hi, p.position + p.size * 0.5f);
    }
  return lo.x <= hi.x;
}

// Two marked spots in a patch of field: one closed, one dug open with its water showing.
engine::SceneObject* DitchPair(engine::Scene& scene) {
  // The same array cuts the holes and places the spots below, so the two stay lined up. A hole's
  // centre is given as x and z, which is why center.y ends up as the world's z.
  const art::GroundHole holes[] = {{{-1.6f, 60}, {2.5f, 2.5f}}, {{1.6f, 60}, {2.5f, 2.5f}}};
  engine::SceneObject* root = art::Models::Battlefield(scene, holes);
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject* ditch = art::Models::DitchSpot(scene);
    // Hung under the field's root so that ModelCell gets rid of both spots by destroying that one
    // object.
    ditch->transform.SetParent(&root->transform);
    ditch->transform.SetPosition({holes[i].center.x, 0, holes[i].center.y});
    ditch->transform.SetLocalScale(glm::vec3(2.5f));
    if (i == 1) {
      // Opens the second spot: its ground is sunk and the normally separate "obstacleControl" part
      // is switched on. Both names must exist in the model, as the results are used unchecked.
      art::ModelKit::Find(*ditch, "ground")->transform.SetLocalPosition({0, -1, 0});
      art::ModelKit::Find(*ditch, "obstacleControl")->SetActive(true);
    }
  }
  return root;
}

engine::Bitmap ModelCell(Studio& studio, const std::string& name) {
  const bool ditch = name == "Ditch";
  engine::SceneObject* root = ditch ? DitchPair(studio.Scene()) : Quiet(art::Models::Build(name, studio.Scene()));
  // Trails the game starts itself burn here too.
  for (engine::ParticleSystem* system : root->GetComponentsInChildren<engine::ParticleSystem>())
    if (!system->playOnEnable) system->Play();
  // Twelve frames are 0.2 seconds; the battlefield gets a single frame.
  studio.Step(name == "Battlefield" ? 1 : 12);  // animators and effects settle into a pose
  glm::vec3 lo, hi;
  engine::Bitmap shot;
  if (ditch) {
    // A fixed box round the two spots. The root is a whole battlefield, so measuring it would
    // leave the ditches tiny in the picture.
    studio.Frame({-3.2f, -0.5f, 58.5f}, {3.2f, 0.5f, 61.5f}, {0.4f, 0.9f, 0.8f});
  } else if (name == "Battlefield") {
    // Seen from high above the castle end: the whole field and the woods round it.
    studio.Camera().GetTransform().SetPosition({0, 95, -55});
    // This view is set by hand, so the clip planes are too; Frame, which normally sets them, is
    // not called here.
    studio.Camera().GetTransform().LookAt({0, 0, 45});
    studio.Camera().nearClipPlane = 1;
    studio.Camera().farClipPlane = 400;
  } else if (Bounds(*root, lo, hi)) {
    studio.Frame(lo, hi);
  }
  shot = studio.Shoot(glm::ivec2(kCell * kSuper), kModelBackground);
  // Switched off at once because Destroy does not finish here; the frame that RunArtSheet steps
  // after each cell lets the object go.
  root->SetActive(false);
  engine::Destroy(root);
  return shot;
}

engine::Bitmap EffectCell(Studio& studio, const std::string& name) {
  engine::SceneObject* effect = art::Effects::Create(name, studio.Scene());
  auto* system = effect->GetComponent<engine::ParticleSystem>();
  if (!system->playOnEnable) system->Play();
  const bool looping = system->looping;
  if (name == "meteorRain") effect->transform.SetPosition({0, 14, 0});
  if (name == "fireTrail" || name == "burningGround") {
    // A moving source leaves its trail behind.
    for (int i = 0; i < 50; ++i) {
      // Moves 0.08 units a frame, or 4.8 a second, and ends at z = -3.92. The step comes after
      // each move, so particles are given off along the way and not all in one place.
      effect->transform.SetPosition({0, 0, -0.08f * static_cast<float>(i)});
      studio.Step(1);
    }
  } else {
    // A looping effect gets a full second to fill out. A single burst is caught after 8 frames,
    // about 0.13 seconds, and the muzzle flash after 2, while there is still something to see.
    studio.Step(looping ? 60 : (name == "muzzleFlash" ? 2 : 8));
  }
  glm::vec3 lo(-1), hi(1);
  ParticleBounds(*effect, lo, hi);
  studio.Frame(lo, hi, {0.3f, 0.25f, 1.0f});
  engine::Bitmap shot = studio.Shoot(glm::ivec2(kCell * kSuper), kEffectBackground);
  effect->SetActive(false);
  engine::Destroy(effect);
  return shot;
}

// Everything together on the battlefield, seen from behind the castle as the player sees it.
engine::Bitmap Hero(Studio& studio, std::vector<engine::SceneObject*>& built) {
  // Every root object made here goes into `built`. The caller must destroy them all, or they will
  // stand in the pictures of the cells that follow.
  engine::Scene& scene = studio.Scene();
  const glm::vec2 ditches[] = {{-5, 12}, {4.5f, 15}, {-1, 21}};
  std::vector<art::GroundHole> holes;
  for (glm::vec2 d : ditches) holes.push_back({d, {2.5f, 2.5f}});
  built.push_back(art::Models::Battlefield(scene, holes));
  built.push_back(art::Models::AllyBase(scene));
  for (glm::vec2 d : ditches) {
    engine::SceneObject* ditch = art::Models::DitchSpot(scene);
    ditch->transform.SetPosition({d.x, 0, d.y});
    ditch->transform.SetLocalScale(glm::vec3(2.5f));
    built.push_back(ditch);
  }
  // The middle ditch is open.
  engine::SceneObject* open = built.back();
  art::ModelKit::Find(*open, "ground")->transform.SetLocalPosition({0, -1, 0});
  art::ModelKit::Find(*open, "obstacleControl")->SetActive(true);
  for (float x : {-3.0f, 0.0f, 3.0f}) {
    engine::SceneObject* guard = Quiet(art::Models::Guard(scene));
    guard->transform.SetPosition({x, 0, 6.5f});
    built.push_back(guard);
  }
  // Silences, places and records an object in one go; yaw is in degrees. The object must not be
  // null.
  auto place = [&](engine::SceneObject* o, glm::vec3 at, float yaw) {
    Quiet(o);
    o->transform.SetPosition(at);
    o->transform.SetEulerAngles({0, yaw, 0});
    built.push_back(o);
  };
  for (int i = 0; i < 4; ++i) place(art::Models::SandBag(scene), {-10.5f + 1.15f * static_cast<float>(i), 0, 8.5f}, 90);
  for (int i = 0; i < 3; ++i) place(art::Models::RazorWire(scene), {6.5f + 1.15f * static_cast<float>(i), 0, 9.5f}, 90);
  const auto& kinds = art::Models::EnemyKinds();
  for (int i = 0; i < 15; ++i) {
    // Spreads the enemies without random numbers. As 7 and 19 share no factor, the 15 values of x
    // all differ: i = 0, 1, 2, 3 give -9, -2, 5, -7, and x stays within -9 to 9.
    const float x = -9 + static_cast<float>((i * 7) % 19);
    // Each enemy stands further back than the first, with a small stagger: i = 1 gives 13 + 1.9 +
    // 1 = 15.9, and the last, i = 14, gives 41.6, in front of the boss at 47.
    const float z = 13 + 1.9f * static_cast<float>(i) + static_cast<float>(i % 3);
    place(art::Models::Enemy(kinds[static_cast<std::size_t>(i) % kinds.size()], scene), {x, 0.0377f, z}, 180);
  }
  place(art::Models::Boss(scene), {2, 0.0377f, 47}, 160);
  place(art::Models::LavaRock(scene), {-4, 1.1f, 30}, 0);
  place(art::Models::Aircraft(scene), {6, 9, 24}, 200);
  place(art::Models::BalloonBomber(scene), {-8, 5, 36}, 0);
  studio.Step(40);

  auto& settings = engine::RenderSettings::Current();
  settings.fog = true;
  // Same colour as the cleared background, so distant ground fades into it without a visible edge.
  settings.fogColor = kModelBackground;
  settings.fogStartDistance = 45;
  settings.fogEndDistance = 140;
  studio.Camera().fieldOfView = 42;
  studio.Camera().nearClipPlane = 0.5f;
  studio.Camera().farClipPlane = 300;
  studio.Camera().GetTransform().SetPosition({0, 21, -13});
  studio.Camera().GetTransform().LookAt({0, 0, 23});
  engine::Bitmap shot = studio.Shoot({kWidth - 2 * kGap, kHeroHeight}, kModelBackground);
  // Fog and field of view are shared with the cell pictures, so both are put back. The clip planes
  // need no such care, since Frame and the battlefield's own view set them again.
  settings.fog = false;
  studio.Camera().fieldOfView = 30;
  return shot;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "gravelmoor: --art-sheet: %s\n", message.c_str());
  return 1;
}

}  // namespace

// The path option must be set, as it is read unchecked. Returns 0 when both files are written, 1
// for a failure on the way and 2 when there is no display.
int RunArtSheet(const Options& options) {
  const std::string path = *options.artSheetPath;
  if (std::string reason = engine::SdlWindow::NoDisplayReason(); !reason.empty()) {
    std::fprintf(stderr, "gravelmoor: no display found (%s); run --art-sheet under xvfb-run\n", reason.c_str());
    return 2;
  }
  // Seeded before anything is built, so that the same seed starts the random numbers from the same
  // place.
  engine::Random::Seed(options.seed);
  engine::Audio::UseBackend(engine::AudioBackendKind::Silent);
  engine::Engine engine;
  engine::Input::Install(engine);
  std::string error;
  engine::WindowSettings settings;
  settings.title = "Gravelmoor art sheet";
  // The window has to hold the largest picture, because shots are drawn in it: 520 pixels high for
  // the battle view against 360 for a cell.
  settings.size = {kWidth, std::max(kHeroHeight, kCell * kSuper)};
  // Without this, each shot's buffer swap could wait for the screen's refresh.
  settings.vsync = false;
  auto window = engine::SdlWindow::Open(settings, error);
  if (!window) return Fail("no window: " + error);
  auto gl = engine::GlRenderer::Create(error);
  if (!gl) return Fail("cannot draw: " + error);
  // The system may grant less than was asked for. Pixels outside the drawable area cannot be read
  // back reliably, so a smaller one ends the run.
  const glm::ivec2 drawable = window->DrawableSize();
  if (drawable.x < kWidth - 2 * kGap || drawable.y < std::max(kHeroHeight, kCell * kSuper))
    return Fail("the window's drawable area is too small (" + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) + ")");
  window->PumpEvents();

  // An empty scene is enough, but one has to be loaded before Studio::Setup, which creates the
  // camera and sun in the active scene.
  engine.Scenes().Register(0, "Art sheet", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow(0);
  auto& environment = engine::RenderSettings::Current();
  environment.ambientColor = {0.5f, 0.53f, 0.6f};
  environment.shadowDistance = 120;
  Studio studio(engine, *window, *gl);
  studio.Setup();

  const std::vector<Section> sections = Sections();
  Sheet sheet(kWidth, SheetHeight(sections));
  nlohmann::json cells = nlohmann::json::array();
  // Adds one entry to the layout. Places are in sheet pixels from the top left, and the background
  // is three numbers from 0 to 1, not bytes.
  auto note = [&](const std::string& name, const char* kind, int x, int y, int w, int h, glm::vec3 background) {
    cells.push_back({{"name", name}, {"kind", kind}, {"x", x}, {"y", y}, {"w", w}, {"h", h},
                     {"label", kLabel}, {"background", {background.r, background.g, background.b}}});
  };

  std::vector<engine::SceneObject*> heroObjects;
  const engine::Bitmap hero = Hero(studio, heroObjects);
  sheet.Shrunk(hero, kGap, kGap, 1);
  note("Battle view", "hero", kGap, kGap, hero.width, hero.height, kModelBackground);
  for (engine::SceneObject* o : heroObjects) {
    o->SetActive(false);
    engine::Destroy(o);
  }
  // The frame lets the battle's objects go before the first cell is built.
  studio.Step(1);

  int y = kHeroHeight + kGap;
  for (const Section& section : sections) {
    sheet.Text(section.title, kGap, y, kWidth - 2 * kGap, kHeader, 20);
    y += kHeader;
    for (std::size_t i = 0; i < section.cells.size(); ++i) {
      const Cell& cell = section.cells[i];
      // Cells fill row by row: i = 10 is column 2 of row 1, so x = 6 + 2 * 186 = 378 and top is y
      // + 212.
      const int x = kGap + static_cast<int>(i % kColumns) * (kCell + kGap);
      const int top = y + static_cast<int>(i / kColumns) * (kCell + kLabel + kGap);
      glm::vec3 background = kModelBackground;
      if (cell.kind == CellKind::Model) {
        sheet.Shrunk(ModelCell(studio, cell.name), x, top, kSuper);
      } else if (cell.kind == CellKind::Effect) {
        background = kEffectBackground;
        sheet.Shrunk(EffectCell(studio, cell.name), x, top, kSuper);
      } else {
        background = kIconBackground;
        // Painted first because Over blends an icon with what is already on the sheet. It also
        // leaves a plain cell when no picture is found for the name.
        sheet.Fill(x, top, kCell, kCell, background);
        if (const engine::Bitmap* icon = art::Icons::Picture(cell.name)) sheet.Over(*icon, x + 10, top + 10, kCell - 20);
      }
      studio.Step(1);  // lets the cell's objects go before the next is built
      sheet.Fill(x, top + kCell, kCell, kLabel, {0.1f, 0.11f, 0.14f});
      sheet.Text(cell.name, x, top + kCell, kCell, kLabel, 14);
      note(cell.name, cell.kind == CellKind::Model ? "model" : cell.kind == CellKind::Effect ? "effect" : "icon", x, top,
           kCell, kCell, background);
    }
    // Moves past the rows, with a part-filled last row counted whole, just as SheetHeight does.
    y += ((static_cast<int>(section.cells.size()) + kColumns - 1) / kColumns) * (kCell + kLabel + kGap);
  }

  if (!engine::ImageFile::WritePng(sheet.Pixels(), path, error)) return Fail(error);
  // "sheet.png" gives "sheet.cells.json". The test is case-sensitive, and a path without that
  // ending is kept whole: "sheet.PNG" gives "sheet.PNG.cells.json".
  const std::string layoutPath = path.substr(0, path.size() - (path.ends_with(".png") ? 4 : 0)) + ".cells.json";
  std::ofstream layout(layoutPath);
  layout << nlohmann::json{{"width", sheet.Pixels().width}, {"height", sheet.Pixels().height}, {"cells", cells}}.dump(1) << "\n";
  // A stream that failed to open stays failed, so this check after writing covers opening too.
  if (!layout) return Fail("cannot write " + layoutPath);
  // The count includes the battle view, which has an entry of its own.
  engine::Log::Info("Art sheet written to {} ({} cells; layout in {})", path, cells.size(), layoutPath);
  return 0;
}

}  // namespace app
