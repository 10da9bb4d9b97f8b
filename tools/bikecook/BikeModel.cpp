/*
 * Builds the mesh parts of a bike from the few dimensions in its definition. The Builder
 * constructor derives the shared geometry: axle positions, steering axis, steering head and
 * swingarm pivot. build() then draws wheels, swingarm and fork, lets one style method add the
 * bodywork, swaps the exhaust if asked and places the tail lamp. Drawing methods ask for a part by
 * name and add shapes to it, so several methods can extend the same part. Fixed parts gather in
 * body_ and parts that turn with the bars in steer_, until build() moves them into the model;
 * assembled() joins all groups into one list.
 */
#include "bikecook/BikeModel.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "bikecook/BikeShapes.h"

namespace rivora::bikecook {

using trackcook::kDeg;

namespace {

using P2 = Vec2;  // (z, y) in side views, (distance from the axle, x offset) in wheel profiles

/// Per style: steering rake (degrees), head height above the seat (m), tyre section height (m).
struct StyleShape {
  // tyreHeight is taken off the wheel radius to get the rim, so it has to stay below that radius.
  // The tallest, 0.12, leaves 0.08 m at the smallest radius the reader admits, 0.2.
  double rake, headRise, tyreHeight;
};

// A name that matches no test gets the last row. A new style therefore needs a row here and a call
// in build(), or it would come out with trail proportions and no bodywork.
StyleShape shapeOf(const std::string& style) {
  if (style == "sport") return {24.0, 0.02, 0.10};
  if (style == "naked") return {25.0, 0.10, 0.10};
  if (style == "underbone") return {27.0, 0.12, 0.075};
  if (style == "scooter") return {28.0, 0.16, 0.09};  // small fat tyres on small rims, the bars up by the apron
  return {27.0, 0.06, 0.12};  // trail and adventure
}

/// Builds one bike. Side views are written along the wheelbase: Z(0) is the rear axle, Z(1) the front axle.
class Builder {
 public:
  // Keeps a reference to bike.look, so the bike must outlive the builder. The order of the steps
  // matters: H_ needs axisUp_ and forkLength_, and pivot_ uses Z(), which reads zR_.
  explicit Builder(const BikeDefinition& bike) : l_(bike.look) {
    r_ = l_.wheelRadius;
    S_ = l_.seatHeight;
    W_ = l_.width;
    zF_ = bike.frontAxleZ();
    zR_ = bike.rearAxleZ();
    shape_ = shapeOf(l_.style);
    const double rake = shape_.rake * kDeg;
    // A unit vector up the steering axis, leaning back towards -z. A rake of 24 degrees gives
    // about (0, 0.914, -0.407).
    axisUp_ = Vec3(0.0, std::cos(rake), -std::sin(rake));
    const double headY = S_ + shape_.headRise;
    // The length along the tilted axis that reaches the head's height. For sport with a seat at
    // 0.8 and a radius of 0.3 the head is at 0.82, so the fork is 0.52 / 0.914 = 0.569 m long and
    // the head lies 0.23 m behind the front axle.
    forkLength_ = (headY - r_) / std::cos(rake);
    // The axis starts at the front axle itself, so in side view the fork legs and the steering
    // axis lie on one line.
    H_ = Vec3(0.0, r_, zF_) + axisUp_ * forkLength_;
    // With a wheelbase of 1.4 the pivot is at z = -0.7 + 0.56 = -0.14.
    pivot_ = Vec3(0.0, r_ + 0.09, Z(0.40));
  }

  // Meant to run once per builder, since the parts are moved out at the end. The order counts: a
  // style method must have filled the exhaust part before exhaust() replaces it, and must have set
  // m.tailLight before the lamp is placed there.
  BikeModel build() {
    BikeModel m;
    m.frontWheelCentre = {0.0, r_, zF_};
    m.rearWheelCentre = {0.0, r_, zR_};
    m.mainBodyOrigin = {0.0, 0.0, zR_};
    m.steeringHead = H_;
    // In degrees and negative because the axis leans back: turning +y about x by this angle, to
    // (0, cos, sin), gives axisUp_.
    m.steerPitch = -shape_.rake;
    // The collision box starts 0.3 m above the ground and ends 0.25 m above the seat. A seat at
    // 0.8 gives a height of 0.75 and a centre at y = 0.675.
    const double boxTop = S_ + 0.25, boxBottom = 0.3;
    m.boxCentre = {0.0, 0.5 * (boxTop + boxBottom), 0.0};
    m.boxSize = {BikeModel::boxWidth, boxTop - boxBottom, l_.wheelbase + 0.6};

    // Wheels are drawn around their centres in the bike's frame, not around the origin, and go
    // straight into the model without passing through body_ or steer_.
    wheel(m.wheelFront, m.frontWheelCentre, l_.tyreWidthFront, true);
    wheel(m.wheelBack, m.rearWheelCentre, l_.tyreWidthRear, false);
    // A scooter's rear wheel hangs on its engine unit and its rider's feet on the floorboard: no swingarm, no pegs.
    if (l_.style != "scooter") swingarm();
    fork();
    // The styles exclude one another, so at most one of these calls runs. adventure() calls
    // trail() itself; calling both from here would draw the trail bike twice.
    if (l_.style == "sport") sport(m);
    if (l_.style == "naked") naked(m);
    if (l_.style == "underbone") underbone(m);
    if (l_.style == "trail") trail(m);
    if (l_.style == "scooter") scooter(m);
    if (l_.style == "adventure") adventure(m);
    if (l_.exhaust != "style") exhaust();
    // The tail lamp's lens faces back from the tail's end.
    BikeShapes::box(body("tailLight", "tailLamp"), m.tailLight + Vec3(0.0, 0.0, 0.012), {0.12, 0.04, 0.025});

    // Keeps the order in which the parts were first asked for and drops those that received no
    // geometry.
    for (auto& [group, out] : {std::pair{&body_, &m.body}, std::pair{&steer_, &m.steer}})
      for (MeshPart& p : *group)
        if (!p.empty()) out->push_back(std::move(p));
    return m;
  }

