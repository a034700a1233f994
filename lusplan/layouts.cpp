// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts laid out: the perimeter set in, and ladders of elements.
#include "lusplan/layouts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "fieldreport/verdict/verdict.h"

namespace lusplan {
namespace {

using lusrapp::Box;

// Slack in metres for the element width test in LayOut, so that a width that should equal the
// minimum but rounds a hair below it is still accepted.
constexpr double kTiny = 1e-9;

// Holds just for a rectangle parallel to the axes: each corner has to coincide with a corner of
// the bounding box, within 1e-6 in x and y. A rectangle turned by some degrees fails and takes the
// same path as any other outline.
bool IsRectangle(const Polygon& hall, const Box& b) {
  if (lusrapp::CornerCount(hall) != 4) return false;
  for (std::size_t k = 0; k < 4; ++k) {
    const Point p = hall[k];
    const bool onX = std::fabs(p.x - b.xMin) < 1e-6 || std::fabs(p.x - b.xMax) < 1e-6;
    const bool onY = std::fabs(p.y - b.yMin) < 1e-6 || std::fabs(p.y - b.yMax) < 1e-6;
    if (!onX || !onY) return false;
  }
  // Four corners can pass the loop and still repeat a box corner, so the area has to match too.
  // The comparison is strict, which makes a box of zero area fail.
  return std::fabs(lusrapp::Area(hall) - b.Width() * b.Height()) < 1e-6 * b.Width() * b.Height();
}

// Whether a rectangle lies inside the walls at least inset from them.
bool FitsInside(const Polygon& hall, const Box& r, double inset) {
  const Polygon walls[] = {hall};
  const Point corners[] = {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}};
  for (int k = 0; k < 4; ++k) {
    const Point a = corners[k], b = corners[(k + 1) % 4];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Steps of at most 5 cm along the side, both ends included. A side of 1.02 m gives 20.4,
    // rounded up to 21 steps and so 22 points. The max keeps the divisor s / n from being zero
    // when a side has no length.
    const int n = std::max(1, static_cast<int>(std::ceil(len / 0.05)));
    for (int s = 0; s <= n; ++s) {
      const Point p{a.x + (b.x - a.x) * s / n, a.y + (b.y - a.y) * s / n};
      // The 1e-6 allows for rounding: a side lying exactly at the inset from a straight wall would
      // otherwise be refused at random.
      if (!lusrapp::Inside(hall, p) || lusrapp::DistanceToOutlines(walls, p) < inset - 1e-6) return false;
    }
  }
  return true;
}

// The walls set in by d, side by side: each side moved inward and each corner
// where the moved sides meet. None when the result is no longer the same
// shape (a side shorter than the inset folds over).
std::optional<Polygon> SetIn(const Polygon& hall, double d) {
  const std::size_t n = lusrapp::CornerCount(hall);
  if (n < 3) return std::nullopt;
  const double turn = lusrapp::SignedArea(hall) > 0 ? 1 : -1;  // inward is left of a counter-clockwise side
  Polygon out;
  for (std::size_t k = 0; k < n; ++k) {
    const Point p0 = hall[(k + n - 1) % n], p1 = hall[k], p2 = hall[(k + 1) % n];
    // The unit normal of side a to b, pointing into the hall. The factor turn flips it for a
    // clockwise outline, so both corner orders give the same result.
    auto inward = [&](Point a, Point b) {
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      return Point{-turn * (b.y - a.y) / len, turn * (b.x - a.x) / len};
    };
    const Point n1 = inward(p0, p1), n2 = inward(p1, p2);
    // The corner where the two moved sides meet: p1 + d (n1 + n2) / (1 + n1.n2).
    const double c = 1 + n1.x * n2.x + n1.y * n2.y;
    // c is one plus the cosine between the two normals: 2 where the wall runs straight on, 1 at a
    // right angle, 0 where it doubles back on itself. Near 0 the meeting point runs off to
    // infinity, so no layout is given.
    if (c < 1e-6) return std::nullopt;
    // For the corner (0, 0) of a counter-clockwise rectangle the normals are (1, 0) and (0, 1), so
    // c is 1 and an inset of 0.5 gives (0.5, 0.5).
    out.push_back({p1.x + d * (n1.x + n2.x) / c, p1.y + d * (n1.y + n2.y) / c});
  }
  const Polygon walls[] = {hall};
  for (std::size_t k = 0; k < n; ++k) {
    // A moved corner keeps its distance from its own two walls, but another wall may be nearer, as
    // in a narrow passage. Such a corner ends the attempt.
    if (!lusrapp::Inside(hall, out[k]) || lusrapp::DistanceToOutlines(walls, out[k]) < d - 1e-6)
      return std::nullopt;
    // The same turn as the walls: no side reversed.
    const Point a = out[k], b = out[(k + 1) % n];
    const Point ha = hall[k], hb = hall[(k + 1) % n];
    // The dot product with the original wall is negative when the moved side points the other way,
    // and zero when it has shrunk to nothing. A wall of 0.8 m between two inward right angles, set
    // in by 0.5, would end up at 0.8 - 1.0 = -0.2 m and is refused.
    if ((b.x - a.x) * (hb.x - ha.x) + (b.y - a.y) * (hb.y - ha.y) <= 0) return std::nullopt;
  }
  return out;
}

// A ladder of elements between dividers at b[0] < ... < b[n] along one axis,
// across from v0 to v1: up one side and back down the other.
Polygon Ladder(const std::vector<double>& b, double v0, double v1, bool bIsY) {
  auto at = [&](double v, double u) { return bIsY ? Point{v, u} : Point{u, v}; };
  // b needs at least two entries, because n - 1 is used unsigned below. With exactly two, n is 1,
  // both loops are skipped and a plain rectangle of four corners remains.
  const std::size_t n = b.size() - 1;
  // With b = {0, 4, 8}, v0 = 0, v1 = 5 and y as the stacked axis the corners are (0,0) (5,0) (5,4)
  // (0,4) (0,8) (5,8) (5,4) (0,4). The divider at 4 is run twice from x = 5 to x = 0, and the
  // closing side returns along x = 0.
  Polygon p{at(v0, b[0]), at(v1, b[0])};
  double side = v1;
  // The exact comparison of doubles holds because side is only assigned v0 or v1 themselves, not a
  // computed value.
  auto other = [&](double s) { return s == v0 ? v1 : v0; };
  for (std::size_t k = 1; k < n; ++k) {
    p.push_back(at(side, b[k]));
    side = other(side);
    p.push_back(at(side, b[k]));
  }
  p.push_back(at(side, b[n]));
  side = other(side);
  p.push_back(at(side, b[n]));
  // The way back crosses each divider from the same side as the way up did, because the far end
  // has switched sides once in between. That is what makes the two runs add instead of cancel.
  for (std::size_t k = n - 1; k >= 1; --k) {
    p.push_back(at(side, b[k]));
    side = other(side);
    p.push_back(at(side, b[k]));
  }
  // The wire is back at its feed point: the closing side is implied.
  return p;
}

std::string Number(double v, int decimals) { return lusrapp::Number(v, decimals); }

}  // namespace

