#!/usr/bin/env python3
"""Draws the menu window's own bitmap resources (fill notifier skins, test-server menu button)."""
import struct, os

def write_bmp(path, w, h, pixel):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - w * 3)
        data += line
    head = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(head + info + data)

def notifier(header):
    def pixel(x, y):
        if x == 0 or y == 0 or x == 169 or y == 109:
            return (60, 60, 60)
        if y < 26:
            t = y / 26
            return tuple(int(c * (1 - 0.35 * t)) for c in header)
        return (246, 246, 240) if y < 100 else (226, 226, 218)
    return pixel

def menu_button(x, y):
    # Four 31-pixel faces side by side (normal, pressed, focused, disabled), an orange "TEST" look.
    face = x // 31
    base = [(230, 126, 34), (196, 96, 20), (240, 150, 60), (170, 170, 170)][min(face, 3)]
    if y in (0, 24) or x % 31 in (0, 30):
        return (90, 50, 10)
    return base

here = os.path.dirname(os.path.abspath(__file__))
write_bmp(os.path.join(here, "notifier_sell.bmp"), 170, 110, notifier((200, 50, 50)))
write_bmp(os.path.join(here, "notifier_buy.bmp"), 170, 110, notifier((40, 80, 190)))
write_bmp(os.path.join(here, "button_menu_test.bmp"), 124, 25, menu_button)