 private:
  // Fractions outside 0..1 are allowed and reach past the axles: with a wheelbase of 1.4, Z(-0.04)
  // is -0.756, just behind the rear axle.
  double Z(double f) const { return zR_ + f * l_.wheelbase; }

  // A deque, so that a part found earlier stays put while later ones are added.
  MeshPart& find(std::deque<MeshPart>& group, const char* name, const char* material) {
    // Only the name is compared. The material counts when the part is first made and is ignored
    // afterwards, so calls that share a name within a group should pass the same material.
    for (MeshPart& p : group)
      if (p.name() == name) return p;
    group.emplace_back(name, material);
    return group.back();
  }
  MeshPart& body(const char* name, const char* material) { return find(body_, name, material); }
  MeshPart& steer(const char* name, const char* material) { return find(steer_, name, material); }

  /// Both sides of the bike: `f(+1)` and `f(−1)`.
  template <typename F>
  void sides(F f) {
    // The argument is a factor for x, so one lambda draws a mirrored pair. Pieces on the centre
    // line belong outside such a lambda, or they would be added twice.
    f(1.0);
    f(-1.0);
  }

  void wheel(std::vector<MeshPart>& out, const Vec3& c, double w, bool front) {
    // An underbone with a radius of 0.28 has a tyre section of 0.075 and so meets its rim at
    // 0.205.
    const double h = shape_.tyreHeight, rin = r_ - h;
    MeshPart tyre("tyre", "tyre"), rim("rim", "rim"), disc("disc", "chrome");
    // The profile runs from the left bead over the tread to the right bead. The tyre is widest,
    // the full w, at 0.55 of its height below the tread, and the tread reaches r_ exactly, so the
    // tyre touches the ground at y = 0.
    BikeShapes::ring(tyre, c,
                     {P2{rin, -0.42 * w}, P2{r_ - 0.55 * h, -0.5 * w}, P2{r_ - 0.12 * h, -0.38 * w}, P2{r_, -0.12 * w},
                      P2{r_, 0.12 * w}, P2{r_ - 0.12 * h, 0.38 * w}, P2{r_ - 0.55 * h, 0.5 * w}, P2{rin, 0.42 * w}},
                     20);
    // The rim's outer edge lies 4 mm beyond the tyre's inner edge, so the two overlap instead of
    // leaving a gap.
    BikeShapes::ring(
        rim, c,
        {P2{rin - 0.025, -0.36 * w}, P2{rin + 0.004, -0.42 * w}, P2{rin + 0.004, 0.42 * w}, P2{rin - 0.025, 0.36 * w}},
        20);
    // The hub is at least 0.1 m wide, even under a narrower tyre.
    const double hubHalf = 0.5 * std::max(w, 0.1);
    BikeShapes::ring(rim, c,
                     {P2{0.02, -hubHalf}, P2{0.055, -0.7 * hubHalf}, P2{0.055, 0.7 * hubHalf}, P2{0.02, hubHalf}}, 10);
    const bool wire = l_.style == "trail" || l_.style == "adventure";
    const int spokes = wire ? 12 : 5;
    for (int i = 0; i < spokes; ++i) {
      // Spoke 0 points straight up and the others follow towards +z, 30 degrees apart for 12
      // spokes and 72 for 5.
      const double a = 2.0 * trackcook::kPi * i / spokes;
      const Vec3 dir(0.0, std::cos(a), std::sin(a));
      // Wire spokes cross from the hub's flanges to the rim; cast spokes run straight out.
      const double x0 = wire ? (i % 2 ? 0.7 : -0.7) * hubHalf : 0.0;
      // Both ends are buried: 0.05 is inside the hub's radius of 0.055, and rin - 0.02 is past the
      // rim's inner edge at rin - 0.025.
      BikeShapes::tube(rim, c + Vec3(x0, 0.0, 0.0) + dir * 0.05, c + dir * (rin - 0.02), wire ? 0.004 : 0.014,
                       wire ? 3 : 5);
    }
    // Small wheels limit the disc: a scooter with a radius of 0.22 has rin = 0.13 and so a disc of
    // 0.10, which stays 3 cm inside the rim.
    const double discRadius = std::min(rin - 0.03, l_.style == "underbone" ? 0.11 : 0.15);
    // Front discs both sides on the road bikes, one on the left elsewhere; the rear disc on the right.
    std::vector<double> discSides;
    if (front) {
      discSides = {-1.0};
      if (l_.style == "sport" || l_.style == "naked" || l_.style == "adventure") discSides.push_back(1.0);
    } else {
      discSides = {1.0};
    }
    for (double s : discSides) {
      // Puts the disc just outside the tyre's flank; a tyre 0.12 wide has its disc at x = 0.072 on
      // the right and -0.072 on the left.
      const double x = s * (0.5 * w + 0.012);
      BikeShapes::ring(
          disc, c, {P2{0.065, x - 0.003}, P2{discRadius, x - 0.003}, P2{discRadius, x + 0.003}, P2{0.065, x + 0.003}},
          16);
    }
    // Both wheels use the same three part names, which is why assembled() adds a suffix to them.
    out.push_back(std::move(tyre));
    out.push_back(std::move(rim));
    out.push_back(std::move(disc));
  }

