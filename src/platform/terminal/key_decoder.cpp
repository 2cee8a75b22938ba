#include "platform/terminal/key_decoder.h"

#include <charconv>
#include <utility>
#include <vector>

#include "platform/devices.h"
#include "platform/typed_keys.h"
#include "platform/utf8.h"

namespace tw::terminal {

namespace {

constexpr unsigned char kEscByte = 0x1b;
constexpr unsigned char kBell = 0x07;

// No key sequence is longer; a longer one is swallowed whole, never typed.
constexpr std::size_t kLongestSequence = 32;

struct Sequence {
  std::string_view bytes;
  std::string key;
};

// What xterm, VT220, the Linux console, rxvt/urxvt, screen and tmux send for
// the keys the program knows. Terminfo strings added at start-up come on top.
const std::vector<Sequence>& BuiltInSequences() {
  static const std::vector<Sequence> table = {
      // Cursor keys: CSI in normal cursor mode, SS3 in application mode (all).
      {"\x1b[A", key::kUp},
      {"\x1b[B", key::kDown},
      {"\x1b[C", key::kRight},
      {"\x1b[D", key::kLeft},
      {"\x1bOA", key::kUp},
      {"\x1bOB", key::kDown},
      {"\x1bOC", key::kRight},
      {"\x1bOD", key::kLeft},
      // rxvt: Shift+arrow and Ctrl+arrow, taken as the plain arrow.
      {"\x1b[a", key::kUp},
      {"\x1b[b", key::kDown},
      {"\x1b[c", key::kRight},
      {"\x1b[d", key::kLeft},
      {"\x1bOa", key::kUp},
      {"\x1bOb", key::kDown},
      {"\x1bOc", key::kRight},
      {"\x1bOd", key::kLeft},
      // Home and End: xterm in both cursor modes; VT220, Linux console, screen
      // and tmux as 1~ 4~; rxvt as 7~ 8~.
      {"\x1b[H", key::kHome},
      {"\x1b[F", key::kEnd},
      {"\x1bOH", key::kHome},
      {"\x1bOF", key::kEnd},
      {"\x1b[1~", key::kHome},
      {"\x1b[4~", key::kEnd},
      {"\x1b[7~", key::kHome},
      {"\x1b[8~", key::kEnd},
      // The editing keypad (all).
      {"\x1b[2~", key::kInsert},
      {"\x1b[3~", key::kDelete},
      {"\x1b[5~", key::kPageUp},
      {"\x1b[6~", key::kPageDown},
      // Shift+Tab (xterm, rxvt, screen, tmux): the PC's back-tab.
      {"\x1b[Z", key::Extended('\x0f')},
      // F1-F4: xterm, screen and tmux send the VT220's PF1-PF4; rxvt and older
      // xterms send 11~-14~; the Linux console has its own F1-F5.
      {"\x1bOP", key::Function(1)},
      {"\x1bOQ", key::Function(2)},
      {"\x1bOR", key::Function(3)},
      {"\x1bOS", key::Function(4)},
      {"\x1b[11~", key::Function(1)},
      {"\x1b[12~", key::Function(2)},
      {"\x1b[13~", key::Function(3)},
      {"\x1b[14~", key::Function(4)},
      {"\x1b[[A", key::Function(1)},
      {"\x1b[[B", key::Function(2)},
      {"\x1b[[C", key::Function(3)},
      {"\x1b[[D", key::Function(4)},
      {"\x1b[[E", key::Function(5)},
      // F5-F12, the VT220 numbering with its gaps (all).
      {"\x1b[15~", key::Function(5)},
      {"\x1b[17~", key::Function(6)},
      {"\x1b[18~", key::Function(7)},
      {"\x1b[19~", key::Function(8)},
      {"\x1b[20~", key::Function(9)},
      {"\x1b[21~", key::Function(10)},
      {"\x1b[23~", key::Function(11)},
      {"\x1b[24~", key::Function(12)},
      // The numeric keypad in application mode: Enter and the operators mean
      // the same with Num Lock on or off. The digit keys would be digits or
      // cursor keys, which the terminal does not tell; terminfo decides those.
      {"\x1bOM", key::kEnter},
      {"\x1bOj", "*"},
      {"\x1bOk", "+"},
      {"\x1bOl", ","},
      {"\x1bOm", "-"},
      {"\x1bOo", "/"},
      {"\x1bOX", "="},
  };
  return table;
}

bool IsParameter(unsigned char byte) { return byte >= 0x30 && byte <= 0x3f; }
bool IsIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x2f; }
bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The program knows no Shift, Ctrl or Alt with the cursor and function keys,
// so a modified key counts as the plain one: xterm's CSI 1;5A (Ctrl+Up) and
// CSI 5;5~ (Ctrl+PgUp), the older SS3 5A, and rxvt's 5^ 5$ 5@ for 5~. rxvt's
// Shift+F3-F10 (25~-34~) are VT220 F13-F20 elsewhere and stay unknown.
std::vector<std::string> PlainForms(std::string_view bytes) {
  const bool csi = bytes.starts_with("\x1b[");
  if (bytes.size() < 4 || !(csi || bytes.starts_with("\x1bO"))) return {};
  const char final = bytes.back();
  const std::string_view parameters = bytes.substr(2, bytes.size() - 3);
  if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) return {};
  if (!csi) return {std::string("\x1bO") + final};

