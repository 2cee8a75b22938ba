/*
 * Tests the image decoder against pages worked out by hand and against images with known cells
 * from a folder of test data. The page comparisons follow one path: Image puts a header before a
 * stream of codes, DecodeOnMarkedPage decodes it onto a page of markers, and Differences compares
 * the result with an expected page, where cells that must not be drawn still hold the marker. An
 * empty text from Differences means success. The last two tests go through a console instead, in
 * modes that show the image and in modes that get a message.
 */
#include "ui/crunched_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_console.h"
#include "platform/screen.h"
#include "support/headless_machine.h"

namespace tw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Marks cells left untouched: no image used here draws this control character.
constexpr Cell kMarker{0x01, 0xEE};

// An image whose header gives the stream's own length, or the length given.
Bytes Image(const Bytes& stream, std::optional<int> length = std::nullopt, int width = 80, int depth = 25) {
  const int claimed = length.value_or(static_cast<int>(stream.size()));
  Bytes image;
  // Header words are stored low byte first: 80, 25 and a length of 3 give 50 00 19 00 03 00.
  for (int word : {width, depth, claimed}) {
    image.push_back(static_cast<std::uint8_t>(word & 0xFF));
    image.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  image.insert(image.end(), stream.begin(), stream.end());
  return image;
}

Page MarkedPage() {
  Page page;
  // A cell is two bytes, the character and then its attribute, hence the step of 2.
  for (std::size_t at = 0; at < kPageBytes; at += 2) {
    page[at] = kMarker.character;
    page[at + 1] = kMarker.attribute;
  }
  return page;
}

// Decodes from an image and into a page that are each a heap block of exactly
// their size, so that the sanitizer build reports any access beyond either.
Page DecodeOnMarkedPage(const Bytes& image, std::size_t start_offset) {
  // A vector may own more memory than its size, which could hide a read just past the end.
  auto data = std::make_unique<std::uint8_t[]>(image.size());
  std::copy(image.begin(), image.end(), data.get());
  auto page = std::make_unique<Page>(MarkedPage());
  DecodeCrunchedImage(*page, std::span<const std::uint8_t>(data.get(), image.size()), start_offset);
  return *page;
}

Cell CellOf(const Page& page, int row, int column) {
  const std::size_t at = CellOffset(row, column);
  return Cell{page[at], page[at + 1]};
}

// Character first, then attribute, as in the designer's cell files: 'x' with 0x5C gives 785C.
std::string Hex(Cell cell) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X", cell.character, cell.attribute);
  return text;
}

// The first few cells in which two pages differ, empty when they agree.
std::string Differences(const Page& actual, const Page& expected) {
  std::ostringstream out;
  int shown = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell got = CellOf(actual, row, column);
      const Cell want = CellOf(expected, row, column);
      // The counter moves only for cells that differ, as && stops before it otherwise, so the text
      // names the first six at most.
      if (got != want && shown++ < 6) {
        out << "row " << row << " column " << column << ": " << Hex(got) << " instead of " << Hex(want)
            << "\n";
      }
    }
  }
  return out.str();
}

// A run of cells of one character and attribute from (row, column) on, wrapping
// at column 80; cells beyond the page are left out.
struct Run {
  int row, column, count;
  std::uint8_t character, attribute;
};

// Starts from the same markers as the decoded page, so cells in no run must stay untouched. Later
// runs overwrite earlier ones where they overlap.
Page ExpectedPage(const std::vector<Run>& runs) {
  Page page = MarkedPage();
  for (const Run& run : runs) {
    for (int i = 0; i < run.count; ++i) {
      // Rows follow each other in memory, so counting on wraps by itself: 90 cells from row 1,
      // column 1 end at row 2, column 10.
      const std::size_t at = CellOffset(run.row, run.column) + 2 * static_cast<std::size_t>(i);
      if (at >= kPageBytes) break;
      page[at] = run.character;
      page[at + 1] = run.attribute;
    }
  }
  return page;
}

// One stream and the cells it must draw; an empty expected means the page must keep all its
// markers.
struct DecodeCase {
  const char* name;
  Bytes image;
  std::size_t start_offset;
  std::vector<Run> expected;
};

