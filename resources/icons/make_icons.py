#!/usr/bin/env python3
"""Writes the program's icon set as SVG files into this folder (run it after changing a picture).

Named pictures are written under their upper-case resource names; the tool-bar pictures as toolbar_<n>.svg,
the program icon as ICON101.svg and the strip TOOLBARMGV.svg of 60 pictures of 16 x 16.
Every picture is drawn on a 32 x 32 grid and scaled to its size by the viewBox.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#1f2a44"
BLUE = "#2f6fd0"
GREEN = "#2e9d3a"
RED = "#d23a2e"
YELLOW = "#f2c418"
ORANGE = "#e8871e"
PAPER = "#fbfbf7"
GREY = "#8a94a6"
COPPER = "#c46b2d"


def svg(body, size=32):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 32 32">'
            f'{body}</svg>\n')


def page(x=7, y=3, w=18, h=26, fold=6, fill=PAPER):
    return (f'<path d="M{x} {y}h{w - fold}l{fold} {fold}v{h - fold}h-{w}z" fill="{fill}" stroke="{INK}" '
            f'stroke-width="1.5" stroke-linejoin="round"/>'
            f'<path d="M{x + w - fold} {y}v{fold}h{fold}" fill="none" stroke="{INK}" stroke-width="1.5"/>')


def lines(x, y, w, n, step=4, colour=GREY):
    return "".join(f'<path d="M{x} {y + i * step}h{w}" stroke="{colour}" stroke-width="1.5"/>' for i in range(n))


def folder(fill=YELLOW):
    return (f'<path d="M3 9h9l3 3h14v15H3z" fill="{fill}" stroke="{INK}" stroke-width="1.5" '
            f'stroke-linejoin="round"/><path d="M3 14h26" stroke="{INK}" stroke-width="1"/>')


def arrow(direction, colour=BLUE, bar=False):
    # A block arrow pointing left, right, up or down, optionally with a stop bar at its tip.
    shapes = {
        "right": "M4 12h12V5l12 11-12 11v-7H4z",
        "left": "M28 12H16V5L4 16l12 11v-7h12z",
        "down": "M12 4v12H5l11 12 11-12h-7V4z",
        "up": "M12 28V16H5L16 4l11 12h-7v12z",
    }
    out = f'<path d="{shapes[direction]}" fill="{colour}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'
    if bar:
        x = 29 if direction == "right" else 3
        out += f'<path d="M{x} 5v22" stroke="{INK}" stroke-width="3"/>'
    return out


def dot(colour):
    return f'<circle cx="16" cy="16" r="12" fill="{colour}" stroke="{INK}" stroke-width="2"/>' \
           f'<circle cx="12" cy="11" r="4" fill="#ffffff" opacity="0.45"/>'


def disk(fill=BLUE):
    return (f'<path d="M4 4h20l4 4v20H4z" fill="{fill}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'
            f'<rect x="9" y="4" width="13" height="8" fill="{PAPER}" stroke="{INK}"/>'
            f'<rect x="17" y="5.5" width="3" height="5" fill="{INK}"/>'
            f'<rect x="8" y="17" width="16" height="11" fill="{PAPER}" stroke="{INK}"/>')


def safe():
    return (f'<rect x="4" y="5" width="24" height="22" rx="2" fill="{GREY}" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="7" y="8" width="18" height="16" fill="#b9c0cc" stroke="{INK}"/>'
            f'<circle cx="16" cy="16" r="5" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M16 11v3M16 18v3M11 16h3M18 16h3" stroke="{INK}" stroke-width="1.2"/>'
            f'<rect x="6" y="27" width="4" height="2" fill="{INK}"/><rect x="22" y="27" width="4" height="2" '
            f'fill="{INK}"/>')


def printer():
    return (f'<rect x="9" y="3" width="14" height="9" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="3" y="11" width="26" height="12" rx="2" fill="{GREY}" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="9" y="19" width="14" height="10" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
            + lines(11, 22.5, 10, 2, 3) + f'<circle cx="25" cy="15" r="1.5" fill="{GREEN}"/>')


def magnifier(colour=BLUE):
    return (f'<circle cx="13" cy="13" r="8" fill="#dbe8fb" stroke="{colour}" stroke-width="3"/>'
            f'<path d="M19 19l9 9" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')


def cross(colour=RED):
    return f'<path d="M7 7l18 18M25 7L7 25" stroke="{colour}" stroke-width="5" stroke-linecap="round"/>'


def check():
    return f'<path d="M5 17l7 7L27 8" fill="none" stroke="{GREEN}" stroke-width="5" stroke-linecap="round" ' \
           f'stroke-linejoin="round"/>'


def plus(colour=GREEN, cx=16, cy=16, r=9, width=5):
    return (f'<path d="M{cx - r} {cy}h{2 * r}M{cx} {cy - r}v{2 * r}" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round"/>')


def exit_door():
    return (f'<rect x="5" y="3" width="14" height="26" fill="{ORANGE}" stroke="{INK}" stroke-width="1.5"/>'
            f'<circle cx="16" cy="16" r="1.5" fill="{INK}"/>'
            f'<path d="M17 16h12M24 11l5 5-5 5" fill="none" stroke="{RED}" stroke-width="3" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def undo():
    return (f'<path d="M10 9h10a8 8 0 0 1 0 16h-9" fill="none" stroke="{BLUE}" stroke-width="4" '
            f'stroke-linecap="round"/><path d="M12 2L4 9l8 7z" fill="{BLUE}" stroke="{INK}" stroke-linejoin="round"/>')


def pencil():
    return (f'<path d="M6 26l2-7L22 5l5 5-14 14z" fill="{YELLOW}" stroke="{INK}" stroke-width="1.5" '
            f'stroke-linejoin="round"/><path d="M6 26l2-7 5 5z" fill="{PAPER}" stroke="{INK}"/>'
            f'<path d="M19 8l5 5" stroke="{INK}"/>')


def tree():
    return (f'<path d="M8 6v20M8 12h8M8 24h8M16 18h8" stroke="{INK}" stroke-width="2" fill="none"/>'
            f'<rect x="4" y="3" width="8" height="6" fill="{YELLOW}" stroke="{INK}"/>'
            f'<rect x="16" y="9" width="10" height="6" fill="{YELLOW}" stroke="{INK}"/>'
            f'<rect x="22" y="15" width="8" height="6" fill="{PAPER}" stroke="{INK}"/>'
            f'<rect x="16" y="21" width="10" height="6" fill="{YELLOW}" stroke="{INK}"/>')


def merge():
    return (f'<path d="M5 6c8 0 10 10 16 10M5 26c8 0 10-10 16-10" fill="none" stroke="{BLUE}" stroke-width="3.5"/>'
            f'<path d="M20 10l8 6-8 6z" fill="{BLUE}" stroke="{INK}" stroke-linejoin="round"/>')


def logo(letter="Q"):
    return (f'<rect x="2" y="2" width="28" height="28" rx="6" fill="url(#g)" stroke="{INK}" stroke-width="1.5"/>'
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fefe00"/>'
            '<stop offset="1" stop-color="#fe0000"/></linearGradient></defs>'
            f'<text x="16" y="23" font-family="Liberation Serif" font-weight="bold" font-style="italic" '
            f'font-size="21" text-anchor="middle" fill="#000000" opacity="0.6" transform="translate(1.5 1.5)">'
            f'{letter}</text><text x="16" y="23" font-family="Liberation Serif" font-weight="bold" '
            f'font-style="italic" font-size="21" text-anchor="middle" fill="#ffffff">{letter}</text>')


def plug():
    return (f'<circle cx="16" cy="16" r="12" fill="#dbe8fb" stroke="{BLUE}" stroke-width="2"/>'
            f'<ellipse cx="16" cy="16" rx="5" ry="12" fill="none" stroke="{BLUE}" stroke-width="1.5"/>'
            f'<path d="M4 16h24M6 10h20M6 22h20" stroke="{BLUE}" stroke-width="1.2"/>'
            f'<path d="M20 24l6 6" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')


def table_grid():
    out = f'<rect x="3" y="5" width="26" height="22" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
    out += f'<rect x="3" y="5" width="26" height="5" fill="{BLUE}" stroke="{INK}" stroke-width="1.5"/>'
    out += "".join(f'<path d="M3 {y}h26" stroke="{GREY}"/>' for y in (15, 20))
    out += "".join(f'<path d="M{x} 10v17" stroke="{GREY}"/>' for x in (12, 20))
    return out


def form():
    return (f'<rect x="3" y="4" width="26" height="24" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>'
            + "".join(f'<path d="M6 {y}h6" stroke="{INK}" stroke-width="1.5"/>'
                      f'<rect x="14" y="{y - 2.5}" width="12" height="5" fill="#ffffff" stroke="{GREY}"/>'
                      for y in (10, 17, 24)))


def box():
    return (f'<path d="M4 10l12-6 12 6v14l-12 6-12-6z" fill="#e2b878" stroke="{INK}" stroke-width="1.5" '
            f'stroke-linejoin="round"/><path d="M4 10l12 6 12-6M16 16v14" fill="none" stroke="{INK}" '
            f'stroke-width="1.5"/>')


def bolt():
    return f'<path d="M19 2L6 18h9l-3 12 14-17h-9z" fill="{YELLOW}" stroke="{INK}" stroke-width="1.5" ' \
           f'stroke-linejoin="round"/>'


def coin():
    return (f'<circle cx="16" cy="16" r="13" fill="{COPPER}" stroke="{INK}" stroke-width="1.5"/>'
            f'<circle cx="16" cy="16" r="10" fill="none" stroke="#f0b47a" stroke-width="1"/>'
            f'<text x="16" y="21" font-family="Liberation Sans" font-weight="bold" font-size="13" '
            f'text-anchor="middle" fill="#ffffff">Cu</text>')


def barcode():
    widths = [2, 1, 1, 2, 1, 3, 1, 1, 2, 1, 1, 2, 3, 1]
    out = f'<rect x="2" y="5" width="28" height="22" fill="#ffffff" stroke="{INK}"/>'
    x = 4.0
    for i, w in enumerate(widths):
        if i % 2 == 0:
            out += f'<rect x="{x}" y="8" width="{w}" height="13" fill="{INK}"/>'
        x += w + 0.7
    out += f'<path d="M5 24h22" stroke="{GREY}" stroke-width="2" stroke-dasharray="2 1"/>'
    return out


def cad():
    return (f'<rect x="3" y="3" width="26" height="26" fill="#eef4fb" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M7 24V10h8v6h10v8z" fill="none" stroke="{BLUE}" stroke-width="2"/>'
            f'<circle cx="11" cy="14" r="2" fill="{RED}"/><circle cx="20" cy="20" r="2" fill="{RED}"/>'
            f'<path d="M3 8h4M8 3v4" stroke="{GREY}"/>')


def info():
    return (f'<circle cx="16" cy="16" r="13" fill="{BLUE}" stroke="{INK}" stroke-width="1.5"/>'
            f'<circle cx="16" cy="9" r="2.2" fill="#ffffff"/><rect x="14" y="13" width="4" height="11" '
            f'fill="#ffffff"/>')


def question():
    return (f'<circle cx="16" cy="16" r="13" fill="{GREEN}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M11.5 12a4.5 4.5 0 1 1 6 4.2c-1.2.5-1.5 1.2-1.5 2.8" fill="none" stroke="#ffffff" '
            f'stroke-width="3" stroke-linecap="round"/><circle cx="16" cy="24" r="1.9" fill="#ffffff"/>')


def structure():
    return (page() + f'<rect x="10" y="10" width="4" height="4" fill="{BLUE}"/>'
            f'<rect x="10" y="16" width="4" height="4" fill="{BLUE}"/><rect x="10" y="22" width="4" '
            f'height="4" fill="{BLUE}"/>' + lines(16, 12, 6, 3, 6, INK))


def replace():
    return (f'<text x="4" y="14" font-family="Liberation Sans" font-weight="bold" font-size="12" fill="{INK}">ab'
            f'</text><path d="M6 18c0 6 8 8 13 8" fill="none" stroke="{ORANGE}" stroke-width="2.5"/>'
            f'<path d="M18 21l6 5-6 4z" fill="{ORANGE}"/><text x="17" y="16" font-family="Liberation Sans" '
            f'font-weight="bold" font-size="12" fill="{BLUE}">cd</text>')


def append():
    return (f'<ellipse cx="12" cy="7" rx="8" ry="3" fill="#dbe8fb" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M4 7v16c0 1.7 3.6 3 8 3s8-1.3 8-3V7" fill="#dbe8fb" stroke="{INK}" stroke-width="1.5"/>'
            + plus(GREEN, 24, 22, 6, 4))


def named():
    return {
        "OPEN": (folder() + f'<g transform="translate(13 -1) scale(0.55)">{arrow("up", GREEN)}</g>', 32),
        "BUTTL16": (arrow("left"), 16),
        "BUTTR16": (arrow("right"), 16),
        "BUTTL16D": (arrow("left", bar=True), 16),
        "DELETE": (cross(), 32),
        "BUTTR16D": (arrow("right", bar=True), 16),
        "B_RECHTS": (arrow("right", GREEN), 32),
        "DATEI": (folder(), 32),
        "DISK": (disk(), 32),
        "DOC": (page() + lines(10, 12, 12, 4), 32),
        "DRUCKEN": (printer(), 32),
        "NEU": (page() + plus(GREEN, 21, 21, 6, 4), 32),
        "RAUS": (exit_door(), 32),
        "SUCHE": (magnifier(), 32),
        "UNDO": (undo(), 32),
        "CHANGE": (pencil(), 32),
        "OK": (check(), 32),
        "ROT16": (dot(RED), 16),
        "GRUEN16": (dot(GREEN), 16),
        "ROT8": (dot(RED), 8),
        "GRUEN8": (dot(GREEN), 8),
        "SAFE": (safe(), 32),
        "PFAD": (tree(), 32),
        "A_AQORV": (logo("Q"), 32),
        "B_LINKS": (arrow("left", GREEN), 32),
        "A_CONECT": (plug(), 32),
        "QORConnect": (plug() + f'<g transform="translate(14 14) scale(0.5)">{arrow("down", GREEN)}</g>', 32),
        "INJECT": (merge(), 32),
        "PFEILGL": (arrow("left", ORANGE), 32),
        "PFEILGR": (arrow("right", ORANGE), 32),
        "PFEILGU": (arrow("down", ORANGE), 32),
        "ICON101": (logo("Q"), 32),
        "EHZEICHEN": (logo("E") + f'<g transform="translate(14 12) scale(0.55)">{bolt()}</g>', 32),
    }


def toolbar():
    # Equal numbers are equal pictures: both tool bars share this set.
    return {
        2: folder(),
        3: exit_door(),
        5: printer(),
        6: table_grid() + f'<g transform="translate(12 12) scale(0.6)">{magnifier()}</g>',
        35: replace(),
        42: barcode(),
        89: coin(),
        93: cad(),
        94: bolt(),
        97: append(),
        100: plus(),
        103: structure(),
        109: box(),
        120: question(),
        121: cross(),
        124: info(),
        126: magnifier(),
        127: arrow("left"),
        128: arrow("right"),
        129: arrow("left", bar=True),
        130: arrow("right", bar=True),
        131: table_grid(),
        132: form(),
    }


def strip(pictures):
    # TOOLBARMGV: 60 cells of 16 x 16 side by side; the tool-bar pictures in number order, then empty cells.
    bodies = [pictures[n] for n in sorted(pictures)]
    cells = "".join(f'<g transform="translate({16 * i} 0) scale(0.5)">{body}</g>' for i, body in enumerate(bodies))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="960" height="16" viewBox="0 0 960 16">'
            f'{cells}</svg>\n')


def main():
    written = []
    for name, (body, size) in named().items():
        written.append(f"{name}.svg")
        with open(os.path.join(HERE, f"{name}.svg"), "w", encoding="utf-8") as out:
            out.write(svg(body, size))
    pictures = toolbar()
    for number, body in pictures.items():
        written.append(f"toolbar_{number}.svg")
        with open(os.path.join(HERE, f"toolbar_{number}.svg"), "w", encoding="utf-8") as out:
            out.write(svg(body, 16))
    written.append("TOOLBARMGV.svg")
    with open(os.path.join(HERE, "TOOLBARMGV.svg"), "w", encoding="utf-8") as out:
        out.write(strip(pictures))
    qrc = os.path.join(HERE, "..", "qor_icons.qrc")
    with open(qrc, "w", encoding="utf-8") as out:
        out.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/icons">\n')
        for name in sorted(written):
            out.write(f'    <file alias="{name}">icons/{name}</file>\n')
        out.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
