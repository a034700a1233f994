// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one LUSVELD design: the design settings, the loop table, the
// measuring field and its results table, and the translation table. One
// record, passed by reference to every procedure of the engine; it knows no
// screen (the commands' record adds the console and the command typed).
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "loopphysics/constants.h"

namespace lusveld {

constexpr int kLoopRows = 2000;           // rows of the loop table
constexpr int kResultPoints = 2000;       // entries of the results table
constexpr int kTranslationEntries = 300;  // entries of the translation table
constexpr float kEndX = 999;              // x of the end row
constexpr float kNotEvaluated = -888888;  // seat mark of a point not yet evaluated
constexpr int kGridColumns = 70;          // at most, by the step rule
constexpr int kGridRows = 20;

// The settings of a design that outlive a single command.
struct DesignState {
  float current = 1;         // A, may be negative
  float lastMaxCurrent = 0;  // A, left by the last max
  float lastMamCurrent = 0;  // A, left by the last mam
  bool searchHint = false;   // a finished computation suggests max or mam
  bool tedAllowed = true;
  bool heightAllowed = true;
  bool rotateAllowed = true;
  float counterField = 0;  // mA/m at 1 A
  bool beepOn = false;
  bool absoluteMode = false;
  int rotationAngle = 0;                      // degrees: 0, 90, 180 or 270
  std::string loopFileName;                   // the user's loop file, shown on the status line
  std::string joinOperation = "+";            // "+", "-" or "&"
  float defaultHeight = 1.2f;                 // m
  float measuringHeight = 1.2f;               // m
  float lowerLimit = physics::kGoodBandLow;   // mA/m, lower bound of a good field
  float upperLimit = physics::kGoodBandHigh;  // mA/m, upper bound of a good field
  float loopChecksum = 0;                     // of the loop file last read
  float perimeter = 0;                        // m, of the loop
  float logChecksum = -1;                     // first number of the log last read, -1 when none
};

struct Point {
  float x = 0;  // m
  float y = 0;  // m
};

// The loop file in memory: rows 1..2000 (index 0 unused).
struct LoopTable {
  std::array<Point, kLoopRows + 1> rows{};
  int loopRowCount = 0;   // row that closes the loop polygon
  int extraRowCount = 0;  // rows between the loop and the end row
};

// The grid over the seating areas.
struct MeasuringField {
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // m
  float width = 0, height = 0;                   // m
  float xStep = 0, yStep = 0;                    // m, yStep = 2 xStep
  // The grid itself, set by DeriveGrid: X of each column and Y of each row,
  // built by repeated addition as the grid pass walks them.
  bool gridReady = false;  // false before any read and for a field of zero height
  int columns = 0, rows = 0;
  std::array<float, kGridColumns + 1> columnX{};  // m, index 1..columns
  std::array<float, kGridRows + 1> rowY{};        // m, index 1..rows (top row first)
};

// Where the results table stands: what the commands may build on it.
enum class TableState {
  cleared,   // cleared, or to be cleared before use: it belongs to no loop read
  open,      // worked on, but not known to belong to this loop and height: a
             // search fills it first, and no log is written from it
  valid,     // belongs to this loop and height: searched on and logged as it is
  complete,  // valid, and the last field computation ran to its end (join builds on it)
};

// Whether the table belongs to this loop and height.
constexpr bool IsValid(TableState s) { return s == TableState::valid || s == TableState::complete; }

// The state once a pass, a summary, the statistics or a query has worked on
// the table: it is no longer just cleared, nor the end of a computation, and
// whether it belongs stays as it was.
constexpr TableState WorkedOn(TableState s) {
  if (s == TableState::cleared) return TableState::open;
  if (s == TableState::complete) return TableState::valid;
  return s;
}

// What ClearResults empties besides the seat marks.
enum class ClearFields { keep, clear };

// Per grid point: the field per ampere and the seat mark (index 0 unused).
struct ResultsTable {
  std::array<float, kResultPoints + 1> fieldPerAmpere{};  // mA/m at 1 A
  std::array<float, kResultPoints + 1> seatMark{};        // -888888, -1, 0 or corner count
  int pointCount = 0;                                     // points reached by the last grid pass
  bool seatsPresent = false;
  TableState state = TableState::open;
};

// Character codes and the field values they stand for (index 0 unused).
struct TranslationTable {
  std::array<float, kTranslationEntries + 1> code{};
  std::array<float, kTranslationEntries + 1> value{};  // mA/m
  // The band found last time, which spares the search for neighbouring points.
  float bandLower = 0, bandUpper = 0;
  std::uint8_t bandCode = ' ';  // code page 437
};

// The extremes of the last grid pass.
struct GridExtremes {
  float fieldMin = 100000, fieldMax = 0;  // mA/m
  Point minAt, maxAt;
};

// What the field computation keeps between runs.
struct ComputationState {
  bool firstComputation = false;
  float shownMean = 0;        // mA/m
  float shownPercentage = 0;  // %
};

// Everything the engine works on for one design.
struct Engine {
  DesignState design;
  LoopTable loop;
  MeasuringField field;
  ResultsTable results;
  TranslationTable translation;
  GridExtremes extremes;
  ComputationState computation;
};

// How a procedure ended. Abandoned: the user answered "q" to a loop-file
// fault; nothing of the computation in progress is stored and the command
// loop returns to the prompt. Interrupted: Esc or Ctrl-C.
enum class Outcome { done, abandoned, interrupted, failed };

}  // namespace lusveld
