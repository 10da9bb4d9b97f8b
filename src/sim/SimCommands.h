#pragma once

namespace rv {
class CommandLine;
}

namespace rivora {

/// Registers `sim`: one headless race through the real race scene, with a text or JSON report; `--results` runs on
/// until the results panel has scored the race and adds what it scored.
void registerSimCommands(rv::CommandLine& commands);

}  // namespace rivora
