#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rv {

/// Turns the store's JSON text into the bytes of its file and back. PrefsStore does all the file handling; a
/// codec only decides what the bytes look like (sealed or plain) and owns whatever secret that needs.
class PrefsCodec {
 public:
  enum class Readiness {
    Ready,           ///< files written earlier can be read and new ones written
    PreviousLost,    ///< files written earlier can never be read again (their key is gone): move them aside
    Unavailable,     ///< nothing can be read or written now; leave the files alone
  };

  virtual ~PrefsCodec() = default;

  /// Called once when the store opens, before any file is read. `storeFilesExist` says whether the store file or
  /// one of its backups is on disk. On PreviousLost, `why` says why, worded to follow the file's name in a log line.
  /// `readOnly` stores change nothing on disk: a codec then makes no secret and answers Unavailable where it would
  /// have replaced one.
  virtual Readiness prepare(const std::filesystem::path& storeFile, bool storeFilesExist, bool readOnly,
                            std::string& why) = 0;
  /// The bytes to write for `text`; nullopt with `error` set when they cannot be made.
  virtual std::optional<std::string> encode(std::string_view text, std::string& error) const = 0;
  /// The text inside `bytes`; nullopt when they fail authentication. Parsing is the store's business.
  virtual std::optional<std::string> decode(std::string_view bytes) const = 0;
  /// Whether a value of a type the store cannot hold (a fraction, true, null, a list: a player's hand edit) is
  /// dropped on its own, keeping the file's other values, rather than failing the whole file. Sealed files are
  /// never hand-edited, so for them such a value means damage.
  virtual bool dropsBadValues() const { return false; }
};

}  // namespace rv