// These words are also the values of --soort, a part of the loop file names and the JSON values in
// program.cpp, so changing one changes all of those.
std::string KindName(Kind k) {
  switch (k) {
    case Kind::perimeter: return "omtrek";
    case Kind::eight: return "acht";
    case Kind::array: return "array";
    case Kind::phased: return "fase";
    case Kind::lowSpill: return "laagspill";
  }
  return "";
}

std::optional<Kind> KindNamed(std::string_view name) {
  // Searches through KindName, so there is one spelling to maintain. A kind missing from kKinds
  // could not be found by name.
  for (Kind k : kKinds)
    if (KindName(k) == name) return k;
  return std::nullopt;
}

bool TwoChannels(Kind k) { return k == Kind::phased || k == Kind::lowSpill; }

std::string Layout::Describe() const {
  const std::string axis = dims.alongLong ? "dwars op de lengte" : "dwars op de breedte";
  const std::string inset = Number(dims.inset, 2) + " m van de wand";
  switch (kind) {
    case Kind::perimeter: return "omtrek, " + inset;
    case Kind::eight: return "acht, deling " + axis + " op " + Number(100 * dims.split, 0) + " %, " + inset;
    case Kind::array:
      return "array van " + std::to_string(dims.elements) + " elementen van " + Number(elementWidth, 2) +
             " m, " + axis + ", " + inset;
    case Kind::phased:
    case Kind::lowSpill:
      return KindName(kind) + ": 2 kanalen van " + std::to_string(dims.elements) + " elementen van " +
             Number(elementWidth, 2) + " m, het tweede een half element verschoven, " + axis + ", " + inset;
  }
  return "";
}