  void swingarm() {
    MeshPart& frame = body("frame", "frame");
    // The arms end 35 mm outside the rear tyre's flank, so they move outward with a wider tyre,
    // while their front ends stay at the pivot's fixed width.
    const double x = 0.5 * l_.tyreWidthRear + 0.035;
    sides([&](double s) {
      BikeShapes::tube(frame, {s * 0.11, pivot_.y, pivot_.z}, {s * x, r_, zR_ + 0.02}, 0.028, 6);
      // Foot pegs.
      BikeShapes::tube(frame, {s * 0.10, r_ + 0.06, Z(0.36)}, {s * 0.21, r_ + 0.06, Z(0.36)}, 0.012, 5);
    });
    // The pivot's cross tube spans both sides and is therefore drawn once, outside the lambda.
    BikeShapes::tube(frame, {-0.12, pivot_.y, pivot_.z}, {0.12, pivot_.y, pivot_.z}, 0.025, 6);
  }

  void fork() {
    const Vec3 axle(0.0, r_, zF_);
    // Follows the front tyre's width, as the swingarm does at the rear, so the legs stand on
    // either side of the wheel.
    const double legX = 0.5 * l_.tyreWidthFront + 0.03;
    MeshPart& legs = steer("fork", "chrome");
    sides([&](double s) {
      const Vec3 x(s * legX, 0.0, 0.0);
      BikeShapes::tube(legs, axle + x + axisUp_ * 0.02, H_ + x + axisUp_ * 0.06, 0.026, 8);
      // The thicker lower leg starts at the same point as the long tube and covers it up to 45 %
      // of the fork length: 0.256 m of 0.569.
      BikeShapes::tube(legs, axle + x + axisUp_ * 0.02, axle + x + axisUp_ * (0.45 * forkLength_), 0.036, 8);
    });
    BikeShapes::tube(legs, axle + Vec3(-legX - 0.02, 0.0, 0.0), axle + Vec3(legX + 0.02, 0.0, 0.0), 0.012, 6);
    // Opens the "handlebar" part with the clamps; handlebar() later adds the bars to the same
    // part.
    MeshPart& clamps = steer("handlebar", "frame");
    for (double along : {-0.06, 0.05}) BikeShapes::box(clamps, H_ + axisUp_ * along, {2.0 * legX + 0.09, 0.03, 0.08});
  }

  /// Bars from the top clamp out to the grips: `rise` above the head, `back` behind it at the ends.
  void handlebar(double rise, double back, double drop) {
    MeshPart& bar = steer("handlebar", "frame");
    // The reader admits no bar narrower than 0.4, so half is at least 0.2 and the grip ends lie
    // outside the inner points at 0.1. The normalize below depends on this, as it needs two
    // distinct points.
    const double half = 0.5 * l_.handlebarWidth;
    const Vec3 top = H_ + Vec3(0.0, rise, -0.02);
    sides([&](double s) {
      const Vec3 inner = top + Vec3(s * 0.1, 0.0, -0.02);
      // drop is taken off the height, so a negative value lifts the ends above the middle of the
      // bar.
      const Vec3 end = top + Vec3(s * half, -drop, -back);
      // With a rise of 0.04 or less, as on the sport style, the bars start right at the clamp and
      // need neither risers nor the middle piece below.
      if (rise > 0.04) BikeShapes::tube(bar, H_ + Vec3(s * 0.04, 0.02, 0.0), inner, 0.013, 6);
      BikeShapes::tube(bar, inner, end, 0.013, 6);
      // The grip runs 0.12 m from the bar's end back along the bar, so it follows the slant that
      // drop and back give it. The reference bar stays valid although a new part may be added
      // here.
      BikeShapes::tube(steer("grips", "seat"), end, end + glm::normalize(inner - end) * 0.12, 0.019, 6);
    });
    if (rise > 0.04) BikeShapes::tube(bar, top + Vec3(-0.1, 0.0, -0.02), top + Vec3(0.1, 0.0, -0.02), 0.013, 6);
  }

  /// The fender over the front tyre, on the fork.
  void frontFender(double from, double to, double gap) {
    // Reaches 15 mm past the tyre on both sides. The gap is measured outward from the tread, so
    // the fender keeps its clearance at any wheel radius.
    const double w = 0.5 * l_.tyreWidthFront + 0.015;
    BikeShapes::arc(steer("fender", "trim"), {0.0, r_, zF_},
                    {P2{r_ + gap, -w}, P2{r_ + gap + 0.03, -w}, P2{r_ + gap + 0.03, w}, P2{r_ + gap, w}}, from, to, 8);
  }

  /// The rear fender; black on the road bikes, in the trim colour on the underbone.
  void rearHugger(double from, double to, const char* material) {
    // Belongs to the body group, so it does not turn with the bars, and leaves a fixed 2 cm over
    // the tread.
    const double w = 0.5 * l_.tyreWidthRear + 0.02;
    BikeShapes::arc(body("hugger", material), {0.0, r_, zR_},
                    {P2{r_ + 0.02, -w}, P2{r_ + 0.05, -w}, P2{r_ + 0.05, w}, P2{r_ + 0.02, w}}, from, to, 6);
  }

