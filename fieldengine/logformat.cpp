// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldengine/logformat.h"

#include "console/files/textfile.h"

namespace lusveld {

int ReadLogNumbers(con::TextReader& reader, LogNumbers& r) {
  int read = 0;
  for (float& v : r) {
    const con::TextReader::Item item = reader.Next();
    if (item.status != con::TextReader::Status::Ok) break;
    v = item.value;
    ++read;
  }
  return read;
}

}  // namespace lusveld
