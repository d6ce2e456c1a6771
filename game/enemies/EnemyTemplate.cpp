#include "game/enemies/EnemyTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyModels.h"

namespace {

constexpr float kAgentRadius = 0.5f;
constexpr float kBossAgentRadius = 1.0f;  // the crowd's widest
constexpr float kTurnSpeed = 540;          // degrees per second: enemies face where they go

// A sound effect on its own child object; left out while the game has no such sound.
engine::AudioSource* Sound(engine::Scene& scene, engine::Transform& parent, const char* name, bool playOnActivate) {
  auto clip = EnemyModels::Sound(name);
  if (!clip) return nullptr;
  engine::SceneObject* object = scene.CreateObject(name, &parent);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip(std::move(clip));
  source->SetPlayOnAwake(playOnActivate);
  if (playOnActivate) object->SetActive(false);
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
  enemy.bossFootstepAudioSource = Sound(scene, root, "boss footstep", false);
  enemy.bossGrowlAudioSource = Sound(scene, root, "boss growl", false);
  enemy.bossDeathAudioSource = Sound(scene, root, "boss death", false);
}

}  // namespace

Enemy* EnemyTemplate::Instantiate(engine::Scene& scene, glm::vec3 at, glm::quat rotation) const {
  engine::SceneObject* root = scene.CreateObject(name);
  root->SetTag(std::string(engine::Tags::Enemy));
  root->SetLayer(engine::Layers::Enemy);
  root->transform.SetPosition(at);
  root->transform.SetRotation(rotation);
  root->transform.SetLocalScale(glm::vec3(scale));
  const EnemyModel model = EnemyModels::Build(this->model, scene, root->transform);

  auto* body = root->AddComponent<engine::CapsuleCollider>();
  body->SetRadius(0.45f);
  body->SetHeight(2);
  body->SetCenter({0, 1, 0});
  auto* agent = root->AddComponent<engine::NavAgent>();
  agent->SetRadius(isBoss ? kBossAgentRadius : kAgentRadius);
  agent->SetAngularSpeed(kTurnSpeed);
  root->AddComponent<engine::Animator>()->SetController(EnemyModels::Controller(isBoss));

  engine::SceneObject* shatter = scene.CreateObject("iceShatterCollider", &root->transform);
  shatter->SetLayer(engine::Layers::Enemy);
  auto* shatterBall = shatter->AddComponent<engine::SphereCollider>();
  shatterBall->SetRadius(0.7f);
  shatterBall->SetCenter({0, 1, 0});
  shatterBall->SetTrigger(true);
  shatterBall->SetEnabled(false);

  // Awake now: the enemy keeps this size as the one it grows back to.
  Enemy* enemy = root->AddComponent<Enemy>();
  enemy->isBoss = isBoss;
  enemy->maxHealth = enemy->health = maxHealth;
  enemy->damage = damage;
  enemy->jumpPower = jumpPower;
  enemy->hardStopSpeed = hardStopSpeed;
  enemy->smoothStopSpeed = smoothStopSpeed;
  enemy->isImmuneToDitch = isImmuneToDitch;
  enemy->isImmuneToSandbag = isImmuneToSandbag;
  enemy->isImmuneToRazorWire = isImmuneToRazorWire;
  enemy->isImmuneToFreeze = isImmuneToFreeze;
  enemy->skinnedMeshRenderer = model.body;
  for (engine::SceneObject* point : model.bulletPoints) enemy->bulletPoints.emplace_back(point);
  enemy->navMeshAgent = agent;
  enemy->col = body;
  enemy->iceShatterCollider = shatterBall;
  engine::Transform& t = root->transform;
  enemy->deadParticle = EnemyModels::Effect("deadParticle", scene, t, {0.35f, 0.3f, 0.28f, 1}, true);
  enemy->freezeStartEffect = EnemyModels::Effect("freezeStartEffect", scene, t, {0.7f, 0.9f, 1, 1}, false);
  enemy->iceShatterEffect = EnemyModels::Effect("iceShatterEffect", scene, t, {0.8f, 0.95f, 1, 1}, false);
  enemy->waterSplashEffect = EnemyModels::Effect("waterSplashEffect", scene, t, {0.4f, 0.6f, 0.9f, 1}, false);
  enemy->iceShatterAudioSource = Sound(scene, t, "ice shatter", true);
  for (const char* splash : {"splash 0", "splash 1"})
    if (engine::AudioSource* source = Sound(scene, t, splash, true)) enemy->splashAudioSources.emplace_back(source);
  if (isBoss) AddBossParts(*enemy, scene, t);
  return enemy;
}
