// Replays a fuzz target without libFuzzer, for the ordinary test build: every file of the seed corpus, then a fixed
// number of seeded mutations of each (bit flips, byte inserts and deletes, splices with another entry, numbers
// swapped for huge ones, brackets repeated), so a CI run under the sanitizers covers the same inputs every time.
//
//   <target>_replay [--mutations N] [--seed S] [--verbose] [--save FILE] CORPUS_DIR_OR_FILE...
//
// Exit 0 when every input ran; a crash, a sanitizer report or an uncaught exception ends the process as it would
// end the game. The input that was running is then written to --save FILE (default "<target>-crash.bin" in the
// working folder) and named on stderr, so `<target>_replay FILE` repeats it.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Present in sanitizer builds only: called before a sanitizer ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// What is running now, for the report of a crash.
std::string gCurrentName;
std::string gCurrentInput;
std::string gSavePath;

void reportCurrent() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  if (FILE* f = std::fopen(gSavePath.c_str(), "wb")) {
    std::fwrite(gCurrentInput.data(), 1, gCurrentInput.size(), f);
    std::fclose(f);
  }
  std::fprintf(stderr, "\nfuzz replay: failed on %s (%zu bytes); input saved to %s\n", gCurrentName.c_str(),
               gCurrentInput.size(), gSavePath.c_str());
}

void onSignal(int sig) {
  reportCurrent();
  signal(sig, SIG_DFL);
  raise(sig);
}

void onTerminate() {
  reportCurrent();
  std::fprintf(stderr, "fuzz replay: uncaught exception\n");
  std::abort();
}

/// splitmix64: small, seeded, the same on every machine.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, n); 0 when n is 0.
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

 private:
  std::uint64_t s_;
};

const char* const kHugeNumbers[] = {
    "1e999", "-1e999", "18446744073709551616", "-9223372036854775809", "2147483648", "-2147483649", "4294967296",
    "1.7976931348623157e308", "4.9e-324", "NaN", "inf", "-0", "0x7fffffff", "99999999999999999999999999999999",
    "2147483647", "-2147483648", "1e-999", "0.0000000000000000000000000000001"};

const char* const kOpeners[] = {"[", "{\"a\":", "{\"children\":[", "[[", "{\"x\":[{\"y\":"};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

std::string mutate(const std::string& input, const std::vector<std::string>& corpus, Rng& rng, std::string& kind) {
  std::string s = input;
  switch (rng.below(9)) {
    case 0: {
      kind = "bit flips";
      const std::size_t flips = 1 + rng.below(8);
      for (std::size_t i = 0; i < flips && !s.empty(); ++i)
        s[rng.below(s.size())] ^= static_cast<char>(1u << rng.below(8));
      break;
    }
    case 1: {
      kind = "byte inserts";
      const std::size_t n = 1 + rng.below(16);
      for (std::size_t i = 0; i < n; ++i)
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(rng.below(s.size() + 1)), static_cast<char>(rng.next()));
      break;
    }
    case 2: {
      kind = "byte deletes";
      if (s.empty()) break;
      const std::size_t at = rng.below(s.size());
      s.erase(at, 1 + rng.below(std::min<std::size_t>(64, s.size() - at)));
      break;
    }
    case 3: {
      kind = "splice";
      const std::string& other = corpus[rng.below(corpus.size())];
      const std::size_t cut = rng.below(s.size() + 1);
      const std::size_t from = rng.below(other.size() + 1);
      s = s.substr(0, cut) + other.substr(from);
      break;
    }
    case 4: {
      kind = "huge number";
      // Replace one run of number characters (or insert at a random place when there is none).
      std::vector<std::size_t> starts;
      for (std::size_t i = 0; i < s.size(); ++i)
        if (isNumberChar(s[i]) && (i == 0 || !isNumberChar(s[i - 1]))) starts.push_back(i);
      const std::string huge = kHugeNumbers[rng.below(std::size(kHugeNumbers))];
      if (starts.empty()) {
        s.insert(rng.below(s.size() + 1), huge);
      } else {
        const std::size_t at = starts[rng.below(starts.size())];
        std::size_t end = at;
        while (end < s.size() && isNumberChar(s[end])) ++end;
        s.replace(at, end - at, huge);
      }
      break;
    }
    case 5: {
      kind = "brackets repeated";
      const std::string opener = kOpeners[rng.below(std::size(kOpeners))];
      const std::size_t times = std::size_t{1} << (4 + rng.below(12));  // 16 .. 32768
      std::string run;
      run.reserve(opener.size() * times);
      for (std::size_t i = 0; i < times; ++i) run += opener;
      s.insert(rng.below(s.size() + 1), run);
      break;
    }
    case 6: {
      kind = "truncate";
      s.resize(rng.below(s.size() + 1));
      break;
    }
    case 7: {
      kind = "chunk repeated";
      if (s.empty()) break;
      const std::size_t at = rng.below(s.size());
      const std::string chunk = s.substr(at, 1 + rng.below(std::min<std::size_t>(256, s.size() - at)));
      const std::size_t times = 1 + rng.below(64);
      for (std::size_t i = 0; i < times; ++i) s.insert(at, chunk);
      break;
    }
    default: {
      kind = "special bytes";
      const char specials[] = {'\0', '\n', '\r', ',', '"', '\\', '-', ':', ' ', '\xff', '\x80'};
      const std::size_t n = 1 + rng.below(4);
      for (std::size_t i = 0; i < n && !s.empty(); ++i) s[rng.below(s.size())] = specials[rng.below(sizeof specials)];
      break;
    }
  }
  return s;
}