  void sport(BikeModel& m) {
    const Vec3& H = H_;
    MeshPart& frame = body("frame", "frame");
    sides([&](double s) {
      // Both main tubes use bend, so they meet there; moving one end alone would open the frame.
      const Vec3 top(s * 0.10, H.y - 0.06, H.z - 0.02), bend(s * 0.14, pivot_.y + 0.16, pivot_.z + 0.04);
      BikeShapes::tube(frame, top, bend, 0.035, 6);
      BikeShapes::tube(frame, bend, {s * 0.12, pivot_.y, pivot_.z}, 0.035, 6);
      BikeShapes::tube(frame, {s * 0.10, pivot_.y + 0.2, pivot_.z}, {s * 0.07, S_ - 0.08, Z(0.1)}, 0.015, 5);
    });
    BikeShapes::box(body("engine", "engine"), {0.0, r_ + 0.04, Z(0.58)}, {0.34, 0.34, 0.40});
    BikeShapes::slab(body("engine", "engine"),
                     {P2{Z(0.62), r_ + 0.18}, P2{Z(0.72), r_ + 0.40}, P2{Z(0.82), r_ + 0.36}, P2{Z(0.74), r_ + 0.14}},
                     0.15, 0.14);
    BikeShapes::slab(body("tank", "paint"),
                     {P2{Z(0.50), S_ - 0.02}, P2{Z(0.53), S_ + 0.10}, P2{H.z - 0.18, H.y + 0.10},
                      P2{H.z - 0.05, H.y + 0.02}, P2{H.z - 0.05, H.y - 0.14}, P2{Z(0.52), S_ - 0.16}},
                     0.35 * W_, 0.27 * W_);
    BikeShapes::slab(body("seat", "seat"),
                     {P2{Z(0.50), S_ - 0.05}, P2{Z(0.49), S_}, P2{Z(0.30), S_ + 0.03}, P2{Z(0.28), S_ - 0.03}}, 0.13,
                     0.12);
    BikeShapes::slab(body("tail", "paint"),
                     {P2{Z(0.48), S_ - 0.14}, P2{Z(0.40), S_ - 0.02}, P2{Z(0.02), S_ + 0.10}, P2{Z(-0.04), S_ + 0.08},
                      P2{Z(-0.02), S_ + 0.02}, P2{Z(0.30), S_ - 0.16}},
                     0.13, 0.08);
    // The full fairing: from the nose over the front tyre down behind it to the belly pan.
    const double behindTyre = zF_ - r_ - 0.05;
    BikeShapes::slab(
        body("fairing", "paint"),
        {P2{H.z + 0.24, H.y - 0.06}, P2{behindTyre, 2.0 * r_ - 0.06}, P2{behindTyre - 0.02, r_ - 0.08},
         P2{Z(0.42), r_ - 0.13}, P2{Z(0.56), S_ - 0.14}, P2{H.z - 0.02, H.y + 0.08}, P2{H.z + 0.12, H.y + 0.10}},
        0.26 * W_, 0.34 * W_);
    BikeShapes::slab(
        body("screen", "screen"),
        {P2{H.z + 0.12, H.y + 0.10}, P2{H.z + 0.0, H.y + 0.24}, P2{H.z - 0.05, H.y + 0.22}, P2{H.z - 0.02, H.y + 0.08}},
        0.13, 0.10);
    // A stripe down each flank of the fairing, standing just proud of it.
    sides([&](double s) {
      // 0.34 * W_ is the larger of the two widths handed to the fairing. A width of 0.6 puts the
      // stripes at x = 0.214 and -0.214, and they move with W_.
      BikeShapes::slab(
          body("stripes", "trim"),
          {P2{H.z + 0.10, H.y - 0.02}, P2{Z(0.60), S_ - 0.12}, P2{Z(0.58), S_ - 0.18}, P2{H.z + 0.08, H.y - 0.08}},
          0.01, 0.01, s * (0.34 * W_ + 0.01));
    });
    rearHugger(-100.0, 15.0, "frame");
    // The pipe has to be drawn into the part named "exhaust", as this is the name under which
    // exhaust() finds and replaces it.
    BikeShapes::tube(body("exhaust", "chrome"), {0.10, r_ - 0.07, Z(0.64)}, {0.13, r_ - 0.05, Z(0.40)}, 0.03, 6);
    BikeShapes::tube(body("exhaust", "chrome"), {0.14, r_ - 0.03, Z(0.42)}, {0.17, r_ + 0.16, Z(0.14)}, 0.055, 8);
    sides([&](double s) {
      BikeShapes::box(body("lights", "lamp"), {s * 0.07, H.y - 0.03, H.z + 0.215}, {0.09, 0.045, 0.04});
    });
    handlebar(0.0, 0.10, 0.03);
    frontFender(-25.0, 95.0, 0.025);
    // Each style must set this point itself, at the end of its own tail; here it is 1 cm behind
    // the tail's last corner.
    m.tailLight = {0.0, S_ + 0.05, Z(-0.04) - 0.01};
  }