Bytes Repeated(std::uint8_t code, int times) { return Bytes(static_cast<std::size_t>(times), code); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Stands before kDecodeCases because that table reads it, and objects in one file are initialised
// in order. Just one cell fits from here on.
const std::size_t kLastCell = CellOffset(kRows, kColumns);

// The streams use 00-0F for the foreground, 10-17 for the background, 18 for a new line, 19 for a
// run of blanks, 1A for a run of a character and 1B to toggle blinking. A run draws its count plus
// one: 1A 4F draws 80 cells. In NewLineAfterAWrappedLineStepsFromItsStart, 1A 59 draws 90 cells
// into row 2, yet the new line goes one row below where the line began, so 'y' lands on row 2,
// column 1. In RunPastTheLastRowIsCut ten cells start at column 75; six fit, and 'y' is lost.
const DecodeCase kDecodeCases[] = {
    {"AttributeStartsBlackOnBlack", Image({'A'}), 0, {{1, 1, 1, 'A', 0x00}}},
    {"BackgroundOnlyKeepsForeground", Image({0x0F, 0x11, 'A'}), 0, {{1, 1, 1, 'A', 0x1F}}},
    {"BlinkToggledTwiceIsOffAgain",
     Image({0x0E, 0x1B, 'a', 0x1B, 'b'}),
     0,
     {{1, 1, 1, 'a', 0x8E}, {1, 2, 1, 'b', 0x0E}}},
    {"BlankRunOfZeroIsOneBlank",
     Image({0x07, 0x19, 0x00, 'x'}),
     0,
     {{1, 1, 1, ' ', 0x07}, {1, 2, 1, 'x', 0x07}}},
    {"BlankRunIsCountPlusOne", Image({0x19, 0x04, 'x'}), 0, {{1, 1, 5, ' ', 0x00}, {1, 6, 1, 'x', 0x00}}},
    {"CharacterRunOf4FFillsARow",
     Image({0x0C, 0x1A, 0x4F, 0xB1, 'z'}),
     0,
     {{1, 1, 80, 0xB1, 0x0C}, {2, 1, 1, 'z', 0x0C}}},
    {"CharacterRunRepeatsItsOperandNotACode",
     Image({0x1A, 0x02, 0x18, 'a'}),
     0,
     {{1, 1, 3, 0x18, 0x00}, {1, 4, 1, 'a', 0x00}}},
    {"Codes1CTo1FAreIgnored",
     Image({'a', 0x1C, 0x1D, 0x1E, 0x1F, 'b'}),
     0,
     {{1, 1, 1, 'a', 0x00}, {1, 2, 1, 'b', 0x00}}},
    {"CodesFrom20UpAreCharacters",
     Image({0x20, 0x7F, 0x80, 0xFF}),
     0,
     {{1, 1, 1, 0x20, 0}, {1, 2, 1, 0x7F, 0}, {1, 3, 1, 0x80, 0}, {1, 4, 1, 0xFF, 0}}},
    {"LineWrapsPastColumn80",
     Image({0x19, 0x4E, 'a', 'b'}),
     0,
     {{1, 1, 79, ' ', 0}, {1, 80, 1, 'a', 0}, {2, 1, 1, 'b', 0}}},
    {"NewLineGoesBelowTheLineStart",
     Image({'a', 'b', 0x18, 'c'}),
     CellOffset(3, 10),
     {{3, 10, 1, 'a', 0}, {3, 11, 1, 'b', 0}, {4, 10, 1, 'c', 0}}},
    {"NewLineAfterAWrappedLineStepsFromItsStart",
     Image({0x1A, 0x59, 'x', 0x18, 'y'}),
     0,
     {{1, 1, 90, 'x', 0}, {2, 1, 1, 'y', 0}}},
    {"EmptyLinesSkipRows", Image({'a', 0x18, 0x18, 'b'}), 0, {{1, 1, 1, 'a', 0}, {3, 1, 1, 'b', 0}}},
    {"LengthFieldShorterThanTheData", Image({'a', 'b', 'c'}, 2), 0, {{1, 1, 1, 'a', 0}, {1, 2, 1, 'b', 0}}},
    {"LengthFieldZeroDrawsNothing", Image({'a'}, 0), 0, {}},
    {"LengthFieldBeyondTheDataDecodesWhatIsThere",
     Image({'a', 'b'}, 500),
     0,
     {{1, 1, 1, 'a', 0}, {1, 2, 1, 'b', 0}}},
    {"BlankRunWithoutItsCountIsDropped", Image({'a', 0x19}), 0, {{1, 1, 1, 'a', 0}}},
    {"CharacterRunWithoutItsCharacterIsDropped", Image({'a', 0x1A, 0x05}), 0, {{1, 1, 1, 'a', 0}}},
    {"RunCutByTheLengthFieldIsDropped", Image({'a', 0x1A, 0x05, 'x'}, 3), 0, {{1, 1, 1, 'a', 0}}},
    {"BlankRunCutByTheLengthFieldIsDropped", Image({'a', 0x19, 0x05}, 2), 0, {{1, 1, 1, 'a', 0}}},
    {"ImageShorterThanItsHeaderDrawsNothing", Bytes{0x50, 0x00, 0x19, 0x00, 0x01}, 0, {}},
    {"RunPastTheLastRowIsCut", Image({0x1A, 0x09, 'x', 'y'}), CellOffset(25, 75), {{25, 75, 6, 'x', 0}}},
    {"HugeRunsAtTheLastCellStayInThePage",
     Image({0x19, 0xFF, 0x1A, 0xFF, 'x', 'y'}),
     kLastCell,
     {{25, 80, 1, ' ', 0}}},
    {"NewLineBelowRow25DrawsNothing",
     Image({'a', 0x18, 'b', 0x19, 0xFF}),
     CellOffset(25, 1),
     {{25, 1, 1, 'a', 0}}},
    {"TwentyFourNewLinesReachRow25", Image(Concat({Repeated(0x18, 24), {'a'}})), 0, {{25, 1, 1, 'a', 0}}},
    {"NewLinesNeverWrapToTheTop", Image(Concat({Repeated(0x18, 300), {'a', 0x1A, 0xFF, 'b'}})), 0, {}},
    {"StartOffsetPlacesTheFirstCell",
     Image({'a', 'b'}),
     CellOffset(12, 40),
     {{12, 40, 1, 'a', 0}, {12, 41, 1, 'b', 0}}},
    {"StartOffsetAtThePageEndDrawsNothing", Image({'a', 0x18, 'b'}), kPageBytes, {}},
    {"StartOffsetStraddlingThePageEndDrawsNothing", Image({'a'}), kPageBytes - 1, {}},
    {"StartOffsetFarBeyondThePageDrawsNothing", Image({'a', 0x18, 'b'}), 1'000'000, {}},
    {"LargestStartOffsetDoesNotWrapAround",
     Image({'a', 0x18, 'b', 0x19, 0xFF}),
     std::numeric_limits<std::size_t>::max(),
     {}},
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the case.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, WritesExactlyTheExpectedCells) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Differences(DecodeOnMarkedPage(c.image, c.start_offset), ExpectedPage(c.expected)), "");
}