/// FNV-1a: the same value for a name on every machine and standard library.
std::uint64_t nameHash(const std::string& s) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void run(const std::string& name, const std::string& input, bool verbose) {
  gCurrentName = name;
  gCurrentInput = input;
  if (verbose) std::fprintf(stderr, "%s (%zu bytes)\n", name.c_str(), input.size());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t mutations = 0;
  std::uint64_t seed = 1;
  bool verbose = false;
  std::vector<std::filesystem::path> paths;
  const std::string self = std::filesystem::path(argv[0]).filename().string();
  gSavePath = self + "-crash.bin";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--mutations" && i + 1 < argc) {
      mutations = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--save" && i + 1 < argc) {
      gSavePath = argv[++i];
    } else if (a == "--verbose") {
      verbose = true;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "usage: %s [--mutations N] [--seed S] [--verbose] [--save FILE] CORPUS...\n", self.c_str());
      return 2;
    } else {
      paths.emplace_back(a);
    }
  }

  std::vector<std::filesystem::path> files;
  for (const auto& p : paths) {
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      for (const auto& e : std::filesystem::directory_iterator(p, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    } else if (std::filesystem::is_regular_file(p, ec)) {
      files.push_back(p);
    } else {
      std::fprintf(stderr, "%s: %s is neither a file nor a folder\n", self.c_str(), p.string().c_str());
      return 2;
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "%s: no corpus entries\n", self.c_str());
    return 2;
  }

  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(reportCurrent);
  std::set_terminate(onTerminate);
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) signal(sig, onSignal);

  std::vector<std::string> corpus;
  for (const auto& f : files) corpus.push_back(readFile(f));
  std::size_t runs = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string entry = files[i].filename().string();
    run(entry, corpus[i], verbose);
    ++runs;
    // Each entry has its own stream, so adding an entry leaves the mutations of the others as they were.
    Rng rng(seed * 0x9E3779B97F4A7C15ull ^ nameHash(entry));
    for (std::size_t m = 0; m < mutations; ++m) {
      std::string kind;
      const std::string input = mutate(corpus[i], corpus, rng, kind);
      run(entry + " mutation " + std::to_string(m) + " (" + kind + ")", input, verbose);
      ++runs;
    }
  }
  std::printf("%s: %zu inputs from %zu corpus entries ran\n", self.c_str(), runs, files.size());
  return 0;
}
