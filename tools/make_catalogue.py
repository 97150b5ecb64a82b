#!/usr/bin/env python3
"""Writes assets/catalogue.json, the game's parts catalogue.

The parts are tabled below by kind, in the order of their first year. Cases,
monitors and drives also get their pixel art here: each picture is a list of
rectangles painted in order (x, y, w, h in art pixels from the top-left, and
a colour). One art pixel is 0.02 world units, so a picture W art pixels wide
is W / 50 units wide in the world.

Run from anywhere: python3 tools/make_catalogue.py
"""

import json
import os

UNITS_PER_ART_PIXEL = 0.04

# Bay sizes in art pixels; every drive picture of a kind has its bay's size.
BAY_525 = (28, 8)
BAY_525FH = (28, 16)
BAY_35 = (20, 5)

# A tower leaves room beside it for the widest monitor, so that a tower and
# its monitor together fill one storage slot (3.6 units) centred on the slot.
WIDEST_MONITOR = 54
MONITOR_GAP = 2
# Items stand 0.25 units left of their slot's point and monitors right on it,
# so a PC's picture (with its monitor) is centred 0.25 units right of the root.
PC_CENTRE_X = 0.25
DESK_OFFSET = [-0.25, 0.0]


# ---------------------------------------------------------------- pictures

class Art:
    def __init__(self, width, height):
        self.width, self.height, self.pieces = width, height, []

    def rect(self, x, y, w, h, colour):
        if w <= 0 or h <= 0:
            return
        assert 0 <= x and 0 <= y and x + w <= self.width and y + h <= self.height, (x, y, w, h, self.width, self.height)
        self.pieces.append([x, y, w, h, colour])

    def rounded(self, x, y, w, h, colour):
        """A filled rectangle with its four corner pixels left out."""
        self.rect(x + 1, y, w - 2, h, colour)
        self.rect(x, y + 1, 1, h - 2, colour)
        self.rect(x + w - 1, y + 1, 1, h - 2, colour)

    def bevel(self, x, y, w, h, light, dark):
        self.rect(x, y, w, 1, light)
        self.rect(x, y + 1, 1, h - 1, light)
        self.rect(x + 1, y + h - 1, w - 1, 1, dark)
        self.rect(x + w - 1, y + 1, 1, h - 2, dark)

    def json(self):
        return {"width": self.width, "height": self.height, "pieces": self.pieces}


def palette(body, light, dark, deep, recess, accent="#3c5a8c"):
    return {"body": body, "light": light, "dark": dark, "deep": deep, "recess": recess, "accent": accent}


PAL = {
    "beige80": palette("#cbc3a5", "#e0d9c0", "#a39b7e", "#857d63", "#2e2b26", "#2f4f86"),
    "beige90": palette("#d8d1b9", "#ebe6d5", "#b3ab92", "#958d75", "#2a2824", "#5a5a5a"),
    "platinum": palette("#cfcfca", "#e6e6e2", "#a9a9a3", "#8d8d87", "#26262a", "#3d5f9e"),
    "darkgrey": palette("#5a5b5e", "#76777a", "#424346", "#323336", "#1a1a1c", "#b8b8b8"),
    "silver": palette("#b9bdc3", "#d9dde2", "#8f939a", "#72767c", "#202226", "#2c6fd0"),
    "black": palette("#2a2c30", "#3e4147", "#1c1d20", "#121315", "#0a0a0c", "#2f8cff"),
    "white": palette("#e6e8eb", "#f7f8fa", "#c2c5ca", "#9fa3a9", "#1c1d20", "#35c0ff"),
    "alu": palette("#c4c8cc", "#e2e5e8", "#9a9ea3", "#7c8085", "#1e2024", "#d0d4d8"),
    "gunmetal": palette("#3f454c", "#59616a", "#2c3136", "#1f2327", "#0c0e10", "#e03c3c"),
}

LED_GREEN = "#3fd65a"
LED_AMBER = "#f0a020"
LED_RED = "#e8412f"
LED_BLUE = "#3a8cff"
GLINT = "#ffffff30"

# Seven-segment digits: segments a b c d e f g.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def seven_segment(a, x, y, text, colour):
    """Red speed digits 3 x 5 art pixels each, as on turbo cases."""
    for i, ch in enumerate(text):
        dx = x + i * 4
        segs = SEGMENTS[ch]
        if "a" in segs: a.rect(dx, y, 3, 1, colour)
        if "g" in segs: a.rect(dx, y + 2, 3, 1, colour)
        if "d" in segs: a.rect(dx, y + 4, 3, 1, colour)
        if "f" in segs: a.rect(dx, y, 1, 3, colour)
        if "b" in segs: a.rect(dx + 2, y, 1, 3, colour)
        if "e" in segs: a.rect(dx, y + 2, 1, 3, colour)
        if "c" in segs: a.rect(dx + 2, y + 2, 1, 3, colour)


def bay_recess(a, bay, pal):
    x, y, w, h = bay
    a.rect(x - 1, y - 1, w + 2, h + 2, pal["dark"])
    a.rect(x, y, w, h, pal["recess"])


# ---------------------------------------------------------------- cases

def pack_columns(kinds, budget):
    """Stacks bays of the given kinds into columns no taller than budget."""
    sizes = {"525fh": BAY_525FH, "525": BAY_525, "35": BAY_35}
    columns, current, used = [], [], 0
    for kind in kinds:
        h = sizes[kind][1]
        need = h if not current else used + 1 + h
        if current and need > budget:
            columns.append(current)
            current, used = [], 0
            need = h
        current.append(kind)
        used = need
    if current:
        columns.append(current)
    return columns, sizes


def case_bays(kinds, place):
    out = {"525": [], "525fh": [], "35": []}
    for kind, rect in zip(kinds, place):
        out[kind].append(list(rect))
    return out