INSTANTIATE_TEST_SUITE_P(Streams, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                           // These become parts of test names, so they must be unique and hold
                           // only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(CrunchedImageTest, ForegroundCodesKeepBackground) {
  for (std::uint8_t code = 0x00; code <= 0x0F; ++code) {
    SCOPED_TRACE(code);
    // 0x15 first sets background 5, which must survive: code 0x0C then gives 0x5C.
    const Page page = DecodeOnMarkedPage(Image({0x15, code, 'x'}), 0);
    EXPECT_EQ(CellOf(page, 1, 1), (Cell{'x', static_cast<std::uint8_t>(0x50 | code)}));
  }
}

TEST(CrunchedImageTest, BackgroundCodesKeepForegroundAndBlink) {
  for (std::uint8_t code = 0x10; code <= 0x17; ++code) {
    SCOPED_TRACE(code);
    // Foreground 0x0B and blinking are set first, and background 7 so that the code under test has
    // bits to clear: 0x12 gives 0x80 | 0x20 | 0x0B = 0xAB.
    const Page page = DecodeOnMarkedPage(Image({0x0B, 0x1B, 0x17, code, 'x'}), 0);
    EXPECT_EQ(CellOf(page, 1, 1), (Cell{'x', static_cast<std::uint8_t>(0x80 | (code - 0x10) << 4 | 0x0B)}));
  }
}

