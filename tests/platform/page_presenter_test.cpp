// The state machine both back ends show the page with: when the page is
// written, when the size notice is, and what it asks.
#include "platform/page_presenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw {
namespace {

// A window that records what is written to it.
class RecordingPresenter : public PagePresenter {
 public:
  RecordingPresenter() : PagePresenter(WindowSize{}) {}

  std::optional<WindowSize> size = WindowSize{};
  bool writable = true;
  std::vector<std::string> log;

  // Empties the log as it hands it out, so each expectation covers only the entries since the call
  // before.
  std::vector<std::string> Taken() { return std::exchange(log, {}); }

 private:
  bool Writable() const override { return writable; }
  std::optional<WindowSize> MeasureWindow() override { return size; }
  void ClearWindow() override { log.push_back("clear"); }
  void WriteNotice(const PlacedSizeNotice& notice, bool repaint) override {
    // Only the notice's first line is logged, which is enough to tell the size notice from the
    // question; a leading "repainted " shows that the repaint flag was passed.
    log.push_back(std::string(repaint ? "repainted " : "") + "notice: " + notice.lines.front().text);
  }
  void WritePage(bool repaint) override { log.push_back(repaint ? "repainted page" : "page"); }
  void ForgetShown() override { log.push_back("forget"); }
};

using Log = std::vector<std::string>;
const std::string kNeeded = "notice: Please make the terminal at least 80x25; it is now 60x20";
const std::string kQuestion = "notice: Leave without saving ? (y/n)";

TEST(PagePresenter, TheNoticeIsWrittenOnceWhileTooSmallAndThePageComesBackWhole) {
  RecordingPresenter window;
  window.Present();
  EXPECT_EQ(window.Taken(), (Log{"page"}));

  // Rows come first in WindowSize and last in the wording: {20, 60} is reported as "60x20".
  window.size = WindowSize{20, 60};
  window.Resized();
  EXPECT_TRUE(window.too_small());
  // Resized makes all five entries without a Present: the first clear and forget belong to the
  // change of size, the other three to putting up the notice.
  EXPECT_EQ(window.Taken(), (Log{"clear", "forget", "clear", kNeeded, "forget"}));
  window.Present();
  EXPECT_EQ(window.Taken(), Log{}) << "the notice stands: nothing to write";

  window.size = WindowSize{kRows, kColumns};
  window.Resized();
  EXPECT_FALSE(window.too_small());
  EXPECT_EQ(window.Taken(), (Log{"clear", "forget", "page"}));
}

TEST(PagePresenter, TheQuestionReplacesTheNoticeAndIsForgottenOnceTheWindowIsLargeAgain) {
  RecordingPresenter window;
  window.size = WindowSize{20, 60};
  window.Resized();
  window.Taken();
  window.AskToLeave(true);
  window.Present();
  EXPECT_TRUE(window.asking_to_leave());
  // No size changed here, so the question brings only its own clear and forget.
  EXPECT_EQ(window.Taken(), (Log{"clear", kQuestion, "forget"}));
  window.AskToLeave(true);
  window.Present();
  EXPECT_EQ(window.Taken(), Log{}) << "asked already";

  // Large again, then small again: the notice, not an old question.
  window.size = WindowSize{kRows, kColumns};
  window.Resized();
  EXPECT_FALSE(window.asking_to_leave());
  window.size = WindowSize{20, 60};
  window.Resized();
  // Growing gives the first three entries and shrinking the other five, which hold kNeeded: had
  // the question outlived the large window, kQuestion would stand there instead.
  EXPECT_EQ(window.Taken(), (Log{"clear", "forget", "page", "clear", "forget", "clear", kNeeded, "forget"}));
}

TEST(PagePresenter, ARepaintReachesTheNextWriteOnly) {
  RecordingPresenter window;
  window.RepaintAll();
  window.Present();
  window.Present();
  EXPECT_EQ(window.Taken(), (Log{"forget", "repainted page", "page"}));

  window.size = WindowSize{20, 60};
  window.Resized();
  window.Taken();
  window.RepaintAll();
  window.Present();
  // A standing notice is otherwise not written again; RepaintAll makes the next Present do so,
  // with the flag set.
  EXPECT_EQ(window.Taken(), (Log{"forget", "clear", "repainted " + kNeeded, "forget"}));
}

TEST(PagePresenter, AnUnmeasuredWindowStaysAsItWasAndOneGivenBackGetsNeitherPageNorNotice) {
  RecordingPresenter window;
  window.size = std::nullopt;
  window.Resized();
  // Without a measurement there is not even a clear, and too_small keeps its former value.
  EXPECT_EQ(window.Taken(), Log{});
  EXPECT_FALSE(window.too_small());

  window.writable = false;
  window.size = WindowSize{20, 60};
  window.Resized();
  window.Present();
  // The change of size is still handled with a clear and a forget; Writable returning false holds
  // back only the page and the notice.
  EXPECT_EQ(window.Taken(), (Log{"clear", "forget"}));
}

}  // namespace
}  // namespace tw