std::optional<Layout> LayOut(const Polygon& hall, Kind kind, const Dimensions& d, std::string& whyNot) {
  const Polygon walls[] = {hall};
  const Box box = lusrapp::BoundingBox(walls);
  Layout l;
  l.kind = kind;
  l.dims = d;
  // Just the perimeter can follow an outline that is not a rectangle. The other kinds, and the
  // perimeter of a rectangular hall, go on to the inset rectangle below.
  if (kind == Kind::perimeter && !IsRectangle(hall, box)) {
    const std::optional<Polygon> in = SetIn(hall, d.inset);
    if (!in) {
      whyNot = "de omtrek " + Number(d.inset, 2) + " m van de wand valt in deze zaal niet te leggen";
      return std::nullopt;
    }
    l.channels.push_back(*in);
    return l;
  }
  const Box r{box.xMin + d.inset, box.yMin + d.inset, box.xMax - d.inset, box.yMax - d.inset};
  // Too large an inset makes these sizes negative, which fails here as well. The negated form also
  // refuses a size that is not a number.
  if (!(r.Width() >= kLeastElement && r.Height() >= kLeastElement)) {
    whyNot = "de zaal is te klein voor een lus " + Number(d.inset, 2) + " m van de wand";
    return std::nullopt;
  }
  // In a rectangular hall the inset box keeps its distance by construction, so the sampling is
  // needed just for other outlines.
  if (!IsRectangle(hall, box) && !FitsInside(hall, r, d.inset)) {
    whyNot = "de zaal is geen rechthoek: de rechthoek " + Number(d.inset, 2) +
             " m binnen haar omhullende ligt niet binnen de wanden";
    return std::nullopt;
  }
  // b runs along the stacked axis, v across it.
  const bool longIsY = r.Height() >= r.Width();
  // In a hall 10 m along x and 6 m along y, alongLong stacks the elements along x and its opposite
  // along y. A square counts y as its long axis.
  const bool bIsY = d.alongLong ? longIsY : !longIsY;
  const double b0 = bIsY ? r.yMin : r.xMin, b1 = bIsY ? r.yMax : r.xMax;
  const double v0 = bIsY ? r.xMin : r.yMin, v1 = bIsY ? r.xMax : r.yMax;
  const double length = b1 - b0;
  std::vector<double> b;
  if (kind == Kind::perimeter) {
    b = {b0, b1};
  } else if (kind == Kind::eight) {
    // A split of 0.35 over 8 m puts the divider 2.8 m from b0 and leaves 5.2 m. Both parts have to
    // reach kLeastElement.
    const double at = b0 + d.split * length;
    if (at - b0 < kLeastElement || b1 - at < kLeastElement) {
      whyNot = "een helft van de acht wordt smaller dan " + Number(kLeastElement, 2) + " m";
      return std::nullopt;
    }
    b = {b0, at, b1};
  } else {
    const int n = d.elements;
    l.elementWidth = length / n;
    // With two channels the second one's dividers cut the elements in half, so a whole element has
    // to be twice the least width, 1 m.
    const double least = TwoChannels(kind) ? 2 * kLeastElement : kLeastElement;
    if (n < 2 || l.elementWidth < least - kTiny) {
      whyNot = "elementen van " + Number(l.elementWidth, 2) + " m zijn te smal (minstens " +
               Number(least, 2) + " m" +
               (TwoChannels(kind) ? ", een half element " + Number(kLeastElement, 2) + " m" : "") + ")";
      return std::nullopt;
    }
    // The last divider is set to b1 itself, so that rounding in k times the width cannot move the
    // far side off the inset rectangle.
    for (int k = 0; k <= n; ++k) b.push_back(k == n ? b1 : b0 + k * l.elementWidth);
  }
  l.channels.push_back(Ladder(b, v0, v1, bIsY));
  if (TwoChannels(kind)) {
    // Half an element on: the second channel's elements are half ones at the ends.
    const double s = kChannelSpacing;
    if (v1 - v0 <= 2 * s) {
      whyNot = "de zaal is te smal voor twee kanalen";
      return std::nullopt;
    }
    // With b0 = 0, b1 = 6 and three elements of 2 m the second channel gets 0.05, 1, 3, 5 and
    // 5.95: one element more than the first, the two end ones 0.95 m wide.
    std::vector<double> c{b0 + s};
    for (int k = 0; k < d.elements; ++k) c.push_back(b0 + (k + 0.5) * l.elementWidth);
    c.push_back(b1 - s);
    l.channels.push_back(Ladder(c, v0 + s, v1 - s, bIsY));
  }
  return l;
}

