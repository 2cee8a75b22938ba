#!/usr/bin/env python3
"""Builds the background screen of twconfig as a crunched image.

The screen is described below as text: the menu bar titles with their columns,
the logo as box-drawing art with a matching colour map, and the credit. The
script lays it out on the 80x25 page, crunches it the way the screen designer
does, and writes the C++ source that holds the bytes.

Regenerate after changing the drawing (from the top of the repository):

    python3 tools/make_main_screen_image.py

and commit src/ui/main_screen_image.cpp with it. With --check the script
only tells whether that file is up to date (exit status 1 when it is not).
"""

import pathlib
import re
import sys

OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "src/ui/main_screen_image.cpp"

COLUMNS = 80
DRAWN_ROWS = 23   # rows 24 and 25 belong to whatever the program shows there
DRAWING_DEPTH = 50  # the designer's drawing is 50 rows deep; the rest is empty

# Colours as foreground on background.
MENU_BAR = (15, 1)
BACKDROP = (8, 0)
MESSAGE_STRIP = (8, 1)
CREDIT_COLOURS = (9, 1)
SHADE = 0xB1

# Row 1: the six menu titles at the columns the pull-down menus open under,
# read from the menus' one description (kMenuLayouts in src/ui/menu_layout.h).
LAYOUT_HEADER = OUTPUT.parent / "menu_layout.h"


def menu_titles():
    text = LAYOUT_HEADER.read_text(encoding="utf-8")
    table = text[text.index("kMenuLayouts[kMenuCount] = {"):]
    table = table[:table.index("};")]
    return [(title, int(column)) for title, column in re.findall(r'\{"([^"]+)", (\d+),', table)]


MENU_TITLES = menu_titles()

# Rows 10-13, columns 11-70: the logo on black, framed by the backdrop.
LOGO_ROW = 10
LOGO_COLUMN = 11
LOGO_WIDTH = 60
LOGO = """
┌─────┐ ┌─┐  ┌─┐  ─  ┌───┐ ┌─┐ ┌─────┐ ┌─────┐ ┌─┐    ┌─┐┌─┐
└─┐ ┌─┘ │ │┌┐│ │ ┌─┐ │ ┌┐└┐│ │ └─┐ ┌─┘ │ ┌─┐ │ │ │    │ └┘┌┘
  │ │   │ └┘└┘ │ │ │ │ │└┐└┘ │   │ │   │ ├─┤ │ │ └──┐ │ ┌┐└┐
  └─┘   └──────┘ └─┘ └─┘ └───┘   └─┘   └─┘ └─┘ └────┘ └─┘└─┘
"""
# One letter per cell of the logo: W white (15), g light grey (7), . dark grey
# (8), all on black. Light falls from the top left: upper edges white, left
# edges grey, the rest in shadow.
LOGO_COLOURS = """
WWWWWWW.WWW..WWW..W..WWWWW.WWW.WWWWWWW.WWWWWWW.WWW....WWWWWW
g.g.....g..WWg...WWW.g..gWWg...g.g.....g...g...g......g.WW..
..g.....g.WWWW...g...g..ggWW.....g.....g...g...g.WWWW.g..gWW
..g.....g........g...g...g.......g.....g...g...g......g..g..
"""
LOGO_COLOUR_CODES = {"W": 15, "g": 7, ".": 8}

# Row 23, columns 60-80, on the blue strip where help lines and prompts go.
CREDIT = "(c) 2026 TWT Dev Team"
CREDIT_COLUMN = 60
MESSAGE_ROW = 23

# Unicode box drawing to code page 437, for the characters the logo may use.
CP437 = {
    " ": 0x20, "│": 0xB3, "┤": 0xB4, "┐": 0xBF, "└": 0xC0, "┴": 0xC1,
    "┬": 0xC2, "├": 0xC3, "─": 0xC4, "┘": 0xD9, "┌": 0xDA,
}


def attribute(foreground, background):
    return foreground | background << 4


def art_lines(text):
    return text.strip("\n").split("\n")


def menu_bar():
    bar = [" "] * COLUMNS
    for title, column in MENU_TITLES:
        bar[column - 1:column - 1 + len(title)] = title
    assert len(bar) == COLUMNS
    return [(ord(c), attribute(*MENU_BAR)) for c in bar]


def shade_row():
    return [(SHADE, attribute(*BACKDROP))] * COLUMNS


