// Fuzzes the parameter list reader. The first byte picks the pattern of reads (bit k set:
// the k-th read of each eight is a text read); the rest is the list text.
//
// Each read must give a value or error 2, 4 or 6; every successful read moves the cursor
// forward, so a list of n characters runs out after at most n successful reads; after
// error 4 every read stays error 4; a failed read changes nothing.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data_list.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& list, std::size_t read, const std::string& detail) {
  std::fprintf(stderr, "data list: %s at read %zu (%s)\n  list (%zu chars) \"%.200s\"\n", what, read, detail.c_str(),
               list.size(), list.c_str());
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// A number item: optional sign, digits with at most one point, optional exponent letter
// (E or D, either case) with optional sign and digits. Blanks around it are tolerated.
bool IsNumberItem(const std::string& raw, std::string& core) {
  std::size_t b = raw.find_first_not_of(' ');
  std::size_t e = raw.find_last_not_of(' ');
  core = b == std::string::npos ? "" : raw.substr(b, e - b + 1);
  std::size_t i = 0;
  const std::string& t = core;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) continue;
    if (t[i] == '.' && !point) {
      point = true;
      continue;
    }
    break;
  }
  if (i < t.size() && IsExponentLetter(t[i])) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    while (i < t.size() && IsDigit(t[i])) ++i;
  }
  return i == t.size();
}

// The value of a number item: its first 17 significant digits (the rest read as zeros)
// to the nearest double, then to float. Returns false when that is beyond float.
bool ReferenceNumber(const std::string& core, float& out) {
  std::string s;
  int significant = 0;
  bool inExponent = false;
  bool sawDigit = false;
  for (char c : core) {
    if (!inExponent && IsExponentLetter(c)) {
      inExponent = true;
      if (!sawDigit) s += '0';
      s += 'e';
      continue;
    }
    if (!inExponent && IsDigit(c)) {
      sawDigit = true;
      if (significant > 0 || c != '0') ++significant;
      s += significant > 17 ? '0' : c;
      continue;
    }
    s += c;
  }
  // Mantissa with no digits reads as 0; an exponent without digits adds nothing.
  if (!sawDigit) {
    out = 0.0f;
    return true;
  }
  if (!s.empty() && (s.back() == 'e' || s.back() == '+' || s.back() == '-')) {
    while (!s.empty() && s.back() != 'e') s.pop_back();
    if (!s.empty()) s.pop_back();
  }
  const double d = std::strtod(s.c_str(), nullptr);
  const float f = static_cast<float>(d);
  if (std::isinf(f)) return false;
  out = f;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t pattern = data[0];
  const std::string list(reinterpret_cast<const char*>(data + 1), size - 1);
  con::DataList reader(list);
  std::size_t pos = 0;  // our own idea of the cursor
  std::size_t successes = 0;
  bool outOfData = false;
  const std::size_t bound = 2 * list.size() + 16;
  for (std::size_t read = 0; read < bound; ++read) {
    const bool textRead = (pattern >> (read % 8)) & 1;
    std::size_t comma = list.find(',', pos);
    if (comma == std::string::npos) comma = list.size();
    const std::string item = list.substr(pos, comma - pos);
    int err;
    if (textRead) {
      std::string out = "\x01untouched";
      err = reader.ReadString(out);
      if (err != 0 && out != "\x01untouched") Fail("a failed text read changed its target", list, read, out);
      if (err == 0) {
        std::size_t q = item.find_first_not_of(' ');
        if (q == std::string::npos || item[q] != '"') {
          if (out != item) Fail("an unquoted text item read wrongly", list, read, out);
          pos = comma < list.size() ? comma + 1 : comma;
        } else {
          const std::size_t close = list.find('"', pos + q + 1);
          const std::string want =
              list.substr(pos + q + 1, close == std::string::npos ? std::string::npos : close - pos - q - 1);
          if (out != want) Fail("a quoted text item read wrongly", list, read, out);
          if (close == std::string::npos) {
            pos = list.size();
          } else {
            const std::size_t next = list.find(',', close + 1);
            pos = next == std::string::npos ? list.size() : next + 1;
          }
        }
      }
    } else {
      float out = 12345.0f;
      err = reader.ReadNumber(out);
      if (err != 0 && out != 12345.0f) Fail("a failed number read changed its target", list, read, "");
      if (pos >= list.size() && err != 4) Fail("a number read at the end was not Out of DATA", list, read, std::to_string(err));
      if (!outOfData && pos < list.size()) {
        std::string core;
        const bool number = IsNumberItem(item, core) && (core.empty() || core[0] != '"');
        float ref = 0.0f;
        const bool fits = number && ReferenceNumber(core, ref);
        const int want = !number ? 2 : !fits ? 6 : 0;
        if (err != want) Fail("wrong outcome of a number read", list, read, "got " + std::to_string(err) + ", want " + std::to_string(want) + ", item \"" + item + "\"");
        if (err == 0 && std::memcmp(&out, &ref, sizeof out) != 0 && !(out == 0.0f && ref == 0.0f)) {
          char buf[96];
          std::snprintf(buf, sizeof buf, "got %.9g, want %.9g", static_cast<double>(out), static_cast<double>(ref));
          Fail("a number item read as another value", list, read, buf + std::string(", item \"") + item + "\"");
        }
      }
      if (err == 0) {
        if (!std::isfinite(out)) Fail("a number read gave a value that is not finite", list, read, "");
        pos = comma < list.size() ? comma + 1 : comma;
      }
    }
    if (err != 0 && err != 2 && err != 4 && err != 6) Fail("an error other than 2, 4 or 6", list, read, std::to_string(err));
    if (outOfData && err != 4) Fail("a read after Out of DATA did not stay Out of DATA", list, read, std::to_string(err));
    if (err == 4) {
      if (pos < list.size()) Fail("Out of DATA before the end of the list", list, read, "");
      outOfData = true;
    }
    if (err == 0 && ++successes > list.size()) Fail("more successful reads than characters", list, read, "");
    if (reader.AtEnd() != (pos >= list.size())) Fail("the cursor is not where the items end", list, read, "");
  }
  return 0;
}
