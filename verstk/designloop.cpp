// SPDX-License-Identifier: GPL-3.0-or-later
// The top of VERSTK: start screen, the design for the chosen amplifier, the
// keys that step windings, corner frequency and wire, and the trace.
#include <cmath>
#include <string_view>

#include "console/screen/screen.h"
#include "verstk/screenrows.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

constexpr int kStatusRow = 22;
constexpr int kHelpRow = 23;
constexpr int kBottomRow = 24;
constexpr std::string_view kHelp =
    "W=meer,w=minder windingen. F=hoger,f=lagere kantelfreq. D=dikker,d=dunner draad.";
constexpr std::string_view kStatusMask =
    "Aantal windingen W =###      F = ##.## kHz       D=##.## mm2 (#.## mm dik)";
constexpr float kDiameterPerRootArea = 1.13f;  // mm per square root of mm2

constexpr std::string_view kTraceHeading =
    " Z$                    L      R      S  LW(M) (R+S)/(2*pi*L) LF(J)  LD(G)  ";
constexpr std::string_view kTraceMask =
    "\\                 \\#####.# ####.# ####.# ###.#  ######       ####   ####.##";

bool TransformerDesign(const Verstk& v) { return v.kind == 'V' && v.p.trafo == 1; }

// The design again after a key, with the indices as the key left them.
void Redesign(con::Console& c, Verstk& v) {
  con::ClearScreen(c);
  if (v.kind == 'A') {
    v.cornerIndex = 1;
    CurrentDesignStep(c, v);
  } else if (TransformerDesign(v)) {
    RunTransformerSearch(c, v, false);
  } else {
    RunDirectSearch(c, v, false);
  }
}

void ShowKeyRows(con::Console& c, const Verstk& v) {
  WriteAt(c, kHelpRow, 1, kHelp);
  float area = v.wireAreas[v.wireIndex];
  WriteUsingAt(c, kStatusRow, 1, kStatusMask,
               {v.windingEntries[v.windingIndex], v.cornerFrequencies[v.cornerIndex] / 1000, area,
                kDiameterPerRootArea * std::sqrt(area)});
  con::EndLine(c);
  WriteAt(c, kBottomRow, 1, v.bottomText);
  con::Locate(c, 1, 1);
}

}  // namespace

void StartDesign(con::Console& c, Verstk& v) {
  if (v.kind == 'A') {
    CurrentDesignStep(c, v);
  } else if (v.p.trafo == 1) {
    RunTransformerSearch(c, v, true);
  } else {
    RunDirectSearch(c, v, true);
  }
}

LoopEnd RunKeyLoop(con::Console& c, Verstk& v) {
  for (;;) {
    ShowKeyRows(c, v);
    std::string key = con::WaitForKey(c);
    // Function and cursor keys (two characters) only repeat the design.
    char k = key.size() == 1 ? key[0] : '\0';
    switch (k) {
      case 'e':
      case 'E':
      case 'q':
      case 'Q':
      case '9': return LoopEnd::Stop;
      case 'b':
      case 'B': return LoopEnd::Begin;
      case 's':
      case 'S':
        // The stop key of a finished design: it goes on in verstk.log.
        WriteDesignLog(c, v);
        return LoopEnd::Stop;
      case 'p':
      case 'P':
      case 'n':
      case 'N':
        RunParameterMenu(c, v);
        StartDesign(c, v);
        continue;
      case 'w':
        if (v.windingIndex > 1) --v.windingIndex;
        break;
      case 'W':
        if (v.windingIndex < kWindingCount && !(TransformerDesign(v) && v.windingIndex >= 3))
          ++v.windingIndex;
        break;
      case 'F':
        if (v.kind != 'A' && v.cornerIndex > 1) --v.cornerIndex;
        break;
      case 'f':
        if (v.kind != 'A' && v.cornerIndex < kCornerCount) ++v.cornerIndex;
        break;
      case 'd':
        if (v.wireIndex > 1) --v.wireIndex;
        break;
      case 'D':
        if (v.wireIndex < kWireCount) ++v.wireIndex;
        break;
      default: break;
    }
    Redesign(c, v);
  }
}

void TraceStep(con::Console& c, const Verstk& v, std::string_view label) {
  if (v.p.wait < 0) {
    // The current design has no correction resistor: S is 0 there and the
    // corner column shows the bare loop's R / (2 pi L).
    const bool current = v.kind == 'A';
    const LoopModel& lm = current ? v.cs.model : v.vs.model;
    const float s = current ? 0.0f : v.vs.cornerCorrection;
    float corner = lm.inductance > 0 ? (s + lm.resistance) / (2 * kPi * lm.inductance) : 0.0f;
    WriteAt(c, 20, 1, kTraceHeading);
    con::EndLine(c);
    WriteUsingAt(c, 21, 1, kTraceMask,
                 {label, lm.inductance * 1000000.0f, lm.resistance, s, v.windingEntries[v.windingIndex],
                  corner, v.cornerFrequencies[v.cornerIndex], v.wireAreas[v.wireIndex]});
    con::EndLine(c);
  }
  float seconds = std::fabs(v.p.wait);
  if (seconds > 0) con::Delay(c, seconds);
}

void RunVerstk(con::Console& c, Verstk& v) {
  // The questions are those of the start screen: Ctrl-C there ends the
  // program as the stop keys of its "ok?" do.
  c.onCtrlC = [](con::Console& k) {
    ShowBanner(k);
    throw con::ProgramExit{0};
  };
  for (;;) {
    RunStartScreen(c, v);
    try {
      StartDesign(c, v);
      if (RunKeyLoop(c, v) == LoopEnd::Stop) return;
    } catch (const NumericFailure&) {
      // The loop values were no good: the start screen asks them again.
      v.afterFailure = true;
    }
  }
}

void RunVerstkMain(con::Console& c) {
  Verstk v;
  InitialiseVerstk(v);
  ReadLoopLog(v);
  RunVerstk(c, v);
}

}  // namespace verstk