  void naked(BikeModel& m) {
    const Vec3& H = H_;
    MeshPart& frame = body("frame", "frame");
    sides([&](double s) {
      BikeShapes::tube(frame, {s * 0.08, H.y - 0.04, H.z - 0.02}, {s * 0.12, pivot_.y + 0.22, pivot_.z + 0.08}, 0.025,
                       6);
      BikeShapes::tube(frame, {s * 0.12, pivot_.y + 0.22, pivot_.z + 0.08}, {s * 0.12, pivot_.y, pivot_.z}, 0.025, 6);
      // The down tube and the cradle tube after it share the point at Z(0.72). Change it in both
      // calls or the frame comes apart.
      BikeShapes::tube(frame, {s * 0.06, H.y - 0.08, H.z}, {s * 0.09, r_ - 0.04, Z(0.72)}, 0.022, 6);
      BikeShapes::tube(frame, {s * 0.09, r_ - 0.04, Z(0.72)}, {s * 0.11, r_ - 0.02, pivot_.z}, 0.022, 6);
      BikeShapes::tube(frame, {s * 0.10, pivot_.y + 0.2, pivot_.z}, {s * 0.07, S_ - 0.06, Z(0.1)}, 0.015, 5);
    });
    BikeShapes::box(body("engine", "engine"), {0.0, r_ + 0.06, Z(0.55)}, {0.36, 0.32, 0.42});
    BikeShapes::slab(body("engine", "engine"),
                     {P2{Z(0.58), r_ + 0.20}, P2{Z(0.66), S_ - 0.12}, P2{Z(0.80), S_ - 0.14}, P2{Z(0.76), r_ + 0.16}},
                     0.17, 0.15);
    // The radiator and the side panels below share the "panels" part, and with it the trim colour.
    BikeShapes::box(body("panels", "trim"), {0.0, r_ + 0.30, Z(0.84)}, {0.34, 0.26, 0.05});  // radiator
    BikeShapes::slab(body("tank", "paint"),
                     {P2{Z(0.48), S_ - 0.02}, P2{Z(0.52), S_ + 0.14}, P2{H.z - 0.2, H.y + 0.06},
                      P2{H.z - 0.06, H.y - 0.02}, P2{H.z - 0.06, H.y - 0.16}, P2{Z(0.50), S_ - 0.14}},
                     0.38 * W_, 0.30 * W_);
    // Drawn under the name "fairing" like the sport bike's shell, so the shrouds take the main
    // paint and the name stays the same across styles.
    BikeShapes::slab(
        body("fairing", "paint"),
        {P2{H.z - 0.04, S_ - 0.04}, P2{H.z - 0.16, S_ + 0.0}, P2{Z(0.60), r_ + 0.30}, P2{Z(0.70), r_ + 0.2}}, 0.45 * W_,
        0.42 * W_);  // radiator shrouds
    BikeShapes::slab(body("seat", "seat"),
                     {P2{Z(0.48), S_ - 0.05}, P2{Z(0.47), S_ + 0.005}, P2{Z(0.18), S_ + 0.03}, P2{Z(0.14), S_ - 0.03}},
                     0.14, 0.13);
    BikeShapes::slab(body("tail", "paint"),
                     {P2{Z(0.42), S_ - 0.12}, P2{Z(0.30), S_ - 0.03}, P2{Z(0.06), S_ + 0.06}, P2{Z(0.02), S_ + 0.03},
                      P2{Z(0.08), S_ - 0.06}},
                     0.11, 0.06);
    BikeShapes::slab(body("panels", "trim"),
                     {P2{Z(0.45), S_ - 0.12}, P2{Z(0.28), S_ - 0.06}, P2{Z(0.30), r_ + 0.15}, P2{Z(0.42), r_ + 0.18}},
                     0.13, 0.12);
    rearHugger(-100.0, 15.0, "frame");
    MeshPart& pipe = body("exhaust", "chrome");
    // The header and the pipe under the engine share the point at Z(0.70); the silencer starts a
    // little above and outside the pipe's end.
    BikeShapes::tube(pipe, {0.06, r_ + 0.26, Z(0.78)}, {0.08, r_ - 0.08, Z(0.70)}, 0.025, 6);
    BikeShapes::tube(pipe, {0.08, r_ - 0.08, Z(0.70)}, {0.13, r_ - 0.06, Z(0.42)}, 0.028, 6);
    BikeShapes::tube(pipe, {0.15, r_ + 0.01, Z(0.42)}, {0.18, r_ + 0.13, Z(0.14)}, 0.06, 8);
    // A round headlight with its shell, turning with the bars.
    const Vec3 lamp(0.0, H.y - 0.07, H.z + 0.12);
    BikeShapes::tube(steer("cowl", "paint"), lamp + Vec3(0, 0, -0.07), lamp + Vec3(0, 0, 0.005), 0.09, 10);
    BikeShapes::tube(steer("headlight", "lamp"), lamp, lamp + Vec3(0, 0, 0.03), 0.08, 10);
    // The negative drop makes the bar's ends 3 cm higher than its middle.
    handlebar(0.10, 0.09, -0.03);
    frontFender(-20.0, 90.0, 0.02);
    m.tailLight = {0.0, S_ + 0.04, Z(0.03) - 0.01};
  }

  void underbone(BikeModel& m) {
    const Vec3& H = H_;
    MeshPart& frame = body("frame", "frame");
    // The lowest point of the spine, where the tube from the steering head and the one up to the
    // seat meet. Both lie on the centre line, so sides() is not used.
    const Vec3 low(0.0, r_ + 0.05, Z(0.62));
    BikeShapes::tube(frame, {0.0, H.y - 0.08, H.z - 0.02}, low, 0.045, 8);
    BikeShapes::tube(frame, low, {0.0, S_ - 0.12, Z(0.30)}, 0.04, 8);
    BikeShapes::box(body("engine", "engine"), {0.0, r_ - 0.02, Z(0.50)}, {0.26, 0.22, 0.34});
    BikeShapes::slab(body("engine", "engine"),
                     {P2{Z(0.60), r_ - 0.07}, P2{Z(0.74), r_ - 0.03}, P2{Z(0.74), r_ + 0.09}, P2{Z(0.60), r_ + 0.10}},
                     0.09, 0.09);
    // The leg shield in front of the rider's knees, and the body under the seat that holds the fuel.
    BikeShapes::slab(
        body("fairing", "paint"),
        {P2{H.z - 0.02, H.y - 0.06}, P2{H.z - 0.10, H.y - 0.04}, P2{Z(0.66), r_ + 0.02}, P2{Z(0.74), r_ - 0.02}},
        0.42 * W_, 0.34 * W_);
    BikeShapes::slab(body("tail", "paint"),
                     {P2{Z(0.52), S_ - 0.05}, P2{Z(0.47), r_ + 0.12}, P2{Z(0.30), r_ + 0.10}, P2{Z(0.02), S_ - 0.18},
                      P2{Z(-0.06), S_ - 0.06}, P2{Z(-0.04), S_ - 0.03}},
                     0.40 * W_, 0.32 * W_);
    // One long seat for two: it runs from Z(0.53) to Z(-0.02), past the rear axle.
    BikeShapes::slab(body("seat", "seat"),
                     {P2{Z(0.53), S_ - 0.05}, P2{Z(0.52), S_}, P2{Z(0.02), S_ + 0.01}, P2{Z(-0.02), S_ - 0.04}}, 0.13,
                     0.12);
    BikeShapes::slab(body("panels", "trim"),
                     {P2{Z(0.72), r_ + 0.24}, P2{Z(0.66), r_ + 0.03}, P2{Z(0.50), r_ + 0.10}, P2{Z(0.52), r_ + 0.28}},
                     0.10, 0.08);  // the spine cover
    rearHugger(-110.0, 25.0, "trim");
    MeshPart& pipe = body("exhaust", "chrome");
    BikeShapes::tube(pipe, {0.05, r_ - 0.08, Z(0.68)}, {0.12, r_ - 0.10, Z(0.46)}, 0.022, 6);
    BikeShapes::tube(pipe, {0.13, r_ - 0.08, Z(0.47)}, {0.15, r_ + 0.02, Z(0.12)}, 0.045, 8);
    // The handlebar cover carries the headlight.
    BikeShapes::slab(steer("cowl", "paint"),
                     {P2{H.z + 0.12, H.y + 0.13}, P2{H.z - 0.14, H.y + 0.17}, P2{H.z - 0.16, H.y + 0.07},
                      P2{H.z + 0.08, H.y + 0.03}},
                     0.13, 0.15);
    BikeShapes::box(steer("headlight", "lamp"), {0.0, H.y + 0.09, H.z + 0.12}, {0.16, 0.055, 0.04});
    handlebar(0.12, 0.10, 0.0);
    frontFender(-30.0, 100.0, 0.02);
    m.tailLight = {0.0, S_ - 0.05, Z(-0.06) - 0.01};
  }