  const std::string_view first = parameters.substr(0, parameters.find(';'));
  if (first.size() == parameters.size()) {
    if (AllDigits(first) && (final == '^' || final == '$' || final == '@')) {
      return {"\x1b[" + std::string(first) + "~"};
    }
    return {};
  }
  if (final == '~') return {"\x1b[" + std::string(first) + "~"};
  if (first.empty() || first == "1") {
    return {std::string("\x1b[") + final, std::string("\x1bO") + final};
  }
  return {};
}

// What a mouse report's button byte and position mean to the program: a press
// of the left button, or a turn of the wheel. Releases, motion, the other
// buttons, and anything done with Shift, Alt or Ctrl held (the terminal's
// own selection and menus) are no mouse events of ours.
std::optional<Event> MouseKey(int button, int column, int row, bool press) {
  constexpr int kModifiers = 4 | 8 | 16, kMotion = 32, kWheel = 64, kMoreButtons = 128;
  if (!press || column < 1 || row < 1 || (button & (kModifiers | kMotion | kMoreButtons)) != 0) {
    return std::nullopt;
  }
  if (button & kWheel) {
    if ((button & 3) == 0) return mouse::WheelUp(row, column);
    if ((button & 3) == 1) return mouse::WheelDown(row, column);
    return std::nullopt;  // the wheel tilted sideways
  }
  if ((button & 3) == 0) return mouse::Click(row, column);
  return std::nullopt;
}

// X10: Esc [ M and three bytes, each 32 more than the button and the column
// and row.
std::optional<Event> X10MouseKey(std::string_view bytes) {
  const auto value = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]) - 32; };
  const int button = value(0);
  // The button byte says 3 for a release, whichever button it was.
  return MouseKey(button, value(1), value(2), (button & (64 | 3)) != 3);
}

// SGR (1006): Esc [ < button ; column ; row, then M for a press, m for a release.
std::optional<Event> SgrMouseKey(std::string_view bytes) {
  const char final = bytes.back();
  std::string_view rest = bytes.substr(3, bytes.size() - 4);
  int numbers[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = i < 2 ? rest.find(';') : rest.size();
    if (end == std::string_view::npos || !AllDigits(rest.substr(0, end)) || end > 6) return std::nullopt;
    std::from_chars(rest.data(), rest.data() + end, numbers[i]);
    rest.remove_prefix(i < 2 ? end + 1 : end);
  }
  return MouseKey(numbers[0], numbers[1], numbers[2], final == 'M');
}

}  // namespace

KeyDecoder::KeyDecoder(Options options) : options_(options) {
  for (const Sequence& sequence : BuiltInSequences()) {
    sequences_.emplace(std::string(sequence.bytes), sequence.key);
  }
}