TEST(CrunchedImageTest, HeaderFields) {
  // Width and length need both bytes, so swapped bytes would show: 0x0201 would read as 0x0102.
  // The stream has one byte, so the length must come from the field alone.
  const std::optional<CrunchedHeader> header = ReadCrunchedHeader(Image({'a'}, 0x0201, 0x0150, 50));
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->width, 0x150);
  EXPECT_EQ(header->depth, 50);
  EXPECT_EQ(header->length, 0x0201);
  // Five bytes cannot hold the three two-byte fields, so there is no header to return.
  EXPECT_FALSE(ReadCrunchedHeader(Bytes{0x50, 0x00, 0x19, 0x00, 0x01}).has_value());
}

// Images saved by the screen designer itself, with the cells it shows for them.
struct DesignerImage {
  std::string name;
  Bytes image;
  std::vector<std::optional<Cell>> cells;  // row by row; empty where nothing is drawn
};

// Reads a pair of files: the .hex file has a comment line with the sizes and then the stream, the
// .cells.txt file beside it a first line to skip and then one word per cell.
DesignerImage LoadDesignerImage(const std::filesystem::path& hex_file) {
  DesignerImage loaded;
  loaded.name = hex_file.stem().string();
  std::ifstream hex(hex_file);
  std::string comment;
  std::getline(hex, comment);
  // "# source: ..., width 80 depth 25 length 376"; a depth may be "none".
  std::map<std::string, int> fields;
  std::istringstream words(comment);
  for (std::string word, value; words >> word;) {
    // A value is read only after one of the three words, so the rest of the comment is passed
    // over. std::stoi stops at the first character that is no digit, so a comma may follow a
    // number.
    if ((word == "width" || word == "depth" || word == "length") && words >> value) {
      fields[word] = value == "none" ? 0 : std::stoi(value);
    }
  }
  // ADD_FAILURE fails the test without leaving it, so the caller still gets an image, with only
  // its name filled in.
  if (fields.size() != 3) {
    ADD_FAILURE() << hex_file << ": no width, depth and length in " << comment;
    return loaded;
  }
  Bytes stream;
  for (std::string pair; hex >> pair;) {
    stream.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  EXPECT_EQ(static_cast<int>(stream.size()), fields["length"]) << hex_file;
  loaded.image = Image(stream, fields["length"], fields["width"], fields["depth"]);

  std::filesystem::path cells_file = hex_file;
  cells_file.replace_extension(".cells.txt");
  std::ifstream cells(cells_file);
  std::getline(cells, comment);
  for (std::string cell; cells >> cell;) {
    if (cell == "....") {
      loaded.cells.push_back(std::nullopt);
    } else {
      // Four hex digits, the character in the high byte: B10C is character B1 with attribute 0C.
      const int value = std::stoi(cell, nullptr, 16);
      loaded.cells.push_back(
          Cell{static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)});
    }
  }
  EXPECT_EQ(loaded.cells.size(), static_cast<std::size_t>(kRows * kColumns)) << cells_file;
  return loaded;
}

// The designer's images and their cells, kept beside the checkout, not in it.
std::filesystem::path DesignerFolder() {
  return (std::filesystem::path(TW_SHARED_TESTDATA) / "crunched").lexically_normal();
}

std::vector<DesignerImage> DesignerImages() {
  std::vector<DesignerImage> images;
  for (const auto& entry : std::filesystem::directory_iterator(DesignerFolder())) {
    if (entry.path().extension() == ".hex") images.push_back(LoadDesignerImage(entry.path()));
  }
  // Directory order is unspecified; sorting by name keeps the order of the checks the same between
  // runs.
  std::sort(images.begin(), images.end(),
            [](const DesignerImage& a, const DesignerImage& b) { return a.name < b.name; });
  return images;
}

// The designer's cells moved down by some rows; rows pushed off the page are gone.
Page ExpectedDesignerPage(const DesignerImage& image, int rows_down) {
  Page page = MarkedPage();
  for (int row = 1 + rows_down; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // With rows_down = 2, row 3, column 1 takes cell 0, and row 25, column 80 takes cell 22 * 80
      // + 79 = 1839.
      const std::size_t index = static_cast<std::size_t>((row - rows_down - 1) * kColumns + column - 1);
      if (index >= image.cells.size() || !image.cells[index]) continue;
      page[CellOffset(row, column)] = image.cells[index]->character;
      page[CellOffset(row, column) + 1] = image.cells[index]->attribute;
    }
  }
  return page;
}

