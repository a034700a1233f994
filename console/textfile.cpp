// Text files of the suite: the shared number reader, readers and writers of
// CR LF records, and file names matched without regard to letter case.
#include "console/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

#include "console/format.h"

namespace con {

namespace fs = std::filesystem;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Old DOS editors end a text file with Ctrl-Z; it is no part of the text.
void DropEndOfFileMark(std::string& text) {
  if (!text.empty() && text.back() == '\x1a') text.pop_back();
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The entry of dir whose name matches name without regard to letter case (the
// first in name order when several do); empty when none does.
fs::path MatchInDirectory(const fs::path& dir, const fs::path& name) {
  std::error_code ec;
  const std::string want = Lower(name.string());
  fs::path best;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    fs::path candidate = it->path().filename();
    if (Lower(candidate.string()) == want && (best.empty() || candidate < best)) best = candidate;
  }
  return best;
}

// Writes all of data to fd, going on after short writes and signals.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Skips one line end (CR LF, LF or CR) at pos, if there is one.
std::size_t SkipLineEnd(const std::string& text, std::size_t pos) {
  if (pos < text.size() && text[pos] == '\r') ++pos;
  else if (pos < text.size() && text[pos] == '\n') return pos + 1;
  else return pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return pos;
}

}  // namespace

FileFailure::FileFailure(Kind k, std::string name, std::string where, std::string why)
    : Failure((k == Kind::NotFound    ? "bestand niet gevonden: "
               : k == Kind::EndOfFile ? "einde van bestand: "
                                      : "schrijffout: ") +
                  name,
              std::move(where)),
      kind(k),
      fileName(std::move(name)),
      reason(std::move(why)) {}

std::string ErrorReason(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
    case EDQUOT: return "schijf vol";
    case EACCES:
    case EPERM: return "geen schrijfrecht";
    case EROFS: return "alleen-lezen schijf";
    case ENOENT: return "map bestaat niet";
    case EISDIR: return "is een map";
    case ENAMETOOLONG: return "naam te lang";
    case EIO: return "schijffout";
    case 0: return "";
    default: return "systeemfout " + std::to_string(errorNumber);
  }
}

NumberScan ScanNumber(std::string_view text) {
  NumberScan scan;
  std::size_t k = 0;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  int digits = 0, digitsBeforePoint = 0;
  int firstSignificant = -1;  // index among the digits of the first non-zero one
  bool seenPoint = false;
  for (; k < text.size(); ++k) {
    const char c = text[k];
    if (IsDigit(c)) {
      if (c != '0' && firstSignificant < 0) firstSignificant = digits;
      ++digits;
      if (!seenPoint) ++digitsBeforePoint;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits == 0) return scan;  // a lone sign or point is no number
  const std::size_t mantissaEnd = k;
  long exponent = 0;
  bool hasExponent = false;
  if (k < text.size() && (text[k] == 'E' || text[k] == 'e' || text[k] == 'D' || text[k] == 'd')) {
    std::size_t e = k + 1;
    bool negativeExponent = false;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) negativeExponent = text[e++] == '-';
    // An "E" without digits behind it is not part of the number.
    if (e < text.size() && IsDigit(text[e])) {
      hasExponent = true;
      for (; e < text.size() && IsDigit(text[e]); ++e)
        if (exponent < 100000) exponent = exponent * 10 + (text[e] - '0');
      if (negativeExponent) exponent = -exponent;
      k = e;
    }
  }
  scan.length = k;
  if (firstSignificant < 0) return scan;  // zero, whatever its exponent
  std::string number(text.substr(0, mantissaEnd));
  if (number[0] == '+') number.erase(0, 1);
  if (hasExponent) number += "e" + std::to_string(exponent);
  float value = 0;
  auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large overflows single precision.
    const long place = digitsBeforePoint - firstSignificant - 1 + exponent;
    scan.finite = place < 0;
  } else {
    scan.value = value;
  }
  return scan;
}

std::string WithDecimalPoint(std::string_view line) {
  std::string out(line);
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos ||
      line.find('.') != std::string_view::npos)
    return out;
  if (comma == 0 || !IsDigit(line[comma - 1]) || comma + 1 == line.size() || !IsDigit(line[comma + 1]))
    return out;
  std::string withPoint = out;
  withPoint[comma] = '.';
  // Only a line that is this one number and nothing else: "1,2x" stays text.
  const std::size_t first = withPoint.find_first_not_of(' ');
  const std::size_t last = withPoint.find_last_not_of(' ');
  const std::string_view number = std::string_view(withPoint).substr(first, last + 1 - first);
  return ScanNumber(number).length == number.size() ? withPoint : out;
}

