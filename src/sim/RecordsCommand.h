#pragma once

namespace rv {
class CommandLine;
}

namespace rivora {

/// `rivora records [--verify] [--json]`: the records of the save folder, per track and rule (the ten best times and
/// the best lap, who, on what, when, with which replay, whether verified); with `--verify`, every record not yet
/// verified has its replay run again (RecordCheck) and is kept only when its race reproduces its time, and the
/// command says which were verified and which taken out (exit 1 when any was).
class RecordsCommand {
 public:
  static void registerWith(rv::CommandLine& commands);
};

}  // namespace rivora
