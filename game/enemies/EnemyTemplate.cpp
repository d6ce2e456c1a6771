#include "game/enemies/EnemyTemplate.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "game/enemies/Disease.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyLooks.h"
#include "game/enemies/EnemyQueueSensor.h"
#include "presentation/sound/SoundEffect.h"

namespace {

constexpr float kMaxAgentRadius = 1.0f;  // the crowd's widest
constexpr float kTurnSpeed = 540;          // degrees per second: enemies face where they go
// How far past the body the queue sensor reaches: agents keep a little apart, so bodies in a
// queue never quite touch.
constexpr float kQueueReach = 0.45f;

// A sound on its own child object; left out while the game has no such sound. One that sounds
// when its object is shown is a crowd effect: thirty enemies may show theirs in one frame.
engine::AudioSource* Sound(engine::Scene& scene, engine::Transform& parent, const char* name, const char* sound,
                           bool playOnActivate) {
  auto clip = EnemyLooks::Sound(sound);
  if (!clip) return nullptr;
  engine::SceneObject* object = scene.CreateObject(name, &parent);
  object->SetActive(false);  // wakes with its clip set, not before
  if (playOnActivate) return VellTemplate::SoundEffect::AddTo(*object, std::move(clip), VellTemplate::SoundPriority::Crowd)->Source();
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip(std::move(clip));
  source->SetPlayOnAwake(false);
  object->SetActive(true);
  return source;
}

void AddBossParts(Enemy& enemy, engine::Scene& scene, engine::Transform& root) {
  engine::SceneObject* hole = scene.CreateObject("bossWalkHoleCollider", &root);
  auto* box = hole->AddComponent<engine::BoxCollider>();
  box->SetSize({0.6f, 0.3f, 0.6f});
  box->SetTrigger(true);
  hole->SetLayer(engine::Layers::IgnoreRaycast);
  hole->SetActive(false);
  enemy.bossWalkHoleCollider = hole;
  enemy.bossFootstepAudioSource = Sound(scene, root, "bossFootstepAudioSource", "bossFootstep", false);
  enemy.bossGrowlAudioSource = Sound(scene, root, "bossGrowlAudioSource", "bossGrowl", false);
  enemy.bossDeathAudioSource = Sound(scene, root, "bossDeathAudioSource", "bossDeath", false);
}

// The body's capsule stands on the ground: its centre is half its height up.
engine::CapsuleCollider* AddBody(engine::SceneObject& root, float radius, float height) {
  auto* body = root.AddComponent<engine::CapsuleCollider>();
  body->SetRadius(radius);
  body->SetHeight(height);
  body->SetCenter({0, height / 2, 0});
  return body;
}

engine::NavAgent* AddAgent(engine::SceneObject& root, float radius) {
  auto* agent = root.AddComponent<engine::NavAgent>();
  agent->SetRadius(std::min(radius + 0.05f, kMaxAgentRadius));
  agent->SetAngularSpeed(kTurnSpeed);
  return agent;
}

// What a finger hits on a frozen enemy: the whole body from the feet up, a little wider than
// it, since a fingertip is coarse next to a distant body.
constexpr float kShatterMargin = 0.35f;

engine::CapsuleCollider* AddShatterCollider(engine::Scene& scene, engine::Transform& root, float radius, float height) {
  engine::SceneObject* shatter = scene.CreateObject("iceShatterCollider", &root);
  shatter->SetLayer(engine::Layers::Enemy);
  auto* body = shatter->AddComponent<engine::CapsuleCollider>();
  body->SetRadius(radius + kShatterMargin);
  body->SetHeight(height + 2 * kShatterMargin);
  body->SetCenter({0, height / 2, 0});
  body->SetTrigger(true);
  body->SetEnabled(false);
  return body;
}

// Off until the enemy walks into an obstacle's effect area; on the "Ignore Raycast" layer, so
// that no ray aimed at enemies meets it.
engine::SphereCollider* AddQueueSensor(engine::Scene& scene, engine::Transform& root, float radius, float height) {
  engine::SceneObject* ring = scene.CreateObject("queueSensor", &root);
  ring->SetLayer(engine::Layers::IgnoreRaycast);
  auto* ball = ring->AddComponent<engine::SphereCollider>();
  ball->SetRadius(radius + kQueueReach);
  ball->SetCenter({0, std::min(radius + kQueueReach, height / 2), 0});
  ball->SetTrigger(true);
  ball->SetEnabled(false);
  return ball;
}

void CopyTuning(const EnemyTemplate& kind, Enemy& enemy) {
  enemy.isBoss = kind.isBoss;
  enemy.maxHealth = enemy.health = kind.maxHealth;
  enemy.damage = kind.damage;
  enemy.jumpPower = kind.jumpPower;
  enemy.hardStopSpeed = kind.hardStopSpeed;
  enemy.smoothStopSpeed = kind.smoothStopSpeed;
  enemy.isImmuneToDitch = kind.isImmuneToDitch;
  enemy.isImmuneToSandbag = kind.isImmuneToSandbag;
  enemy.isImmuneToRazorWire = kind.isImmuneToRazorWire;
  enemy.isImmuneToFreeze = kind.isImmuneToFreeze;
}

// The blood burst where a bullet reaches the body: a volume round the body that only bullets
// answer to (it is untagged, so nothing else takes it for the enemy).
void AddWound(engine::Scene& scene, engine::Transform& root, float radius, float height) {
  engine::SceneObject* wound = scene.CreateObject("Disease", &root);
  wound->SetLayer(engine::Layers::Wound);
  wound->transform.SetLocalPosition({0, height / 2, 0});
  auto* volume = wound->AddComponent<engine::SphereCollider>();
  volume->SetRadius(std::max(radius, height / 2) + 0.1f);
  volume->SetTrigger(true);
  auto* disease = wound->AddComponent<Disease>();
  disease->bloodExplosion = EnemyLooks::Effect("bloodBurst", *wound, false);
  disease->bloodExplosion->GetTransform().SetLocalPosition(glm::vec3(0));
}

void AddEffectsAndSounds(Enemy& enemy, engine::Scene& scene, engine::SceneObject& root) {
  engine::Transform& t = root.transform;
  enemy.deadParticle = EnemyLooks::Effect("deathPuff", root, false);
  enemy.freezeStartEffect = EnemyLooks::Effect("freezeStart", root, true);
  enemy.iceShatterEffect = EnemyLooks::Effect("iceShatter", root, true);
  enemy.waterSplashEffect = EnemyLooks::Effect("waterSplash", root, true);
  enemy.iceShatterAudioSource = Sound(scene, t, "iceShatterAudioSource", "shatter", true);
  for (const char* splash : {"splash", "splash2"})
    if (engine::AudioSource* source = Sound(scene, t, splash, splash, true)) enemy.splashAudioSources.emplace_back(source);
}

}  // namespace

