// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the command line of lusrapp.
#include "fieldreport/design/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "console/files/textfile.h"
#include "fieldreport/drawing/report.h"

namespace lusrapp {

namespace {

// More threads than this only starves the machine; the thread library fails
// (or crashes) long before a number that large.
constexpr int kMostThreads = 1024;

// The options that take a value, by long name; the short forms map onto them.
enum class Valued {
  // This value has no row in kValued; ParseOptions uses it to mean that a name was not found
  // there.
  none,
  plus,
  minus,
  squares,
  current,
  height,
  counterField,
  margin,
  step,
  csv,
  threads,
  output,
  dpi,
  project,
  wire,
  windings,
  standing,
  amplifier,
  section,
  neighbour,
  neighbourLimit,
  storeyAbove,
  storeyBelow,
  seriesResistance,
  maxVoltage,
  maxCurrent,
  connection,
  metalLoss
};

struct LongOption {
  std::string_view name;
  Valued valued;
};

// Names are without dashes and must match in full, as the search accepts no abbreviations. A new
// valued option needs an enumerator, a row here and a case in Take. The short forms -o and -j go
// to Take directly, without this table.
constexpr LongOption kValued[] = {
    {"plus", Valued::plus},
    {"min", Valued::minus},
    {"kwadratisch", Valued::squares},
    {"stroom", Valued::current},
    {"hoogte", Valued::height},
    {"tegenveld", Valued::counterField},
    {"marge", Valued::margin},
    {"stap", Valued::step},
    {"csv", Valued::csv},
    {"threads", Valued::threads},
    {"dpi", Valued::dpi},
    {"project", Valued::project},
    {"draad", Valued::wire},
    {"windingen", Valued::windings},
    {"staand", Valued::standing},
    {"versterker", Valued::amplifier},
    {"doorsnede", Valued::section},
    {"uitvoer", Valued::output},
    {"buur", Valued::neighbour},
    {"buureis", Valued::neighbourLimit},
    {"boven", Valued::storeyAbove},
    {"onder", Valued::storeyBelow},
    {"serieweerstand", Valued::seriesResistance},
    {"maxspanning", Valued::maxVoltage},
    {"maxstroom", Valued::maxCurrent},
    {"aansluiting", Valued::connection},
    {"metaalverlies", Valued::metalLoss},
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Stores the value of one option; the message of a bad value, else empty.
std::string Take(Options& o, Valued v, std::string_view shown, const std::string& value) {
  // The target is written only when the text is a number, so callers return on a message before
  // they use x.
  auto number = [&](double& out) -> std::string {
    const std::optional<double> n = ParseNumber(value);
    if (!n) return shown.empty() ? "" : std::string(shown) + " " + Quoted(value) + ": geen getal";
    out = *n;
    return "";
  };
  double x = 0;
  std::string error;
  switch (v) {
    case Valued::plus:
    case Valued::minus:
    case Valued::squares:
      if (value.empty()) return std::string(shown) + ": geen bestandsnaam";
      // The three joining options share one list, which keeps the loops in command-line order
      // whatever their kind. Repeating an option adds a loop.
      o.joined.push_back({v == Valued::plus    ? Join::plus
                          : v == Valued::minus ? Join::minus
                                               : Join::squares,
                          value});
      return "";
    case Valued::csv:
      if (value.empty()) return std::string(shown) + ": geen bestandsnaam";
      o.csvFile = value;
      return "";
    case Valued::output:
      if (value.empty()) return std::string(shown) + ": geen bestandsnaam";
      // Outputs add up when the option is repeated, unlike most values here, where the last one
      // given wins.
      o.outputs.push_back(value);
      o.makeReport = true;
      return "";
    case Valued::project: o.project = value; return "";
    case Valued::dpi:
      if (!(error = number(x)).empty()) return error;
      // The limits in the message are plain text, here and in the cases below, so a changed
      // constant needs its message changed too.
      if (!(x >= kLeastDpi && x <= kMostDpi))
        return std::string(shown) + " " + value + ": kies 10 tot 600 beeldpunten per inch";
      o.dpi = x;
      return "";
    case Valued::wire:
      if (!(error = number(x)).empty()) return error;
      if (!(x >= kLeastWire && x <= kMostWire))
        return std::string(shown) + " " + value + ": kies een draaddoorsnede van 0,1 tot en met 8 mm2";
      o.wire = x;
      return "";
    case Valued::windings: {
      int n = 0;
      const char* end = value.data() + value.size();
      // The whole text must be used up: "3.5" stops at the point and is refused, as are "+3" and a
      // leading space. A number too large for int sets ec.
      const auto [p, ec] = std::from_chars(value.data(), end, n);
      if (ec != std::errc() || p != end || n < 1 || n > 100)
        return std::string(shown) + " " + Quoted(value) + ": geen geheel getal van 1 tot 100";
      o.windings = n;
      return "";
    }
    case Valued::standing:
      if (!(error = number(x)).empty()) return error;
      if (x < 0)
        return std::string(shown) + " " + value + ": de stahoogte mag niet negatief zijn (0 laat haar weg)";
      if (x > kMostHeight) return std::string(shown) + " " + value + ": de stahoogte mag hoogstens 30 m zijn";
      o.standing = x;
      // Zero is a valid answer that switches the standing height off, so 1.7 sets this to true and
      // 0 sets it to false.
      o.standingJudged = x > 0;
      return "";
    case Valued::amplifier:
      if (value == "spanning") {
        o.amplifier = Amplifier::voltage;
      } else if (value == "stroom") {
        o.amplifier = Amplifier::current;
      } else {
        return std::string(shown) + " " + Quoted(value) + ": kies spanning of stroom";
      }
      return "";
    case Valued::section: {
      const std::size_t eq = value.find('=');
      // Without an equals sign the whole text becomes the axis and the position stays empty, so
      // the test below refuses it.
      const std::string axis = value.substr(0, eq);
      const std::optional<double> at =
          eq == std::string::npos ? std::nullopt : ParseNumber(std::string_view(value).substr(eq + 1));
      if ((axis != "x" && axis != "y") || !at)
        return std::string(shown) + " " + Quoted(value) + ": schrijf y=M of x=M (M in meter)";
      // For "y=1.5" this holds true, 1.5 and the text as typed.
      o.section = SectionLine{axis == "y", *at, value};
      return "";
    }
    case Valued::neighbour: {
      // X0,Y0,X1,Y1[,NAAM]: a comma between the numbers, so each is written with a point.
      std::vector<std::string> parts;
      // A start one past the end of the text means it is used up. "0,0,4,3" has 7 characters, so
      // after the fourth number from is 8 and there is no name; in "0,0,4,3,Zaal" from is also 8,
      // but that is where the name begins.
      std::size_t from = 0;
      for (int k = 0; k < 4; ++k) {
        const std::size_t comma = from > value.size() ? std::string::npos : value.find(',', from);
        parts.push_back(
            from > value.size()
                ? ""
                : value.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        from = comma == std::string::npos ? value.size() + 1 : comma + 1;
      }
      NeighbourArea n;
      // The order of these pointers is the order in which the numbers are typed.
      double* at[] = {&n.x0, &n.y0, &n.x1, &n.y1};
      for (int k = 0; k < 4; ++k) {
        const std::optional<double> c = parts[k].find(',') == std::string::npos && !parts[k].empty()
                                            ? ParseNumber(parts[k])
                                            : std::nullopt;
        if (!c || std::fabs(*c) > 1e6)
          return std::string(shown) + " " + Quoted(value) + ": schrijf X0,Y0,X1,Y1[,NAAM] in meter";
        *at[k] = *c;
      }
      // Opposite corners may be given either way round: "4,3,0,0" becomes 0,0 to 4,3. After the
      // swaps the test for area fails only when two coordinates are equal.
      if (n.x0 > n.x1) std::swap(n.x0, n.x1);
      if (n.y0 > n.y1) std::swap(n.y0, n.y1);
      if (!(n.x1 > n.x0 && n.y1 > n.y0))
        return std::string(shown) + " " + Quoted(value) + ": de rechthoek heeft geen oppervlak";
      // The name is all that is left, so it may contain commas. A missing or empty name becomes
      // the area's place in the list, counted from 1.
      n.name = from <= value.size() ? value.substr(from) : std::to_string(o.neighbours.size() + 1);
      if (n.name.empty()) n.name = std::to_string(o.neighbours.size() + 1);
      o.neighbours.push_back(n);
      return "";
    }
    case Valued::neighbourLimit:
      if (!(error = number(x)).empty()) return error;
      if (std::fabs(x) > kMostNeighbourLimit)
        return std::string(shown) + " " + value + ": kies een eis van -60 tot en met 60 dB";
      o.neighbourLimit = x;
      return "";
    case Valued::storeyAbove:
    case Valued::storeyBelow:
      if (!(error = number(x)).empty()) return error;
      if (!(x > 0))
        return std::string(shown) + " " + value + ": de verdiepingshoogte moet groter dan 0 m zijn";
      if (x > kMostStorey)
        return std::string(shown) + " " + value + ": de verdiepingshoogte mag hoogstens 100 m zijn";
      (v == Valued::storeyAbove ? o.storeyAbove : o.storeyBelow) = x;
      return "";
    case Valued::seriesResistance:
      if (!(error = number(x)).empty()) return error;
      // Zero is accepted and means no resistor, so it also goes with a current amplifier. The
      // conflict between the two options is tested after the whole line is parsed.
      if (!(x >= 0 && x <= kMostSeriesResistance))
        return std::string(shown) + " " + value + ": kies 0 tot en met 1000 ohm";
      o.seriesResistance = x;
      return "";
    case Valued::maxVoltage:
      if (!(error = number(x)).empty()) return error;
      if (!(x > 0 && x <= kMostVoltage))
        return std::string(shown) + " " + value + ": kies meer dan 0 en hoogstens 10000 V (effectief)";
      o.maxVoltage = x;
      return "";
    case Valued::maxCurrent:
      if (!(error = number(x)).empty()) return error;
      if (!(x > 0 && x <= kMostCurrent))
        return std::string(shown) + " " + value + ": kies meer dan 0 en hoogstens 1000 A (effectief)";
      o.maxCurrent = x;
      return "";
    case Valued::connection:
      if (value == "serie") {
        o.connection = Connection::series;
      } else if (value == "apart") {
        o.connection = Connection::separate;
      } else {
        return std::string(shown) + " " + Quoted(value) + ": kies serie of apart";
      }
      return "";
    case Valued::metalLoss: {
      // F:DB,F:DB,...: frequencies in Hz, each once, the loss in dB re 1 kHz.
      const std::string bad =
          std::string(shown) + " " + Quoted(value) + ": schrijf F:DB,F:DB,... (Hz en dB t.o.v. 1 kHz)";
      // The points are gathered apart and stored once the whole text has passed. A second
      // --metaalverlies therefore replaces the first list and does not extend it.
      MetalLoss loss;
      std::size_t from = 0;
      // The test includes the end of the text, so an empty value or a trailing comma yields an
      // empty item, which is refused for want of a colon. In "100:-3,5000:2", 13 characters, from
      // goes 0, 7, 14 and the loop ends.
      while (from <= value.size()) {
        std::size_t comma = value.find(',', from);
        if (comma == std::string::npos) comma = value.size();
        const std::string item = value.substr(from, comma - from);
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos) return bad;
        // The comma separates points, so decimals here need a point: "100:1,5" splits into "100:1"
        // and "5", and the second has no colon.
        const std::optional<double> f = ParseNumber(std::string_view(item).substr(0, colon));
        const std::optional<double> dB = ParseNumber(std::string_view(item).substr(colon + 1));
        if (!f || !dB) return bad;
        if (!(*f >= 20 && *f <= 20000))
          return std::string(shown) + " " + Quoted(value) + ": een frequentie van 20 tot en met 20000 Hz";
        if (std::fabs(*dB) > kMostMetalLoss)
          return std::string(shown) + " " + Quoted(value) + ": een verlies van -60 tot en met 60 dB";
        // Frequencies are compared as numbers, so "100" and "100.0" count as the same one.
        for (const MetalLossPoint& p : loss)
          if (p.frequency == *f)
            return std::string(shown) + " " + Quoted(value) + ": " + item.substr(0, colon) +
                   " Hz staat er twee keer in";
        // A point at 1000 Hz may be left out, or given as 0 dB.
        if (*f == 1000 && *dB != 0)
          return std::string(shown) + " " + Quoted(value) +
                 ": het verlies is t.o.v. 1 kHz, dus 0 dB bij 1000 Hz";
        loss.push_back({*f, *dB});
        from = comma + 1;
      }
      o.metalLoss = loss;
      return "";
    }
    case Valued::current:
      if (!(error = number(x)).empty()) return error;
      // The fault functions return words without the option's name, which is put in front here.
      if (!(error = CurrentFault(x)).empty()) return std::string(shown) + " " + value + ": " + error;
      o.current = x;
      return "";
    case Valued::height:
      if (!(error = number(x)).empty()) return error;
      if (!(error = HeightFault(x)).empty()) return std::string(shown) + " " + value + ": " + error;
      o.height = x;
      return "";
    case Valued::counterField:
      if (!(error = number(x)).empty()) return error;
      // The magnitude is what gets tested, so -50 is accepted and stored as 50.
      if (!(error = CounterFieldFault(x)).empty()) return std::string(shown) + " " + value + ": " + error;
      // As LUSVELD's h dialogue: the counter-field counts by its magnitude.
      o.counterField = std::fabs(x);
      return "";
    case Valued::margin:
      if (!(error = number(x)).empty()) return error;
      if (x < 0) return std::string(shown) + " " + value + ": de marge mag niet negatief zijn";
      if (x > kMostMargin) return std::string(shown) + " " + value + ": de marge mag hoogstens 1000 m zijn";
      o.margin = x;
      // This tells a typed margin from the default even when the two are equal.
      o.marginGiven = true;
      return "";
    case Valued::step:
      if (!(error = number(x)).empty()) return error;
      if (!(x > 0)) return std::string(shown) + " " + value + ": de stap moet groter dan 0 m zijn";
      // As wide as the widest margin: a map of one point already.
      if (x > kMostMargin) return std::string(shown) + " " + value + ": de stap mag hoogstens 1000 m zijn";
      o.step = x;
      o.stepText = value;
      return "";
    case Valued::threads: {
      int n = 0;
      const char* end = value.data() + value.size();
      const auto [p, ec] = std::from_chars(value.data(), end, n);
      if (ec != std::errc() || p != end || n < 1 || n > kMostThreads)
        return std::string(shown) + " " + Quoted(value) + ": geef een geheel getal van 1 tot en met " +
               std::to_string(kMostThreads);
      o.threads = n;
      return "";
    }
    // ParseOptions does not pass this value: a name that is not in the table is refused there or
    // handed to own->take.
    case Valued::none: break;
  }
  return "";
}

}  // namespace

std::string CurrentFault(double current) {
  // The comparison is negated so that a NaN is also a fault; "current <= 0" would let it through.
  // HeightFault and CounterFieldFault are written the same way.
  if (!(current > 0)) return "de stroom moet groter dan 0 A zijn";
  if (current > kMostCurrent) return "de stroom mag hoogstens 1000 A zijn";
  return "";
}

std::string HeightFault(double height) {
  if (!(height > 0)) return "de meethoogte moet groter dan 0 m zijn";
  if (height > kMostHeight) return "de meethoogte mag hoogstens 30 m zijn";
  return "";
}

std::string CounterFieldFault(double counterField) {
  if (!(std::fabs(counterField) <= kMostCounterField))
    return "het tegenveld mag hoogstens 1000 mA/m per A zijn";
  return "";
}

std::optional<double> ParseNumber(std::string_view text) {
  // s owns the characters that t and the pointers below refer to, so it must live until the parse
  // is done.
  const std::string s = con::WithDecimalPoint(text);
  std::string_view t = s;
  // from_chars takes a minus sign but no plus, so a leading plus is removed first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double value = 0;
  const char* end = t.data() + t.size();
  const auto [p, ec] = std::from_chars(t.data(), end, value);
  // Trailing text, as in "3x", leaves p short of the end. from_chars reads "inf" and "nan" as
  // numbers, which is why the result must also be finite.
  if (t.empty() || ec != std::errc() || p != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// With own null, the whole table is open. Otherwise a program with options of its own is parsed:
// it gets just the table rows named in own->shared, plus own->names, which own->take handles.
ParseResult ParseOptions(const std::vector<std::string>& args, const OwnOptions* own) {
  const std::string help = "; zie " + (own ? own->program : std::string("lusrapp")) + " --help";
  ParseResult r;
  Options& o = r.options;
  bool fileGiven = false;
  bool optionsEnded = false;
  auto positional = [&](const std::string& a) {
    if (fileGiven) {
      r.error = own ? "meer dan een zaalbestand: " + Quoted(a)
                    : "meer dan een LUSBESTAND: " + Quoted(a) +
                          "; verdere lussen met --plus, --min of --kwadratisch";
      return;
    }
    o.loopFile = a;
    fileGiven = true;
  };
  // Parsing stops at the first error, and the options may then be partly filled, so r.error must
  // be looked at before they are used.
  for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and an empty word count as file names, and so does every word after "--".
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      positional(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a.rfind("--", 0) == 0) {
      // The first equals sign ends the name, so "--doorsnede=y=1.5" gives the name "doorsnede" and
      // the value "y=1.5".
      const std::size_t eq = a.find('=');
      const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      // Parsing goes on after these two, so a later fault on the line is still reported.
      if (name == "help" || name == "version") {
        if (eq != std::string::npos) {
          r.error = "optie '--" + name + "' neemt geen waarde";
          break;
        }
        (name == "help" ? o.help : o.version) = true;
        continue;
      }
      if (name == "stil") {
        o.quiet = true;
        continue;
      }
      Valued v = Valued::none;
      for (const LongOption& l : kValued)
        if (l.name == name &&
            (!own || std::find(own->shared.begin(), own->shared.end(), l.name) != own->shared.end()))
          v = l.valued;
      // The program's own names are looked at after the table finds nothing, so a shared option
      // wins over an own one of the same name.
      const bool itsOwn = own && v == Valued::none &&
                          std::find(own->names.begin(), own->names.end(), name) != own->names.end();
      if (v == Valued::none && !itsOwn) {
        r.error = "onbekende optie " + Quoted(a) + help;
        break;
      }
      std::string value;
      if (eq != std::string::npos) {
        value = a.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        // The next word is taken as the value whatever it starts with, which lets "--buureis -20"
        // work. Advancing i keeps it from being read again as an option or a file.
        value = args[++i];
      } else {
        r.error = "optie '--" + name + "' vraagt een waarde";
        break;
      }
      // Both handlers return an empty text on success, which keeps the loop running.
      r.error = itsOwn ? own->take(name, "--" + name, value) : Take(o, v, "--" + name, value);
      continue;
    }
    // Short options: -q, -j N, -jN, and -qj N as grouped.
    for (std::size_t k = 1; k < a.size() && r.error.empty(); ++k) {
      // Letters are read one by one until one takes a value. In "-qj 4" the q sets quiet, and j,
      // being last in its word, takes the 4; in "-j4" the value is the rest of the word.
      if (a[k] == 'q') {
        o.quiet = true;
      } else if (a[k] == 'h') {
        o.help = true;
      } else if (a[k] == 'o' || a[k] == 'j') {
        // A valued short option takes the rest of the word, or the next word.
        const bool output = a[k] == 'o';
        const std::string shown = output ? "-o" : "-j";
        std::string value;
        if (k + 1 < a.size()) {
          value = a.substr(k + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          r.error = "optie '" + shown + "' vraagt " + (output ? "een bestandsnaam" : "een waarde");
          break;
        }
        r.error = Take(o, output ? Valued::output : Valued::threads, shown, value);
        // The rest of the word, if there was one, was the value, so its letters must not be read
        // as options.
        break;
      } else {
        r.error = "onbekende optie '-" + std::string(1, a[k]) + "'" + help;
      }
    }
  }
  // What only the options together can say.
  if (r.error.empty()) {
    // These checks wait for the end because options may come in either order. When no amplifier
    // kind was typed, ResolveDrive repeats the resistor check once the design has settled the
    // kind.
    const bool squares = std::any_of(o.joined.begin(), o.joined.end(),
                                     [](const JoinedLoop& j) { return j.join == Join::squares; });
    if (squares && o.connection == Connection::series)
      r.error = "--aansluiting serie: lussen in kwadratuur (--kwadratisch) hebben elk een eigen versterker";
    else if (o.amplifier == Amplifier::current && o.seriesResistance && *o.seriesResistance > 0)
      r.error = "--serieweerstand: een serieweerstand hoort bij een spanningsversterker";
  }
  return r;
}

}  // namespace lusrapp