def desktop(pal, W, H, fh=0, hh=0, b35=0, extras=()):
    """A horizontal case that the monitor stands on; bays in columns at the right."""
    a = Art(W, H)
    a.rounded(0, 0, W, H, pal["body"])
    a.rect(1, 0, W - 2, 1, pal["light"])
    a.rect(0, 2, W, 1, pal["dark"])
    a.rect(0, 3, 1, H - 6, pal["light"])
    a.rect(W - 1, 3, 1, H - 6, pal["dark"])
    a.rect(1, H - 3, W - 2, 2, pal["deep"])
    a.rect(3, H - 1, 6, 1, "#1b1b1b")
    a.rect(W - 9, H - 1, 6, 1, "#1b1b1b")
    top, budget = 4, H - 3 - 1 - 4
    kinds = ["525fh"] * fh + ["525"] * hh + ["35"] * b35
    columns, sizes = pack_columns(kinds, budget)
    place, x = [], W - 3
    for col in columns:
        cw = max(sizes[k][0] for k in col)
        x -= cw
        y = top
        for k in col:
            w, h = sizes[k]
            place.append((x + (cw - w) // 2, y, w, h))
            y += h + 1
        x -= 2
    left = x  # free width for the badge and controls
    assert left >= 14, ("desktop too full", kinds)
    for bay in place:
        bay_recess(a, bay, pal)
    draw_desktop_extras(a, pal, left, H, extras)
    return a, case_bays(kinds, place)


def draw_desktop_extras(a, pal, left, H, extras):
    a.rect(3, 5, 9, 2, pal["accent"])                 # maker's badge
    for i in range(3):                                 # vent slots
        a.rect(3 + i * 3, 9, 2, 1, pal["deep"])
        a.rect(3 + i * 3, 11, 2, 1, pal["deep"])
    if "redswitch" in extras:
        a.rect(a.width - 2, 6, 1, 4, LED_RED)
    if "lock" in extras:
        a.rect(left - 5, 5, 3, 3, pal["deep"])
        a.rect(left - 4, 6, 1, 1, "#d8c060")
    row = H - 7
    if "turbo" in extras:
        a.rect(3, row, 4, 2, pal["dark"])
        a.rect(8, row, 1, 1, LED_AMBER)
        a.rect(10, row, 1, 1, LED_GREEN)
    else:
        a.rect(3, row, 1, 1, LED_GREEN)
        a.rect(5, row, 1, 1, LED_AMBER)
    if "speed" in extras:
        a.rect(left - 12, 4, 10, 7, "#180806")
        seven_segment(a, left - 11, 5, extras["speed"], LED_RED)
    if "power" in extras:
        a.rect(left - 6, H - 8, 4, 3, pal["dark"])
        a.rect(left - 5, H - 7, 2, 1, pal["light"])


def tower(pal, W, H, fh=0, hh=0, b35=0, front="vents", extras=None):
    """An upright case; its bays stacked from the top, controls below them."""
    extras = extras or {}
    a = Art(W, H)
    a.rounded(0, 0, W, H, pal["body"])
    a.rect(1, 0, W - 2, 1, pal["light"])
    a.rect(0, 1, 1, H - 4, pal["light"])
    a.rect(W - 1, 1, 1, H - 4, pal["dark"])
    a.rect(1, H - 3, W - 2, 2, pal["deep"])
    a.rect(2, H - 1, 5, 1, "#1b1b1b")
    a.rect(W - 7, H - 1, 5, 1, "#1b1b1b")
    kinds = ["525fh"] * fh + ["525"] * hh + ["35"] * b35
    sizes = {"525fh": BAY_525FH, "525": BAY_525, "35": BAY_35}
    place, y = [], 4
    for k in kinds:
        w, h = sizes[k]
        place.append(((W - w) // 2, y, w, h))
        y += h + 2
    for bay in place:
        bay_recess(a, bay, pal)
    if not kinds:
        y = 3
    draw_tower_front(a, pal, W, H, y, front, extras)
    return a, case_bays(kinds, place)


def draw_tower_front(a, pal, W, H, y, front, extras):
    """Controls, lights and the lower front below the bays (from row y)."""
    cx = W // 2
    bottom = H - 4
    if "speed" in extras:
        a.rect(cx - 6, y, 11, 7, "#180806")
        seven_segment(a, cx - 5, y + 1, extras["speed"], LED_RED)
        y += 9
    if front in ("vents", "turbo", "door"):
        a.rect(4, y + 1, 4, 3, pal["dark"])             # power switch
        a.rect(5, y + 2, 2, 1, pal["light"])
        a.rect(10, y + 2, 2, 2, pal["deep"])            # reset
        a.rect(W - 6, y + 1, 1, 1, LED_GREEN)
        a.rect(W - 6, y + 3, 1, 1, LED_AMBER)
        if front == "turbo":
            a.rect(14, y + 2, 3, 2, pal["dark"])
            a.rect(W - 9, y + 1, 1, 1, LED_AMBER)
        y += 6
        a.rect(4, y, 10, 2, pal["accent"])              # badge
        y += 4
        while y + 1 <= bottom - 2:
            a.rect(5, y, W - 10, 1, pal["deep"])
            y += 3
        if front == "door":
            a.rect(1, 2, 1, H - 6, pal["deep"])
    elif front == "mesh":
        a.rect(cx - 2, y + 1, 4, 2, pal["accent"])      # power button with light
        y += 5
        a.rect(3, y, W - 6, bottom - y - 1, pal["recess"])
        for yy in range(y + 1, bottom - 1, 2):
            for xx in range(4 + (yy % 4) // 2, W - 4, 2):
                a.rect(xx, yy, 1, 1, pal["light"] + "90")
        if "fans" in extras:
            draw_fans(a, 3, y, W - 6, bottom - y - 1, extras["fans"], mesh=True)
    elif front == "glass":
        a.rect(cx - 2, 1, 4, 1, pal["accent"])          # power button on the top edge
        gy = max(y, 3)
        a.rect(2, gy, W - 4, bottom - gy, "#101418")
        draw_fans(a, 2, gy, W - 4, bottom - gy, extras.get("fans", [LED_BLUE] * 3), mesh=False)
        a.rect(3, gy + 1, 1, bottom - gy - 3, "#ffffff22")
    elif front == "strip":
        a.rect(3, y + 1, W - 6, 1, pal["accent"])       # light strip across the front
        a.rect(cx - 1, y + 4, 2, 2, pal["deep"])
        y += 8
        a.rect(W - 5, y, 1, bottom - y - 2, pal["accent"])
    elif front == "panel":
        a.rect(4, y + 2, W - 8, 10, "#0b1a2a")          # a small status display
        a.rect(6, y + 4, 8, 1, "#5fd0ff")
        a.rect(6, y + 6, 12, 1, "#5fd0ff")
        a.rect(6, y + 8, 5, 1, "#ff9f40")
        y += 14
        a.rect(3, y, W - 6, bottom - y - 1, "#101418")
        draw_fans(a, 3, y, W - 6, bottom - y - 1, extras.get("fans", ["#ff5fd0"] * 2), mesh=False)
    elif front == "fins":
        for xx in range(3, W - 3, 3):
            a.rect(xx, y + 2, 1, bottom - y - 4, pal["dark"])
        a.rect(cx - 1, y, 2, 1, pal["accent"])
    elif front == "wood":
        a.rect(cx - 2, y + 1, 4, 2, pal["accent"])
        y += 5
        for i, xx in enumerate(range(3, W - 3, 4)):
            a.rect(xx, y, 3, bottom - y - 1, "#8a5a34" if i % 2 == 0 else "#a06c40")
    if "led" in extras:
        a.rect(1, 3, 1, H - 8, extras["led"])


def draw_fans(a, x, y, w, h, colours, mesh):
    """Round fans seen through the front, lit rings in the given colours."""
    n = len(colours)
    size = min(w - 4, (h - 2) // max(1, n) - 2)
    if size < 6:
        return
    fx = x + (w - size) // 2
    step = (h - 2) // n
    for i, colour in enumerate(colours):
        fy = y + 1 + i * step + (step - size) // 2
        a.rect(fx + 2, fy, size - 4, 1, colour)
        a.rect(fx + 2, fy + size - 1, size - 4, 1, colour)
        a.rect(fx, fy + 2, 1, size - 4, colour)
        a.rect(fx + size - 1, fy + 2, 1, size - 4, colour)
        a.rect(fx + 1, fy + 1, 1, 1, colour)
        a.rect(fx + size - 2, fy + 1, 1, 1, colour)
        a.rect(fx + 1, fy + size - 2, 1, 1, colour)
        a.rect(fx + size - 2, fy + size - 2, 1, 1, colour)
        hub = size // 2 - 1
        a.rect(fx + hub, fy + hub, 2, 2, "#2a2c30")
        if not mesh:
            a.rect(fx + 2, fy + hub, size - 4, 1, "#30343a")
            a.rect(fx + hub, fy + 2, 1, size - 4, "#30343a")


# Case rows: year, name, form, palette, shape, bays (fh, hh, 3.5), front or
# extras, price, rarity. Forms: "desk" (monitor on top) or "tower" (monitor
# beside). For towers the shape is the height; desktops are 80 wide and the
# shape is their height.
CASES = [
    (1980, "Early beige desktop", "desk", "beige80", 26, (2, 0, 0), {}, 120, 50),
    (1981, "Beige desktop with two full-height bays", "desk", "beige80", 26, (2, 0, 0), {"redswitch": 1}, 130, 60),
    (1982, "Dark-grey business desktop", "desk", "darkgrey", 26, (2, 0, 0), {"lock": 1}, 120, 30),
    (1983, "Beige XT-style desktop", "desk", "beige80", 26, (2, 0, 0), {"redswitch": 1}, 120, 60),
    (1984, "Beige AT-style desktop", "desk", "beige80", 28, (1, 2, 0), {"lock": 1, "redswitch": 1}, 150, 40),
    (1985, "Turbo XT clone desktop", "desk", "beige80", 26, (1, 2, 0), {"turbo": 1}, 100, 60),
    (1986, "Baby AT desktop", "desk", "beige80", 26, (0, 3, 0), {"turbo": 1, "lock": 1}, 110, 50),
    (1986, "Beige server tower", "tower", "beige80", 82, (1, 3, 1), "door", 180, 10),
    (1987, "Beige desktop with a 3.5-inch bay", "desk", "beige80", 26, (0, 2, 1), {"turbo": 1}, 110, 50),
    (1988, "Slimline beige desktop", "desk", "beige90", 20, (0, 1, 2), {"power": 1}, 100, 40),
    (1988, "Beige AT tower", "tower", "beige80", 76, (1, 3, 1), "turbo", 150, 25),
    (1989, "Beige desktop with speed display", "desk", "beige90", 26, (0, 2, 1), {"turbo": 1, "speed": "25"}, 120, 50),
    (1990, "Beige mini tower", "tower", "beige90", 60, (0, 2, 2), "turbo", 110, 50),
    (1990, "Beige 386 desktop", "desk", "beige90", 26, (0, 3, 1), {"turbo": 1, "lock": 1}, 120, 50),
    (1991, "Beige mini tower with speed display", "tower", "beige90", 66, (0, 3, 1), ("turbo", {"speed": "33"}), 120, 50),
    (1992, "Beige desktop with key lock", "desk", "beige90", 26, (0, 2, 2), {"lock": 1, "turbo": 1}, 110, 50),
    (1992, "Beige midi tower with speed display", "tower", "beige90", 72, (0, 3, 2), ("turbo", {"speed": "50"}), 130, 40),
    (1993, "Beige full tower", "tower", "beige90", 84, (0, 5, 2), "turbo", 180, 15),
    (1994, "Beige midi tower with turbo button", "tower", "beige90", 72, (0, 3, 2), "turbo", 120, 50),
    (1995, "Late beige desktop", "desk", "beige90", 24, (0, 2, 1), {"power": 1}, 100, 40),
    (1996, "Beige ATX midi tower", "tower", "beige90", 72, (0, 3, 2), "vents", 110, 55),
    (1997, "Beige ATX mini tower", "tower", "beige90", 60, (0, 2, 2), "vents", 100, 55),
    (1997, "Beige slimline desktop", "desk", "beige90", 20, (0, 1, 1), {"power": 1}, 100, 30),
    (1998, "Platinum ATX tower", "tower", "platinum", 72, (0, 3, 2), "vents", 110, 50),
    (1999, "Two-tone ATX tower", "tower", "platinum", 72, (0, 3, 2), "strip", 120, 45),
    (2000, "Silver-grey ATX tower", "tower", "silver", 72, (0, 3, 2), "vents", 120, 45),
    (2001, "Black and silver tower", "tower", "gunmetal", 72, (0, 3, 2), "strip", 120, 45),
    (2002, "Aluminium tower", "tower", "alu", 78, (0, 4, 2), "vents", 200, 10),
    (2002, "Silver office tower", "tower", "silver", 62, (0, 2, 2), "vents", 90, 45),
    (2003, "Black tower with blue lights", "tower", "black", 72, (0, 3, 2), "strip", 130, 40),
    (2004, "Black gaming tower with front door", "tower", "black", 78, (0, 4, 2), "door", 160, 25),
    (2004, "Small-form-factor cube", "tower", "silver", 40, (0, 1, 1), "vents", 140, 15),
    (2005, "Black office desktop", "desk", "black", 22, (0, 1, 1), {"power": 1}, 90, 40),
    (2006, "Black midi tower", "tower", "black", 72, (0, 3, 1), "vents", 100, 50),
    (2007, "Mesh-front gaming tower", "tower", "black", 74, (0, 3, 1), ("mesh", {"fans": [LED_RED]}), 140, 35),
    (2008, "Black office tower", "tower", "black", 62, (0, 2, 1), "vents", 80, 50),
    (2009, "Full tower with red accents", "tower", "gunmetal", 84, (0, 4, 1), ("mesh", {"fans": [LED_RED, LED_RED]}), 200, 10),
    (2009, "Mesh midi tower", "tower", "black", 72, (0, 3, 1), "mesh", 110, 45),
    (2010, "Compact office desktop", "desk", "black", 20, (0, 1, 1), {"power": 1}, 90, 40),
    (2011, "Gaming tower with blue fans", "tower", "black", 74, (0, 2, 1), ("mesh", {"fans": [LED_BLUE, LED_BLUE]}), 150, 30),
    (2012, "Silent black tower", "tower", "black", 72, (0, 2, 1), ("strip", {}), 120, 45),
    (2013, "Mesh gaming tower with lit fans", "tower", "black", 74, (0, 1, 1), ("mesh", {"fans": [LED_GREEN, LED_GREEN]}), 140, 40),
    (2014, "Mini-ITX cube", "tower", "black", 44, (0, 1, 0), ("mesh", {}), 120, 25),
    (2015, "Glass-front tower with colour fans", "tower", "black", 74, (0, 0, 0), ("glass", {"fans": ["#ff3b3b", "#3bff6a", "#3b8cff"]}), 160, 30),
    (2016, "White tower with light strip", "tower", "white", 72, (0, 1, 0), ("strip", {}), 130, 35),
    (2017, "Colour-lit glass tower", "tower", "black", 74, (0, 0, 0), ("glass", {"fans": ["#ff40c0", "#40c0ff", "#ffd040"]}), 170, 35),
    (2018, "Dual-chamber glass tower", "tower", "gunmetal", 76, (0, 0, 0), ("glass", {"fans": ["#8f5cff", "#8f5cff", "#8f5cff"]}), 200, 20),
    (2018, "Budget mesh tower", "tower", "black", 70, (0, 1, 1), ("mesh", {}), 70, 50),
    (2019, "Airflow mesh tower", "tower", "black", 74, (0, 0, 0), ("mesh", {"fans": ["#e8e8e8", "#e8e8e8"]}), 110, 45),
    (2020, "White glass tower with colour fans", "tower", "white", 74, (0, 0, 0), ("glass", {"fans": ["#ff7ad9", "#7affd9", "#7ab8ff"]}), 160, 35),
    (2021, "Compact mesh tower", "tower", "black", 62, (0, 0, 0), ("mesh", {"fans": [LED_BLUE]}), 100, 45),
    (2022, "Panoramic glass tower", "tower", "black", 72, (0, 0, 0), ("glass", {"fans": ["#40ffd0", "#40ffd0"]}), 190, 30),
    (2023, "Budget colour-lit tower", "tower", "black", 70, (0, 1, 0), ("mesh", {"fans": ["#ff40c0", "#40c0ff"]}), 70, 50),
    (2024, "Wood-accent mesh tower", "tower", "black", 72, (0, 0, 0), ("wood", {}), 150, 25),
    (2025, "White panoramic glass tower", "tower", "white", 72, (0, 0, 0), ("glass", {"fans": ["#ffffff", "#ffffff"]}), 180, 30),
    (2026, "Compact cube with light bar", "tower", "gunmetal", 44, (0, 0, 0), ("strip", {"led": "#40ffd0"}), 150, 30),
    (2027, "Black airflow tower", "tower", "black", 72, (0, 0, 0), ("mesh", {"fans": ["#d0d0d0", "#d0d0d0"]}), 110, 45),
    (2028, "Glass tower with status display", "tower", "black", 76, (0, 0, 0), ("panel", {}), 200, 20),
    (2029, "Budget mesh tower", "tower", "gunmetal", 68, (0, 0, 0), ("mesh", {}), 70, 50),
    (2030, "Fanless aluminium block", "tower", "alu", 56, (0, 0, 0), ("fins", {}), 220, 15),
    (2031, "Colour-lit airflow tower", "tower", "black", 72, (0, 0, 0), ("mesh", {"fans": ["#ff40c0", "#40c0ff", "#c0ff40"]}), 130, 45),
    (2032, "Retro-style tower with drive bays", "tower", "beige90", 72, (0, 2, 1), "vents", 150, 20),
    (2032, "Tool-less modular tower", "tower", "white", 72, (0, 0, 0), ("strip", {"led": "#35c0ff"}), 150, 35),
    (2033, "Budget compact tower", "tower", "black", 60, (0, 0, 0), ("mesh", {}), 70, 50),
    (2034, "Curved-glass showcase tower", "tower", "gunmetal", 76, (0, 0, 0), ("glass", {"fans": ["#ff8040", "#ff8040", "#ff8040"]}), 220, 20),
    (2035, "Black airflow tower", "tower", "black", 72, (0, 0, 0), ("mesh", {"fans": ["#40ffd0", "#40ffd0"]}), 120, 45),
    (2036, "Light-panel tower", "tower", "white", 74, (0, 0, 0), ("panel", {"fans": ["#35c0ff", "#35c0ff"]}), 180, 30),
    (2037, "Budget mesh tower", "tower", "gunmetal", 68, (0, 0, 0), ("mesh", {"fans": [LED_RED]}), 80, 50),
    (2038, "Modular glass cube", "tower", "black", 46, (0, 0, 0), ("glass", {"fans": ["#c040ff", "#c040ff"]}), 200, 25),
    (2039, "Silent airflow tower", "tower", "white", 72, (0, 0, 0), ("fins", {}), 130, 45),
    (2040, "Holographic-panel tower", "tower", "black", 76, (0, 0, 0), ("panel", {"fans": ["#40ffd0", "#ff40c0"]}), 250, 20),
]

TOWER_WIDTH = 34


def build_case(row):
    year, name, form, pal_name, shape, (fh, hh, b35), style, price, rarity = row
    pal = PAL[pal_name]
    s = UNITS_PER_ART_PIXEL
    if form == "desk":
        art, bays = desktop(pal, 80, shape, fh, hh, b35, style)
        picture = [PC_CENTRE_X, 0.0]
        # The monitor's base overlaps the lid by one art pixel, so it sits on it.
        pivot = [PC_CENTRE_X, round((shape - 1) * s, 4)]
        kind = 0
    else:
        front, extras = (style, {}) if isinstance(style, str) else style
        art, bays = tower(pal, TOWER_WIDTH, shape, fh, hh, b35, front, extras)
        footprint = TOWER_WIDTH + MONITOR_GAP + WIDEST_MONITOR
        left = PC_CENTRE_X - footprint * s / 2
        picture = [round(left + TOWER_WIDTH * s / 2, 4), 0.0]
        pivot = [round(left + (TOWER_WIDTH + MONITOR_GAP + WIDEST_MONITOR / 2) * s, 4), 0.0]
        kind = 1
    return {
        "Name": name, "Type": kind, "yearAvailable": year, "startingPrice": price, "rarity": rarity,
        "offsetOnDesk": DESK_OFFSET, "picturePosition": picture, "monitorPivot": pivot,
        "bays525": bays["525"], "bays525fh": bays["525fh"], "bays35": bays["35"], "art": art.json(),
    }


# ---------------------------------------------------------------- monitors

GLASS = {
    "green": "#0f2a14", "amber": "#2c1d08", "white": "#26292c", "colour": "#1a1f27", "flat": "#12161b",
}
CRT_WIDTH = {12: 42, 13: 44, 14: 46, 15: 48, 16: 50, 17: 52, 19: 54, 21: 54}
LCD_WIDTH = [(15, 40), (17, 44), (19, 46), (20, 48), (22, 50), (24, 50), (27, 52), (32, 54), (200, 54)]


def crt(pal, inches, glass, knobs):
    depth, chin = 3, 6
    W = CRT_WIDTH[inches]
    bw = W - depth
    gw = bw - 8
    gh = round(gw * 0.78)
    bh = gh + 3 + chin
    H = bh + 4
    a = Art(W, H)
    # The receding tube housing, seen past the bezel's right edge.
    a.rect(bw - 1, 3, depth + 1, bh - 7, pal["dark"])
    a.rect(bw - 1, 3, depth + 1, 1, pal["body"])
    a.rounded(0, 0, bw, bh, pal["body"])
    a.rect(1, 0, bw - 2, 1, pal["light"])
    a.rect(0, 1, 1, bh - 2, pal["light"])
    a.rect(1, bh - 1, bw - 2, 1, pal["dark"])
    gx, gy = 4, 3
    a.rounded(gx - 1, gy - 1, gw + 2, gh + 2, pal["deep"])
    a.rounded(gx, gy, gw, gh, glass)
    # Curved glass catches the light along its top and left edges.
    a.rect(gx + 2, gy + 1, gw // 3, 1, GLINT)
    a.rect(gx + 1, gy + 2, 1, gh // 3, GLINT)
    cy = gy + gh + 2
    a.rect(bw - 8, cy, 4, 2, pal["dark"])
    a.rect(bw - 11, cy, 1, 1, LED_GREEN)
    a.rect(4, cy, 7, 1, pal["accent"])
    if knobs:
        a.rect(14, cy, 2, 2, pal["deep"])
        a.rect(18, cy, 2, 2, pal["deep"])
    a.rect(bw // 2 - 6, bh, 12, 2, pal["dark"])
    a.rect(bw // 2 - 10, bh + 2, 20, 2, pal["body"])
    a.rect(bw // 2 - 10, bh + 3, 20, 1, pal["deep"])
    return a, [gx, gy, gw, gh]


def lcd(pal, inches, hres, vres, bezel, year, hz):
    W = next(w for size, w in LCD_WIDTH if inches <= size)
    gw = W - 2 * bezel
    gh = max(8, round(gw * vres / hres))
    chin = bezel + (2 if bezel >= 3 else 1)
    ph = bezel + gh + chin
    stand = 8 if ph < 34 else 6
    H = ph + stand
    a = Art(W, H)
    cx = W // 2
    if year < 2008:
        # A square neck on a round-cornered foot.
        a.rect(cx - 2, ph, 4, stand - 2, pal["dark"])
        a.rounded(cx - 9, H - 2, 18, 2, pal["body"])
    elif year < 2017:
        # A slim neck on a wide oval foot.
        a.rect(cx - 1, ph, 3, stand - 2, pal["dark"])
        a.rounded(cx - 11, H - 2, 23, 2, pal["body"])
        a.rect(cx - 10, H - 1, 21, 1, pal["deep"])
    else:
        # A thin arm on a splayed, V-shaped foot.
        a.rect(cx - 1, ph, 2, stand - 2, pal["light"])
        a.rect(cx - 12, H - 1, 8, 1, pal["dark"])
        a.rect(cx - 5, H - 2, 10, 1, pal["dark"])
        a.rect(cx + 4, H - 1, 8, 1, pal["dark"])
    a.rounded(0, 0, W, ph, pal["body"])
    a.rect(1, 0, W - 2, 1, pal["light"])
    a.rect(1, ph - 1, W - 2, 1, pal["deep"])
    a.rect(bezel, bezel, gw, gh, GLASS["flat"])
    # A soft diagonal reflection across the panel.
    for i in range(0, min(gw, gh) // 2):
        a.rect(bezel + gw // 2 + i, bezel + i, 3, 1, "#ffffff0c")
    if hz >= 120:
        a.rect(cx - 4, ph - 1, 8, 1, LED_RED)       # a gaming panel's lit accent
    a.rect(W - bezel - 3, bezel + gh + (chin - 1) // 2, 1, 1, LED_BLUE if bezel < 3 else LED_GREEN)
    if bezel >= 3:
        for i in range(4):
            a.rect(bezel + 2 + i * 3, bezel + gh + 1, 2, 1, pal["dark"])
    return a, [bezel, bezel, gw, gh]


# Monitor rows: year, name, CRT 0 / LCD 1, Hres, Vres, refresh, size in
# inches, look, price, rarity. Looks: "palette/glass[/knobs]" for CRTs,
# "palette/bezel" for flat panels.
MONITORS = [
    (1980, "Green-screen text monitor", 0, 640, 200, 60, 12, "darkgrey/green/knobs", 100, 50),
    (1981, "Monochrome text display", 0, 720, 350, 50, 12, "darkgrey/green/knobs", 110, 60),
    (1981, "Colour graphics monitor", 0, 320, 200, 60, 13, "beige80/colour/knobs", 160, 30),
    (1982, "Amber monochrome monitor", 0, 720, 350, 50, 12, "beige80/amber/knobs", 110, 50),
    (1983, "Colour composite monitor", 0, 320, 200, 60, 13, "beige80/colour/knobs", 130, 40),
    (1984, "Enhanced colour display", 0, 640, 350, 60, 13, "beige80/colour/knobs", 220, 30),
    (1985, "Green high-resolution monochrome monitor", 0, 720, 348, 50, 12, "beige80/green/knobs", 90, 50),
    (1986, "Enhanced colour display, second generation", 0, 640, 350, 60, 14, "beige80/colour/knobs", 180, 40),
    (1986, "Multi-frequency colour monitor", 0, 800, 560, 60, 14, "beige80/colour", 260, 10),
    (1987, "VGA colour monitor", 0, 640, 480, 60, 14, "beige80/colour", 250, 25),
    (1987, "Paper-white VGA monitor", 0, 640, 480, 60, 14, "beige80/white", 140, 30),
    (1988, "14-inch VGA monitor", 0, 640, 480, 60, 14, "beige90/colour", 200, 50),
    (1989, "14-inch Super VGA monitor", 0, 800, 600, 56, 14, "beige90/colour", 230, 40),
    (1990, "Budget 14-inch VGA monitor", 0, 640, 480, 60, 14, "beige90/colour", 160, 60),
    (1991, "14-inch Super VGA monitor, 60Hz", 0, 800, 600, 60, 14, "beige90/colour", 190, 50),
    (1992, "15-inch XGA monitor", 0, 1024, 768, 60, 15, "beige90/colour", 260, 30),
    (1993, "14-inch 1024 monitor", 0, 1024, 768, 60, 14, "beige90/colour", 180, 50),
    (1993, "17-inch CRT monitor", 0, 1024, 768, 72, 17, "beige90/colour", 380, 10),
    (1994, "15-inch CRT monitor", 0, 1024, 768, 70, 15, "beige90/colour", 230, 45),
    (1995, "17-inch high-resolution CRT", 0, 1280, 1024, 60, 17, "beige90/colour", 350, 20),
    (1995, "15-inch CRT monitor, 75Hz", 0, 1024, 768, 75, 15, "beige90/colour", 200, 50),
    (1996, "15-inch digital-control CRT", 0, 1024, 768, 85, 15, "platinum/colour", 200, 45),
    (1997, "17-inch CRT monitor", 0, 1280, 1024, 75, 17, "platinum/colour", 300, 35),
    (1998, "19-inch CRT monitor", 0, 1600, 1200, 75, 19, "platinum/colour", 400, 10),
    (1998, "Budget 17-inch CRT monitor", 0, 1280, 1024, 75, 17, "platinum/colour", 250, 40),
    (1999, "15-inch flat panel", 1, 1024, 768, 60, 15, "silver/4", 450, 5),
    (1999, "17-inch flat-screen CRT", 0, 1280, 1024, 85, 17, "platinum/colour", 300, 35),
    (2000, "Budget 17-inch flat-screen CRT", 0, 1280, 1024, 85, 17, "platinum/colour", 250, 45),
    (2000, "15-inch LCD monitor", 1, 1024, 768, 60, 15, "silver/4", 380, 10),
    (2001, "19-inch flat-screen CRT", 0, 1600, 1200, 85, 19, "silver/colour", 320, 25),
    (2001, "Silver 15-inch LCD monitor", 1, 1024, 768, 60, 15, "silver/3", 300, 25),
    (2002, "17-inch LCD monitor", 1, 1280, 1024, 60, 17, "silver/3", 350, 25),
    (2002, "Black 17-inch CRT monitor", 0, 1280, 1024, 85, 17, "black/colour", 180, 45),
    (2003, "Budget 15-inch LCD monitor", 1, 1024, 768, 60, 15, "black/3", 200, 45),
    (2003, "19-inch LCD monitor", 1, 1280, 1024, 60, 19, "silver/3", 400, 10),
    (2004, "17-inch LCD monitor, 75Hz", 1, 1280, 1024, 75, 17, "black/3", 250, 45),
    (2005, "19-inch LCD monitor, 75Hz", 1, 1280, 1024, 75, 19, "black/3", 260, 40),
    (2005, "20-inch widescreen LCD", 1, 1680, 1050, 60, 20, "silver/3", 380, 15),
    (2006, "19-inch widescreen LCD", 1, 1440, 900, 60, 19, "black/3", 220, 45),
    (2006, "24-inch widescreen LCD", 1, 1920, 1200, 60, 24, "silver/3", 500, 8),
    (2007, "22-inch widescreen LCD", 1, 1680, 1050, 60, 22, "black/2", 260, 45),
    (2008, "21.5-inch full HD LCD", 1, 1920, 1080, 60, 22, "black/2", 240, 45),
    (2008, "30-inch widescreen LCD", 1, 2560, 1600, 60, 32, "alu/2", 700, 3),
    (2009, "23-inch full HD LCD", 1, 1920, 1080, 60, 24, "black/2", 220, 45),
    (2010, "23-inch 120Hz gaming LCD", 1, 1920, 1080, 120, 24, "black/2", 350, 15),
    (2010, "21.5-inch LED-backlit LCD", 1, 1920, 1080, 60, 22, "black/2", 180, 50),
    (2011, "27-inch 1440p LCD", 1, 2560, 1440, 60, 27, "alu/2", 500, 8),
    (2011, "24-inch full HD LCD", 1, 1920, 1080, 60, 24, "black/2", 200, 50),
    (2012, "24-inch IPS LCD", 1, 1920, 1200, 60, 24, "black/2", 280, 35),
    (2013, "24-inch 144Hz gaming LCD", 1, 1920, 1080, 144, 24, "black/2", 330, 20),
    (2013, "23-inch IPS LCD", 1, 1920, 1080, 60, 24, "black/2", 180, 50),
    (2014, "28-inch 4K LCD", 1, 3840, 2160, 60, 27, "black/2", 500, 10),
    (2014, "Budget 24-inch full HD LCD", 1, 1920, 1080, 60, 24, "black/2", 150, 50),
    (2015, "27-inch 1440p 144Hz LCD", 1, 2560, 1440, 144, 27, "black/2", 550, 10),
    (2015, "27-inch full HD LCD", 1, 1920, 1080, 60, 27, "black/2", 180, 45),
    (2016, "34-inch ultrawide LCD", 1, 3440, 1440, 100, 34, "black/1", 700, 5),
    (2016, "24-inch 1440p LCD", 1, 2560, 1440, 60, 24, "black/2", 250, 40),
    (2017, "24.5-inch 240Hz gaming LCD", 1, 1920, 1080, 240, 24, "black/1", 400, 15),
    (2017, "27-inch 1440p IPS LCD", 1, 2560, 1440, 60, 27, "black/1", 300, 40),
    (2018, "27-inch 4K IPS LCD", 1, 3840, 2160, 60, 27, "black/1", 400, 25),
    (2019, "27-inch 1440p 165Hz LCD", 1, 2560, 1440, 165, 27, "black/1", 350, 35),
    (2019, "24-inch 144Hz LCD", 1, 1920, 1080, 144, 24, "black/1", 180, 45),
    (2020, "32-inch 4K 144Hz LCD", 1, 3840, 2160, 144, 32, "black/1", 700, 8),
    (2020, "27-inch 1440p 144Hz budget LCD", 1, 2560, 1440, 144, 27, "black/1", 280, 45),
    (2021, "27-inch 1440p 240Hz panel", 1, 2560, 1440, 240, 27, "black/1", 600, 10),
    (2021, "24-inch 165Hz LCD", 1, 1920, 1080, 165, 24, "black/1", 170, 50),
    (2022, "49-inch super-ultrawide panel", 1, 5120, 1440, 240, 49, "black/1", 1000, 3),
    (2022, "27-inch 4K 144Hz LCD", 1, 3840, 2160, 144, 27, "white/1", 500, 20),
    (2023, "27-inch 5K LCD", 1, 5120, 2880, 60, 27, "alu/1", 900, 5),
    (2023, "27-inch 1440p 180Hz LCD", 1, 2560, 1440, 180, 27, "black/1", 220, 50),
    (2024, "32-inch 4K 240Hz panel", 1, 3840, 2160, 240, 32, "black/1", 800, 8),
    (2024, "27-inch 1440p 240Hz LCD", 1, 2560, 1440, 240, 27, "black/1", 350, 40),
    (2025, "27-inch 4K 240Hz panel", 1, 3840, 2160, 240, 27, "black/1", 600, 15),
    (2025, "24-inch 1080p 240Hz LCD", 1, 1920, 1080, 240, 24, "black/1", 170, 50),
    (2026, "32-inch 6K LCD", 1, 6144, 3456, 60, 32, "alu/1", 900, 5),
    (2026, "27-inch 1440p 360Hz panel", 1, 2560, 1440, 360, 27, "black/1", 450, 30),
    (2027, "27-inch 4K 165Hz LCD", 1, 3840, 2160, 165, 27, "white/1", 300, 45),
    (2028, "32-inch 8K panel", 1, 7680, 4320, 60, 32, "black/1", 1000, 4),
    (2028, "27-inch 4K 240Hz LCD", 1, 3840, 2160, 240, 27, "black/1", 350, 40),
    (2029, "34-inch 5K ultrawide panel", 1, 5120, 2160, 165, 34, "black/1", 600, 15),
    (2030, "27-inch 5K 165Hz LCD", 1, 5120, 2880, 165, 27, "black/1", 400, 40),
    (2031, "27-inch 4K 480Hz panel", 1, 3840, 2160, 480, 27, "black/1", 600, 15),
    (2032, "32-inch 6K 144Hz LCD", 1, 6144, 3456, 144, 32, "white/1", 400, 40),
    (2033, "32-inch 8K 120Hz panel", 1, 7680, 4320, 120, 32, "black/1", 800, 10),
    (2034, "27-inch 5K 240Hz LCD", 1, 5120, 2880, 240, 27, "black/1", 380, 40),
    (2035, "32-inch 8K 144Hz panel", 1, 7680, 4320, 144, 32, "alu/1", 700, 15),
    (2036, "27-inch 4K 500Hz LCD", 1, 3840, 2160, 500, 27, "black/1", 350, 40),
    (2037, "40-inch 8K ultrawide panel", 1, 10240, 4320, 144, 40, "black/1", 800, 10),
    (2038, "32-inch 8K 240Hz LCD", 1, 7680, 4320, 240, 32, "black/1", 400, 40),
    (2039, "32-inch 6K 360Hz panel", 1, 6144, 3456, 360, 32, "white/1", 500, 25),
    (2040, "32-inch 12K panel", 1, 11520, 6480, 120, 32, "black/1", 700, 15),
    (2040, "27-inch 8K 240Hz LCD", 1, 7680, 4320, 240, 27, "black/1", 380, 40),
]


def build_monitor(index, row):
    year, name, kind, hres, vres, hz, inches, look, price, rarity = row
    parts = look.split("/")
    pal = PAL[parts[0]]
    if kind == 0:
        art, glass = crt(pal, inches, GLASS[parts[1]], len(parts) > 2)
    else:
        art, glass = lcd(pal, inches, hres, vres, int(parts[1]), year, hz)
    assert art.width <= WIDEST_MONITOR, name
    screen = {"ID": index, "Name": name + " screen", "Type": kind, "Hres": hres, "Vres": vres, "refreshRate": hz}
    return {
        "Name": name, "Type": kind, "yearAvailable": year, "startingPrice": price, "rarity": rarity,
        "screen": screen, "glass": glass, "art": art.json(),
    }


# ---------------------------------------------------------------- drives

BEIGE_FACE = palette("#d6ceb4", "#ebe5d2", "#aea68c", "#8f8870", "#242220")
PLATINUM_FACE = palette("#d4d4cf", "#eaeae6", "#aeaea8", "#8e8e88", "#202024")
BLACK_FACE = palette("#232427", "#36383c", "#17181a", "#0e0f10", "#050506")
SILVER_FACE = palette("#b4b8be", "#d4d8dd", "#8c9096", "#70747a", "#1c1e22")
FACES = {"beige": BEIGE_FACE, "platinum": PLATINUM_FACE, "black": BLACK_FACE, "silver": SILVER_FACE}


def face(size, pal):
    w, h = size
    a = Art(w, h)
    a.rect(0, 0, w, h, pal["body"])
    a.bevel(0, 0, w, h, pal["light"], pal["dark"])
    return a


def drive_art(size, look, pal):
    a = face(size, pal)
    w, h = size
    if look == "cover":
        a.rect(3, h // 2, 2, 1, pal["deep"])
        a.rect(w - 5, h // 2, 2, 1, pal["deep"])
    elif look == "floppy525":
        a.rect(4, h // 2 - 1, w - 8, 1, pal["recess"])            # disk slot
        a.rect(w // 2 - 1, 1, 3, h - 2, pal["dark"])             # turning latch
        a.rect(w // 2, 1, 1, h - 2, pal["light"])
        a.rect(2, h - 3, 2, 1, LED_RED)
    elif look == "floppy525push":
        a.rect(4, h // 2 - 1, w - 8, 1, pal["recess"])
        a.rect(w - 7, h - 3, 4, 2, pal["dark"])                   # push-button eject
        a.rect(2, h - 3, 2, 1, LED_GREEN)
    elif look == "floppy35":
        a.rect(3, 1, w - 9, 1, pal["recess"])
        a.rect(w - 5, 3, 3, 1, pal["dark"])
        a.rect(3, 3, 2, 1, LED_GREEN)
    elif look == "removable35":
        a.rect(3, 1, w - 6, 2, pal["recess"])
        a.rect(w - 5, 3, 3, 1, pal["accent"])
        a.rect(3, 3, 1, 1, LED_AMBER)
    elif look == "cardreader":
        a.rect(2, 1, 5, 1, pal["recess"])
        a.rect(8, 1, 3, 1, pal["recess"])
        a.rect(12, 1, 6, 1, pal["recess"])
        a.rect(3, 3, 1, 1, LED_BLUE)
    elif look == "ports35":
        for i in range(3):
            a.rect(3 + i * 5, 2, 3, 1, pal["recess"])
        a.rect(w - 3, 1, 1, 1, LED_BLUE)
    elif look == "knobs35":
        for i in range(4):
            a.rect(2 + i * 4, 1, 3, 3, pal["dark"])
            a.rect(3 + i * 4, 2, 1, 1, LED_BLUE)
    elif look in ("cdrom", "cdrom_old", "dvd", "bluray", "writer"):
        a.rect(2, 2, w - 4, 1, pal["deep"])                      # disc tray
        a.rect(2, 5, w - 4, 1, pal["deep"])
        a.rect(w - 7, h - 2, 4, 1, pal["dark"])                  # eject
        a.rect(w - 9, h - 2, 1, 1, LED_GREEN if look != "bluray" else LED_BLUE)
        a.rect(9, 3, 8, 1, {"dvd": "#9aa3c0", "bluray": "#3a6cff", "writer": "#d04040"}.get(look, pal["light"]))
        if look == "cdrom_old":
            a.rect(2, h - 2, 1, 1, pal["recess"])                # headphone socket and volume
            a.rect(4, h - 2, 3, 1, pal["dark"])
    elif look == "tape525":
        a.rect(4, 1, w - 8, h - 3, pal["dark"])                  # cartridge door
        a.rect(5, 2, w - 10, 1, pal["recess"])
        a.rect(2, h - 2, 1, 1, LED_GREEN)
        a.rect(w - 3, h - 2, 1, 1, LED_AMBER)
    elif look == "rack":
        a.rect(3, 1, w - 6, h - 2, pal["dark"])
        a.rect(6, h // 2 - 1, w - 12, 2, pal["deep"])             # handle
        a.rect(w - 5, 2, 1, 1, LED_GREEN)
        a.rect(4, 2, 2, 2, "#d8c060")                             # key lock
    elif look == "reservoir":
        a.rect(3, 1, w - 6, h - 2, "#30a0e0a0")
        a.rect(4, 2, w - 8, 1, "#ffffff40")
        a.rect(w // 2 - 2, h - 3, 4, 2, pal["dark"])
    elif look == "panel525":
        a.rect(3, 2, 6, 2, pal["recess"])
        a.rect(10, 2, 3, 2, pal["recess"])
        for i in range(3):
            a.rect(15 + i * 3, 2, 2, 1, pal["recess"])
        a.rect(w - 4, h - 3, 1, 1, LED_BLUE)
    elif look == "ssdcage":
        for i in range(4):
            a.rect(2 + i * 6, 1, 5, h - 2, pal["dark"])
            a.rect(3 + i * 6, h - 3, 1, 1, LED_GREEN)
    elif look == "archival":
        a.rect(2, 2, w - 4, 1, pal["deep"])
        a.rect(2, 5, w - 4, 1, pal["deep"])
        a.rect(9, 3, 10, 1, "#c040ff")
        a.rect(w - 7, h - 2, 4, 1, pal["dark"])
    elif look == "floppyfh":
        a.rect(3, h // 2 - 1, w - 6, 1, pal["recess"])
        a.rect(w // 2 - 2, 2, 4, h - 4, pal["dark"])              # big door lever
        a.rect(w // 2 - 1, 3, 2, h - 6, pal["light"])
        a.rect(2, h - 4, 2, 2, LED_RED)
        a.rect(2, 2, 1, 1, pal["deep"])
        a.rect(w - 3, 2, 1, 1, pal["deep"])
    elif look == "tapefh":
        a.rect(4, 3, w - 8, h - 7, pal["dark"])
        a.rect(6, 5, w - 12, 1, pal["recess"])
        a.rect(4, h - 3, 5, 1, pal["accent"])
        a.rect(w - 4, h - 3, 1, 1, LED_GREEN)
    elif look == "cdfh":
        a.rect(3, 4, w - 6, 2, pal["recess"])                     # caddy slot
        a.rect(w - 8, h - 4, 4, 2, pal["dark"])
        a.rect(3, h - 4, 1, 1, LED_GREEN)
        a.rect(6, h - 4, 3, 1, pal["dark"])
    elif look == "diskpackfh":
        a.rect(4, 2, w - 8, h - 6, pal["dark"])
        a.rect(6, 4, w - 12, h - 10, pal["recess"])
        a.rect(2, h - 3, 1, 1, LED_AMBER)
    elif look == "bigtapefh":
        a.rect(3, 3, w - 6, 4, pal["recess"])
        a.rect(w - 8, h - 5, 5, 3, pal["dark"])
        for i in range(4):
            a.rect(3 + i * 3, h - 4, 1, 1, [LED_GREEN, LED_AMBER, LED_GREEN, LED_BLUE][i])
    else:
        raise ValueError(look)
    return a


# Drive rows: name, Type, first year, last year, price, rarity, face, look.
# Types: 0 and 2 fit 3.5-inch bays, 1 and 3 the 5.25-inch bays, 4 and 5 the
# full-height bays. Bay covers keep every bay kind filled in every year.
DRIVES = [
    ("Beige 3.5-inch bay cover", 2, 1980, 2005, 2, 4, "beige", "cover"),
    ("Black 3.5-inch bay cover", 2, 2000, 2045, 2, 4, "black", "cover"),
    ("3.5-inch single-sided microfloppy drive", 0, 1983, 1988, 40, 20, "beige", "floppy35"),
    ("3.5-inch 720K floppy drive", 0, 1986, 1996, 30, 50, "beige", "floppy35"),
    ("3.5-inch 1.44M floppy drive", 0, 1987, 2011, 25, 80, "beige", "floppy35"),
    ("3.5-inch 2.88M floppy drive", 0, 1991, 1996, 45, 5, "beige", "floppy35"),
    ("3.5-inch magneto-optical drive", 0, 1993, 2000, 80, 4, "beige", "removable35"),
    ("3.5-inch 100MB removable disk drive", 0, 1995, 2003, 60, 10, "platinum", "removable35"),
    ("3.5-inch 120MB super-floppy drive", 0, 1997, 2003, 55, 8, "platinum", "removable35"),
    ("Black 3.5-inch 1.44M floppy drive", 0, 1999, 2012, 20, 40, "black", "floppy35"),
    ("3.5-inch multi-card reader", 2, 2003, 2020, 20, 30, "black", "cardreader"),
    ("3.5-inch fan controller panel", 2, 2005, 2022, 30, 10, "black", "knobs35"),
    ("3.5-inch card reader with USB ports", 2, 2006, 2018, 25, 25, "silver", "cardreader"),
    ("3.5-inch USB 3 front panel", 2, 2011, 2032, 20, 25, "black", "ports35"),
    ("3.5-inch SD express card reader", 2, 2019, 2040, 25, 20, "black", "cardreader"),
    ("3.5-inch USB4 front panel", 2, 2024, 2045, 30, 20, "silver", "ports35"),

    ("Beige 5.25-inch bay cover", 3, 1980, 2005, 2, 4, "beige", "cover"),
    ("Black 5.25-inch bay cover", 3, 2000, 2045, 2, 4, "black", "cover"),
    ("5.25-inch 360K half-height floppy drive", 1, 1983, 1995, 30, 60, "beige", "floppy525"),
    ("5.25-inch 1.2M floppy drive", 1, 1985, 1998, 35, 60, "beige", "floppy525push"),
    ("5.25-inch tape backup drive", 1, 1987, 1999, 70, 10, "beige", "tape525"),
    ("Single-speed CD-ROM drive", 3, 1989, 1993, 90, 15, "beige", "cdrom_old"),
    ("5.25-inch 1.2M/1.44M combo floppy drive", 1, 1992, 1998, 50, 8, "beige", "floppy525push"),
    ("Double-speed CD-ROM drive", 3, 1993, 1995, 70, 40, "beige", "cdrom_old"),
    ("Quad-speed CD-ROM drive", 3, 1994, 1997, 60, 50, "beige", "cdrom_old"),
    ("8x CD-ROM drive", 3, 1996, 1998, 50, 50, "beige", "cdrom"),
    ("24x CD-ROM drive", 3, 1997, 2000, 45, 50, "platinum", "cdrom"),
    ("CD-RW drive", 3, 1997, 2004, 80, 25, "platinum", "writer"),
    ("DVD-ROM drive", 3, 1997, 2008, 70, 30, "platinum", "dvd"),
    ("52x CD-ROM drive", 3, 2000, 2008, 30, 50, "platinum", "cdrom"),
    ("5.25-inch removable drive rack", 3, 2000, 2040, 30, 8, "black", "rack"),
    ("Black DVD/CD-RW combo drive", 3, 2001, 2009, 50, 40, "black", "dvd"),
    ("Black DVD writer", 3, 2003, 2016, 45, 60, "black", "writer"),
    ("Black dual-layer DVD writer", 3, 2005, 2020, 40, 60, "black", "writer"),
    ("Blu-ray reader", 3, 2006, 2022, 120, 10, "black", "bluray"),
    ("Blu-ray writer", 3, 2009, 2030, 90, 20, "black", "bluray"),
    ("5.25-inch coolant reservoir and pump", 3, 2010, 2035, 80, 5, "black", "reservoir"),
    ("5.25-inch front panel with card reader", 3, 2016, 2045, 35, 20, "black", "panel525"),
    ("5.25-inch hot-swap SSD cage", 3, 2020, 2045, 45, 15, "black", "ssdcage"),
    ("Multi-layer archival disc drive", 3, 2028, 2045, 120, 10, "black", "archival"),

    ("Beige full-height bay cover", 5, 1980, 2005, 2, 4, "beige", "cover"),
    ("Black full-height bay cover", 5, 2000, 2045, 2, 4, "black", "cover"),
    ("5.25-inch single-sided full-height floppy drive", 4, 1980, 1984, 60, 50, "beige", "floppyfh"),
    ("5.25-inch 360K full-height floppy drive", 4, 1981, 1987, 50, 60, "beige", "floppyfh"),
    ("Full-height cartridge tape drive", 5, 1983, 1993, 90, 15, "beige", "tapefh"),
    ("5.25-inch 1.2M full-height floppy drive", 4, 1984, 1987, 55, 30, "beige", "floppyfh"),
    ("Full-height CD-ROM caddy drive", 5, 1986, 1991, 150, 5, "beige", "cdfh"),
    ("Full-height removable hard disk drive", 4, 1987, 1994, 120, 5, "beige", "diskpackfh"),
    ("Full-height write-once optical drive", 5, 1988, 1996, 160, 3, "beige", "cdfh"),
    ("Full-height linear tape drive", 5, 1994, 2008, 200, 5, "platinum", "bigtapefh"),
    ("Full-height open-format tape drive", 5, 2000, 2032, 250, 5, "black", "bigtapefh"),
    ("Full-height high-density tape drive", 5, 2026, 2045, 300, 5, "black", "bigtapefh"),
]

DRIVE_SIZE = {0: BAY_35, 2: BAY_35, 1: BAY_525, 3: BAY_525, 4: BAY_525FH, 5: BAY_525FH}


def build_drive(row):
    name, kind, first, last, price, rarity, face_name, look = row
    art = drive_art(DRIVE_SIZE[kind], look, FACES[face_name])
    return {
        "Name": name, "Type": kind, "yearAvailable": first, "yearDiscontinued": last,
        "startingPrice": price, "rarity": rarity, "art": art.json(),
    }


# ---------------------------------------------------------------- parts without templates

# Processor package codes: 0 DIP, 1 ceramic PGA, 2 slot cartridge,
# 3 socketed PGA, 4 land grid array.
CPUS = [
    (1980, "8-bit microprocessor", 4, 1, 0, 90, 50),
    (1981, "16-bit 8088-class CPU", 4.77, 1, 0, 120, 70),
    (1982, "16-bit 8086-class CPU", 8, 1, 0, 140, 30),
    (1983, "Second-source 8088-class CPU", 4.77, 1, 0, 90, 60),
    (1984, "16-bit 286 CPU", 6, 1, 1, 200, 40),
    (1984, "Enhanced 8088-compatible CPU", 8, 1, 0, 100, 50),
    (1985, "16-bit 286 CPU", 8, 1, 1, 180, 50),
    (1985, "Turbo 8088-class CPU", 10, 1, 0, 100, 50),
    (1986, "32-bit 386 CPU", 16, 1, 1, 300, 20),
    (1986, "16-bit 286 CPU", 10, 1, 1, 160, 60),
    (1987, "16-bit 286 CPU", 12, 1, 1, 150, 60),
    (1987, "32-bit 386 CPU", 20, 1, 1, 280, 25),
    (1988, "32-bit 386SX CPU", 16, 1, 1, 160, 50),
    (1988, "16-bit 286 CPU", 16, 1, 1, 130, 50),
    (1988, "32-bit 386 CPU", 25, 1, 1, 260, 25),
    (1989, "32-bit 386 CPU", 33, 1, 1, 250, 30),
    (1989, "32-bit 486 CPU", 25, 1, 1, 320, 10),
    (1990, "32-bit 386SX CPU", 20, 1, 1, 140, 60),
    (1990, "32-bit 486 CPU", 33, 1, 1, 300, 20),
    (1991, "32-bit 486SX CPU", 25, 1, 1, 180, 50),
    (1991, "Second-source 386 CPU", 40, 1, 1, 150, 45),
    (1991, "32-bit 486 CPU", 50, 1, 1, 320, 10),
    (1992, "Clock-doubled 486 CPU", 66, 1, 1, 280, 30),
    (1992, "Clock-doubled 486 CPU", 50, 1, 1, 220, 40),
    (1993, "32-bit 486SX CPU", 33, 1, 1, 130, 50),
    (1993, "5th-gen superscalar CPU", 60, 1, 1, 350, 10),
    (1993, "5th-gen superscalar CPU", 66, 1, 1, 380, 8),
    (1994, "Clock-tripled 486 CPU", 100, 1, 1, 240, 40),
    (1994, "5th-gen superscalar CPU", 90, 1, 1, 300, 25),
    (1995, "5th-gen superscalar CPU", 100, 1, 1, 250, 45),
    (1995, "5th-gen superscalar CPU", 133, 1, 1, 320, 25),
    (1995, "6th-gen out-of-order CPU", 200, 1, 1, 450, 5),
    (1996, "5th-gen superscalar CPU", 166, 1, 1, 260, 40),
    (1996, "5th-gen superscalar CPU", 200, 1, 1, 320, 20),
    (1996, "Budget 5x86-class CPU", 133, 1, 1, 120, 30),
    (1997, "5th-gen multimedia CPU", 233, 1, 1, 280, 40),
    (1997, "6th-gen cartridge CPU", 300, 1, 2, 380, 20),
    (1997, "6th-gen socket CPU", 266, 1, 1, 220, 30),
    (1998, "6th-gen cartridge CPU", 400, 1, 2, 360, 25),
    (1998, "Budget 6th-gen CPU", 300, 1, 1, 150, 45),
    (1998, "3D-extended socket CPU", 350, 1, 1, 180, 30),
    (1999, "6th-gen cartridge CPU with vector unit", 500, 1, 2, 380, 25),
    (1999, "7th-gen cartridge CPU", 600, 1, 2, 400, 15),
    (1999, "Budget 6th-gen CPU", 433, 1, 1, 140, 40),
    (2000, "Gigahertz-class CPU", 1000, 1, 3, 450, 10),
    (2000, "Budget socket CPU", 600, 1, 3, 150, 40),
    (2000, "Deep-pipeline CPU", 1500, 1, 3, 480, 8),
    (2001, "7th-gen socket CPU", 1400, 1, 3, 300, 30),
    (2001, "Deep-pipeline CPU", 2000, 1, 3, 420, 15),
    (2001, "Budget socket CPU", 1000, 1, 3, 130, 45),
    (2002, "Deep-pipeline CPU", 2400, 1, 3, 350, 30),
    (2002, "7th-gen socket CPU", 2000, 1, 3, 300, 30),
    (2003, "Two-thread deep-pipeline CPU", 3000, 1, 3, 380, 20),
    (2003, "64-bit desktop CPU", 2000, 1, 3, 420, 10),
    (2003, "Budget socket CPU", 2000, 1, 3, 120, 45),
    (2004, "64-bit desktop CPU", 2200, 1, 3, 300, 30),
    (2004, "Deep-pipeline land-grid CPU", 3400, 1, 4, 350, 25),
    (2005, "Dual-core 64-bit CPU", 2000, 2, 3, 400, 20),
    (2005, "Dual-core deep-pipeline CPU", 3200, 2, 4, 380, 15),
    (2005, "Budget 64-bit CPU", 1800, 1, 3, 110, 45),
    (2006, "Dual-core efficient CPU", 2400, 2, 4, 320, 35),
    (2006, "Budget dual-core CPU", 1800, 2, 4, 150, 40),
    (2007, "Quad-core CPU", 2400, 4, 4, 450, 15),
    (2007, "Dual-core efficient CPU", 3000, 2, 4, 260, 35),
    (2008, "Quad-core 45nm CPU", 2660, 4, 4, 380, 25),
    (2008, "Triple-core CPU", 2300, 3, 3, 180, 20),
    (2008, "Budget dual-core CPU", 2500, 2, 4, 110, 45),
    (2009, "Eight-thread quad-core CPU", 2660, 4, 4, 400, 20),
    (2009, "Quad-core socket CPU", 3000, 4, 3, 250, 30),
    (2009, "Budget dual-core CPU", 2800, 2, 3, 100, 40),
    (2010, "Six-core CPU", 3200, 6, 3, 420, 10),
    (2010, "Quad-core mainstream CPU", 2800, 4, 4, 260, 35),
    (2010, "Dual-core mainstream CPU", 3200, 2, 4, 150, 40),
    (2011, "Quad-core unlocked CPU", 3400, 4, 4, 330, 30),
    (2011, "Eight-core module CPU", 3600, 8, 3, 300, 15),
    (2011, "Budget dual-core CPU", 3000, 2, 4, 90, 40),
    (2012, "Quad-core 22nm CPU", 3500, 4, 4, 320, 30),
    (2012, "Quad-core CPU with on-chip graphics", 3800, 4, 3, 140, 30),
    (2013, "Quad-core efficient CPU", 3500, 4, 4, 320, 35),
    (2013, "Eight-core high-clock CPU", 4700, 8, 3, 380, 8),
    (2013, "Budget dual-core CPU", 3200, 2, 4, 80, 40),
    (2014, "Eight-core enthusiast CPU", 3000, 8, 4, 500, 5),
    (2014, "Quad-core unlocked CPU", 4000, 4, 4, 320, 30),
    (2015, "Quad-core 14nm CPU", 4000, 4, 4, 330, 30),
    (2015, "Budget dual-core CPU", 3500, 2, 4, 70, 40),
    (2016, "Ten-core enthusiast CPU", 3000, 10, 4, 600, 3),
    (2016, "Quad-core mainstream CPU", 3400, 4, 4, 200, 40),
    (2017, "Eight-core 16-thread CPU", 3600, 8, 3, 450, 15),
    (2017, "Six-core mainstream CPU", 3700, 6, 4, 350, 25),
    (2017, "Quad-core budget CPU", 3200, 4, 3, 110, 40),
    (2018, "Eight-core unlocked CPU", 3600, 8, 4, 450, 15),
    (2018, "Six-core 12-thread CPU", 3400, 6, 3, 200, 40),
    (2019, "Twelve-core CPU", 3800, 12, 3, 450, 10),
    (2019, "Sixteen-core CPU", 3500, 16, 3, 700, 3),
    (2019, "Six-core mainstream CPU", 3600, 6, 3, 200, 40),
    (2020, "Eight-core mainstream CPU", 3800, 8, 3, 400, 30),
    (2020, "Ten-core unlocked CPU", 3700, 10, 4, 450, 15),
    (2020, "Quad-core budget CPU", 3600, 4, 4, 110, 40),
    (2021, "Sixteen-core hybrid CPU", 3200, 16, 4, 550, 10),
    (2021, "Six-core mainstream CPU", 3900, 6, 3, 250, 40),
    (2022, "Sixteen-core 5nm CPU", 4500, 16, 4, 650, 8),
    (2022, "24-core hybrid CPU", 3000, 24, 4, 600, 8),
    (2022, "Eight-core stacked-cache CPU", 3400, 8, 3, 400, 20),
    (2023, "Eight-core stacked-cache CPU", 4200, 8, 4, 450, 15),
    (2023, "Six-core mainstream CPU", 4700, 6, 4, 230, 40),
    (2024, "Sixteen-core 4nm CPU", 4300, 16, 4, 650, 8),
    (2024, "20-core hybrid CPU", 3900, 20, 4, 400, 15),
    (2024, "Six-core mainstream CPU", 3900, 6, 4, 250, 40),
    (2025, "Eight-core stacked-cache CPU", 4700, 8, 4, 450, 20),
    (2025, "Eight-core mainstream CPU", 4400, 8, 4, 280, 40),
    (2026, "24-core hybrid CPU", 4200, 24, 4, 500, 15),
    (2026, "Eight-core mainstream CPU", 4500, 8, 4, 250, 40),
    (2027, "32-core desktop CPU", 4400, 32, 4, 700, 8),
    (2027, "Ten-core mainstream CPU", 4600, 10, 4, 260, 40),
    (2028, "32-core stacked-cache CPU", 4500, 32, 4, 650, 10),
    (2028, "Budget eight-core CPU", 4300, 8, 4, 110, 40),
    (2029, "12-core mainstream CPU", 4800, 12, 4, 260, 40),
    (2029, "40-core hybrid CPU", 4600, 40, 4, 650, 10),
    (2030, "48-core desktop CPU", 4800, 48, 4, 700, 8),
    (2030, "16-core mainstream CPU", 5000, 16, 4, 280, 40),
    (2031, "Budget 12-core CPU", 4600, 12, 4, 120, 40),
    (2032, "64-core desktop CPU", 5000, 64, 4, 750, 6),
    (2032, "20-core mainstream CPU", 5200, 20, 4, 300, 40),
    (2033, "Budget 16-core CPU", 4800, 16, 4, 130, 40),
    (2034, "24-core mainstream CPU", 5300, 24, 4, 300, 40),
    (2034, "80-core chiplet CPU", 5000, 80, 4, 750, 6),
    (2035, "Budget 20-core CPU", 5000, 20, 4, 130, 40),
    (2036, "32-core mainstream CPU", 5400, 32, 4, 320, 40),
    (2036, "96-core chiplet CPU", 5200, 96, 4, 800, 5),
    (2037, "Budget 24-core CPU", 5200, 24, 4, 140, 40),
    (2038, "40-core mainstream CPU", 5500, 40, 4, 330, 40),
    (2038, "128-core chiplet CPU", 5300, 128, 4, 850, 5),
    (2039, "Budget 32-core CPU", 5300, 32, 4, 140, 40),
    (2040, "48-core mainstream CPU", 5600, 48, 4, 350, 40),
    (2040, "160-core chiplet CPU", 5400, 160, 4, 900, 4),
]

# Memory kinds: 0 DIP chips, 1 30-pin SIMMs, 2 72-pin SIMMs, 3 SDRAM DIMMs,
# 4 DDR-family DIMMs, 5 DIMMs with heat spreaders.
RAMS = [
    (1980, "16KB DIP memory chips", 0.016, 0, 60, 60),
    (1981, "64KB DIP memory chips", 0.064, 0, 80, 60),
    (1982, "128KB DIP memory chips", 0.128, 0, 90, 50),
    (1983, "256KB DIP memory chips", 0.256, 0, 100, 60),
    (1984, "512KB DIP memory chips", 0.512, 0, 120, 50),
    (1985, "640KB DIP memory chips", 0.64, 0, 120, 60),
    (1986, "1MB memory on 30-pin SIMMs", 1, 1, 130, 50),
    (1987, "2MB memory on 30-pin SIMMs", 2, 1, 150, 40),
    (1987, "1MB DIP memory chips", 1, 0, 90, 40),
    (1988, "2MB memory on 30-pin SIMMs", 2, 1, 130, 50),
    (1989, "4MB memory on 30-pin SIMMs", 4, 1, 180, 30),
    (1990, "4MB memory on 30-pin SIMMs", 4, 1, 150, 50),
    (1991, "8MB memory on 30-pin SIMMs", 8, 1, 200, 25),
    (1991, "4MB fast-page memory", 4, 1, 120, 50),
    (1992, "8MB memory on 30-pin SIMMs", 8, 1, 170, 50),
    (1993, "8MB memory on a 72-pin SIMM", 8, 2, 150, 50),
    (1993, "16MB memory on 72-pin SIMMs", 16, 2, 240, 15),
    (1994, "16MB memory on 72-pin SIMMs", 16, 2, 200, 40),
    (1995, "16MB EDO memory", 16, 2, 160, 50),
    (1996, "32MB EDO memory", 32, 2, 180, 40),
    (1997, "32MB SDRAM DIMM", 32, 3, 140, 50),
    (1997, "64MB SDRAM DIMM", 64, 3, 220, 15),
    (1998, "64MB 100MHz SDRAM", 64, 3, 160, 50),
    (1999, "128MB 100MHz SDRAM", 128, 3, 180, 40),
    (2000, "128MB 133MHz SDRAM", 128, 3, 140, 50),
    (2000, "256MB 133MHz SDRAM", 256, 3, 220, 20),
    (2001, "256MB DDR-266 memory", 256, 4, 150, 40),
    (2002, "512MB DDR-333 memory", 512, 4, 180, 30),
    (2002, "256MB DDR-333 memory", 256, 4, 100, 50),
    (2003, "512MB DDR-400 memory", 512, 4, 150, 50),
    (2004, "1GB DDR-400 dual-channel kit", 1024, 4, 200, 30),
    (2004, "512MB DDR2-533 memory", 512, 4, 130, 40),
    (2005, "1GB DDR2-667 memory", 1024, 4, 160, 40),
    (2006, "2GB DDR2-800 kit", 2048, 5, 220, 30),
    (2007, "2GB DDR2-800 memory", 2048, 4, 130, 50),
    (2007, "4GB DDR2-800 kit", 4096, 5, 220, 15),
    (2008, "4GB DDR2-1066 kit", 4096, 5, 150, 40),
    (2008, "3GB DDR3-1333 triple-channel kit", 3072, 5, 220, 15),
    (2009, "4GB DDR3-1333 kit", 4096, 4, 120, 50),
    (2009, "6GB DDR3-1600 triple-channel kit", 6144, 5, 220, 15),
    (2010, "8GB DDR3-1333 kit", 8192, 4, 150, 40),
    (2011, "8GB DDR3-1600 kit", 8192, 5, 110, 50),
    (2011, "4GB DDR3-1333 memory", 4096, 4, 60, 50),
    (2012, "16GB DDR3-1600 kit", 16384, 5, 150, 30),
    (2013, "8GB DDR3-1866 kit", 8192, 5, 100, 50),
    (2014, "16GB DDR4-2133 kit", 16384, 5, 200, 20),
    (2014, "8GB DDR3-1600 memory", 8192, 4, 80, 50),
    (2015, "16GB DDR4-2400 kit", 16384, 5, 150, 40),
    (2016, "16GB DDR4-3000 lit kit", 16384, 5, 170, 30),
    (2016, "8GB DDR4-2400 memory", 8192, 4, 70, 50),
    (2017, "32GB DDR4-3200 kit", 32768, 5, 300, 15),
    (2018, "16GB DDR4-3200 kit", 16384, 5, 140, 50),
    (2019, "32GB DDR4-3600 kit", 32768, 5, 200, 30),
    (2020, "16GB DDR4-3600 lit kit", 16384, 5, 110, 50),
    (2020, "64GB DDR4-3200 kit", 65536, 5, 350, 8),
    (2021, "32GB DDR5-4800 kit", 32768, 5, 300, 15),
    (2021, "32GB DDR4-3600 kit", 32768, 5, 150, 40),
    (2022, "32GB DDR5-6000 kit", 32768, 5, 250, 30),
    (2023, "64GB DDR5-6000 kit", 65536, 5, 280, 15),
    (2023, "32GB DDR5-5600 kit", 32768, 5, 120, 50),
    (2024, "48GB DDR5-6400 kit", 49152, 5, 180, 30),
    (2024, "96GB DDR5-6000 kit", 98304, 5, 320, 8),
    (2025, "64GB DDR5-6400 kit", 65536, 5, 200, 40),
    (2026, "64GB DDR5-8000 kit", 65536, 5, 220, 40),
    (2027, "128GB DDR5-7200 kit", 131072, 5, 350, 10),
    (2027, "64GB DDR5-7200 kit", 65536, 5, 150, 45),
    (2028, "96GB DDR6-9600 kit", 98304, 5, 260, 30),
    (2029, "128GB DDR6-10000 kit", 131072, 5, 260, 40),
    (2030, "192GB DDR6-10600 kit", 196608, 5, 380, 10),
    (2030, "96GB DDR6-9600 kit", 98304, 5, 150, 45),
    (2031, "128GB DDR6-11200 kit", 131072, 5, 180, 50),
    (2032, "256GB DDR6-12000 kit", 262144, 5, 320, 30),
    (2033, "192GB DDR6-12800 kit", 196608, 5, 200, 50),
    (2034, "384GB DDR7-14400 kit", 393216, 5, 350, 30),
    (2035, "256GB DDR7-14400 kit", 262144, 5, 200, 50),
    (2036, "512GB DDR7-16000 kit", 524288, 5, 360, 30),
    (2037, "384GB DDR7-16000 kit", 393216, 5, 200, 50),
    (2038, "768GB DDR7-18000 kit", 786432, 5, 380, 25),
    (2039, "512GB DDR7-18000 kit", 524288, 5, 200, 50),
    (2040, "1TB DDR8-20000 kit", 1048576, 5, 400, 25),
    (2040, "768GB DDR8-20000 kit", 786432, 5, 220, 45),
]

# Graphics card kinds: 0 8-bit ISA, 1 16-bit ISA, 2 local bus or PCI,
# 3 AGP with a fan, 4 PCIe with one fan, 5 PCIe with a large cooler.
GPUS = [
    (1980, "80-column text display card", 0.002, 0, 70, 50),
    (1981, "Monochrome text adapter", 0.004, 0, 80, 60),
    (1981, "Colour graphics adapter", 0.016, 0, 100, 50),
    (1982, "Monochrome high-resolution graphics card", 0.064, 0, 110, 40),
    (1983, "Colour graphics adapter clone", 0.016, 0, 70, 60),
    (1984, "Enhanced graphics adapter", 0.064, 0, 180, 30),
    (1984, "Professional graphics controller", 0.32, 0, 300, 3),
    (1985, "Enhanced graphics adapter, full memory", 0.256, 0, 160, 40),
    (1986, "EGA-compatible card", 0.256, 0, 120, 50),
    (1987, "VGA graphics card", 0.256, 1, 200, 30),
    (1988, "VGA-compatible card", 0.256, 1, 150, 50),
    (1988, "Super VGA card", 0.512, 1, 200, 20),
    (1989, "Budget Super VGA card", 0.512, 1, 170, 40),
    (1990, "Super VGA card with 1MB", 1, 1, 200, 30),
    (1990, "1024x768 graphics card", 1, 1, 250, 10),
    (1991, "2D accelerator card", 1, 1, 220, 30),
    (1992, "Local-bus 2D accelerator", 2, 2, 250, 20),
    (1992, "Budget Super VGA card", 1, 1, 120, 50),
    (1993, "Local-bus 2D accelerator", 1, 2, 180, 40),
    (1994, "PCI 2D accelerator", 2, 2, 180, 40),
    (1995, "PCI 2D/3D card", 2, 2, 170, 40),
    (1995, "PCI video accelerator", 4, 2, 240, 15),
    (1996, "3D add-on accelerator", 4, 2, 250, 20),
    (1996, "PCI 2D/3D card", 4, 2, 150, 40),
    (1997, "AGP 2D/3D card", 4, 3, 180, 40),
    (1997, "PCI 3D accelerator", 8, 2, 250, 15),
    (1998, "AGP 3D card", 8, 3, 200, 40),
    (1998, "Dual-chip 3D add-on accelerator", 12, 2, 300, 8),
    (1999, "AGP 3D card", 16, 3, 220, 40),
    (1999, "AGP 3D card with transform engine", 32, 3, 300, 15),
    (2000, "AGP 3D card", 32, 3, 200, 40),
    (2000, "AGP gaming card", 64, 3, 320, 15),
    (2001, "AGP shader card", 64, 3, 280, 30),
    (2001, "AGP budget card", 32, 3, 100, 50),
    (2002, "AGP shader card", 128, 3, 300, 30),
    (2003, "AGP mid-range shader card", 128, 3, 200, 40),
    (2003, "AGP high-end card", 256, 3, 400, 10),
    (2004, "PCIe gaming card", 256, 4, 350, 20),
    (2004, "AGP mid-range card", 128, 3, 180, 40),
    (2005, "PCIe gaming card", 256, 4, 280, 35),
    (2005, "PCIe high-end card", 512, 5, 450, 8),
    (2006, "PCIe mid-range card", 256, 4, 180, 40),
    (2006, "PCIe unified-shader card", 768, 5, 500, 8),
    (2007, "PCIe gaming card", 512, 4, 250, 35),
    (2008, "PCIe gaming card", 1024, 5, 300, 30),
    (2008, "PCIe budget card", 256, 4, 80, 50),
    (2009, "PCIe gaming card", 1024, 5, 280, 35),
    (2010, "PCIe high-end card", 1536, 5, 450, 10),
    (2010, "PCIe mid-range card", 1024, 4, 200, 40),
    (2011, "PCIe high-end card", 2048, 5, 400, 15),
    (2011, "PCIe budget card", 1024, 4, 90, 50),
    (2012, "PCIe gaming card", 2048, 5, 350, 30),
    (2012, "PCIe high-end card", 3072, 5, 450, 10),
    (2013, "PCIe gaming card", 3072, 5, 350, 30),
    (2013, "PCIe mid-range card", 2048, 4, 200, 40),
    (2014, "PCIe gaming card", 4096, 5, 330, 30),
    (2015, "PCIe high-end card", 6144, 5, 600, 6),
    (2015, "PCIe mid-range card", 2048, 4, 180, 40),
    (2016, "PCIe gaming card", 8192, 5, 400, 25),
    (2016, "PCIe mid-range card", 4096, 4, 200, 40),
    (2017, "PCIe high-end card", 11264, 5, 600, 8),
    (2017, "PCIe budget card", 2048, 4, 100, 50),
    (2018, "PCIe ray-tracing card", 8192, 5, 500, 15),
    (2019, "PCIe mid-range card", 6144, 4, 250, 40),
    (2019, "PCIe gaming card", 8192, 5, 400, 25),
    (2020, "PCIe high-end card", 24576, 5, 800, 4),
    (2020, "PCIe gaming card", 10240, 5, 500, 20),
    (2021, "PCIe mid-range card", 12288, 5, 300, 35),
    (2022, "PCIe high-end card", 24576, 5, 800, 4),
    (2022, "PCIe gaming card", 16384, 5, 500, 15),
    (2023, "PCIe mid-range card", 8192, 4, 250, 40),
    (2023, "PCIe gaming card", 16384, 5, 450, 20),
    (2024, "PCIe budget card", 8192, 4, 150, 45),
    (2025, "PCIe high-end card", 32768, 5, 900, 3),
    (2025, "PCIe gaming card", 16384, 5, 400, 30),
    (2026, "PCIe mid-range card", 12288, 5, 250, 40),
    (2027, "PCIe gaming card", 24576, 5, 450, 30),
    (2028, "PCIe high-end card", 49152, 5, 900, 4),
    (2028, "PCIe mid-range card", 16384, 5, 250, 40),
    (2029, "PCIe gaming card", 32768, 5, 450, 30),
    (2030, "PCIe budget card", 16384, 4, 130, 45),
    (2031, "PCIe mid-range card", 24576, 5, 260, 40),
    (2031, "PCIe high-end card", 65536, 5, 900, 4),
    (2032, "PCIe gaming card", 49152, 5, 450, 30),
    (2033, "PCIe mid-range card", 32768, 5, 260, 40),
    (2034, "PCIe high-end card", 98304, 5, 950, 4),
    (2034, "PCIe budget card", 24576, 4, 130, 45),
    (2035, "PCIe gaming card", 65536, 5, 460, 30),
    (2036, "PCIe mid-range card", 49152, 5, 270, 40),
    (2037, "PCIe high-end card", 131072, 5, 950, 4),
    (2037, "PCIe budget card", 32768, 4, 130, 45),
    (2038, "PCIe gaming card", 98304, 5, 460, 30),
    (2039, "PCIe mid-range card", 65536, 5, 270, 40),
    (2040, "PCIe gaming card", 131072, 5, 480, 30),
    (2040, "PCIe high-end card", 196608, 5, 950, 4),
]

# Disk kinds: 0 5.25-inch full height, 1 3.5-inch parallel (MFM to IDE),
# 2 3.5-inch SATA, 3 2.5-inch SSD, 4 M.2 stick.
HDDS = [
    (1980, "Full-height 5MB hard disk", 5, 0, 150, 40),
    (1982, "Full-height 10MB hard disk", 10, 0, 160, 50),
    (1983, "Full-height 10MB hard disk, second generation", 10, 0, 140, 60),
    (1984, "Full-height 20MB hard disk", 20, 0, 180, 40),
    (1985, "Half-height 20MB MFM disk", 20, 1, 150, 50),
    (1986, "30MB RLL hard disk", 30, 1, 170, 40),
    (1987, "40MB hard disk", 40, 1, 190, 40),
    (1987, "3.5-inch 20MB hard disk", 20, 1, 120, 50),
    (1988, "3.5-inch 40MB hard disk", 40, 1, 160, 50),
    (1989, "80MB hard disk", 80, 1, 200, 30),
    (1989, "100MB SCSI hard disk", 100, 1, 260, 10),
    (1990, "60MB IDE hard disk", 60, 1, 150, 50),
    (1990, "120MB IDE hard disk", 120, 1, 220, 25),
    (1991, "120MB IDE hard disk, budget", 120, 1, 170, 50),
    (1992, "210MB IDE hard disk", 210, 1, 200, 40),
    (1993, "340MB IDE hard disk", 340, 1, 200, 40),
    (1994, "540MB IDE hard disk", 540, 1, 200, 40),
    (1994, "1GB SCSI hard disk", 1000, 1, 400, 8),
    (1995, "850MB enhanced IDE disk", 850, 1, 190, 45),
    (1995, "1.2GB enhanced IDE disk", 1200, 1, 240, 25),
    (1996, "1.6GB enhanced IDE disk", 1600, 1, 180, 45),
    (1996, "2.1GB enhanced IDE disk", 2100, 1, 230, 30),
    (1997, "3.2GB Ultra DMA disk", 3200, 1, 200, 45),
    (1997, "4.3GB Ultra DMA disk", 4300, 1, 250, 20),
    (1998, "6.4GB Ultra DMA disk", 6400, 1, 180, 45),
    (1998, "8.4GB Ultra DMA disk", 8400, 1, 230, 25),
    (1999, "13GB Ultra DMA disk", 13000, 1, 180, 45),
    (1999, "20GB 7200rpm hard disk", 20000, 1, 250, 20),
    (2000, "30GB 7200rpm hard disk", 30000, 1, 170, 45),
    (2000, "40GB 7200rpm hard disk", 40000, 1, 220, 25),
    (2001, "60GB 7200rpm hard disk", 60000, 1, 170, 45),
    (2001, "80GB 7200rpm hard disk", 80000, 1, 220, 20),
    (2002, "120GB 7200rpm hard disk", 120000, 1, 180, 40),
    (2003, "160GB hard disk", 160000, 1, 160, 45),
    (2003, "250GB SATA hard disk", 250000, 2, 250, 15),
    (2004, "200GB SATA hard disk", 200000, 2, 150, 45),
    (2004, "74GB 10000rpm SATA disk", 74000, 2, 250, 10),
    (2005, "300GB SATA hard disk", 300000, 2, 160, 45),
    (2005, "500GB SATA hard disk", 500000, 2, 280, 10),
    (2006, "320GB SATA II hard disk", 320000, 2, 120, 45),
    (2006, "750GB SATA II hard disk", 750000, 2, 300, 10),
    (2007, "500GB SATA II hard disk", 500000, 2, 120, 45),
    (2007, "1TB SATA II hard disk", 1000000, 2, 300, 10),
    (2008, "750GB SATA II hard disk", 750000, 2, 120, 45),
    (2008, "64GB early SATA SSD", 64000, 3, 350, 5),
    (2009, "1TB SATA II hard disk", 1000000, 2, 110, 45),
    (2009, "80GB SATA SSD", 80000, 3, 280, 10),
    (2010, "2TB SATA hard disk", 2000000, 2, 150, 30),
    (2010, "120GB SATA SSD", 120000, 3, 250, 15),
    (2011, "1TB SATA III hard disk", 1000000, 2, 80, 50),
    (2011, "240GB SATA III SSD", 240000, 3, 300, 10),
    (2012, "128GB SATA III SSD", 128000, 3, 140, 40),
    (2012, "3TB SATA III hard disk", 3000000, 2, 180, 25),
    (2013, "250GB SATA III SSD", 250000, 3, 160, 40),
    (2013, "2TB SATA III hard disk", 2000000, 2, 100, 40),
    (2014, "500GB SATA III SSD", 500000, 3, 200, 30),
    (2014, "4TB SATA III hard disk", 4000000, 2, 180, 15),
    (2015, "256GB NVMe M.2 SSD", 256000, 4, 200, 20),
    (2015, "1TB SATA III SSD", 1000000, 3, 300, 10),
    (2016, "512GB NVMe M.2 SSD", 512000, 4, 250, 25),
    (2016, "500GB SATA III SSD, budget", 500000, 3, 130, 40),
    (2017, "1TB NVMe M.2 SSD", 1000000, 4, 350, 15),
    (2017, "250GB NVMe M.2 SSD", 250000, 4, 110, 40),
    (2018, "500GB NVMe M.2 SSD", 500000, 4, 120, 45),
    (2019, "1TB NVMe M.2 SSD, second generation", 1000000, 4, 140, 45),
    (2019, "2TB NVMe M.2 SSD", 2000000, 4, 300, 15),
    (2020, "1TB PCIe 4.0 NVMe SSD", 1000000, 4, 180, 40),
    (2021, "2TB PCIe 4.0 NVMe SSD", 2000000, 4, 250, 35),
    (2022, "4TB PCIe 4.0 NVMe SSD", 4000000, 4, 400, 10),
    (2022, "1TB NVMe M.2 SSD, budget", 1000000, 4, 90, 50),
    (2023, "2TB PCIe 5.0 NVMe SSD", 2000000, 4, 300, 20),
    (2023, "2TB PCIe 4.0 NVMe SSD, budget", 2000000, 4, 140, 45),
    (2024, "4TB PCIe 5.0 NVMe SSD", 4000000, 4, 400, 15),
    (2024, "2TB NVMe M.2 SSD, budget", 2000000, 4, 120, 50),
    (2025, "4TB PCIe 4.0 NVMe SSD, budget", 4000000, 4, 220, 40),
    (2026, "8TB PCIe 5.0 NVMe SSD", 8000000, 4, 450, 15),
    (2026, "4TB PCIe 5.0 NVMe SSD, budget", 4000000, 4, 180, 45),
    (2027, "4TB PCIe 5.0 NVMe SSD, second generation", 4000000, 4, 200, 45),
    (2028, "8TB PCIe 6.0 NVMe SSD", 8000000, 4, 350, 30),
    (2029, "16TB PCIe 6.0 NVMe SSD", 16000000, 4, 500, 10),
    (2029, "8TB PCIe 6.0 NVMe SSD, budget", 8000000, 4, 180, 45),
    (2030, "8TB PCIe 6.0 NVMe SSD, second generation", 8000000, 4, 200, 45),
    (2031, "16TB PCIe 7.0 NVMe SSD", 16000000, 4, 350, 30),
    (2032, "32TB PCIe 7.0 NVMe SSD", 32000000, 4, 550, 10),
    (2033, "16TB PCIe 7.0 NVMe SSD, budget", 16000000, 4, 200, 45),
    (2034, "32TB PCIe 8.0 NVMe SSD", 32000000, 4, 350, 30),
    (2035, "64TB PCIe 8.0 NVMe SSD", 64000000, 4, 550, 10),
    (2035, "32TB PCIe 8.0 NVMe SSD, budget", 32000000, 4, 200, 45),
    (2036, "32TB PCIe 8.0 NVMe SSD, second generation", 32000000, 4, 180, 45),
    (2037, "64TB next-generation NVMe SSD", 64000000, 4, 350, 30),
    (2038, "128TB next-generation NVMe SSD", 128000000, 4, 550, 10),
    (2039, "64TB next-generation NVMe SSD, budget", 64000000, 4, 200, 45),
    (2040, "128TB next-generation NVMe SSD, second generation", 128000000, 4, 350, 30),
]


# ---------------------------------------------------------------- the future

# A game can be played far beyond today. After the tables above (the real
# history, then plausible parts up to 2040) come parts that carry the same
# trends on, so that every kind of part, every bay kind and every age window
# of the game finds something in every year up to LAST_YEAR: a part of each
# kind every year or two, prices in the range of today's, and sizes that
# keep growing, more slowly than they once did. Their fronts are of the
# simpler kinds: a dotted mesh is hundreds of pieces, which every start of
# the game would read.
FIRST_FUTURE_YEAR = 2041
LAST_YEAR = 2150

FUTURE_CASE_STYLES = [
    ("Wood-front airflow tower", "black", 72, (0, 0, 0), ("wood", {}), 120, 45),
    ("Light-panel tower", "white", 74, (0, 0, 0), ("panel", {"fans": ["#35c0ff", "#35c0ff"]}), 180, 30),
    ("Fanless block", "alu", 56, (0, 0, 0), ("fins", {}), 220, 15),
    ("Budget tower with drive bay", "gunmetal", 68, (0, 1, 1), ("vents", {"led": LED_RED}), 80, 50),
    ("Showcase glass tower", "black", 76, (0, 0, 0), ("glass", {"fans": ["#ff40c0", "#40c0ff", "#c0ff40"]}), 240, 20),
    ("Modular tower with light strip", "white", 72, (0, 1, 0), ("strip", {"led": "#35c0ff"}), 150, 35),
]


def future_years(step, offset=0):
    return range(FIRST_FUTURE_YEAR + offset, LAST_YEAR + 1, step)


def generation(year):
    """Whole future generations since 2040, one every five years."""
    return (year - 2040) // 5 + 1


def future_cases():
    """The styles in turn, each style's series counting its own returns."""
    rows = []
    for i, year in enumerate(future_years(2, 1)):
        name, pal, height, bays, style, price, rarity = FUTURE_CASE_STYLES[i % len(FUTURE_CASE_STYLES)]
        series = i // len(FUTURE_CASE_STYLES) + 1
        rows.append((year, f"{name}, series {series}", "tower", pal, height, bays, style, price, rarity))
    return rows


def large_panel_k(g):
    """The large panel goes on from 2040's 12K, 4K more every other generation."""
    return 12 + 4 * ((g - 1) // 2)


def future_monitors():
    """A monitor every other year, the large panel and the budget one in turn."""
    rows = []
    for year in future_years(4):
        g = generation(year)
        k = large_panel_k(g)
        hz = min(240 + 40 * g, 2000)
        rows.append((year, f"32-inch {k}K {hz}Hz panel", 1, 960 * k, 540 * k, hz, 32, "black/1", 420, 40))
        rows.append((year + 2, f"27-inch budget 8K {hz // 2}Hz LCD", 1, 7680, 4320, hz // 2, 27, "white/1", 220, 45))
    return [r for r in rows if r[0] <= LAST_YEAR]


def future_drives():
    """A drive of each bay kind every eight years, its series counted on."""
    rows = []
    for n, year in enumerate(future_years(8, -1), 1):
        last = min(year + 16, LAST_YEAR)
        rows.append((f"3.5-inch front panel, series {n}", 2, year, last, 30, 20, "silver", "ports35"))
        rows.append((f"5.25-inch hot-swap cage, series {n}", 3, year, last, 45, 15, "black", "ssdcage"))
        rows.append((f"Full-height archive tape drive, series {n}", 5, year, last, 300, 5, "black", "bigtapefh"))
    return rows


def grown(start, year, per_decade):
    return start * per_decade ** ((year - 2040) / 10)


def future_mhz(year):
    return round(min(5600 + 40 * (year - 2040), 9900) / 100) * 100


def future_cpus():
    """The mainstream and budget lines, then the chiplet line of 2040's 160
    cores (after them, so that the other lines keep their IDs)."""
    rows = []
    for year in future_years(2):
        cores = 48 + 8 * (year - 2040) // 2
        mhz = future_mhz(year)
        # Two thirds of the mainstream cores: no fewer than the last budget
        # part before 2041 had.
        budget = cores * 2 // 3 // 2 * 2
        rows.append((year, f"{cores}-core mainstream CPU", mhz, cores, 4, 350, 40))
        rows.append((year + 1, f"Budget {budget}-core CPU", mhz - 300, budget, 4, 140, 40))
    for year in future_years(2, 1):
        cores = 160 + 16 * (year - 2040) // 2
        rows.append((year, f"{cores}-core chiplet CPU", future_mhz(year) - 200, cores, 4, 900, 4))
    return [r for r in rows if r[0] <= LAST_YEAR]


TB_IN_MB = 1048576


def memory_size(mb):
    """A kit's size as sold: quarters of a terabyte below 10TB, whole ones above."""
    step = TB_IN_MB // 4 if mb < 10 * TB_IN_MB else TB_IN_MB
    return max(step, round(mb / step) * step)


def memory_name(mb):
    if mb < TB_IN_MB:
        return f"{mb // 1024}GB"
    return f"{mb / TB_IN_MB:g}TB"


def future_rams():
    rows = []
    for year in future_years(2):
        mb = memory_size(grown(TB_IN_MB, year, 1.6))
        rows.append((year, f"{memory_name(mb)} DDR memory kit, series {generation(year)}", mb, 5, 380, 30))
        # Three quarters of the top kit, as 2040's 768GB was of its 1TB.
        budget = memory_size(mb * 3 / 4)
        rows.append((year + 1, f"{memory_name(budget)} budget memory kit", budget, 5, 200, 50))
    return [r for r in rows if r[0] <= LAST_YEAR]


def future_gpus():
    """The gaming and budget lines, then the high-end line of 2040's 192GB
    card (after them, so that the other lines keep their IDs). The budget
    card comes with the gaming one: the last one before 2041 is of 2037."""
    rows = []
    for year in future_years(2):
        mb = int(grown(131072, year, 1.6)) // 8192 * 8192
        rows.append((year, f"PCIe gaming card, series {generation(year)}", mb, 5, 480, 30))
        rows.append((year, "PCIe budget card", mb // 4, 4, 140, 45))
    for year in future_years(2, 1):
        mb = int(grown(196608, year, 1.6)) // 8192 * 8192
        rows.append((year, f"PCIe high-end card, series {generation(year)}", mb, 5, 950, 4))
    return [r for r in rows if r[0] <= LAST_YEAR]


def future_hdds():
    rows = []
    for year in future_years(2):
        mb = int(grown(128000000, year, 1.6)) // 1000000 * 1000000
        rows.append((year, f"{mb // 1000000}TB solid-state stick, series {generation(year)}", mb, 4, 350, 30))
        rows.append((year + 1, f"{mb // 2000000}TB budget solid-state stick", mb // 2, 4, 200, 45))
    return [r for r in rows if r[0] <= LAST_YEAR]


CASES += future_cases()
MONITORS += future_monitors()
DRIVES += future_drives()
CPUS += future_cpus()
RAMS += future_rams()
GPUS += future_gpus()
HDDS += future_hdds()


def speed_text(mhz):
    return f"{mhz / 1000:.2f}GHz".replace(".00GHz", "GHz") if mhz >= 1000 else f"{mhz:g}MHz"


def part(index, year, name, kind, price, rarity, **values):
    out = {"ID": index, "Name": name, "Type": kind}
    out.update(values)
    out.update({"yearAvailable": year, "startingPrice": price, "rarity": rarity})
    return out


def with_ids(entries):
    return [dict({"ID": i}, **e) for i, e in enumerate(entries)]


def build():
    cases = with_ids(build_case(r) for r in CASES)
    monitors = with_ids(build_monitor(i, r) for i, r in enumerate(MONITORS))
    drives = with_ids(build_drive(r) for r in DRIVES)
    cpus = [part(i, y, f"{n}, {speed_text(mhz)}", k, p, r, speed=mhz, cores=c)
            for i, (y, n, mhz, c, k, p, r) in enumerate(CPUS)]
    rams = [part(i, y, n, k, p, r, amount=mb) for i, (y, n, mb, k, p, r) in enumerate(RAMS)]
    gpus = [part(i, y, n, k, p, r, memoryAmount=mb) for i, (y, n, mb, k, p, r) in enumerate(GPUS)]
    hdds = [part(i, y, n, k, p, r, capacity=mb) for i, (y, n, mb, k, p, r) in enumerate(HDDS)]
    return {"PcCases": cases, "PcMonitors": monitors, "PcDrives": drives,
            "PcCpus": cpus, "PcRams": rams, "PcGpus": gpus, "PcHdds": hdds}


def write(catalogue, path):
    """One definition a line, so that a change to a part is a one-line diff."""
    lines = ["{"]
    arrays = list(catalogue.items())
    for ai, (key, entries) in enumerate(arrays):
        lines.append(f'  "{key}": [')
        for ei, entry in enumerate(entries):
            comma = "," if ei + 1 < len(entries) else ""
            lines.append("    " + json.dumps(entry, separators=(", ", ": ")) + comma)
        lines.append("  ]" + ("," if ai + 1 < len(arrays) else ""))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "assets", "catalogue.json")
    catalogue = build()
    write(catalogue, out)
    counts = ", ".join(f"{k} {len(v)}" for k, v in catalogue.items())
    print(f"wrote {os.path.normpath(out)}: {counts}")