std::vector<float> ParseNumbers(std::string_view line, int n) {
  // A line that holds one number may write it with the decimal comma.
  const std::string oneNumber = n == 1 ? WithDecimalPoint(line) : std::string();
  if (n == 1) line = oneNumber;
  std::vector<float> values;
  std::size_t pos = 0;
  for (int k = 0; k < n; ++k) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    NumberScan scan = ScanNumber(line.substr(pos));
    values.push_back(scan.finite ? scan.value : 0);
    if (scan.length == 0) {
      // Text where a number should stand counts as 0 up to its comma, so that
      // the items behind it still reach their places.
      while (pos < line.size() && line[pos] != ',') ++pos;
    }
    pos += scan.length;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos < line.size() && line[pos] == ',') ++pos;
  }
  return values;
}

std::vector<std::string> ParseTexts(std::string_view line, int n) {
  std::vector<std::string> texts;
  std::size_t pos = 0;
  for (int k = 0; k < n; ++k) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    std::size_t end = line.find(',', pos);
    if (end == std::string_view::npos) end = line.size();
    texts.emplace_back(line.substr(pos, end - pos));
    pos = end < line.size() ? end + 1 : end;
  }
  return texts;
}

fs::path FindFile(const fs::path& name) {
  std::error_code ec;
  if (name.empty() || fs::exists(name, ec)) return name;
  // Match folder by folder, so that "Suite/VOORBxy.DOC" finds suite/voorbxy.doc.
  fs::path found = name.root_path();
  for (const fs::path& part : name.relative_path()) {
    fs::path exact = found / part;
    if (part == "." || part == ".." || fs::exists(exact, ec)) {
      found = exact;
      continue;
    }
    fs::path match = MatchInDirectory(found, part);
    if (match.empty()) return name;
    found /= match;
  }
  return found;
}

bool FileExists(const fs::path& name) {
  std::error_code ec;
  fs::path found = FindFile(name);
  return fs::exists(found, ec) && !fs::is_directory(found, ec);
}

TextReader::TextReader(const fs::path& name) : name_(name.string()) {
  fs::path found = FindFile(name);
  std::error_code ec;
  std::ifstream in(found, std::ios::binary);
  if (fs::is_directory(found, ec) || !in) throw FileFailure(FileFailure::Kind::NotFound, name_, "TextReader");
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) throw FileFailure(FileFailure::Kind::DiskError, name_, "TextReader");
  text_ = std::move(all).str();
  DropEndOfFileMark(text_);
}

TextReader TextReader::FromText(std::string text, std::string name) {
  TextReader r;
  r.name_ = std::move(name);
  r.text_ = std::move(text);
  DropEndOfFileMark(r.text_);
  return r;
}

TextReader::Item TextReader::Next() {
  auto isDelimiter = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
  Item item;
  while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
  if (pos_ >= text_.size()) return item;
  NumberScan scan = ScanNumber(std::string_view(text_).substr(pos_));
  pos_ += scan.length;
  if (scan.length > 0 && scan.finite && (pos_ >= text_.size() || isDelimiter(text_[pos_]))) {
    item = {scan.value, Status::Ok};
  } else {
    item = {0, Status::NotANumber};
    while (pos_ < text_.size() && !isDelimiter(text_[pos_])) ++pos_;
  }
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
  else pos_ = SkipLineEnd(text_, pos_);
  return item;
}

float TextReader::ReadNumber() {
  Item item = Next();
  if (item.status == Status::End) throw FileFailure(FileFailure::Kind::EndOfFile, name_, "ReadNumber");
  return item.value;
}

std::string TextReader::ReadLine() {
  if (pos_ >= text_.size()) throw FileFailure(FileFailure::Kind::EndOfFile, name_, "ReadLine");
  std::size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = text_.size();
  std::string line = text_.substr(pos_, end - pos_);
  pos_ = SkipLineEnd(text_, end);
  return line;
}

bool TextReader::AtEnd() const { return pos_ >= text_.size(); }

TextWriter::TextWriter(fs::path name) : name_(std::move(name)) {}

void TextWriter::WriteRecord(std::initializer_list<float> values) {
  WriteRecord(std::vector<float>(values));
}

void TextWriter::WriteRecord(const std::vector<float>& values) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) content_ += ',';
    content_ += FileFormat(values[k]);
  }
  content_ += "\r\n";
}

void TextWriter::WriteLine(std::string_view text) {
  content_ += text;
  content_ += "\r\n";
}

void TextWriter::Commit() { WriteFileAtomic(name_, content_); }

void WriteFileAtomic(const fs::path& name, std::string_view content) {
  static std::atomic<unsigned> counter{0};
  const fs::path target = FindFile(name);  // an existing file in any letter case is replaced
  const fs::path dir = target.parent_path();
  auto fail = [&] {
    return FileFailure(FileFailure::Kind::DiskError, name.string(), "WriteFileAtomic", ErrorReason(errno));
  };

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                  std::to_string(counter++) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw fail();

  // Keep the old file's permissions for its replacement.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  // fsync before the rename, so that after a crash the name holds either the
  // old file or the whole new one.
  int error = 0;
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  if (!ok) error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  std::error_code ec;
  if (ok) {
    fs::rename(temp, target, ec);
    ok = !ec;
    if (!ok) error = ec.value();
  }
  if (!ok) {
    fs::remove(temp, ec);
    errno = error;
    throw fail();
  }
}

}  // namespace con