void KeyDecoder::AddSequence(std::string bytes, std::string key) {
  // Escape sequences, and single control bytes for a terminal whose Backspace
  // or Delete sends something unusual. An empty key swallows the sequence.
  const auto first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
  const bool escape_sequence = bytes.size() >= 2 && first == kEscByte;
  const bool control_byte = bytes.size() == 1 && (first < 0x20 || first == 0x7f) && first != kEscByte;
  if (escape_sequence || control_byte) sequences_[std::move(bytes)] = std::move(key);
}

void KeyDecoder::Feed(std::string_view bytes, double now) {
  // A sequence whose time ran out before these bytes came is over, whether or
  // not Expire was called in between.
  if (const auto deadline = Deadline(); deadline && now > *deadline) Expire(now);
  for (const char byte : bytes) FeedByte(static_cast<unsigned char>(byte));
  // A sequence still open holds the last byte, so its time runs from now.
  if (!bytes.empty() && escape_ != Escape::kNone) last_byte_at_ = now;
}

void KeyDecoder::Expire(double now) {
  const auto deadline = Deadline();
  if (!deadline || now < *deadline) return;
  // Esc alone is the Esc key; a sequence that never ended is thrown away.
  FinishEscape(escape_ == Escape::kStart ? std::optional(key::kEsc) : std::nullopt);
}

std::optional<double> KeyDecoder::Deadline() const {
  if (escape_ == Escape::kNone) return std::nullopt;
  return last_byte_at_ + options_.escape_delay;
}

void KeyDecoder::Flush() {
  DecodedEvents::Flush();
  if (escape_ != Escape::kNone) drop_pending_ = true;
  // The rest of a character cut off here is dropped as stray bytes.
  utf8_pending_.clear();
}

void KeyDecoder::FeedByte(unsigned char byte) {
  if (escape_ != Escape::kNone) {
    ContinueEscape(byte);
  } else if (options_.utf8 && (!utf8_pending_.empty() || byte >= 0x80)) {
    FeedUtf8(byte);
  } else if (byte == kEscByte) {
    StartEscape();
  } else {
    FeedSingle(byte);
  }
}

void KeyDecoder::FeedSingle(unsigned char byte) {
  if (byte < 0x20 || byte == 0x7f) {
    const auto own = sequences_.find(std::string(1, static_cast<char>(byte)));
    if (own != sequences_.end()) return Emit(own->second);
  }
  // Ctrl-C and Ctrl-\ arrive as bytes: the terminal's INTR and QUIT are off
  // while the program runs.
  Emit(typed::ControlKey(byte));
}

void KeyDecoder::FeedUtf8(unsigned char byte) {
  utf8_pending_.push_back(static_cast<char>(byte));
  const utf8::Decoded decoded = utf8::DecodeOne(utf8_pending_);
  switch (decoded.status) {
    case utf8::Decoded::Status::kTruncated: return;  // the rest is still to come
    case utf8::Decoded::Status::kCharacter:
      utf8_pending_.clear();
      return TakeUtf8Character(decoded.character);
    case utf8::Decoded::Status::kMalformed: break;
  }
  // A stray byte, or no UTF-8 at all (an overlong form, a surrogate): dropped.
  // A character cut short by this byte is dropped, and this byte starts afresh.
  const bool cut_short = utf8_pending_.size() > 1;
  utf8_pending_.clear();
  if (cut_short) FeedByte(byte);
}

void KeyDecoder::TakeUtf8Character(char32_t character) { Emit(typed::CharacterKey(character)); }

void KeyDecoder::StartEscape() {
  escape_ = Escape::kStart;
  pending_.assign(1, static_cast<char>(kEscByte));
  pending_too_long_ = false;
  csi_intermediate_ = false;
  csi_number_ = false;
  drop_pending_ = false;
}