  /// Another exhaust in place of the style's own: a box under the engine, or twin silencers up by the tail.
  void exhaust() {
    MeshPart& pipe = body("exhaust", "chrome");
    // Empties the part the style has filled but keeps its place in the list. If this ran before
    // the style method, both exhausts would be drawn.
    pipe = MeshPart("exhaust", "chrome");
    // build() calls this only for values other than "style", so whatever is not "under" is drawn
    // as twin silencers.
    if (l_.exhaust == "under") {
      BikeShapes::tube(pipe, {0.06, r_ + 0.02, Z(0.72)}, {0.04, r_ - 0.12, Z(0.58)}, 0.026, 6);
      BikeShapes::box(pipe, {0.0, r_ - 0.12, Z(0.47)}, {0.22, 0.09, 0.22});
      return;
    }
    sides([&](double s) {
      BikeShapes::tube(pipe, {s * 0.06, r_ - 0.04, Z(0.62)}, {s * 0.11, r_ - 0.02, Z(0.42)}, 0.026, 6);
      BikeShapes::tube(pipe, {s * 0.11, r_ - 0.02, Z(0.42)}, {s * 0.13, S_ - 0.16, Z(0.16)}, 0.026, 6);
      // The silencers hang from the seat height, not the wheel: with a seat at 0.8 they climb from
      // 0.62 to 0.74 and end just behind the rear axle.
      BikeShapes::tube(pipe, {s * 0.14, S_ - 0.18, Z(0.20)}, {s * 0.15, S_ - 0.06, Z(-0.02)}, 0.045, 8);
    });
  }

  /// The automatic scooter: an apron from the steering head down to the floorboard, a flat floor for the feet,
  /// a wide rear body over the engine unit, which carries the rear wheel on its left.
  void scooter(BikeModel& m) {
    const Vec3& H = H_;
    // Half the rear tyre's width. The belt case, its strut and the muffler arm are placed from it,
    // so they clear a wider tyre without other changes.
    const double rearX = 0.5 * l_.tyreWidthRear;
    // The front shell: its face slopes down behind the front tyre, its back is the leg shield.
    BikeShapes::slab(body("fairing", "paint"),
                     {P2{H.z + 0.14, H.y + 0.02}, P2{H.z - 0.05, H.y + 0.07}, P2{Z(0.62), r_ + 0.02},
                      P2{Z(0.70), r_ - 0.03}},
                     0.40 * W_, 0.48 * W_);
    // The floorboard and the skirt under it.
    BikeShapes::slab(body("panels", "trim"),
                     {P2{Z(0.64), r_ + 0.05}, P2{Z(0.36), r_ + 0.05}, P2{Z(0.34), r_ - 0.07}, P2{Z(0.66), r_ - 0.07}},
                     0.15, 0.17);
    // The rear body: from the end of the floor up over the rear wheel to the tail.
    BikeShapes::slab(body("tail", "paint"),
                     {P2{Z(0.44), S_ - 0.03}, P2{Z(0.37), r_ + 0.04}, P2{Z(-0.05), S_ - 0.10},
                      P2{Z(-0.09), S_ - 0.05}, P2{Z(-0.06), S_ - 0.01}},
                     0.28 * W_, 0.40 * W_);
    // A trim line along the rear body's flanks.
    sides([&](double s) {
      BikeShapes::slab(body("stripes", "trim"),
                       {P2{Z(0.36), r_ + 0.16}, P2{Z(0.02), S_ - 0.14}, P2{Z(0.00), S_ - 0.18}, P2{Z(0.34), r_ + 0.12}},
                       0.01, 0.01, s * (0.34 * W_ + 0.01));
    });
    BikeShapes::slab(body("seat", "seat"),
                     {P2{Z(0.47), S_ - 0.04}, P2{Z(0.45), S_ + 0.01}, P2{Z(0.22), S_ + 0.02}, P2{Z(0.16), S_ + 0.05},
                      P2{Z(0.00), S_ + 0.04}, P2{Z(-0.05), S_ - 0.01}},
                     0.14, 0.13);
    // The engine under the floor's end, and the belt case reaching back to the rear axle on the left.
    MeshPart& engine = body("engine", "engine");
    BikeShapes::box(engine, {0.0, r_ + 0.01, Z(0.40)}, {0.24, 0.18, 0.22});
    // Negative x is the left side. A rear tyre 0.12 wide gives rearX = 0.06 and puts the case at x
    // = -0.115.
    BikeShapes::slab(engine,
                     {P2{Z(0.42), r_ + 0.13}, P2{Z(0.38), r_ - 0.08}, P2{Z(0.0), r_ - 0.06}, P2{Z(-0.05), r_ + 0.03},
                      P2{Z(0.06), r_ + 0.10}},
                     0.04, 0.04, -(rearX + 0.055));
    MeshPart& frame = body("frame", "frame");
    // build() skips swingarm() for this style, so this strut and the muffler arm are what joins
    // the rear wheel to the body.
    BikeShapes::tube(frame, {-(rearX + 0.05), r_ + 0.08, Z(0.02)}, {-(rearX + 0.04), S_ - 0.16, Z(0.12)}, 0.022, 6);
    BikeShapes::tube(frame, {rearX + 0.03, r_, zR_}, {rearX + 0.05, r_ + 0.06, Z(0.12)}, 0.02, 5);  // muffler arm
    rearHugger(-110.0, 20.0, "frame");
    MeshPart& pipe = body("exhaust", "chrome");
    BikeShapes::tube(pipe, {0.04, r_ - 0.07, Z(0.42)}, {0.13, r_ - 0.05, Z(0.24)}, 0.022, 6);
    BikeShapes::tube(pipe, {0.15, r_ - 0.01, Z(0.28)}, {0.17, r_ + 0.09, Z(0.0)}, 0.05, 8);
    // The bar cover carries the headlight; the apron's face the indicators.
    BikeShapes::slab(steer("cowl", "paint"),
                     {P2{H.z + 0.10, H.y + 0.13}, P2{H.z - 0.14, H.y + 0.18}, P2{H.z - 0.16, H.y + 0.08},
                      P2{H.z + 0.06, H.y + 0.04}},
                     0.15, 0.17);
    BikeShapes::box(steer("headlight", "lamp"), {0.0, H.y + 0.10, H.z + 0.10}, {0.18, 0.05, 0.04});
    sides([&](double s) {
      // These lamps scale with W_ and sit on the fixed apron, so they stay put when the headlight
      // turns.
      BikeShapes::box(body("lights", "lamp"), {s * 0.34 * W_, H.y - 0.04, H.z + 0.125}, {0.06, 0.03, 0.03});
    });
    handlebar(0.14, 0.08, 0.0);
    frontFender(-35.0, 100.0, 0.02);
    m.tailLight = {0.0, S_ - 0.05, Z(-0.09) - 0.01};
  }

