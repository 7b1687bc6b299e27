// The editor behind the number input field, without a screen: a text and one key give
// the next text. Keys arrive as in the keyboard ring: a character code, or 0 for an
// extended key (whose scan code the editor never needs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace con {

constexpr std::size_t kMaxInputLength = 255;

enum class EditOutcome {
  Changed,   // the key was taken; the text changed
  Refused,   // the key would leave an invalid text; the text stays
  Ignored,   // extended keys, Tab, other control keys
  Bell,      // Ctrl+G: the text stays, the bell rings
  Enter,     // Enter (13): the field is accepted
};

// Applies one key to `text` (changed only when the outcome is Changed). `extended` is
// true for a key whose character is 0 followed by a scan code. `text` is one the editor
// holds, as every text it gives is (the field starts empty): a typed character is judged
// on the text it makes, whose beginnings were all held already.
EditOutcome EditNumberText(std::string& text, uint8_t character, bool extended);

// True when `text` is an accepted form or the beginning of one (the texts the editor can
// hold), at most 255 characters.
bool IsAcceptedInputText(const std::string& text);

// The value that Enter gives for an accepted text: its complete leading number, or 0.
float InputTextValue(const std::string& text);

}  // namespace con