def logo_rows():
    art = art_lines(LOGO)
    colours = art_lines(LOGO_COLOURS)
    assert len(art) == len(colours) == 4
    rows = []
    for art_line, colour_line in zip(art, colours):
        art_line = art_line.ljust(LOGO_WIDTH)
        assert len(art_line) == LOGO_WIDTH and len(colour_line) == LOGO_WIDTH, art_line
        row = shade_row()
        for i, (char, colour) in enumerate(zip(art_line, colour_line)):
            row[LOGO_COLUMN - 1 + i] = (CP437[char], attribute(LOGO_COLOUR_CODES[colour], 0))
        rows.append(row)
    return rows


def message_row():
    assert CREDIT_COLUMN - 1 + len(CREDIT) == COLUMNS
    row = [(0x20, attribute(*MESSAGE_STRIP))] * (CREDIT_COLUMN - 1)
    return row + [(ord(c), attribute(*CREDIT_COLOURS)) for c in CREDIT]


def screen():
    """Rows 1-23 as lists of (character, attribute)."""
    rows = [menu_bar()]
    while len(rows) < LOGO_ROW - 1:
        rows.append(shade_row())
    rows += logo_rows()
    while len(rows) < MESSAGE_ROW - 1:
        rows.append(shade_row())
    rows.append(message_row())
    assert len(rows) == DRAWN_ROWS and all(len(row) == COLUMNS for row in rows)
    return rows


def crunch(rows, depth):
    """The designer's code stream, one piece per row of the drawing: colour
    changes only where the colour changes, three or more blanks as a blank
    run, four or more equal characters as a character run, and a new-line
    code after every row, the empty rows below the picture included."""
    pieces = []
    current = 0  # the decoder starts at black on black
    for row in rows:
        piece = bytearray()
        i = 0
        while i < len(row):
            char, attr = row[i]
            if attr & 0x0F != current & 0x0F:
                piece.append(attr & 0x0F)
            if attr & 0x70 != current & 0x70:
                piece.append(0x10 | (attr >> 4 & 0x07))
            if attr & 0x80 != current & 0x80:
                piece.append(0x1B)
            current = attr
            run = 1
            while i + run < len(row) and row[i + run] == row[i] and run < 256:
                run += 1
            if char == 0x20 and run >= 3:
                piece += bytes([0x19, run - 1])
            elif run >= 4:
                piece += bytes([0x1A, run - 1, char])
            else:
                run = 1
                piece.append(char)
            i += run
        piece.append(0x18)
        pieces.append(bytes(piece))
    pieces.append(bytes([0x18]) * (depth - len(rows)))
    return pieces


def header(stream_length):
    return b"".join(v.to_bytes(2, "little") for v in (COLUMNS, DRAWING_DEPTH, stream_length))


def byte_lines(data):
    return ["    " + " ".join(f"0x{b:02X}," for b in data[i:i + 12]) for i in range(0, len(data), 12)]


def cpp_source():
    pieces = crunch(screen(), DRAWING_DEPTH)
    stream_length = sum(len(piece) for piece in pieces)
    lines = [
        "// The background screen as a crunched image: menu bar, backdrop, logo and credit.",
        "// Generated by tools/make_main_screen_image.py; change the drawing there and rerun it.",
        '#include "ui/main_screen_image.h"',
        "",
        "#include <array>",
        "",
        "namespace tw {",
        "",
        "namespace {",
        "// clang-format off",
        "constexpr std::array<std::uint8_t, "
        f"{len(header(0)) + stream_length}> kMainScreenImage = {{",
        f"    // width {COLUMNS}, depth {DRAWING_DEPTH}, {stream_length} bytes of stream",
    ]
    lines += byte_lines(header(stream_length))
    for number, piece in enumerate(pieces[:-1], start=1):
        lines.append(f"    // row {number}")
        lines += byte_lines(piece)
    lines.append(f"    // the empty rows {len(pieces)}-{DRAWING_DEPTH} of the drawing")
    lines += byte_lines(pieces[-1])
    lines += [
        "};",
        "// clang-format on",
        "}  // namespace",
        "",
        "std::span<const std::uint8_t> MainScreenImage() { return kMainScreenImage; }",
        "",
        "}  // namespace tw",
        "",
    ]
    return "\n".join(lines)


def main(argv):
    source = cpp_source()
    if argv[1:] == ["--check"]:
        if OUTPUT.read_text() != source:
            print(f"{OUTPUT} is out of date; run {argv[0]}", file=sys.stderr)
            return 1
        return 0
    OUTPUT.write_text(source)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
