#!/usr/bin/env python3
"""Draws the program's skins, icons and sounds under the names the program reads.

Run it after changing a design; it rewrites tools/artwork/files/, which the build copies
into the program folder (Images/Skin, Images/Icon, Sound). Shapes are drawn here pixel by
pixel, so the transparent colour (exact magenta) never blends into an edge; only text goes
through ImageMagick (rendered as a grey mask and laid on opaque areas).

Needs Python 3 and ImageMagick's convert with the Nanum fonts (scripts/setup.sh installs both).
"""
import math
import os
import struct
import subprocess
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "files")
FONT_DIR = "/usr/share/fonts/truetype/nanum/"
FONT = FONT_DIR + "NanumGothic.ttf"
FONT_BOLD = FONT_DIR + "NanumGothicBold.ttf"

MAGENTA = (255, 0, 255)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def hexrgb(s):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16))


class Canvas:
    def __init__(self, w, h, fill=MAGENTA):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]
        self.alpha = None  # per-pixel alpha for icons

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = c

    def vgradient(self, x0, y0, x1, y1, top, bottom, inside=None):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = mix(top, bottom, t)
            for x in range(x0, x1):
                if inside is None or inside(x, y):
                    self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0 + 1, c)
        self.rect(x0, y1 - 1, x1, y1, c)
        self.rect(x0, y0, x0 + 1, y1, c)
        self.rect(x1 - 1, y0, x1, y1, c)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y + 1, c)

    def text(self, s, x, y, color, size=12, bold=False, anchor="lt", bg=None):
        """Lays a text on the canvas; anchor: l/c/r by t/m (top or middle)."""
        mask, mw, mh = text_mask(s, size, bold)
        if anchor[0] == "c":
            x -= mw // 2
        elif anchor[0] == "r":
            x -= mw
        if anchor[1] == "m":
            y -= mh // 2
        for j in range(mh):
            for i in range(mw):
                a = mask[j * mw + i] / 255.0
                if a <= 0:
                    continue
                px, py = x + i, y + j
                if not (0 <= px < self.w and 0 <= py < self.h):
                    continue
                under = self.px[py][px]
                if under == MAGENTA:  # never blend into the transparent colour
                    under = bg or color
                self.px[py][px] = mix(under, color, a)

    def blit(self, other, x, y):
        for j in range(other.h):
            for i in range(other.w):
                self.set(x + i, y + j, other.px[j][i])


_mask_cache = {}


def text_mask(s, size, bold):
    key = (s, size, bold)
    if key not in _mask_cache:
        pgm = subprocess.run(
            ["convert", "-background", "black", "-fill", "white", "-font", FONT_BOLD if bold else FONT,
             "-pointsize", str(size), "label:" + s, "-depth", "8", "pgm:-"],
            check=True, capture_output=True).stdout
        # P5\n<w> <h>\n255\n<data>
        parts = pgm.split(b"\n", 3)
        w, h = (int(v) for v in parts[1].split())
        _mask_cache[key] = (parts[3][: w * h], w, h)
    return _mask_cache[key]


