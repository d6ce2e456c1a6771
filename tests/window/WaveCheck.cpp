// wave_check FILE: reads a 16-bit PCM wave file (what OpenAL Soft's wave writer makes) and says
// whether it holds sound that never reaches full scale. Prints the length, the peak and the
// loudest 50 ms; exit 0 when the sound is neither silent nor clipped, 1 otherwise, 2 when the
// file cannot be read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double kSilence = 0.01;  // RMS of the loudest 50 ms below this: nothing was heard

std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct Wave {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;
};

bool Read(const std::string& path, Wave& wave, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF wave file";
    return false;
  }
  int bits = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = U32(&bytes[at + 4]);
    const unsigned char* body = &bytes[at + 8];
    const std::size_t available = std::min<std::size_t>(size, bytes.size() - at - 8);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
      wave.channels = U16(body + 2);
      wave.rate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      // The writer fills in the data size only when it closes; an open file runs to its end.
      const std::size_t length = size == 0 || size == 0xFFFFFFFFu ? bytes.size() - at - 8 : available;
      wave.samples.resize(length / 2);
      std::memcpy(wave.samples.data(), body, wave.samples.size() * 2);
    }
    at += 8 + size + (size & 1);
    if (size == 0) break;
  }
  if (bits != 16 || wave.channels <= 0 || wave.rate <= 0) {
    error = "not 16-bit PCM (" + std::to_string(bits) + " bits, " + std::to_string(wave.channels) + " channels)";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wave_check FILE.wav\n");
    return 2;
  }
  Wave wave;
  std::string error;
  if (!Read(argv[1], wave, error)) {
    std::fprintf(stderr, "wave_check: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  int peak = 0;
  std::size_t atFullScale = 0;
  for (std::int16_t s : wave.samples) {
    const int magnitude = std::abs(static_cast<int>(s));
    peak = std::max(peak, magnitude);
    if (magnitude >= 32767) ++atFullScale;
  }
  const std::size_t window = static_cast<std::size_t>(wave.rate / 20) * wave.channels;
  double loudest = 0;
  for (std::size_t start = 0; window && start + window <= wave.samples.size(); start += window) {
    double sum = 0;
    for (std::size_t i = start; i < start + window; ++i) sum += double(wave.samples[i]) * wave.samples[i];
    loudest = std::max(loudest, std::sqrt(sum / window) / 32768.0);
  }
  const double seconds = double(wave.samples.size()) / wave.channels / wave.rate;
  const double peakDb = peak ? 20 * std::log10(peak / 32768.0) : -INFINITY;
  std::printf("%s: %.1f s, %d Hz, %d channels; peak %d (%.2f dBFS), %zu samples at full scale; loudest 50 ms RMS %.3f\n",
              argv[1], seconds, wave.rate, wave.channels, peak, peakDb, atFullScale, loudest);
  if (loudest < kSilence) {
    std::printf("FAIL: silence\n");
    return 1;
  }
  if (atFullScale > 0) {
    std::printf("FAIL: the mix reaches full scale\n");
    return 1;
  }
  std::printf("ok: sound, below full scale\n");
  return 0;
}
