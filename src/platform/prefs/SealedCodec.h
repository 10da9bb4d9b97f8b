#pragma once
#include <array>

#include "platform/prefs/PrefsCodec.h"

namespace rv {

/// Seals the store with XChaCha20-Poly1305 (libsodium). A file is an 8-byte header ("RVPREFS" and a format
/// version), a 24-byte random nonce and the ciphertext with its 16-byte tag; the header is authenticated too.
/// The 32-byte key is random, made the first time a store opens, and kept owner-only (0600) in `<store>.key`
/// beside the store file. It lives in memory only while the codec does and is wiped when the codec goes.
/// A key file that is there but cannot be read (permissions, a folder or FIFO in its place) is never replaced:
/// the store is then Unavailable and every file stays as it is, since the key may well be good once it can be
/// read. Only a key that reads but is not a key (the wrong size) is moved aside for a new one.
class SealedCodec final : public PrefsCodec {
 public:
  SealedCodec() = default;
  ~SealedCodec() override;
  SealedCodec(const SealedCodec&) = delete;
  SealedCodec& operator=(const SealedCodec&) = delete;

  static std::filesystem::path keyFileFor(const std::filesystem::path& storeFile);

  Readiness prepare(const std::filesystem::path& storeFile, bool storeFilesExist, bool readOnly,
                    std::string& why) override;
  std::optional<std::string> encode(std::string_view text, std::string& error) const override;
  std::optional<std::string> decode(std::string_view bytes) const override;

 private:
  enum class KeyLoad { Loaded, Unreadable, Damaged };
  KeyLoad loadKey(const std::filesystem::path& keyFile, std::string& error);
  bool createKey(const std::filesystem::path& keyFile);

  std::array<unsigned char, 32> key_{};
  bool haveKey_ = false;
};

}  // namespace rv