void KeyDecoder::ContinueEscape(unsigned char byte) {
  switch (escape_) {
    case Escape::kNone: return;
    case Escape::kStart:
      switch (byte) {
        case kEscByte:  // Esc Esc: the first one is the Esc key at once
          FinishEscape(key::kEsc);
          return StartEscape();
        case '[': escape_ = Escape::kCsi; return Keep(byte);
        case 'O': escape_ = Escape::kSs3; return Keep(byte);
        case ']':  // OSC, DCS and APC strings: terminal reports, never keys
        case 'P':
        case '_': escape_ = Escape::kString; return;
        default: {
          Keep(byte);
          const auto key = KeyOfSequence(pending_);
          return FinishEscape(key ? key : typed::AltKey(byte));
        }
      }
    case Escape::kCsi: return ContinueCsi(byte);
    case Escape::kLinuxFunction:
      if (!IsFinal(byte)) return AbandonEscape(byte);
      Keep(byte);
      return CompleteEscape();
    case Escape::kMouse:
      pending_.push_back(static_cast<char>(byte));
      if (--mouse_bytes_left_ == 0) {
        FinishEscape(options_.mouse ? X10MouseKey(std::string_view(pending_).substr(3)) : std::nullopt);
      }
      return;
    case Escape::kSs3:
      if (IsParameter(byte)) return Keep(byte);
      if (!IsFinal(byte)) return AbandonEscape(byte);
      Keep(byte);
      return CompleteEscape();
    case Escape::kString:
      if (byte == kBell) return FinishEscape(std::nullopt);
      if (byte == kEscByte) escape_ = Escape::kStringEscape;
      return;
    case Escape::kStringEscape:
      FinishEscape(std::nullopt);
      if (byte == '\\') return;
      // Esc and anything but a backslash cut the string short and begin a
      // new sequence.
      StartEscape();
      if (byte != kEscByte) ContinueEscape(byte);
      return;
  }
}

void KeyDecoder::ContinueCsi(unsigned char byte) {
  if (pending_ == "\x1b[") {
    if (byte == '[') {
      escape_ = Escape::kLinuxFunction;
      return Keep(byte);
    }
    if (byte == 'M') {  // an X10 mouse report: three bytes of button and position
      escape_ = Escape::kMouse;
      mouse_bytes_left_ = 3;
      return Keep(byte);
    }
  }
  if (IsParameter(byte) && !csi_intermediate_) {
    csi_number_ = byte >= '0' && byte <= '9' && (csi_number_ || pending_ == "\x1b[");
    return Keep(byte);
  }
  // rxvt ends a Shift+key with $, which would otherwise open an intermediate.
  if (byte == '$' && csi_number_ && !csi_intermediate_) {
    Keep(byte);
    return CompleteEscape();
  }
  if (IsIntermediate(byte)) {
    csi_intermediate_ = true;
    return Keep(byte);
  }
  if (!IsFinal(byte)) return AbandonEscape(byte);
  Keep(byte);
  CompleteEscape();
}

void KeyDecoder::Keep(unsigned char byte) {
  if (pending_.size() < kLongestSequence) {
    pending_.push_back(static_cast<char>(byte));
  } else {
    pending_too_long_ = true;
  }
}

void KeyDecoder::CompleteEscape() {
  if (pending_too_long_) return FinishEscape(std::nullopt);
  const char final = pending_.back();
  if (pending_.starts_with("\x1b[<") && (final == 'M' || final == 'm')) {
    return FinishEscape(options_.mouse ? SgrMouseKey(pending_) : std::nullopt);
  }
  // A sequence the table does not know is swallowed whole.
  FinishEscape(KeyOfSequence(pending_));
}

void KeyDecoder::FinishEscape(std::optional<Event> key) {
  if (key && !drop_pending_) Emit(std::move(*key));
  escape_ = Escape::kNone;
  pending_.clear();
  pending_too_long_ = false;
  csi_intermediate_ = false;
  csi_number_ = false;
  mouse_bytes_left_ = 0;
  drop_pending_ = false;
}

void KeyDecoder::AbandonEscape(unsigned char byte) {
  // A sequence broken off by a byte that cannot be part of it is thrown away;
  // the byte counts on its own.
  FinishEscape(std::nullopt);
  FeedByte(byte);
}

std::optional<std::string> KeyDecoder::KeyOfSequence(const std::string& bytes) const {
  if (const auto found = sequences_.find(bytes); found != sequences_.end()) return found->second;
  for (const std::string& plain : PlainForms(bytes)) {
    if (const auto found = sequences_.find(plain); found != sequences_.end()) return found->second;
  }
  return std::nullopt;
}

}  // namespace tw::terminal
