/*
 * Turns two stream checks into one refusal message, or nothing when both pass.
 */
#include "platform/back_end.h"

namespace tw {

std::optional<std::string> WhyNotFullScreen(bool input, bool output, const std::string& device,
                                            const std::string& where) {
  if (input && output) return std::nullopt;
  // At least one flag is false here, so the last branch means output alone; each phrase carries
  // its verb to agree in number.
  const char* which = !input && !output ? "standard input and output are"
                      : !input          ? "standard input is"
                                        : "standard output is";
  return std::string("twconfig: ") + which + " not a " + device + "; run twconfig " + where +
         ", it is a full-screen program";
}

}  // namespace tw
