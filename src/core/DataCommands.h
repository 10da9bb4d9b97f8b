#pragma once
#include <filesystem>
#include <iosfwd>

namespace rv {
class CommandLine;
class Resources;
}  // namespace rv

namespace rivora {

/// Registers `check-content` (validates the content the game reads, see checkContent; exit 1 on a problem) and
/// `progress [--json]` (runs the data start-up against the save directory and prints the progress).
void registerDataCommands(rv::CommandLine& commands);

/// The one-time start-up of the game's data, in the menu's order: the three texts, the saved progress from the
/// store in `saveDir`, the level records, the current play's record, the achievements. `readOnly` reads the saves
/// without changing them. False when the saved progress cannot be used (GameData::open): the caller stops.
bool initialiseGameData(rv::Resources& resources, const std::filesystem::path& saveDir, bool readOnly = false);

/// Checks every content file under `contentRoot`, printing one summary line per file and `file:line: problem`
/// lines; with the cooked root, also every track and the closing `tracks: 18 ok`, and every UI panel (source and
/// cooked: its atlases, sprites, textures and fonts; with the game's component types, that it builds) and the
/// closing `panels: N ok`, and the cooked lanes, scenes, materials, prefabs and sounds where the game reads them
/// (AssetCheck) and the closing `assets: N ok`. 0 when all is well, 1 otherwise.
int checkContent(const std::filesystem::path& contentRoot, std::ostream& out,
                 const std::filesystem::path* cookedRoot = nullptr);

}  // namespace rivora
