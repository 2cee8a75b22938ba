// The notice of a file open in other twconfigs: who (the first four, oldest
// first, "..." for more) and since when the first of them has it open.
#include "screens/open_notice.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/local_time.h"
#include "support/headless_machine.h"

namespace tw::test {
namespace {

// Minutes as the notice gives them, in the local time.
std::string Minute(std::time_t time) {
  const std::tm local = LocalTimeOf(time).value();
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

struct NoticeCase {
  const char* name;
  std::vector<int> ids;  // oldest first, a minute apart
  std::string who;       // row 12 up to the time
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class OpenNoticeTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(OpenNoticeTest, NamesTheOthersAndTheFirstTime) {
  const NoticeCase& c = GetParam();
  constexpr std::time_t kFirst = 1'700'000'000;
  std::vector<OpenMark> others;
  for (std::size_t i = 0; i < c.ids.size(); ++i)
    others.push_back({c.ids[i], kFirst + 60 * static_cast<std::time_t>(i)});
  HeadlessMachine machine;
  Program program(machine.machine());
  machine.Type("x").Type("n");
  EXPECT_EQ(OpenElsewhereNotice(program.io, others), NoticeAnswer::kLeave);
  const std::string row = c.who + Minute(kFirst);
  EXPECT_EQ(TextAt(machine.screen(), 12, 9, static_cast<int>(row.size()) + 1), row + " ");
  EXPECT_EQ(TextAt(machine.screen(), 11, 9, 49), "TWINTALK.CFG is open in another twconfig as well:");
  // Blanks after it up to the right border in column 74, which stands as on the row above.
  const int end = 8 + static_cast<int>(row.size());
  ASSERT_LE(end, 71);
  EXPECT_EQ(TextAt(machine.screen(), 12, end + 1, 73 - end),
            std::string(static_cast<std::size_t>(73 - end), ' '));
  EXPECT_EQ(machine.screen().At(12, 74), machine.screen().At(11, 74));
}

INSTANTIATE_TEST_SUITE_P(
    Others, OpenNoticeTest,
    testing::Values(NoticeCase{"One", {4242}, "process 4242, since "},
                    NoticeCase{"Two", {30, 20}, "processes 30, 20, the first since "},
                    NoticeCase{"Four", {1, 2, 3, 4}, "processes 1, 2, 3, 4, the first since "},
                    NoticeCase{
                        "FiveAreCutAfterFour", {5, 6, 7, 8, 9}, "processes 5, 6, 7, 8 ..., the first since "},
                    NoticeCase{"LongIdsAreCutToFitTheBox",
                               {123456789, 234567890, 345678901, 456789012},
                               "processes 123456789 ..., the first since "},
                    NoticeCase{"ALongIdAloneFits", {123456789}, "process 123456789, since "}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST(OpenNoticeAnswer, YGoesOnAndOtherKeysWait) {
  HeadlessMachine machine;
  Program program(machine.machine());
  machine.Type(key::kEsc).Type(key::kEnter).Type("Y");
  EXPECT_EQ(OpenElsewhereNotice(program.io, {{12, 0}}), NoticeAnswer::kGoOn);
}

}  // namespace
}  // namespace tw::test
