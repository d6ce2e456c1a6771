/*
 * Maps voice ids to OpenAL sources, which are made on demand and reused. Start finds or uploads
 * the clip's buffer, takes an idle source and records the pair of id and source; Stop detaches the
 * buffer and puts the source back in the idle list. Calls on a voice look its id up first, so an
 * unknown id, or the 0 that a failed Start returns, does nothing. Update frees the buffers of
 * vanished clips now and then.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DriverLogs.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Counted in calls to Update, so at 60 frames a second a purge comes every 2 seconds.
constexpr int kFramesBetweenPurges = 120;
}

struct OpenALAudioBackend::Impl {
  struct Buffer {
    // Weak, so that the cache does not keep a clip alive and PurgeBuffers can tell when it is
    // gone.
    std::weak_ptr<const AudioClip> clip;
    ALuint id = 0;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;
  std::vector<ALuint> sources;      // every source made
  std::vector<ALuint> freeSources;  // of those, the idle ones
  // An entry stays until Stop, even if the device has already played the sound to its end.
  std::unordered_map<VoiceId, ALuint> voices;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  std::unordered_set<std::string> reported;
  VoiceId next = 0;
  int framesSincePurge = 0;
  // Limits the busy warning to one until Stop frees a source.
  bool sourcesExhausted = false;

  // Two backends may live at once while the system swaps them: each call works in its own context.
  void Bind() const {
    // The current context is shared by the whole process, so another backend may have changed it
    // since the last call.
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // Reports the first failure of each kind of call; true when there was none.
  bool Check(const char* what) {
    // OpenAL holds an error until it is read, so one check covers all the calls since the previous
    // one.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    if (reported.insert(what).second)
      Log::Error("OpenAL: could not {} (error 0x{:04x}); the sound plays unheard", what, error);
    return false;
  }

  ALuint TakeSource() {
    // The pool grows by one source at a time up to kMaxSources. A new source joins both lists and
    // is then taken by the same path as a reused one.
    if (freeSources.empty() && sources.size() < kMaxSources) {
      ALuint s = 0;
      alGenSources(1, &s);
      if (Check("make a source")) {
        sources.push_back(s);
        freeSources.push_back(s);
      }
    }
    if (freeSources.empty()) {
      if (!sourcesExhausted)
        Log::Warning("OpenAL: all {} voices are busy; further sounds play unheard until one ends", sources.size());
      sourcesExhausted = true;
      return 0;
    }
    const ALuint s = freeSources.back();
    freeSources.pop_back();
    return s;
  }

  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) {
      // For a freed clip lock gives null, so only the very clip that was uploaded matches.
      if (it->second.clip.lock() == clip) return it->second.id;
      alDeleteBuffers(1, &it->second.id);  // a freed clip's address came back for a new one
      buffers.erase(it);
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (!Check("make a buffer")) return 0;
    const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->Samples();
    // The size is in bytes: 1000 samples of 16 bits make 2000.
    alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    if (!Check("upload a clip")) {
      // Nothing is cached after a failure, so the next Start of this clip tries again.
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers[clip.get()] = {clip, id};
    return id;
  }

  void Apply(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, std::max(s.gain, 0.0f));
    alSourcef(source, AL_PITCH, std::max(s.pitch, 1.0f / 64));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  }

  ALuint SourceOf(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? 0 : it->second;
  }

  void PurgeBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
    Check("free a buffer");
  }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(const std::string& deviceName, std::string& error) {
  auto impl = std::make_unique<Impl>();
  DriverLogs::Quieten();
  impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!impl->device) {
    error = deviceName.empty() ? "no sound device"
                               : fmt::format("the sound device \"{}\" could not be opened", deviceName);
    return nullptr;
  }
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context || !alcMakeContextCurrent(impl->context)) {
    // The error is read before the device is closed, because alcGetError needs it open.
    error = fmt::format("the sound device opened but no OpenAL context could be made on it (error 0x{:04x})",
                        alcGetError(impl->device));
    if (impl->context) alcDestroyContext(impl->context);
    alcCloseDevice(impl->device);
    return nullptr;
  }
  const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
  impl->deviceName = name ? name : "";
  alGetError();  // start with a clean error state
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

OpenALAudioBackend::~OpenALAudioBackend() {
  Impl& m = *_impl;
  // During a swap the new backend's context may be current, so it is remembered here and restored
  // below.
  ALCcontext* previous = alcGetCurrentContext();
  m.Bind();
  for (ALuint s : m.sources) {
    alSourceStop(s);
    // Sources let go of their buffers first, since OpenAL does not delete a buffer that is still
    // attached.
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!m.sources.empty()) alDeleteSources(static_cast<ALsizei>(m.sources.size()), m.sources.data());
  for (auto& [clip, buffer] : m.buffers) alDeleteBuffers(1, &buffer.id);
  m.Check("release sources and buffers");
  // A context must not be current when it is destroyed, so null is set if ours was.
  alcMakeContextCurrent(previous == m.context ? nullptr : previous);
  alcDestroyContext(m.context);
  alcCloseDevice(m.device);
}

VoiceId OpenALAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                                  const VoiceSettings& settings) {
  Impl& m = *_impl;
  if (!clip || clip->IsEmpty()) return 0;
  m.Bind();
  // The buffer comes before the source, so a failed upload takes nothing from the pool.
  const ALuint buffer = m.BufferFor(clip);
  if (!buffer) return 0;
  const ALuint source = m.TakeSource();
  if (!source) return 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  m.Apply(source, settings);
  // The offset needs the buffer attached, and set before playing it is where the sound begins.
  alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
  alSourcePlay(source);
  if (!m.Check("start a voice")) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    // The source itself is still usable, so it goes back to the pool instead of being lost to
    // later sounds.
    m.freeSources.push_back(source);
    return 0;
  }
  // If the counter wraps round to 0 it steps on to 1, as 0 means no voice.
  if (++m.next == 0) ++m.next;
  m.voices[m.next] = source;
  return m.next;
}

void OpenALAudioBackend::Configure(VoiceId voice, const VoiceSettings& settings) {
  if (ALuint s = _impl->SourceOf(voice)) {
    _impl->Bind();
    _impl->Apply(s, settings);
    _impl->Check("change a voice");
  }
}

void OpenALAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (ALuint s = _impl->SourceOf(voice)) {
    _impl->Bind();
    if (paused) {
      alSourcePause(s);
    } else {
      // Resumes a paused source in place, but would restart one that is already playing.
      // AudioSource::UnPause returns early unless it is paused.
      alSourcePlay(s);
    }
    _impl->Check("pause or resume a voice");
  }
}

void OpenALAudioBackend::Seek(VoiceId voice, double offsetSeconds) {
  ALuint s = _impl->SourceOf(voice);
  if (!s) return;
  _impl->Bind();
  ALint state = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
  // A paused source is left out, so seeking during a pause makes no sound.
  if (state == AL_STOPPED || state == AL_INITIAL) alSourcePlay(s);  // the device ran slightly ahead
  _impl->Check("move a voice");
}

void OpenALAudioBackend::Stop(VoiceId voice) {
  Impl& m = *_impl;
  auto it = m.voices.find(voice);
  if (it == m.voices.end()) return;
  m.Bind();
  alSourceStop(it->second);
  // An attached buffer could not be deleted by PurgeBuffers later.
  alSourcei(it->second, AL_BUFFER, 0);
  m.Check("stop a voice");
  m.freeSources.push_back(it->second);
  m.voices.erase(it);
  m.sourcesExhausted = false;
}

void OpenALAudioBackend::SetMasterVolume(float volume) {
  _impl->Bind();
  // Listener gain belongs to the context, so each new backend has to be given it again.
  alListenerf(AL_GAIN, std::max(volume, 0.0f));
  _impl->Check("set the master volume");
}

void OpenALAudioBackend::Update() {
  if (++_impl->framesSincePurge < kFramesBetweenPurges) return;
  _impl->framesSincePurge = 0;
  _impl->Bind();
  _impl->PurgeBuffers();
}

std::size_t OpenALAudioBackend::VoiceCount() const { return _impl->voices.size(); }
const std::string& OpenALAudioBackend::DeviceName() const { return _impl->deviceName; }
std::size_t OpenALAudioBackend::BufferCount() const { return _impl->buffers.size(); }

}  // namespace engine
