#!/usr/bin/env python3
"""Writes the label file fixtures of the tests, by hand from the format, not
with the program's writer: code page 932, CR LF.

Run from anywhere: python3 tests/data/files/make_fixtures.py

Only characters of JIS X 0208 go through Python's cp932 codec, on which it
agrees with Windows; the characters of the NEC and IBM extensions are written
as the bytes Windows uses (Python's codec differs on some of them).
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

GOTHIC = "ＭＳ Ｐゴシック"
STOCK_OP876G = "ヒサゴ社製品    ＯＰ８７６Ｇ   (ＶＨＳビデオ背ラベル   緑色)"
STOCK_TAKE_SPINE = "汎用  Ａ４-全面タック用 ＶＨＳビデオ背レーベル"
STOCK_TAKE_FACE = "汎用  Ａ４-全面タック用 ＶＨＳビデオ腹レーベル"
STOCK_KOKUYO_7674 = "コクヨ社製品    ＬＢＰ－７６７４    (ＶＨＳビデオ背表紙用)"


def enc(text):
    return text.encode("cp932")


def write(name, lines, end=b"\r\n", final_end=True):
    data = end.join(lines)
    if final_end:
        data += end
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def text_line(texts):
    """Ten texts joined by commas."""
    texts = list(texts) + [b""] * (10 - len(texts))
    return b",".join(texts)


def attribute_fields(flag, font, size, style, colour, upper, left):
    """The 70 fields of one attribute set, each as bytes; upper may be a list."""
    uppers = upper if isinstance(upper, list) else [upper] * 10
    fields = [flag] * 10 + [enc(font)] * 10 + [size] * 10 + [style] * 10 + [colour] * 10
    return fields + uppers + [left] * 10


def attributes_line(fields):
    """Version 3.01: every field followed by a comma."""
    return b"".join(f + b"," for f in fields)


DEFAULT_UPPERS = [str(2 + 4 * i).encode() for i in range(10)]


def factory_attributes():
    return attribute_fields(b"1", GOTHIC, b"12", b"1", b"0", DEFAULT_UPPERS, b"2")


def example_sheet():
    """Factory defaults, label 0 with ABC and DEF in items 0 and 1."""
    lines = [b"torvan-k Ver3.01", b"ABC,DEF,,,,,,,,"]
    lines += [b",,,,,,,,,"] * 29
    lines += [attributes_line(factory_attributes())] * 30
    lines += [b"0,1,0,0," + enc(STOCK_OP876G) + b",0,0"]
    assert len(lines) == 62
    return lines


def main():
    example = example_sheet()
    write("example_301.dat", example)

    # Each label n holds "Ln-i" in item i, the legacy files with one set of
    # attributes for the whole sheet.
    def label_texts(n):
        return text_line([b"L%d-%d" % (n, i) for i in range(10)])

    legacy_attrs = attribute_fields(b"1", "ＭＳ 明朝", b"10.5", b"2", b"255", b"3", b"4")
    write("v201_face.dat",
          [b"torvan-k Ver2.01"] + [label_texts(n) for n in range(12)] +
          [b",".join(legacy_attrs + [b"1", b"2", b"1", b"3", b"1"])])
    write("v202_spine.dat",
          [b"torvan-k Ver2.02"] + [label_texts(n) for n in range(12)] +
          [b",".join(legacy_attrs + [b"0", b"0", b"0", b"0", b" 0 "])])
    write("v202_unknown_code.dat",
          [b"torvan-k Ver2.02"] + [label_texts(n) for n in range(12)] +
          [b",".join(legacy_attrs + [b"0", b"0", b"0", b"0", b"7"])])
    write("v203.dat",
          [b"torvan-k Ver2.03"] + [label_texts(n) for n in range(30)] +
          [b",".join(legacy_attrs + [b"1", b"5", b"0", b"4", b"  " + enc(STOCK_KOKUYO_7674) + b" ",
                                     b"-3", b"5"])])

    # Version 3.01 cut off after line 20 (the first line and 19 text lines).
    full = [b"torvan-k Ver3.01"] + [label_texts(n) for n in range(30)] + example[31:]
    write("v301_cut20.dat", full[:20])
    # The same file without its last line end, and with LF alone.
    write("v301_no_final_eol.dat", full, final_end=False)
    write("v301_lf.dat", full, end=b"\n")
    # Lines after the last one are ignored.
    write("v301_extra_lines.dat", full + [b"junk,junk", b"X" * 5000])

    # First lines that are almost a version line.
    write("first_line_case.dat", [b"Torvan-k Ver3.01"] + full[1:])
    write("first_line_upper.dat", [b"TORVAN-K VER3.01"] + full[1:])
    write("first_line_blank.dat", [b"torvan-k Ver3.01 "] + full[1:])
    write("first_line_lead_blank.dat", [b" torvan-k Ver3.01"] + full[1:])
    write("first_line_v300.dat", [b"torvan-k Ver3.00"] + full[1:])
    write("not_a_label_file.dat", [b"name,size,date", b"tape1,120,2001-02-03"])
    with open(os.path.join(HERE, "binary.dat"), "wb") as f:
        f.write(bytes(range(256)) * 4)
    write("empty.dat", [], final_end=False)

    # Characters of the extensions and half-width katakana, as Windows
    # writes them: ① ㈱ ～ － ㎜ ㌫ ￢ ∥ 髙 﨑 ﾌｧｲﾙ, and the backslash and tilde.
    japanese = (b"\x87\x40,\x87\x8a,\x81\x60,\x81\x7c,\x87\x6f,\x87\x6c,\x81\xca,\x81\x61,"
                b"\xfb\xfc\xfa\xb1,\xcc\xa7\xb2\xd9")
    write("v301_extensions.dat", [b"torvan-k Ver3.01", japanese, b"a\\b~c"] + full[3:])

    # Bytes that are no code page 932: a lead byte before a blank, an
    # unassigned pair with a high second byte, one with an ASCII second byte,
    # a lead byte at the end of the line.
    write("v301_invalid_bytes.dat",
          [b"torvan-k Ver3.01", b"A\x81 B,\x86\xfcC,\x85\x40D,E\x82"] + full[2:])

    # Damage after a recognised first line.
    def damaged(line_no, new_line):
        lines = list(full)
        lines[line_no - 1] = new_line
        return lines

    attrs = factory_attributes()

    def attrs_with(index, value):
        fields = list(attrs)
        fields[index] = value
        return attributes_line(fields)

    write("damaged_font_size.dat", damaged(32, attrs_with(20, b"abc")))  # field 21
    write("damaged_range16.dat", damaged(32, attrs_with(0, b"40000")))  # field 1
    write("damaged_colour.dat", damaged(33, attrs_with(40, b"2147483648")))  # field 41
    write("damaged_settings.dat", damaged(62, b"1,,0,0," + enc(STOCK_OP876G) + b",0,0"))
    write("damaged_few_texts.dat", damaged(2, b"X,Y"))
    write("damaged_blank_numbers.dat", damaged(62, b" 1 , 6 ,1,5,  " + enc(STOCK_TAKE_FACE) +
                                              b"  , -2 ,3"))
    write("damaged_short_attributes.dat", damaged(32, b"0,0,0"))


if __name__ == "__main__":
    main()