def rounded(x0, y0, x1, y1, r):
    """Inside test of a rounded rectangle, exact pixels (no blending at the edge)."""
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - 1 - r)
        cy = min(max(y, y0 + r), y1 - 1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r * 0.8
    return inside


def write_bmp(canvas, path):
    """24-bit bottom-up BMP, as LoadImage reads it into a DIB section."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    stride = (canvas.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        row = bytearray()
        for (r, g, b) in canvas.px[y]:
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_ico(images, path):
    """An icon file with one 32-bit entry per size (alpha in the image, an AND mask beside)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for cv in images:
        w, h = cv.w, cv.h
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b = cv.px[y][x]
                a = cv.alpha[y][x]
                xor += bytes((b, g, r, a))
        mask_stride = ((w + 31) // 32) * 4
        andm = bytearray()
        for y in range(h - 1, -1, -1):
            bits = bytearray(mask_stride)
            for x in range(w):
                if cv.alpha[y][x] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            andm += bits
        bih = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
        blob = bih + xor + andm
        entries.append(struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs))


# ---------------------------------------------------------------- palette

NAVY = hexrgb("1d3557")
NAVY_DARK = hexrgb("14233b")
BLUE = hexrgb("2f6fb5")
SKY = hexrgb("e8eef6")
PAPER = hexrgb("f4f6f9")
LINE = hexrgb("b8c4d4")
INK = hexrgb("23303f")
WHITE = (255, 255, 255)
RED = hexrgb("c8323c")
SELL_BLUE = hexrgb("2a62c9")
GREEN = hexrgb("2e8b57")
AMBER = hexrgb("d98e04")
SLATE = hexrgb("2b3a42")
TEAL = hexrgb("1f7a7a")

THEMES = {
    # administrator set: slate and teal
    "Theme1": {"bar_top": hexrgb("3c4f59"), "bar_bottom": SLATE, "accent": TEAL, "face": hexrgb("e6ecee"),
               "face_bottom": hexrgb("c9d4d8"), "edge": hexrgb("1e2a30"), "label": "관리자"},
    # customer set: navy and blue
    "Theme2": {"bar_top": hexrgb("2a4a78"), "bar_bottom": NAVY, "accent": BLUE, "face": hexrgb("eaf0f8"),
               "face_bottom": hexrgb("c8d6ea"), "edge": NAVY_DARK, "label": "고객"},
}


# ---------------------------------------------------------------- buttons

def button_face(w, h, top, bottom, edge, state, glyph=None, glyph_color=INK, radius=3):
    """One state image: 0 normal, 1 pressed, 2 disabled, 3 focused."""
    cv = Canvas(w, h)
    inside = rounded(0, 0, w, h, radius)
    if state == 1:
        top, bottom = mix(bottom, (0, 0, 0), 0.08), mix(top, (0, 0, 0), 0.08)
    elif state == 2:
        top, bottom = mix(top, (200, 200, 200), 0.7), mix(bottom, (200, 200, 200), 0.7)
        edge = mix(edge, (190, 190, 190), 0.7)
        glyph_color = (150, 150, 150)
    cv.vgradient(0, 0, w, h, top, bottom, inside)
    for y in range(h):
        for x in range(w):
            if inside(x, y) and not (inside(x - 1, y) and inside(x + 1, y) and inside(x, y - 1) and inside(x, y + 1)):
                cv.set(x, y, edge)
    if state == 3:  # focused: an inner accent line
        inner = rounded(1, 1, w - 1, h - 1, max(1, radius - 1))
        for y in range(1, h - 1):
            for x in range(1, w - 1):
                if inner(x, y) and not (inner(x - 1, y) and inner(x + 1, y) and inner(x, y - 1) and inner(x, y + 1)):
                    cv.set(x, y, mix(BLUE, WHITE, 0.35))
    if glyph:
        dx = 1 if state == 1 else 0
        glyph(cv, w // 2 + dx, h // 2 + dx, glyph_color)
    return cv


def strip(w, h, top, bottom, edge, glyph=None, glyph_color=INK, radius=3):
    out = Canvas(w * 4, h)
    for s in range(4):
        out.blit(button_face(w, h, top, bottom, edge, s, glyph, glyph_color, radius), s * w, 0)
    return out


def glyph_text(s, size=11, bold=True):
    def draw(cv, cx, cy, color):
        cv.text(s, cx, cy, color, size, bold, "cm")
    return draw


def glyph_plus(cv, cx, cy, c, minus=False):
    cv.rect(cx - 4, cy - 1, cx + 5, cy + 1, c)
    if not minus:
        cv.rect(cx - 1, cy - 4, cx + 1, cy + 5, c)


def glyph_all(cv, cx, cy, c):
    cv.frame(cx - 5, cy - 4, cx + 6, cy + 5, c)
    cv.frame(cx - 3, cy - 2, cx + 4, cy + 3, c)


def glyph_close_all(cv, cx, cy, c):
    for d in range(-3, 4):
        cv.set(cx + d, cy + d, c)
        cv.set(cx + d, cy - d, c)
        cv.set(cx + d + 1, cy + d, c)
        cv.set(cx + d + 1, cy - d, c)


def glyph_config(cv, cx, cy, c):
    for a in range(0, 360, 45):
        x = cx + round(3.5 * math.cos(math.radians(a)))
        y = cy + round(3.5 * math.sin(math.radians(a)))
        cv.rect(x - 1, y - 1, x + 1, y + 1, c)
    cv.frame(cx - 2, cy - 2, cx + 2, cy + 2, c)


def glyph_minimize(cv, cx, cy, c):
    cv.rect(cx - 4, cy + 2, cx + 4, cy + 4, c)


def glyph_top(cv, cx, cy, c):
    cv.rect(cx - 4, cy - 4, cx + 5, cy - 2, c)
    for d in range(4):
        cv.rect(cx - d, cy - 1 + d, cx + 1 + d, cy + d, c)
    cv.rect(cx, cy + 2, cx + 1, cy + 5, c)


def glyph_logout(cv, cx, cy, c):
    for a in range(40, 321, 10):
        x = cx + round(4 * math.sin(math.radians(a)))
        y = cy - round(4 * math.cos(math.radians(a)))
        cv.set(x, y, c)
        cv.set(x, y + 1, c)
    cv.rect(cx, cy - 5, cx + 1, cy + 1, c)


# ---------------------------------------------------------------- windows

def window_skin(w, h, title, subtitle, header_top, header_bottom, header_h=54, radius=10):
    cv = Canvas(w, h)
    inside = rounded(0, 0, w, h, radius)
    cv.vgradient(0, 0, w, header_h, header_top, header_bottom, inside)
    cv.vgradient(0, header_h, w, h, PAPER, SKY, inside)
    cv.hline(0, w, header_h, mix(header_bottom, WHITE, 0.4))
    # outline
    for y in range(h):
        for x in range(w):
            if inside(x, y) and not (inside(x - 1, y) and inside(x + 1, y) and inside(x, y - 1) and inside(x, y + 1)):
                cv.set(x, y, NAVY_DARK)
    if title:
        cv.text(title, 18, header_h // 2 - 2, WHITE, 18, True, "lm")
    if subtitle:
        cv.text(subtitle, w - 16, header_h // 2, mix(WHITE, header_bottom, 0.25), 11, False, "rm")
    return cv


def login_skin():
    w, h = 420, 280
    # Only a thin navy band at the top: the window writes the server's name in (220,8)-(404,28)
    # and the deposit bank line from (155,59) in gray, both on the light ground below it.
    cv = window_skin(w, h, None, None, NAVY, NAVY_DARK, 6)
    cv.text("Tavrin", 22, 30, NAVY, 24, True, "lm")
    cv.text("국내·해외 선물옵션", 24, 60, mix(INK, PAPER, 0.4), 11, False, "lm")
    # the sign-in panel where the id and password boxes stand
    panel = rounded(24, 84, w - 24, 212, 6)
    for y in range(84, 212):
        for x in range(24, w - 24):
            if panel(x, y):
                cv.set(x, y, WHITE)
    cv.frame(24, 84, w - 24, 212, LINE)
    cv.text("아이디", 44, 112, INK, 12, True, "lm")
    cv.text("비밀번호", 44, 148, INK, 12, True, "lm")
    cv.hline(24, w - 24, 236, LINE)
    cv.text("© Tavrin", w // 2, 258, mix(INK, PAPER, 0.45), 10, False, "cm")
    return cv


def logout_skin():
    w, h = 320, 200
    cv = window_skin(w, h, "로그아웃", "Tavrin", NAVY, NAVY_DARK, 44, 8)
    cv.text("접속시간", 32, 74, INK, 12, True, "lm")
    cv.text("로그아웃 시간", 32, 100, INK, 12, True, "lm")
    cv.text("총 이용시간", 32, 126, INK, 12, True, "lm")
    cv.hline(16, w - 16, 146, LINE)
    return cv


def alarm_skin(emergency):
    w, h = 300, 190
    if emergency:
        cv = window_skin(w, h, "긴급 공지", "Tavrin", hexrgb("d24b4b"), hexrgb("8e1f27"), 40, 8)
    else:
        cv = window_skin(w, h, "알림", "Tavrin", BLUE, NAVY, 40, 8)
    return cv


def menubar(theme):
    t = THEMES[theme]
    w, h = 765, 62
    cv = Canvas(w, h)
    inside = rounded(0, 0, w, h, 6)
    cv.vgradient(0, 0, w, h, t["bar_top"], t["bar_bottom"], inside)
    cv.hline(6, w - 6, 38, mix(t["bar_bottom"], WHITE, 0.25))
    for y in range(h):
        for x in range(w):
            if inside(x, y) and not (inside(x - 1, y) and inside(x + 1, y) and inside(x, y - 1) and inside(x, y + 1)):
                cv.set(x, y, t["edge"])
    # the system buttons' tray
    cv.rect(535, 6, 652, 32, mix(t["bar_bottom"], (0, 0, 0), 0.15))
    cv.text("Tavrin", w - 14, 19, WHITE, 15, True, "rm")
    cv.text(t["label"], w - 14, 50, mix(WHITE, t["bar_bottom"], 0.35), 10, False, "rm")
    return cv


def theme_buttons(theme):
    t = THEMES[theme]
    face, bottom, edge = t["face"], t["face_bottom"], t["edge"]
    dark_top, dark_bottom = mix(t["bar_top"], WHITE, 0.15), t["bar_bottom"]
    return {
        "menubar.bmp": menubar(theme),
        "button_menu.bmp": strip(56, 24, face, bottom, edge),
        "button_toolbar.bmp": strip(80, 24, face, bottom, edge),
        "button_all.bmp": strip(18, 18, dark_top, dark_bottom, edge, glyph_close_all, WHITE),
        "button_config.bmp": strip(18, 18, dark_top, dark_bottom, edge, glyph_config, WHITE),
        "button_minimize.bmp": strip(18, 18, dark_top, dark_bottom, edge, glyph_minimize, WHITE),
        "button_top.bmp": strip(18, 18, dark_top, dark_bottom, edge, glyph_top, WHITE),
        "button_logout.bmp": strip(20, 18, mix(RED, WHITE, 0.15), mix(RED, (0, 0, 0), 0.2), edge, glyph_logout,
                                   WHITE),
    }


def skins():
    gray_top, gray_bottom, gray_edge = hexrgb("f7f8fa"), hexrgb("d9dee6"), hexrgb("7d8794")
    out = {
        "login.bmp": login_skin(),
        "button_login.bmp": strip(84, 30, mix(BLUE, WHITE, 0.1), NAVY, NAVY_DARK),
        "button_quit.bmp": strip(84, 30, gray_top, gray_bottom, gray_edge),
        "button_find.bmp": strip(84, 24, gray_top, gray_bottom, gray_edge),
        "button_service.bmp": strip(96, 22, PAPER, SKY, LINE),
        "button_remote.bmp": strip(96, 22, PAPER, SKY, LINE),
        "logout.bmp": logout_skin(),
        "button_ok.bmp": strip(72, 26, mix(BLUE, WHITE, 0.1), NAVY, NAVY_DARK),
        "button_cancel.bmp": strip(72, 26, gray_top, gray_bottom, gray_edge),
        "alarm_general.bmp": alarm_skin(False),
        "alarm_emergency.bmp": alarm_skin(True),
        "button_default.bmp": strip(60, 22, gray_top, gray_bottom, gray_edge, radius=2),
        "button_default_sell.bmp": strip(60, 22, mix(SELL_BLUE, WHITE, 0.2), SELL_BLUE,
                                         mix(SELL_BLUE, (0, 0, 0), 0.4), radius=2),
        "button_default_buying.bmp": strip(60, 22, mix(RED, WHITE, 0.2), RED, mix(RED, (0, 0, 0), 0.4), radius=2),
        "button_default_select.bmp": strip(60, 22, hexrgb("fff4d6"), hexrgb("f2cf73"), hexrgb("a4801f"), radius=2),
        "button_default_modify.bmp": strip(60, 22, mix(GREEN, WHITE, 0.25), GREEN, mix(GREEN, (0, 0, 0), 0.4),
                                           radius=2),
        "button_default_cancel.bmp": strip(60, 22, mix(AMBER, WHITE, 0.25), AMBER, mix(AMBER, (0, 0, 0), 0.4),
                                           radius=2),
        "button_default_liquidation.bmp": strip(60, 22, hexrgb("6b5b95"), hexrgb("4a3d70"), hexrgb("2e2547"),
                                                radius=2),
        "Chart\\button_chart_zoomin.bmp": strip(22, 22, gray_top, gray_bottom, gray_edge, glyph_plus),
        "Chart\\button_chart_zoomout.bmp": strip(22, 22, gray_top, gray_bottom, gray_edge,
                                                 lambda cv, x, y, c: glyph_plus(cv, x, y, c, True)),
        "Chart\\button_chart_zoomall.bmp": strip(22, 22, gray_top, gray_bottom, gray_edge, glyph_all),
        "Button\\button_change_expcode.bmp": strip(56, 20, gray_top, gray_bottom, gray_edge, radius=2),
        "Button\\button_change_future.bmp": strip(56, 20, mix(TEAL, WHITE, 0.6), mix(TEAL, WHITE, 0.3),
                                                  TEAL, radius=2),
        "Button\\button_change_option.bmp.bmp": strip(56, 20, mix(AMBER, WHITE, 0.6), mix(AMBER, WHITE, 0.3),
                                                      mix(AMBER, (0, 0, 0), 0.3), radius=2),
        "Button\\button_change_call.bmp": strip(56, 20, mix(RED, WHITE, 0.6), mix(RED, WHITE, 0.3), RED, radius=2),
        "Button\\button_change_put.bmp": strip(56, 20, mix(SELL_BLUE, WHITE, 0.6), mix(SELL_BLUE, WHITE, 0.3),
                                               SELL_BLUE, radius=2),
    }
    type1 = [BLUE, hexrgb("3f8f6a"), hexrgb("b5652f"), hexrgb("7b4fa3"), hexrgb("56606b")]
    for i, c in enumerate(type1, 1):
        out["Button\\button_type1_%02d.bmp" % i] = strip(64, 24, mix(c, WHITE, 0.25), c, mix(c, (0, 0, 0), 0.4))
    type2 = [hexrgb("eef2f7"), hexrgb("e9f5ee"), hexrgb("fbf0e6"), hexrgb("f2ecf8")]
    for i, c in enumerate(type2, 1):
        out["Button\\button_type2_%02d.bmp" % i] = strip(64, 24, c, mix(c, (0, 0, 0), 0.12), gray_edge)
    for theme in THEMES:
        for name, cv in theme_buttons(theme).items():
            out[theme + "\\" + name] = cv
    return out


# ---------------------------------------------------------------- icons

def icon(size, draw):
    cv = Canvas(size, size, (0, 0, 0))
    cv.alpha = [[0] * size for _ in range(size)]
    # supersampled coverage so the round shapes have soft edges
    ss = 4
    for y in range(size):
        for x in range(size):
            acc = [0, 0, 0]
            cover = 0
            for j in range(ss):
                for i in range(ss):
                    c = draw((x + (i + 0.5) / ss) / size, (y + (j + 0.5) / ss) / size)
                    if c is not None:
                        cover += 1
                        for k in range(3):
                            acc[k] += c[k]
            if cover:
                cv.px[y][x] = tuple(v // cover for v in acc)
                cv.alpha[y][x] = 255 * cover // (ss * ss)
    return cv


def disc(bg_top, bg_bottom, mark):
    def draw(u, v):
        du, dv = u - 0.5, v - 0.5
        r = math.hypot(du, dv)
        if r > 0.47:
            return None
        if r > 0.43:
            return mix(bg_bottom, (0, 0, 0), 0.35)
        m = mark(du, dv)
        if m:
            return m
        return mix(bg_top, bg_bottom, v)
    return draw


def mark_t(du, dv):
    # the "T" of the program's mark
    if -0.24 < du < 0.24 and -0.24 < dv < -0.12:
        return WHITE
    if -0.06 < du < 0.06 and -0.24 < dv < 0.26:
        return WHITE
    return None


def mark_check(du, dv):
    # two strokes of a tick
    def near(ax, ay, bx, by, w):
        px, py = du - ax, dv - ay
        lx, ly = bx - ax, by - ay
        t = max(0.0, min(1.0, (px * lx + py * ly) / (lx * lx + ly * ly)))
        return math.hypot(px - lx * t, py - ly * t) < w
    if near(-0.2, 0.0, -0.05, 0.16, 0.065) or near(-0.05, 0.16, 0.22, -0.16, 0.065):
        return WHITE
    return None


def mark_cross(du, dv):
    if abs(abs(du) - abs(dv)) < 0.07 and abs(du) < 0.2:
        return WHITE
    return None


def mark_home(du, dv):
    if dv < 0 and abs(du) < 0.26 + dv * 1.1 and dv > -0.26:
        return WHITE
    if 0 <= dv < 0.22 and abs(du) < 0.17:
        if abs(du) < 0.05 and dv > 0.08:
            return None
        return WHITE
    return None


def mark_star(du, dv):
    a = math.atan2(dv, du) + math.pi / 2
    r = math.hypot(du, dv)
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 0.12 + 0.16 * abs(1 - 2 * k) ** 1.6
    return WHITE if r < edge else None


def mark_globe(du, dv):
    r = math.hypot(du, dv)
    if abs(r - 0.25) < 0.035:
        return WHITE
    if abs(du) < 0.03 and r < 0.25:
        return WHITE
    if abs(dv) < 0.03 and r < 0.25:
        return WHITE
    if r < 0.25 and abs(math.hypot(du * 2.2, dv) - 0.25) < 0.035:
        return WHITE
    return None


def mark_gear(du, dv):
    r = math.hypot(du, dv)
    a = math.atan2(dv, du)
    teeth = 0.25 if math.cos(a * 8) > 0.2 else 0.2
    if r < teeth and r > 0.09:
        return WHITE
    return None


def icons():
    sets = {
        "skin.ico": disc(mix(BLUE, WHITE, 0.2), NAVY, mark_t),
        "skin_inactive.ico": disc(hexrgb("a7b0bb"), hexrgb("66707c"), mark_t),
        "ok.ico": disc(mix(GREEN, WHITE, 0.2), mix(GREEN, (0, 0, 0), 0.2), mark_check),
        "close.ico": disc(mix(RED, WHITE, 0.2), mix(RED, (0, 0, 0), 0.2), mark_cross),
        "home.ico": disc(mix(BLUE, WHITE, 0.25), BLUE, mark_home),
        "favorites.ico": disc(hexrgb("f2b33d"), hexrgb("c07d07"), mark_star),
        "internet.ico": disc(mix(TEAL, WHITE, 0.2), mix(TEAL, (0, 0, 0), 0.2), mark_globe),
        "setting.ico": disc(hexrgb("7d8794"), hexrgb("4a525c"), mark_gear),
    }
    return {name: [icon(s, draw) for s in (16, 24, 32)] for name, draw in sets.items()}


# ---------------------------------------------------------------- sounds

RATE = 22050


def tone_samples(notes, volume=0.45):
    """notes: list of (frequency or 0 for a rest, seconds)."""
    out = []
    for freq, secs in notes:
        n = int(RATE * secs)
        for i in range(n):
            t = i / RATE
            env = min(1.0, i / (RATE * 0.005)) * math.exp(-3.5 * t / max(secs, 0.01))
            v = 0.0
            if freq:
                v = math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(4 * math.pi * freq * t)
            out.append(int(max(-1.0, min(1.0, v * env * volume / 1.25)) * 32767))
    return out


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


SOUNDS = {
    "Contract(Sell).wav": [(880, 0.12), (660, 0.22)],
    "Contract(Buying).wav": [(660, 0.12), (880, 0.22)],
    "Contract(Modify).wav": [(740, 0.1), (0, 0.04), (740, 0.16)],
    "Contract(Cancel).wav": [(523, 0.1), (392, 0.22)],
    "Order(Sell).wav": [(587, 0.18)],
    "Order(Buying).wav": [(784, 0.18)],
    "Order(Error).wav": [(220, 0.14), (0, 0.04), (220, 0.2)],
    "Deposit(Alarm).wav": [(659, 0.14), (784, 0.14), (1047, 0.3)],
}


# ---------------------------------------------------------------- the Updater's resources

UPDATER_RES = os.path.join(HERE, "..", "..", "updater", "res")


def updater_skin():
    """The update window: the progress bar stands at (20, 62)-(380, 80), the file name below."""
    w, h = 400, 130
    cv = window_skin(w, h, "Tavrin 업데이트", "최신 파일을 받고 있습니다", NAVY, NAVY_DARK, 42, 10)
    cv.frame(18, 60, w - 18, 82, LINE)
    cv.hline(16, w - 16, 112, LINE)
    return cv


def progress_skin():
    """Nine slices of 8 x 16: edge, done caps and fill, middle mark, empty track, edge."""
    a, h = 8, 16
    cv = Canvas(a * 9, h, WHITE)
    track_top, track_bottom = hexrgb("eef2f7"), hexrgb("d6dee9")
    done_top, done_bottom = mix(BLUE, WHITE, 0.35), mix(BLUE, NAVY, 0.35)
    for i in range(9):
        x0 = i * a
        done = i in (1, 2, 3, 4, 5, 6)
        cv.vgradient(x0, 0, x0 + a, h, done_top if done else track_top, done_bottom if done else track_bottom)
    cv.rect(0, 0, 1, h, LINE)                      # 0: left edge
    cv.rect(8 * a + a - 1, 0, 9 * a, h, LINE)      # 8: right edge
    cv.rect(a, 0, a + 1, h, mix(BLUE, NAVY, 0.5))  # 1: the done part's left cap
    cv.rect(6 * a + a - 1, 0, 7 * a, h, mix(BLUE, NAVY, 0.5))  # 6: its right cap
    for y in range(4, h - 4):                      # 3: a grip in the middle of the done part
        if y % 3 == 1:
            cv.rect(3 * a + 2, y, 3 * a + 6, y + 1, mix(WHITE, BLUE, 0.3))
    for i in range(9):                             # a highlight along the top
        cv.hline(i * a, i * a + a, 1, mix(WHITE, done_top if i in (1, 2, 3, 4, 5, 6) else track_top, 0.4))
    return cv


def staff_skin():
    """The administrator's choice: radios at y 60, server combo at (105, 98), details from (105, 131)."""
    w, h = 340, 252
    cv = window_skin(w, h, "관리자 접속설정", "Tavrin", hexrgb("3c4f59"), SLATE, 44, 10)
    cv.rect(30, 56, w - 30, 84, (210, 210, 210))
    cv.text("서버", 40, 108, INK, 12, True, "lm")
    for i, label in enumerate(("IP1", "IP2", "PORT", "PATCH")):
        y = 131 + 19 * i
        cv.text(label, 40, y + 8, INK, 11, True, "lm")
        cv.rect(105, y, 236, y + 16, WHITE)
        cv.frame(105, y, 236, y + 16, LINE)
    cv.hline(16, w - 16, 206, LINE)
    return cv


def updater_icons():
    return {
        "Updater.ico": [icon(s, disc(mix(BLUE, WHITE, 0.2), NAVY, mark_t)) for s in (16, 32)],
        "file_new.ico": [icon(32, disc(mix(GREEN, WHITE, 0.2), mix(GREEN, (0, 0, 0), 0.2), mark_star))],
        "file_changed.ico": [icon(32, disc(hexrgb("f2b33d"), hexrgb("c07d07"), mark_check))],
        "file_same.ico": [icon(32, disc(hexrgb("a7b0bb"), hexrgb("66707c"), mark_check))],
    }


def updater_resources():
    gray_top, gray_bottom, gray_edge = hexrgb("f7f8fa"), hexrgb("d9dee6"), hexrgb("7d8794")
    bitmaps = {
        "updater.bmp": updater_skin(),
        "progress.bmp": progress_skin(),
        "staff.bmp": staff_skin(),
        # The captions are drawn here: the Updater's 8-bit button would show them in the system's
        # code page, which need not be Korean.
        "staff_ok.bmp": strip(72, 26, mix(TEAL, WHITE, 0.1), SLATE, hexrgb("1e2a30"), glyph_text("접속", 12), WHITE),
        "staff_cancel.bmp": strip(72, 26, gray_top, gray_bottom, gray_edge, glyph_text("취소", 12)),
    }
    for name, cv in bitmaps.items():
        write_bmp(cv, os.path.join(UPDATER_RES, name))
    for name, images in updater_icons().items():
        write_ico(images, os.path.join(UPDATER_RES, name))


def main():
    for name, cv in skins().items():
        write_bmp(cv, os.path.join(OUT, "Images", "Skin", *name.split("\\")))
    for name, images in icons().items():
        write_ico(images, os.path.join(OUT, "Images", "Icon", name))
    for name, notes in SOUNDS.items():
        write_wav(os.path.join(OUT, "Sound", name), tone_samples(notes))
    updater_resources()


if __name__ == "__main__":
    main()
