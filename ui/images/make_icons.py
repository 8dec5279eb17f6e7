#!/usr/bin/env python3
"""Draws the module's icons with ImageMagick. Run it after changing a drawing; the PNGs are committed.

Icons that the buttons tint (edit, save, upload, date) are single-colour silhouettes.
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def draw(name, size, commands, background="none"):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    w, h = size
    args = ["convert", "-size", f"{w}x{h}", f"xc:{background}"]
    for c in commands:
        args += c
    args += ["-depth", "8", "-strip", path]
    subprocess.run(args, check=True)


def fill(colour, stroke="none", width=0):
    return ["-fill", colour, "-stroke", stroke, "-strokewidth", str(width)]


def shape(primitive):
    return ["-draw", primitive]


BLUE = "#528fce"

# Pencil.
draw("edit.png", (64, 64), [
    fill(BLUE), shape("polygon 14,42 42,14 50,22 22,50"),
    shape("polygon 45,11 49,7 57,15 53,19"),
    shape("polygon 11,45 19,53 8,56"),
    shape("rectangle 8,58 56,60"),
])

# Floppy disk with its label and shutter cut out.
draw("save.png", (64, 64), [
    fill(BLUE), shape("path 'M 8,12 Q 8,8 12,8 L 48,8 L 56,16 L 56,52 Q 56,56 52,56 L 12,56 Q 8,56 8,52 Z'"),
    fill("white"), shape("rectangle 18,8 44,24"),
    fill(BLUE), shape("rectangle 36,11 41,21"),
    fill("white"), shape("roundrectangle 16,34 48,52 2,2"),
    ["-fuzz", "1%", "-transparent", "white"],
])

# Arrow into a tray.
draw("upload.png", (64, 64), [
    fill(BLUE), shape("polygon 32,6 50,26 38,26 38,42 26,42 26,26 14,26"),
    shape("polygon 8,40 14,40 14,50 50,50 50,40 56,40 56,56 8,56"),
])

# Calendar sheet with rings and day cells.
draw("date.png", (64, 64), [
    fill(BLUE), shape("roundrectangle 8,12 56,56 4,4"),
    fill("white"), shape("rectangle 12,24 52,52"),
    fill(BLUE), shape("roundrectangle 18,6 23,18 2,2"), shape("roundrectangle 41,6 46,18 2,2"),
    shape("rectangle 16,28 24,34"), shape("rectangle 28,28 36,34"), shape("rectangle 40,28 48,34"),
    shape("rectangle 16,40 24,46"), shape("rectangle 28,40 36,46"),
    ["-fuzz", "1%", "-transparent", "white"],
])

# Gallery without pictures.
draw("Empty.png", (400, 300), [
    fill("#f4f6f8", "#d4d8dc", 2), shape("roundrectangle 100,50 300,200 10,10"),
    fill("#d4d8dc", "none"), shape("circle 250,95 250,113"),
    fill("#c4cad1"), shape("polygon 112,188 170,112 214,166 240,140 288,188"),
    ["-font", FONT, "-pointsize", "22", "-fill", "#9aa3ad", "-gravity", "north",
     "-annotate", "+0+225", "暂无效果图"],
])

# Gallery arrows: a chevron on a round, half-transparent disc; the black pair is shown under the mouse.
for side, pts in (("left", "38,18 24,32 38,46"), ("right", "26,18 40,32 26,46")):
    draw(f"{side}_arrow.png", (64, 64), [
        fill("rgba(120,120,120,0.35)"), shape("circle 32,32 32,4"),
        fill("none", "white", 6), ["-draw", f"polyline {pts}"],
    ])
    draw(f"{side}_arrow_black.png", (64, 64), [
        fill("rgba(0,0,0,0.7)"), shape("circle 32,32 32,4"),
        fill("none", "white", 6), ["-draw", f"polyline {pts}"],
    ])

# Sort arrow of the table header (points up: ascending).
draw("host/arrow.png", (10, 6), [fill("#666666"), shape("polygon 0,6 5,0 10,6")])

# Window tool bar: maximise, restore and close, each plain, hovered and pressed.
GLYPH = "#444444"
draw("host/window_toolbar/max.png", (30, 30), [fill("none", GLYPH, 1.5), shape("rectangle 10,10 20,20")])
draw("host/window_toolbar/max_hover.png", (30, 30), [fill("none", "#1464b4", 1.5), shape("rectangle 10,10 20,20")])
draw("host/window_toolbar/max_pressed.png", (30, 30), [fill("none", "#0b3f78", 2), shape("rectangle 10,10 20,20")])
draw("host/window_toolbar/normal.png", (30, 30), [
    fill("none", GLYPH, 1.5), shape("rectangle 9,12 18,21"), shape("polyline 12,12 12,9 21,9 21,18 18,18")])
draw("host/window_toolbar/normal_pressed.png", (30, 30), [
    fill("none", "#0b3f78", 2), shape("rectangle 9,12 18,21"), shape("polyline 12,12 12,9 21,9 21,18 18,18")])
draw("host/window_toolbar/close.png", (30, 30), [fill("none", GLYPH, 1.5), shape("line 10,10 20,20"), shape("line 20,10 10,20")])
draw("host/window_toolbar/close_hover.png", (30, 30), [
    fill("#e81123"), shape("rectangle 0,0 30,30"),
    fill("none", "white", 1.5), shape("line 10,10 20,20"), shape("line 20,10 10,20")])
draw("host/window_toolbar/close_pressed.png", (30, 30), [
    fill("#b00d1b"), shape("rectangle 0,0 30,30"),
    fill("none", "white", 2), shape("line 10,10 20,20"), shape("line 20,10 10,20")])