  /// The big touring trail bike: the trail bike's frame, wheels and fender with a frame-mounted half fairing, a tall
  /// screen, twin lamps, side cases and a top box for the long roads.
  void adventure(BikeModel& m) {
    // Has to draw the whole trail bike first. The calls below then extend its parts: the half
    // fairing joins the shrouds in "fairing", and the rack joins "frame". The bars, the pipe and
    // m.tailLight are kept as trail() made them.
    trail(m);
    const Vec3& H = H_;
    BikeShapes::slab(body("fairing", "paint"),
                     {P2{H.z + 0.20, H.y + 0.12}, P2{H.z + 0.02, H.y + 0.22}, P2{H.z - 0.06, H.y - 0.10},
                      P2{H.z + 0.14, H.y - 0.16}},
                     0.20, 0.22);
    BikeShapes::slab(body("screen", "screen"),
                     {P2{H.z + 0.15, H.y + 0.15}, P2{H.z + 0.03, H.y + 0.44}, P2{H.z - 0.03, H.y + 0.42},
                      P2{H.z + 0.05, H.y + 0.15}},
                     0.15, 0.11);
    sides([&](double s) {
      BikeShapes::box(body("lights", "lamp"), {s * 0.06, H.y + 0.02, H.z + 0.185}, {0.08, 0.05, 0.035});
      // Aluminium cases either side of the rear wheel.
      BikeShapes::box(body("luggage", "engine"), {s * (0.5 * l_.tyreWidthRear + 0.22), S_ - 0.22, Z(0.06)},
                      {0.15, 0.34, 0.44});
    });
    BikeShapes::box(body("frame", "frame"), {0.0, S_ + 0.015, Z(-0.06)}, {0.24, 0.025, 0.42});  // the rack
    BikeShapes::box(body("luggage", "engine"), {0.0, S_ + 0.15, Z(-0.10)}, {0.34, 0.24, 0.30});
  }