TEST(CrunchedImageTest, DecodesTheDesignersOwnImages) {
  // A checkout without the folder cannot run this; scripts/check-no-skips
  // fails CI when the folder is there and the test still skips.
  if (!std::filesystem::is_directory(DesignerFolder())) {
    GTEST_SKIP() << "the designer's images are not checked, shared test data missing: "
                 << DesignerFolder().string();
  }
  const std::vector<DesignerImage> images = DesignerImages();
  // A folder without .hex files would otherwise pass with nothing checked.
  ASSERT_FALSE(images.empty());
  for (const DesignerImage& image : images) {
    // The second pass moves the start, so line starts and the cut at the bottom are checked away
    // from offset 0 too.
    for (int rows_down : {0, 2}) {
      SCOPED_TRACE(image.name + ", decoded " + std::to_string(rows_down) + " rows down");
      const Page page = DecodeOnMarkedPage(image.image, CellOffset(1 + rows_down, 1));
      EXPECT_EQ(Differences(page, ExpectedDesignerPage(image, rows_down)), "");
    }
  }
}

// A console at row 5, column 10 writing yellow on blue, in a given video mode.
struct ConsoleInMode {
  // The body runs after both members are built; machine must be declared before console, which is
  // built from its screen.
  explicit ConsoleInMode(int mode) {
    machine.screen().set_video_mode(mode);
    console.GoTo(5, 10);
    console.SetColours(14, 1);
  }
  test::HeadlessMachine machine;
  DosConsole console{machine.screen(), machine};
};

TEST(ShowCrunchedImageTest, DrawsInTheTextModes) {
  for (int mode : {2, 3, 7}) {
    SCOPED_TRACE(mode);
    ConsoleInMode setup(mode);
    // Taken before the call, so the final comparison also shows that nothing else on the page
    // changed.
    Page expected = setup.machine.screen().page();

    ShowCrunchedImage(setup.console, Image({0x0C, 'a', 'b'}), CellOffset(2, 1));

    expected[CellOffset(2, 1)] = 'a';
    expected[CellOffset(2, 2)] = 'b';
    expected[CellOffset(2, 1) + 1] = expected[CellOffset(2, 2) + 1] = 0x0C;
    EXPECT_EQ(Differences(setup.machine.screen().page(), expected), "");
    EXPECT_EQ(setup.machine.screen().cursor_row(), 5);
    EXPECT_EQ(setup.machine.screen().cursor_column(), 10);
    // Yellow 14 on blue 1 is 0x1E: the image's own 0x0C must not stay in the console.
    EXPECT_EQ(setup.console.attribute(), 0x1E);
  }
}

TEST(ShowCrunchedImageTest, OtherModesGetTheMessageAtTheCursorInstead) {
  const std::string message = "Unsupported Video Mode";
  for (int mode : {0, 1, 4, 6, 0x13}) {
    SCOPED_TRACE(mode);
    ConsoleInMode setup(mode);
    Page expected = setup.machine.screen().page();

    // The same image as in the text modes, of which no cell may appear: expected gets the message
    // alone.
    ShowCrunchedImage(setup.console, Image({0x0C, 'a', 'b'}), CellOffset(2, 1));

    // The 22 characters take columns 10 to 31 of row 5, in the console's own colours.
    for (std::size_t i = 0; i < message.size(); ++i) {
      expected[CellOffset(5, 10) + 2 * i] = static_cast<std::uint8_t>(message[i]);
      expected[CellOffset(5, 10) + 2 * i + 1] = 0x1E;
    }
    EXPECT_EQ(Differences(setup.machine.screen().page(), expected), "");
    // Carriage return and line feed: the next output starts on the row below.
    EXPECT_EQ(setup.machine.screen().cursor_row(), 6);
    EXPECT_EQ(setup.machine.screen().cursor_column(), 1);
  }
}

}  // namespace
}  // namespace tw
