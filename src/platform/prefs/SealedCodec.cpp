#include "platform/prefs/SealedCodec.h"

#include <sodium.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsFiles.h"

namespace rv {
namespace {

constexpr unsigned char kHeader[8] = {'R', 'V', 'P', 'R', 'E', 'F', 'S', 1};
constexpr std::size_t kHeaderBytes = sizeof kHeader;
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(kNonceBytes == 24 && kTagBytes == 16);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);

const unsigned char* bytesOf(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytesOf(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

void wipe(std::string& s) {
  if (!s.empty()) sodium_memzero(s.data(), s.size());
  s.clear();
}

}  // namespace

SealedCodec::~SealedCodec() { sodium_memzero(key_.data(), key_.size()); }

std::filesystem::path SealedCodec::keyFileFor(const std::filesystem::path& storeFile) {
  return PrefsFiles::withSuffix(storeFile, ".key");
}

PrefsCodec::Readiness SealedCodec::prepare(const std::filesystem::path& storeFile, bool storeFilesExist,
                                           bool readOnly, std::string& why) {
  // sodium_init() is safe to repeat and from several threads; it only fails when the system has no entropy source.
  if (sodium_init() < 0) {
    Log::error("prefs: the crypto library could not start; ", storeFile.string(), " is neither read nor saved");
    return Readiness::Unavailable;
  }
  const std::filesystem::path keyFile = keyFileFor(storeFile);
  if (PrefsFiles::exists(keyFile)) {
    std::string error;
    const KeyLoad load = loadKey(keyFile, error);
    if (load == KeyLoad::Loaded) return Readiness::Ready;
    if (load == KeyLoad::Unreadable) {
      Log::error("prefs: key file ", keyFile.string(), " cannot be read (", error, "); nothing is moved or replaced, and ",
                 storeFile.string(), " is neither read nor saved until it can be");
      return Readiness::Unavailable;
    }
    if (readOnly) {
      Log::error("prefs: key file ", keyFile.string(), " is unusable (", error, "); ", storeFile.string(),
                 " cannot be read");
      return Readiness::Unavailable;
    }
    std::string moveError;
    std::filesystem::path aside = PrefsFiles::moveAside(keyFile, moveError);
    if (aside.empty()) {
      // Leave everything as it is: a new key can't take the old one's name, and the old one may still be good.
      Log::error("prefs: key file ", keyFile.string(), " is unusable (", error, ") and could not be moved aside (",
                 moveError, "); ", storeFile.string(), " is neither read nor saved");
      return Readiness::Unavailable;
    }
    Log::error("prefs: key file ", keyFile.string(), " is unusable (", error, "); moved aside to ", aside.string(),
               "; a new key is made");
    why = "cannot be opened: its key file " + keyFile.filename().string() + " was unusable";
  } else {
    if (readOnly) {
      if (!storeFilesExist) return Readiness::Ready;  // nothing to read, and no key is made for nothing
      Log::error("prefs: key file ", keyFile.string(), " is missing; ", storeFile.string(), " cannot be read");
      return Readiness::Unavailable;
    }
    why = "cannot be opened: its key file " + keyFile.filename().string() + " is missing";
  }
  createKey(keyFile);
  return storeFilesExist ? Readiness::PreviousLost : Readiness::Ready;
}

SealedCodec::KeyLoad SealedCodec::loadKey(const std::filesystem::path& keyFile, std::string& error) {
  std::optional<std::string> bytes = PrefsFiles::read(keyFile, error);
  if (!bytes) return KeyLoad::Unreadable;
  if (bytes->size() != key_.size()) {
    error = std::to_string(bytes->size()) + " bytes instead of " + std::to_string(key_.size());
    wipe(*bytes);
    return KeyLoad::Damaged;
  }
  std::memcpy(key_.data(), bytes->data(), key_.size());
  wipe(*bytes);
  haveKey_ = true;
  return KeyLoad::Loaded;
}

bool SealedCodec::createKey(const std::filesystem::path& keyFile) {
  std::string bytes(key_.size(), '\0');
  randombytes_buf(bytesOf(bytes), bytes.size());
  std::string error;
  bool existed = false;
  // O_EXCL with mode 0600: the key is owner-only from its first byte, and a key made meanwhile by another
  // instance is never replaced.
  bool written = PrefsFiles::write(keyFile, bytes, true, error, &existed);
  if (!written && existed) {
    wipe(bytes);
    if (loadKey(keyFile, error) == KeyLoad::Loaded) return true;
  }
  if (!written) {
    wipe(bytes);
    // A half-written key would seal files nothing can open later.
    if (!existed) ::unlink(keyFile.c_str());
    Log::error("prefs: could not create key file ", keyFile.string(), " (", error, "); progress will not be saved");
    return false;
  }
  std::memcpy(key_.data(), bytes.data(), key_.size());
  wipe(bytes);
  haveKey_ = true;
  std::string syncError;
  PrefsFiles::syncFolder(keyFile.parent_path(), syncError);
  return true;
}

std::optional<std::string> SealedCodec::encode(std::string_view text, std::string& error) const {
  if (!haveKey_) {
    error = "no usable key to seal it with";
    return std::nullopt;
  }
  std::string out(kHeaderBytes + kNonceBytes + text.size() + kTagBytes, '\0');
  unsigned char* header = bytesOf(out);
  unsigned char* nonce = header + kHeaderBytes;
  unsigned char* cipher = nonce + kNonceBytes;
  std::memcpy(header, kHeader, kHeaderBytes);
  // A fresh random nonce per save; with 192-bit nonces random ones never repeat in practice.
  randombytes_buf(nonce, kNonceBytes);
  unsigned long long cipherBytes = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(cipher, &cipherBytes, bytesOf(text), text.size(), header, kHeaderBytes,
                                             nullptr, nonce, key_.data());
  out.resize(kHeaderBytes + kNonceBytes + cipherBytes);
  return out;
}

std::optional<std::string> SealedCodec::decode(std::string_view bytes) const {
  if (!haveKey_ || bytes.size() < kHeaderBytes + kNonceBytes + kTagBytes) return std::nullopt;
  if (std::memcmp(bytes.data(), kHeader, kHeaderBytes) != 0) return std::nullopt;
  const unsigned char* header = bytesOf(bytes);
  const unsigned char* nonce = header + kHeaderBytes;
  const unsigned char* cipher = nonce + kNonceBytes;
  const std::size_t cipherBytes = bytes.size() - kHeaderBytes - kNonceBytes;
  std::string text(cipherBytes - kTagBytes, '\0');
  unsigned long long textBytes = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(bytesOf(text), &textBytes, nullptr, cipher, cipherBytes, header,
                                                 kHeaderBytes, nonce, key_.data()) != 0) {
    return std::nullopt;
  }
  text.resize(textBytes);
  return text;
}

}  // namespace rv