  void trail(BikeModel& m) {
    const Vec3& H = H_;
    MeshPart& frame = body("frame", "frame");
    sides([&](double s) {
      BikeShapes::tube(frame, {s * 0.05, H.y - 0.04, H.z - 0.03}, {s * 0.08, pivot_.y + 0.26, pivot_.z + 0.05}, 0.022,
                       6);
      // Starts where the tube before it ends, so the shared point has to be changed in both calls.
      BikeShapes::tube(frame, {s * 0.08, pivot_.y + 0.26, pivot_.z + 0.05}, {s * 0.11, pivot_.y, pivot_.z}, 0.022, 6);
      BikeShapes::tube(frame, {s * 0.07, r_ - 0.10, Z(0.68)}, {s * 0.09, r_ - 0.05, pivot_.z}, 0.02, 6);
      BikeShapes::tube(frame, {s * 0.08, pivot_.y + 0.22, pivot_.z}, {s * 0.06, S_ - 0.06, Z(0.05)}, 0.014, 5);
    });
    // A single down tube on the centre line. It ends at the height and z where the two cradle
    // tubes begin, 7 cm to either side.
    BikeShapes::tube(frame, {0.0, H.y - 0.1, H.z}, {0.0, r_ - 0.10, Z(0.68)}, 0.025, 6);
    BikeShapes::box(body("panels", "trim"), {0.0, r_ - 0.13, Z(0.58)}, {0.20, 0.02, 0.30});  // skid plate
    BikeShapes::box(body("engine", "engine"), {0.0, r_ + 0.02, Z(0.56)}, {0.28, 0.28, 0.34});
    BikeShapes::slab(body("engine", "engine"),
                     {P2{Z(0.60), r_ + 0.15}, P2{Z(0.64), r_ + 0.38}, P2{Z(0.74), r_ + 0.36}, P2{Z(0.70), r_ + 0.13}},
                     0.10, 0.09);
    BikeShapes::slab(body("tank", "paint"),
                     {P2{Z(0.50), S_ - 0.04}, P2{Z(0.55), S_ + 0.06}, P2{H.z - 0.12, H.y + 0.0},
                      P2{H.z - 0.04, H.y - 0.08}, P2{Z(0.58), S_ - 0.22}},
                     0.34 * W_, 0.24 * W_);
    BikeShapes::slab(
        body("fairing", "paint"),
        {P2{H.z - 0.02, S_ - 0.06}, P2{Z(0.60), S_ + 0.02}, P2{Z(0.56), S_ - 0.16}, P2{Z(0.70), r_ + 0.18}}, 0.48 * W_,
        0.45 * W_);  // radiator shrouds
    BikeShapes::slab(body("seat", "seat"),
                     {P2{Z(0.58), S_ + 0.02}, P2{Z(0.55), S_ + 0.05}, P2{Z(0.10), S_ + 0.04}, P2{Z(0.08), S_ - 0.02},
                      P2{Z(0.52), S_ - 0.04}},
                     0.11, 0.10);
    BikeShapes::slab(body("panels", "trim"),
                     {P2{Z(0.36), S_ - 0.04}, P2{Z(0.10), S_ - 0.02}, P2{Z(0.14), S_ - 0.24}, P2{Z(0.34), S_ - 0.24}},
                     0.12, 0.12);  // number boards
    BikeShapes::slab(body("tail", "paint"),
                     {P2{Z(0.12), S_ - 0.04}, P2{Z(-0.14), S_ + 0.02}, P2{Z(-0.16), S_ - 0.02}, P2{Z(0.10), S_ - 0.10}},
                     0.09, 0.06);
    MeshPart& pipe = body("exhaust", "chrome");
    BikeShapes::tube(pipe, {0.05, r_ + 0.30, Z(0.70)}, {0.10, r_ + 0.02, Z(0.62)}, 0.022, 6);
    BikeShapes::tube(pipe, {0.10, r_ + 0.02, Z(0.62)}, {0.14, r_ + 0.22, Z(0.36)}, 0.024, 6);
    // The silencer follows the seat height at its rear end, so it climbs more steeply on a taller
    // bike.
    BikeShapes::tube(pipe, {0.14, r_ + 0.24, Z(0.38)}, {0.14, S_ - 0.06, Z(0.06)}, 0.05, 8);
    // The high front fender under the bottom clamp, and the headlight plate.
    BikeShapes::slab(steer("fender", "trim"),
                     {P2{H.z - 0.22, H.y - 0.17}, P2{H.z + 0.30, H.y - 0.22}, P2{H.z + 0.32, H.y - 0.25},
                      P2{H.z - 0.22, H.y - 0.21}},
                     0.07, 0.07);
    BikeShapes::slab(steer("cowl", "paint"),
                     {P2{H.z + 0.10, H.y + 0.02}, P2{H.z + 0.05, H.y + 0.16}, P2{H.z + 0.08, H.y - 0.15}}, 0.10, 0.08);
    BikeShapes::box(steer("headlight", "lamp"), {0.0, H.y - 0.02, H.z + 0.11}, {0.09, 0.07, 0.03});
    handlebar(0.12, 0.06, -0.02);
    // adventure() relies on this value, as it sets none of its own.
    m.tailLight = {0.0, S_ - 0.01, Z(-0.15) - 0.01};
  }

  // A reference, not a copy: the definition has to stay alive and unchanged while the builder is
  // in use.
  const BikeLook& l_;
  // Set once in the constructor and only read by the drawing methods, all in metres. The two axles
  // lie half a wheelbase ahead of and behind z = 0.
  double r_ = 0.0, S_ = 0.0, W_ = 0.0, zF_ = 0.0, zR_ = 0.0;
  StyleShape shape_{};
  Vec3 axisUp_, H_, pivot_;
  double forkLength_ = 0.0;
  // Both lists are searched separately, so the same name may exist in each. Which list a piece
  // goes to decides whether it turns with the bars.
  std::deque<MeshPart> body_, steer_;
};

}  // namespace

// The builder is a temporary that ends with this statement, so its reference into bike does not
// outlast the call.
BikeModel BikeModel::build(const BikeDefinition& bike) { return Builder(bike).build(); }

std::vector<MeshPart> BikeModel::assembled() const {
  // Works on copies and leaves the model as it is. Nothing has to be moved into place, since the
  // wheels were already drawn at their axles.
  std::vector<MeshPart> out;
  for (const MeshPart& p : body) out.push_back(p);
  for (const MeshPart& p : steer) out.push_back(p);
  for (const auto& [group, suffix] : {std::pair{&wheelFront, "Front"}, std::pair{&wheelBack, "Back"}})
    for (const MeshPart& p : *group) {
      // The copy is made under a new name: "tyre" becomes "tyreFront" and "tyreBack". Without the
      // suffix the parts of the two wheels could not be told apart by name. Body and steer parts
      // keep their names, so no name should be used in both groups.
      MeshPart renamed(p.name() + suffix, p.material());
      renamed.append(p);
      out.push_back(std::move(renamed));
    }
  return out;
}

int BikeModel::triangles() const {
  // Counts the same four groups that assembled() joins, without copying them.
  int n = 0;
  for (const std::vector<MeshPart>* g : {&body, &steer, &wheelFront, &wheelBack})
    for (const MeshPart& p : *g) n += p.triangles();
  return n;
}

}  // namespace rivora::bikecook
