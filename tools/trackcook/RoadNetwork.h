#pragma once
#include <map>
#include <string>
#include <vector>

#include "trackcook/TrackMath.h"

namespace rivora::trackcook {

/// The streets of an open map as a graph: named nodes (crossings, bends, ends), two-way roads between them and
/// one-way roundabout rings, with the traffic lanes laid over them. Traffic keeps left (as in Indonesia) and goes
/// round a roundabout clockwise seen from above.
class RoadNetwork {
 public:
  enum class Deck { Ground, Bridge, Pier };

  struct Node {
    std::string name;
    Vec3 position;  ///< y: the road surface height at the node
    int ring = -1;  ///< the roundabout the node lies on
    std::vector<int> roads;
  };
  struct Road {
    int a = 0, b = 0;
    Deck deck = Deck::Ground;
    double speed = 11.0;  ///< traffic's limit, m/s
  };
  struct Ring {
    std::string name;
    Vec2 centre;
    double radius = 20.0;
    double y = 0.0;
    std::vector<int> nodes;  ///< on the ring in the order of travel (clockwise from above)
  };

  /// One traffic lane: a polyline driven from its first point to its last, then on to one of `next`.
  struct Lane {
    std::vector<Vec3> points;
    double speed = 11.0;  ///< m/s
    int junction = -1;    ///< the node whose crossing this lane is part of; -1 on a plain stretch or a bend
    bool major = false;   ///< it has the right of way into the crossing it leads to (a roundabout's ring)
    std::vector<int> next;
  };

  double width = 10.0;  ///< asphalt, metres
  std::vector<Node> nodes;
  std::vector<Road> roads;
  std::vector<Ring> rings;
  std::vector<Lane> lanes;

  /// Adds a node; false when the name is taken.
  bool addNode(const std::string& name, const Vec3& position);
  int find(const std::string& name) const;
  /// A two-way road; false for an unknown node, a road to itself or one that exists already.
  bool addRoad(const std::string& a, const std::string& b, Deck deck, double speed, std::string& error);
  /// A roundabout: one ring node per arm, where the line from the centre to the arm's node crosses the ring, and a
  /// road from each arm's node to its ring node.
  bool addRing(const std::string& name, Vec2 centre, double radius, const std::vector<std::string>& arms,
               double armSpeed, std::string& error);

  /// Lays the lanes: two per road (one each way, a quarter of the width left of the centre line), one per ring
  /// arc, and connectors through every node from each lane that arrives to each lane that leaves (no U-turn but
  /// at a dead end). A node with three or more ways, a dead end and a ring node make their connectors a junction.
  void layLanes(double junctionSpeed);

  /// How far a road's surface stops short of a node, so that the node's pad (or ring) joins the roads; nothing at a
  /// node where a road only changes its slope, which has no pad.
  double roadEnd(int node) const;
  /// A node with two roads in a straight line (a change of slope, such as a bridge's end).
  bool straightThrough(int node) const;
  /// The lanes as the game's road graph text (see freeride/RoadGraph in the game).
  std::string graphText() const;
  /// Points along the centre of the ring from one ring node to another, in the order of travel, both ends included.
  std::vector<Vec3> ringArc(int ring, int fromNode, int toNode, double step) const;

  /// Where a position is along road `r` at fraction `t` from a to b, and the road's heading there (degrees).
  Vec3 along(int road, double t) const;
  double heading(int road) const;
  /// The road between two nodes, or -1.
  int roadBetween(int a, int b) const;

 private:
  int laneOf(int road, bool forward) const { return 2 * road + (forward ? 0 : 1); }
};

}  // namespace rivora::trackcook
