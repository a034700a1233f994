// SPDX-License-Identifier: GPL-3.0-or-later
// The loop layouts of the trade, laid out for a hall: each channel one wire,
// a closed polyline from its feed point (the first corner), whose corners may
// repeat where the wire runs twice along one line.
//
// - omtrek: the walls' polygon set in by the inset (a rectangle's inset
//   rectangle; any other outline offset side by side);
// - acht and array: a ladder of n elements across the hall's inset
//   rectangle, stacked along one axis, neighbours turning opposite ways; the
//   wire runs up one side and the dividers and back down the other, so that
//   every divider carries two runs in the same direction (twice the current)
//   and the ends one; acht is the ladder of two;
// - fase and laagspill: two ladders, the second channel's dividers half an
//   element on and its sides a little inside the first's (wires of two
//   channels never coincide), driven 90 degrees apart.
// Pure functions: no I/O.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/verdict/geometry.h"

namespace lusplan {

using lusrapp::Point;
using lusrapp::Polygon;

enum class Kind { perimeter, eight, array, phased, lowSpill };
inline constexpr Kind kKinds[] = {Kind::perimeter, Kind::eight, Kind::array, Kind::phased, Kind::lowSpill};

// "omtrek", "acht", "array", "fase", "laagspill".
std::string KindName(Kind k);
std::optional<Kind> KindNamed(std::string_view name);
bool TwoChannels(Kind k);

inline constexpr double kLeastElement = 0.5;     // m, the narrowest element laid
inline constexpr double kChannelSpacing = 0.05;  // m, the second channel's sides inside the first's

// The free dimensions of a layout.
struct Dimensions {
  double inset = 0.5;     // m from the walls
  bool alongLong = true;  // elements stacked along the hall's long axis (dividers across it)
  double split = 0.5;     // acht: where the divider lies, a fraction of the stacked length
  int elements = 1;       // array and phased: elements of the first channel
};

struct Layout {
  Kind kind = Kind::perimeter;
  Dimensions dims;
  std::vector<Polygon> channels;  // one wire each, feed point first, not closed by a repeat
  double elementWidth = 0;        // m, array and phased
  std::string Describe() const;   // Dutch: the kind and its dimensions
};

// The layout in this hall, or none with the reason (Dutch, one line) when
// it does not fit: the wire must lie inside the walls, elements no narrower
// than kLeastElement.
std::optional<Layout> LayOut(const Polygon& hall, Kind kind, const Dimensions& d, std::string& whyNot);

// The dimensions the search tries for a kind, coarse: every one a candidate.
// insets from leastInset up.
std::vector<Dimensions> Candidates(Kind kind, const Polygon& hall, double leastInset);

// The length of a wire, every run counted (m).
double WireLength(const Polygon& wire);

// Where a channel's wire crosses itself or another channel's: the middle of
// each divider of a ladder (its two runs change sides there) and each point
// where one channel's divider passes over the other's side.
std::vector<Point> Crossings(const Layout& l);

// The net current along each straight piece of a wire, in units of the
// channel's current, keyed by the piece's end points in the order of the
// corners: what a test checks a figure-of-eight's middle by.
struct NetPiece {
  Point a, b;
  int runs = 0;  // net runs from a to b (negative: from b to a)
};
std::vector<NetPiece> NetCurrents(const Polygon& wire);

}  // namespace lusplan
