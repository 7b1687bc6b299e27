// Fuzzes the number input editor with any sequence of keys. A byte 0 followed by another
// byte is an extended key (its scan code); every other byte is a key giving that
// character. Enter ends the field: its value is checked and a new, empty field begins.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "number_input.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "number input: %s; text \"%s\" (%zu chars)\n", what, text.c_str(), text.size());
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsRadixDigit(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0' < base;
  if (base == 16) return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  return false;
}

// The characters an accepted text may hold, in their order: a loose shape that every
// accepted text must have, checked without the editor's own parser.
bool HasNumberShape(const std::string& t) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (n > 0 && t[0] == '&') {
    if (n == 1) return true;
    int base = (t[1] == 'H' || t[1] == 'h') ? 16 : (t[1] == 'O' || t[1] == 'o') ? 8 : 0;
    if (base == 0) return false;
    for (i = 2; i < n; ++i)
      if (!IsRadixDigit(t[i], base)) return false;
    return true;
  }
  if (i < n && t[i] == '-') ++i;
  while (i < n && IsDigit(t[i])) ++i;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && IsDigit(t[i])) ++i;
  }
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    while (i < n && IsDigit(t[i])) ++i;
  }
  return i == n;
}

// The value Enter should give, computed apart from the editor: the complete leading
// number read by the C library (or, for &H/&O, exactly in 128-bit integers).
bool ReferenceValue(const std::string& t, float& out) {
  if (!t.empty() && t[0] == '&') {
    if (t.size() < 2) {
      out = 0.0f;
      return true;
    }
    const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    unsigned __int128 v = 0;
    for (std::size_t i = 2; i < t.size(); ++i) {
      const char c = t[i];
      const int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      const unsigned __int128 limit = (~static_cast<unsigned __int128>(0) - d) / base;
      if (v > limit) return false;  // beyond 128 bits: the editor should have refused it
      v = v * base + d;
    }
    out = static_cast<float>(v);
    return true;
  }
  std::string s = t;
  // Drop what is still unfinished: a trailing point, exponent letter or sign.
  while (!s.empty() && s.back() != 0 && std::strchr(".eE+-", s.back()) != nullptr) s.pop_back();
  out = s.empty() ? 0.0f : std::strtof(s.c_str(), nullptr);
  out += 0.0f;
  return true;
}

void CheckText(const std::string& text) {
  if (text.size() > con::kMaxInputLength) Fail("longer than 255", text);
  if (!con::IsAcceptedInputText(text)) Fail("holds a text it does not accept", text);
  if (!HasNumberShape(text)) Fail("holds a text that is not shaped like a number", text);
}

void CheckEnterValue(const std::string& text) {
  const float v = con::InputTextValue(text);
  if (!std::isfinite(v)) Fail("Enter gives a value that is not finite", text);
  const float m = std::fabs(v);
  if (m != 0.0f && (m < FLT_TRUE_MIN || m > FLT_MAX)) Fail("Enter gives a value out of range", text);
  if (std::signbit(v) && v == 0.0f) Fail("Enter gives a negative zero", text);
  float ref = 0.0f;
  if (!ReferenceValue(text, ref)) Fail("holds a whole number beyond 128 bits", text);
  if (std::memcmp(&ref, &v, sizeof v) != 0) {
    std::fprintf(stderr, "value %.9g, expected %.9g\n", static_cast<double>(v), static_cast<double>(ref));
    Fail("Enter gives another value than the leading number", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    const bool extended = data[i] == 0 && i + 1 < size;
    const uint8_t character = extended ? 0 : data[i];
    if (extended) ++i;  // the scan code; the editor does not need it
    const std::string before = text;
    const con::EditOutcome outcome = con::EditNumberText(text, character, extended);
    switch (outcome) {
      case con::EditOutcome::Refused:
      case con::EditOutcome::Ignored:
      case con::EditOutcome::Bell:
        if (text != before) Fail("a refused, ignored or bell key changed the text", before);
        if (extended && outcome != con::EditOutcome::Ignored) Fail("an extended key was not ignored", before);
        if (character == 7 && !extended && outcome != con::EditOutcome::Bell) Fail("Ctrl+G did not ring", before);
        break;
      case con::EditOutcome::Changed:
        if (extended) Fail("an extended key changed the text", before);
        if (character == 8) {
          if (before.empty() || text != before.substr(0, before.size() - 1)) Fail("Backspace did not drop the last character", before);
        } else if (text != before + static_cast<char>(character)) {
          Fail("a typed key did not append its character", before);
        }
        break;
      case con::EditOutcome::Enter:
        if (extended || character != 13) Fail("Enter from another key", before);
        if (text != before) Fail("Enter changed the text", before);
        break;
    }
    // A character key is either taken or refused, never silently ignored.
    if (!extended && character >= 32 && character != 127 && outcome != con::EditOutcome::Changed &&
        outcome != con::EditOutcome::Refused)
      Fail("a character key was neither taken nor refused", before);
    CheckText(text);
    if (outcome == con::EditOutcome::Enter) {
      CheckEnterValue(text);
      text.clear();
    }
  }
  // Every text on the way back (Backspace by Backspace) is one the editor accepts.
  for (size_t k = 0; k < text.size(); ++k)
    if (!con::IsAcceptedInputText(text.substr(0, k))) Fail("a prefix is not accepted", text);
  CheckEnterValue(text);
  return 0;
}
