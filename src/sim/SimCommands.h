#pragma once

namespace rv {
class CommandLine;
}

namespace rivora {

/// Registers `sim`: one headless race through the real race scene, with a text or JSON report.
void registerSimCommands(rv::CommandLine& commands);

}  // namespace rivora