std::vector<Dimensions> Candidates(Kind kind, const Polygon& hall, double leastInset) {
  const Polygon walls[] = {hall};
  const Box box = lusrapp::BoundingBox(walls);
  const double shortSide = std::min(box.Width(), box.Height());
  const double longSide = std::max(box.Width(), box.Height());
  std::vector<Dimensions> out;
  std::vector<double> insets;
  // Insets that leave less than kLeastElement across the short side are dropped. With a short side
  // of 3 m and a least inset of 0.5, the insets 0.5 and 1.0 remain, while 1.5 and 2.5 do not.
  for (double extra : {0.0, 0.5, 1.0, 2.0})
    if (shortSide - 2 * (leastInset + extra) >= kLeastElement) insets.push_back(leastInset + extra);
  switch (kind) {
    case Kind::perimeter:
      for (double i : insets) out.push_back({i, true, 0.5, 1});
      break;
    case Kind::eight:
      // The bound 0.651 lets 0.65 in although repeated adding of 0.05 may overshoot it slightly.
      // Seven splits, two axes and at most two insets make 28 candidates at most.
      for (bool along : {true, false})
        for (double split = 0.35; split < 0.651; split += 0.05)
          for (std::size_t k = 0; k < std::min<std::size_t>(2, insets.size()); ++k)
            out.push_back({insets[k], along, split, 2});
      break;
    case Kind::array:
    case Kind::phased:
    case Kind::lowSpill: {
      const double least = TwoChannels(kind) ? 2 * kLeastElement : kLeastElement;
      for (bool along : {true, false}) {
        // The element count stops at 40 or at the least width. Over 10 m of usable length an array
        // tries 3 to 20 elements and the two-channel kinds 2 to 10.
        const double length = (along ? longSide : shortSide) - 2 * leastInset;
        // An array of two elements is the acht; the phased arrays' second channel fills the first's.
        for (int n = kind == Kind::array ? 3 : 2; n <= 40 && length / n >= least; ++n)
          out.push_back({leastInset, along, 0.5, n});
      }
      break;
    }
  }
  return out;
}

double WireLength(const Polygon& wire) { return lusrapp::Perimeter(wire); }

