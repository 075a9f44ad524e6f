#!/usr/bin/python3
"""Draws the example's pictures and synthesises its sounds, into game/. Needs Pillow and oggenc."""

import math
import struct
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw

GAME = Path(__file__).parent / "game"
WIDTH, HEIGHT = 800, 600
SAMPLE_RATE = 22050
OVERSAMPLING = 4


def blend(a, b, share):
    return tuple(round(x + (y - x) * share) for x, y in zip(a, b))


def sea():
    picture = Image.new("RGB", (WIDTH * OVERSAMPLING, HEIGHT * OVERSAMPLING))
    width, height = picture.size
    draw = ImageDraw.Draw(picture)
    for y in range(height):
        draw.line([(0, y), (width, y)], fill=blend((38, 150, 190), (8, 36, 84), y / height))
    for level, waves, colour in [(0.84, 1.4, (9, 42, 82)), (0.90, 2.3, (6, 27, 60))]:
        ridge = [(x, height * (level + 0.025 * math.sin(x / width * waves * math.tau))) for x in range(width)]
        draw.polygon(ridge + [(width, height), (0, height)], fill=colour)
    return picture.resize((WIDTH, HEIGHT), Image.LANCZOS)


def bubble(size):
    def pixel(x, y):
        distance = math.hypot(x, y)
        glint = max(0.0, 1 - math.hypot(x + 0.38, y + 0.42) / 0.28)
        alpha = min(1.0, 0.12 + 0.7 * distance**6 + 1.4 * glint) if distance <= 1 else 0
        return blend((190, 235, 255), (255, 255, 255), glint) + (round(255 * alpha),)

    side = size * OVERSAMPLING
    axis = [2 * (i + 0.5) / side - 1 for i in range(side)]
    picture = Image.new("RGBA", (side, side))
    picture.putdata([pixel(x, y) for y in axis for x in axis])
    return picture.resize((size, size), Image.LANCZOS)


def pop(t):
    return 0.7 * math.exp(-35 * t) * math.sin(math.tau * (450 + 3500 * t) * t)


def save_picture(name, picture):
    (GAME / "images").mkdir(exist_ok=True)
    picture.save(GAME / "images" / name, optimize=True)


def save_sound(name, wave, seconds):
    (GAME / "sounds").mkdir(exist_ok=True)
    samples = [round(32767 * wave(i / SAMPLE_RATE)) for i in range(round(seconds * SAMPLE_RATE))]
    command = ["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={SAMPLE_RATE}", "--serial=1"]
    raw = struct.pack(f"<{len(samples)}h", *samples)
    subprocess.run(command + ["-o", GAME / "sounds" / name, "-"], input=raw, check=True)


save_picture("sea.png", sea())
save_picture("bubble.png", bubble(72))
save_picture("icon.png", bubble(32))
save_sound("pop.ogg", pop, 0.15)
