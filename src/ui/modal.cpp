/*
 * Reads a y/n answer through RunModal, where an empty optional means the key was no answer and
 * keeps the loop waiting.
 */
#include "ui/modal.h"

#include "config/setting_text.h"

namespace tw {

bool AwaitYes(Keyboard& keyboard) {
  return RunModal(keyboard, [](const std::string& key) -> std::optional<bool> {
    const std::string answer = ToUpper(key);
    if (answer == "Y") return true;
    if (answer == "N") return false;
    return std::nullopt;
  });
}

void FocusAfterQuestion(Screen& screen, int row, int column, std::string_view question) {
  screen.SetFocus(row, column + static_cast<int>(question.size()));
}

}  // namespace tw
