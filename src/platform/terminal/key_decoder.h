// Turns the bytes a terminal sends into the key strings of the PC keyboard
// (see platform/devices.h) and mouse events. A pure class: it is fed bytes
// and the time, and never reads a file descriptor itself, so the tests can
// drive it exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/decoded_events.h"
#include "platform/event.h"

namespace tw::terminal {

class KeyDecoder : public DecodedEvents {
 public:
  struct Options {
    // Characters arrive as UTF-8 and become their CP437 code; otherwise each
    // byte is taken as typed.
    bool utf8 = true;
    // How long a lone Esc waits for the rest of a sequence, in seconds.
    double escape_delay = 0.05;
    // Mouse reports (SGR and X10) become mouse events (see event.h); without
    // it they are swallowed like any report.
    bool mouse = true;
  };

  explicit KeyDecoder(Options options);

  // Adds (or overrides) one escape sequence, e.g. from the terminal's terminfo
  // entry. key is a key string as in devices.h. One control byte may be given
  // a key too (a terminal whose Delete sends DEL); an empty key swallows.
  void AddSequence(std::string bytes, std::string key);

  // Feeds bytes that arrived at time now (seconds, monotonic).
  void Feed(std::string_view bytes, double now);
  // To be called at Deadline(): a lone Esc becomes the Esc key, an unfinished
  // escape sequence is thrown away.
  void Expire(double now);
  // When Expire must be called next, if a sequence is waiting for more bytes.
  std::optional<double> Deadline() const;

  // Drops every decoded key. A sequence still arriving is finished and dropped
  // too, so its tail is never taken as typed characters.
  void Flush() override;

 private:
  // Where an escape sequence under way has got to.
  enum class Escape {
    kNone,
    kStart,          // Esc alone so far
    kCsi,            // Esc [ and parameters
    kLinuxFunction,  // Esc [ [ : one more byte
    kMouse,          // Esc [ M : three more bytes of an X10 mouse report
    kSs3,            // Esc O and parameters
    kString,         // Esc ] , Esc P or Esc _ : up to BEL or Esc backslash
    kStringEscape,   // an Esc inside such a string
  };

  void FeedByte(unsigned char byte);
  void FeedSingle(unsigned char byte);
  void FeedUtf8(unsigned char byte);
  void TakeUtf8Character(char32_t character);
  void StartEscape();
  void ContinueEscape(unsigned char byte);
  void ContinueCsi(unsigned char byte);
  void Keep(unsigned char byte);
  void CompleteEscape();
  void FinishEscape(std::optional<Event> key);
  void AbandonEscape(unsigned char byte);
  std::optional<std::string> KeyOfSequence(const std::string& bytes) const;

  Options options_;
  // Escape sequences and single control bytes with their keys.
  std::unordered_map<std::string, std::string> sequences_;

  Escape escape_ = Escape::kNone;
  // The bytes of the escape sequence so far (not kept for strings, which are
  // always thrown away; an X10 mouse report keeps its three bytes).
  std::string pending_;
  double last_byte_at_ = 0;
  bool pending_too_long_ = false;
  bool csi_intermediate_ = false;
  // The parameters so far are one number (for rxvt's Shift+key ending in $).
  bool csi_number_ = false;
  int mouse_bytes_left_ = 0;
  // Flushed while arriving: the sequence is finished but gives no key.
  bool drop_pending_ = false;

  // The bytes of a UTF-8 character under way.
  std::string utf8_pending_;
};

}  // namespace tw::terminal
