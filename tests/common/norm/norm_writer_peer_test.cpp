// A few lines of Python slice every record of the writers' golden files by the column tables of the format
// pages, independently of the writers: widths, CR LF, kinds, digits, NUL fills and the closing 0x1A.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/command_output.h"

namespace {

// c(r, a, b) takes columns a to b, counted from 1 with both ends included, so c(r, 42, 44) is
// r[41:44]; slots cuts count pieces of size bytes from column first on. records() needs a final
// 0x1A and whole records before it, each two bytes longer than its width: 130 bytes for width 128,
// 46 for width 44. digits() also fails on an empty slice, because isdigit() wants at least one
// byte. 'V', 'K' and 'N' records skip the column checks, and a kind without a branch passes them,
// so both show only as letters in the printed kinds.
const char* const kSlicer = R"(
import sys, os
root = sys.argv[1]
def records(name, width):
    data = open(os.path.join(root, name), 'rb').read()
    assert data.endswith(b'\x1a') and (len(data) - 1) % (width + 2) == 0, name
    lines = [data[i:i + width + 2] for i in range(0, len(data) - 1, width + 2)]
    assert all(l.endswith(b'\r\n') for l in lines), name
    return [l[:width] for l in lines]
c = lambda r, a, b: r[a - 1:b]
digits = lambda b: b.isdigit()
nul = lambda b: b == b'\0' * len(b)
blank = lambda b: b == b' ' * len(b)
def slots(r, first, size, count): return [r[first - 1 + i * size:first - 1 + (i + 1) * size] for i in range(count)]
def check0196(kind, r):
    if kind == 'H':
        assert c(r, 1, 3) == b'H11' and digits(c(r, 48, 98)) and blank(c(r, 99, 128))
    elif kind == 'T':
        assert blank(c(r, 26, 40)) and digits(c(r, 42, 44)) and digits(c(r, 86, 88))
        assert c(r, 41, 41) in b'123' and (c(r, 85, 88) == b'0000' and blank(c(r, 89, 128)) or c(r, 85, 85) in b'123')
    elif kind == 'M':
        assert blank(c(r, 26, 44))
        for s in slots(r, 45, 21, 4): assert s[:1] in b'02' and digits(s[15:])
    elif kind == 'E':
        for s in slots(r, 2, 22, 5): assert s[:1] in b'023' and digits(s[15:])
        assert blank(c(r, 112, 128))
    elif kind == 'C':
        assert c(r, 1, 2) == b'C1' and blank(c(r, 123, 128))
    elif kind == 'A':
        assert c(r, 1, 2) == b'A1'
    elif kind == 'B':
        assert c(r, 20, 32) == b'0' * 13 and digits(c(r, 47, 67)) and c(r, 68, 68) in b'13'
        assert digits(c(r, 70, 77)) and digits(c(r, 81, 88)) and c(r, 96, 117) == b'0' * 22 and blank(c(r, 119, 128))
    elif kind == 'Z':
        assert digits(c(r, 19, 122)) and blank(c(r, 123, 128))
def check1094(kind, r):
    if kind == 'H':
        assert c(r, 1, 2) == b'H ' and digits(c(r, 14, 29)) and blank(c(r, 66, 74)) and c(r, 76, 78) == b'001'
        for s in slots(r, 30, 9, 4): assert digits(s) or nul(s)
    elif kind == 'T':
        assert digits(c(r, 14, 16)) and blank(c(r, 57, 70))
        assert nul(c(r, 71, 74)) and blank(c(r, 75, 128)) or digits(c(r, 72, 74)) and blank(c(r, 115, 128))
    elif kind == 'M':
        assert c(r, 2, 2) in b'01' and blank(c(r, 126, 128))
        for s in slots(r, 14, 14, 8): assert nul(s) or s[8:9] in b' -' and digits(s[9:])
    elif kind == 'E':
        for s in slots(r, 2, 20, 6): assert nul(s) or digits(s[8:])
        assert blank(c(r, 122, 128))
    elif kind == 'C':
        assert c(r, 1, 2) == b'C1' and nul(c(r, 27, 121)) and blank(c(r, 122, 128))
    elif kind == 'A':
        assert c(r, 1, 2) == b'A0' and nul(c(r, 114, 121))
    elif kind == 'B':
        assert c(r, 1, 2) == b'B0' and nul(c(r, 34, 45)) and c(r, 57, 57) == b'U' and digits(c(r, 62, 69))
        assert nul(c(r, 85, 110)) and c(r, 111, 111) in (b'Z', b'\0') and nul(c(r, 112, 121))
    elif kind == 'Z':
        assert c(r, 1, 2) == b'Z0' and blank(c(r, 123, 128))
        for s in slots(r, 19, 26, 4): assert nul(s) or digits(s[:14]) and nul(s[14:])
for folder, check in (('zvehnorm0196', check0196), ('eldanorm0196', check0196), ('zvehnorm1094', check1094)):
    for name in sorted(os.listdir(os.path.join(root, folder))):
        kinds = ''
        for r in records(os.path.join(folder, name), 128):
            kind = chr(r[0])
            if kind not in 'VKN': check(kind, r)
            kinds += kind
        print(folder + '/' + name, kinds)
kinds = ''
for r in records('qor87/positions', 44):
    kind = chr(r[0])
    if kind == 'P':
        assert r[12:13] == b'.' and r[14:15] in b' -' and r[20:21] == b'.' and r[23:24] in b' -' and r[28:29] == b'.'
        assert blank(c(r, 31, 44))
    elif kind == 'T':
        assert len(r.decode('cp850').rstrip()) <= 41
    kinds += kind
print('qor87/positions', kinds)
)";

// A failed assert ends the script before it prints the line of that file, and the later files are
// then missing too. One comparison of the printed lines therefore covers the column checks as well
// as the number and order of the records.
TEST(NormWriterPeers, APythonSlicerReadsTheGoldenFilesByTheFormatPages) {
  const std::filesystem::path script = std::filesystem::path(::testing::TempDir()) / "norm_writer_slicer.py";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before Python is started on it.
  std::ofstream(script) << kSlicer;
  const std::string golden = std::string(QOR_FIXTURES_DIR) + "/norm/golden";
  // Each letter is one record. The folders come in the order of the script's tuple and their files
  // sorted by name, so a new golden file in one of them needs its own line here. The sample has
  // five text lines, then three, then none: zvehnorm0196 puts two in a "T" (HTTT, HTT, H),
  // zvehnorm1094 puts the first in the "H" (HTT, HT, H), and qor87 gives each its own record
  // (PTTTTT, PTTT, P).
  EXPECT_EQ(testing_support::commandOutput("/usr/bin/python3 " + script.string() + " " + golden),
            "zvehnorm0196/construction_times VKEE\n"
            "zvehnorm0196/material_links VKMMM\n"
            "zvehnorm0196/positions VKNHTTTHTTH\n"
            "zvehnorm0196/references VKCC\n"
            "eldanorm0196/articles VKABZAB\n"
            "zvehnorm1094/articles VKABZAB\n"
            "zvehnorm1094/construction_times VKEE\n"
            "zvehnorm1094/material_links VKMM\n"
            "zvehnorm1094/positions VKNHTTHTH\n"
            "zvehnorm1094/references VKCCCCCCC\n"
            "qor87/positions VVVPTTTTTPTTTP\n");
}

}  // namespace