Enemy* EnemyTemplate::Instantiate(engine::Scene& scene, glm::vec3 at, glm::quat rotation) const {
  engine::SceneObject* root = EnemyLooks::Build(model, isBoss, scene);
  root->SetName(name);
  root->SetTag(std::string(engine::Tags::Enemy));
  root->SetLayer(engine::Layers::Enemy);
  root->transform.SetPosition(at);
  root->transform.SetRotation(rotation);
  root->transform.SetLocalScale(glm::vec3(scale));
  if (!root->GetComponent<engine::Animator>())
    engine::Log::Warning("EnemyTemplate \"{}\": the model has no animator; the enemy will not attack or die", name);

  engine::CapsuleCollider* body = AddBody(*root, radius, height);
  engine::NavAgent* agent = AddAgent(*root, radius);
  engine::CapsuleCollider* shatterBody = AddShatterCollider(scene, root->transform, radius, height);

  // Awake now: the enemy keeps this size as the one it grows back to.
  Enemy* enemy = root->AddComponent<Enemy>();
  CopyTuning(*this, *enemy);
  enemy->skinnedMeshRenderer = EnemyLooks::Body(*root);
  for (engine::SceneObject* point : EnemyLooks::BulletPoints(*root)) enemy->bulletPoints.emplace_back(point);
  enemy->navMeshAgent = agent;
  enemy->col = body;
  enemy->iceShatterCollider = shatterBody;
  if (!isBoss) {
    engine::SphereCollider* queue = AddQueueSensor(scene, root->transform, radius, height);
    queue->GetSceneObject().AddComponent<EnemyQueueSensor>()->enemy = enemy;
    enemy->queueSensor = queue;
  }
  AddEffectsAndSounds(*enemy, scene, *root);
  AddWound(scene, root->transform, radius, height);
  if (isBoss) AddBossParts(*enemy, scene, root->transform);
  return enemy;
}