std::vector<NetPiece> NetCurrents(const Polygon& wire) {
  // Each side cut at every corner that lies on it, so that runs along one line add up piece by piece.
  std::vector<NetPiece> pieces;
  // End points are matched after rounding to a millionth of a metre, since the same corner reached
  // along different sides can differ in its last digits.
  auto key = [](Point p) { return std::make_pair(std::round(p.x * 1e6), std::round(p.y * 1e6)); };
  std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, std::size_t> index;
  const std::size_t n = wire.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Point a = wire[k], b = wire[(k + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len == 0) continue;
    std::vector<double> cuts{0, 1};
    for (const Point& c : wire) {
      // t is the corner's place along the side, 0 at a and 1 at b, and off its distance from the
      // side's line. Corners at the ends are left out because 0 and 1 are already cuts.
      const double t = ((c.x - a.x) * (b.x - a.x) + (c.y - a.y) * (b.y - a.y)) / (len * len);
      const double off = std::fabs((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / len;
      if (t > 1e-9 && t < 1 - 1e-9 && off < 1e-9) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      const Point p{a.x + cuts[c] * (b.x - a.x), a.y + cuts[c] * (b.y - a.y)};
      const Point q{a.x + cuts[c + 1] * (b.x - a.x), a.y + cuts[c + 1] * (b.y - a.y)};
      const auto fwd = std::make_pair(key(p), key(q)), back = std::make_pair(key(q), key(p));
      // The first run along a piece fixes its direction. A later run the same way adds one and a
      // run the other way takes one off, so a ladder's divider ends at 2 and opposing runs leave a
      // piece with 0 in the list.
      if (auto it = index.find(fwd); it != index.end()) {
        ++pieces[it->second].runs;
      } else if (auto jt = index.find(back); jt != index.end()) {
        --pieces[jt->second].runs;
      } else {
        index[fwd] = pieces.size();
        pieces.push_back({p, q, 1});
      }
    }
  }
  return pieces;
}

std::vector<Point> Crossings(const Layout& l) {
  std::vector<Point> out;
  // A divider's two runs change sides once along it: at its middle.
  for (const Polygon& w : l.channels)
    for (const NetPiece& p : NetCurrents(w))
      if (std::abs(p.runs) == 2) {
        const Point m{(p.a.x + p.b.x) / 2, (p.a.y + p.b.y) / 2};
        // Keeps a middle from being listed twice when it is already there within 1e-6 m.
        if (std::none_of(out.begin(), out.end(),
                         [&](Point q) { return std::hypot(q.x - m.x, q.y - m.y) < 1e-6; }))
          out.push_back(m);
      }
  // Where a straight piece of one channel crosses one of the other's.
  if (l.channels.size() == 2) {
    const std::vector<NetPiece> a = NetCurrents(l.channels[0]), b = NetCurrents(l.channels[1]);
    for (const NetPiece& p : a)
      for (const NetPiece& q : b) {
        const double dx1 = p.b.x - p.a.x, dy1 = p.b.y - p.a.y, dx2 = q.b.x - q.a.x, dy2 = q.b.y - q.a.y;
        const double den = dx1 * dy2 - dy1 * dx2;
        // The cross product is zero for parallel pieces, which have no single crossing point, and
        // dividing by it would fail.
        if (std::fabs(den) < 1e-12) continue;
        const double t = ((q.a.x - p.a.x) * dy2 - (q.a.y - p.a.y) * dx2) / den;
        const double u = ((q.a.x - p.a.x) * dy1 - (q.a.y - p.a.y) * dx1) / den;
        // Both fractions have to lie strictly inside their pieces, so touching ends do not count.
        // For (0,0)-(4,0) and (1,-1)-(1,1) den is 8, t is 0.25 and u is 0.5, which gives the point
        // (1, 0).
        if (t > 1e-9 && t < 1 - 1e-9 && u > 1e-9 && u < 1 - 1e-9)
          out.push_back({p.a.x + t * dx1, p.a.y + t * dy1});
      }
  }
  return out;
}

}  // namespace lusplan
