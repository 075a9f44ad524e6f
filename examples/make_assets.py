#!/usr/bin/python3
"""Draws the example's pictures and synthesises its sounds, into game/. Needs Pillow, oggenc and the DejaVu fonts."""

import math
import random
import struct
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

GAME = Path(__file__).parent / "game"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SCREEN = (800, 600)
SAMPLE_RATE = 22050
ZOOM = 4  # Everything is drawn this much larger and then reduced, which smooths its edges.

# The palette. cfg/globals.cfg has the same colours for texts.
WHITE = (255, 255, 255)
FOAM = (226, 246, 255)
AQUA = (112, 214, 236)
LAGOON = (34, 150, 190)
OCEAN = (24, 104, 160)
NAVY = (14, 52, 96)
ABYSS = (7, 28, 60)
GOLD = (255, 204, 92)
CORAL = (246, 122, 84)
PLUM = (150, 78, 170)


def blend(a, b, share):
    return tuple(round(x + (y - x) * share) for x, y in zip(a, b))


def around(x, y, radius):
    return (x - radius, y - radius, x + radius, y + radius)


def polar(x, y, radius, turns):
    return (x + radius * math.cos(turns * math.tau), y + radius * math.sin(turns * math.tau))


class Art:
    """A picture that is painted in layers. A paint is a colour, or a pair of colours for a vertical gradient."""

    def __init__(self, width, height):
        self.size = (width, height)
        self.image = Image.new("RGBA", (width * ZOOM, height * ZOOM))

    def paint(self, shape, paint, alpha=1.0, blur=0):
        mask = Image.new("L", self.image.size)
        shape(ImageDraw.Draw(mask))
        if blur:
            mask = mask.filter(ImageFilter.GaussianBlur(blur * ZOOM))
        box = mask.getbbox()
        if not box:
            return
        mask = mask.crop(box)
        top, bottom = paint if len(paint) == 2 else (paint, paint)
        column = Image.new("RGB", (1, mask.height))
        column.putdata([blend(top, bottom, y / mask.height) for y in range(mask.height)])
        layer = column.resize(mask.size)
        layer.putalpha(mask.point(lambda value: round(value * alpha)))
        self.image.alpha_composite(layer, box[:2])

    def box(self, box, radius, paint, **style):
        corners = [round(v * ZOOM) for v in box]
        corners = corners[:2] + [v - 1 for v in corners[2:]]
        self.paint(lambda draw: draw.rounded_rectangle(corners, round(radius * ZOOM), 255), paint, **style)

    def oval(self, box, paint, ring=0, **style):
        corners = [v * ZOOM for v in box]
        self.paint(lambda draw: draw.ellipse(corners, None if ring else 255, 255, round(ring * ZOOM)), paint, **style)

    def polygon(self, points, paint, **style):
        self.paint(lambda draw: draw.polygon([(x * ZOOM, y * ZOOM) for x, y in points], 255), paint, **style)

    def line(self, points, width, paint, **style):
        def shape(draw):
            zoomed = [(x * ZOOM, y * ZOOM) for x, y in points]
            draw.line(zoomed, 255, round(width * ZOOM))
            for x, y in zoomed:
                draw.ellipse(around(x, y, width * ZOOM / 2 - 0.5), 255)

        self.paint(shape, paint, **style)

    def text(self, x, y, words, size, paint, outline=0, **style):
        """(x, y) is the middle of the text."""
        font = ImageFont.truetype(FONT, size * ZOOM)
        place = (x * ZOOM, y * ZOOM)
        self.paint(lambda draw: draw.text(place, words, 255, font, "mm", stroke_width=outline * ZOOM), paint, **style)

    def done(self):
        return self.image.reduce(ZOOM)


def sheet(frames):
    width, height = frames[0].size
    result = Image.new("RGBA", (width * len(frames), height))
    for index, frame in enumerate(frames):
        result.paste(frame, (index * width, 0))
    return result


# What lives in the sea


def bubble(art, x, y, radius, tint=AQUA):
    art.oval(around(x, y, radius), (tint, FOAM), alpha=0.2)
    art.oval(around(x, y, radius * 0.94), tint, ring=radius * 0.16, alpha=0.5, blur=radius * 0.05)
    art.oval(around(x, y, radius), (WHITE, tint), ring=max(1, radius * 0.05), alpha=0.9)
    for start, end, alpha in [(0.54, 0.68, 0.9), (0.07, 0.16, 0.4)]:
        glint = [polar(x, y, radius * 0.7, start + (end - start) * step / 10) for step in range(11)]
        art.line(glint, max(1, radius * 0.12), WHITE, alpha=alpha)


def pearl(art, x, y, radius):
    art.oval(around(x, y, radius * 0.62), GOLD, alpha=0.7, blur=radius * 0.12)
    art.oval(around(x, y, radius * 0.48), ((255, 246, 214), (240, 168, 60)))
    art.oval(around(x - radius * 0.16, y - radius * 0.18, radius * 0.11), WHITE)
    art.oval(around(x, y, radius), (WHITE, GOLD), ring=radius * 0.06, alpha=0.9)
    art.oval(around(x, y, radius * 0.94), GOLD, ring=radius * 0.14, alpha=0.35, blur=radius * 0.05)


def urchin(art, x, y, radius):
    spines = [polar(x, y, radius * (0.52 if i % 2 else 1), i / 32) for i in range(32)]
    art.polygon(spines, (blend(PLUM, WHITE, 0.4), PLUM))
    art.oval(around(x, y, radius * 0.6), (PLUM, blend(PLUM, ABYSS, 0.55)))
    for side in (-1, 1):
        art.oval(around(x + side * radius * 0.22, y, radius * 0.16), WHITE)
        art.oval(around(x + side * radius * 0.19, y + radius * 0.03, radius * 0.08), ABYSS)
        brow = [(x + side * radius * 0.38, y - radius * 0.24), (x + side * radius * 0.08, y - radius * 0.12)]
        art.line(brow, radius * 0.07, ABYSS)


def popping(draw, colour, size=80, frames=6):
    """The thing itself, and then the frames of its burst."""
    middle = size / 2
    arts = [Art(size, size) for _ in range(frames)]
    draw(arts[0], middle, middle, middle - 6)
    for index, art in enumerate(arts[1:], 1):
        share = index / frames
        art.oval(around(middle, middle, middle * (0.45 + 0.4 * share)), colour, ring=2, alpha=0.6 * (1 - share))
        for drop in range(10):
            x, y = polar(middle, middle, middle * (0.6 + 0.4 * share), drop / 10)
            art.oval(around(x, y, 1 + 4 * (1 - share)), colour, alpha=1.1 - share)
    return sheet([art.done() for art in arts])


def single(draw, size):
    art = Art(size, size)
    draw(art, size / 2, size / 2, size / 2 - 1)
    return art.done()


def fish(phase):
    art = Art(72, 44)
    tail = 6 + 3 * math.sin(phase * math.tau)
    art.polygon([(26, 22), (tail, 8), (tail + 5, 22), (tail, 36)], (GOLD, CORAL))
    art.polygon([(30, 12), (35, 2), (50, 10)], CORAL)
    art.oval((20, 8, 68, 37), (GOLD, CORAL))
    art.polygon([(46, 24), (34 + tail / 3, 23), (37 + tail / 3, 32)], blend(CORAL, ABYSS, 0.15))
    art.oval(around(57, 19, 4), WHITE)
    art.oval(around(58, 19, 2.2), ABYSS)
    return art.done()


def sea():
    width, height = SCREEN
    art = Art(*SCREEN)
    art.box((0, 0, width, height), 0, (LAGOON, blend(NAVY, ABYSS, 0.4)))
    for x, spread in [(90, 50), (250, 90), (470, 40), (600, 80)]:
        ray = [(x, 0), (x + spread, 0), (x + spread * 2.2 + 130, height), (x + 130, height)]
        art.polygon(ray, (FOAM, NAVY), alpha=0.1, blur=8)

    def dune(level, waves, colour):
        ridge = [(x, level + 16 * math.sin(x / width * waves * math.tau + level)) for x in range(0, width + 1, 4)]
        art.polygon(ridge + [(width, height), (0, height)], colour)

    def weeds(places, colour):
        for x in places:
            tall = chance.uniform(110, 250)
            shares = [i / 40 for i in range(41)]
            spine = [(x + 9 * math.sin(9 * up + x), height - tall * up, 9 * (1 - up**3)) for up in shares]
            art.polygon([(x - w, y) for x, y, w in spine] + [(x + w, y) for x, y, w in reversed(spine)], colour)

    chance = random.Random(4)
    dune(500, 1.3, (blend(NAVY, OCEAN, 0.15), NAVY))
    weeds([30, 96, 150, 655, 716, 778], ((22, 104, 128), NAVY))
    dune(535, 1.8, (blend(NAVY, ABYSS, 0.45), ABYSS))
    weeds([58, 122, 688, 750], ((30, 140, 132), ABYSS))
    dune(580, 2.4, ABYSS)
    return art.done()


def logo():
    art = Art(520, 150)
    for x, y, radius in [(36, 100, 22), (20, 52, 11), (478, 46, 30), (500, 104, 13), (432, 16, 9)]:
        bubble(art, x, y, radius)
    art.text(256, 84, "Bubbles", 88, ABYSS, outline=6, alpha=0.45, blur=4)
    art.text(256, 78, "Bubbles", 88, NAVY, outline=6)
    art.text(256, 78, "Bubbles", 88, (WHITE, AQUA))
    return art.done()


def splash():
    art = Art(*SCREEN)
    art.text(400, 356, "Pop them before they get away", 22, FOAM)
    picture = Image.alpha_composite(sea(), art.done())
    picture.alpha_composite(logo(), (140, 180))
    return picture


def credits_page():
    art = Art(*SCREEN)
    art.box((0, 0) + SCREEN, 0, (NAVY, ABYSS))
    pearl(art, 400, 216, 52)
    art.text(400, 312, "made with", 20, AQUA)
    art.text(400, 360, "Korvane", 56, FOAM)
    return art.done()


# The interface


def button(caption, size=(130, 44), font_size=17, colour=OCEAN):
    """Four looks: normal, pressed, under the pointer, disabled."""
    width, height = size
    radius = (height - 8) / 2
    frames = []
    for face, ink, sunk in [
        (colour, WHITE, 0),
        (blend(colour, ABYSS, 0.2), FOAM, 2),
        (blend(colour, WHITE, 0.2), WHITE, 0),
        (blend(NAVY, FOAM, 0.1), blend(NAVY, FOAM, 0.4), 0),
    ]:
        art = Art(width, height)
        top, bottom = 1 + sunk, height - 6 + sunk
        art.box((3, 5, width - 3, height - 2), radius, ABYSS, alpha=0.5, blur=1)
        art.box((2, top, width - 2, bottom), radius, (blend(face, WHITE, 0.55), blend(face, WHITE, 0.1)))
        inside = (3.5, top + 1.5, width - 3.5, bottom - 1.5)
        art.box(inside, radius - 1.5, (blend(face, WHITE, 0.16), blend(face, ABYSS, 0.12)))
        art.text(width / 2, (top + bottom) / 2 + 1, caption, font_size, ABYSS, alpha=0.4)
        art.text(width / 2, (top + bottom) / 2, caption, font_size, ink)
        frames.append(art.done())
    return sheet(frames)


def arrow_button(direction):
    frames = []
    for ink in [AQUA, GOLD, WHITE, OCEAN]:
        art = Art(20, 20)
        art.line([(5, 10 - 2.5 * direction), (10, 10 + 2.5 * direction), (15, 10 - 2.5 * direction)], 2.5, ink)
        frames.append(art.done())
    return sheet(frames)


def check_box():
    """Four looks: clear and ticked, and both again disabled."""
    frames = []
    for rim, tick in [(AQUA, None), (AQUA, GOLD), (OCEAN, None), (OCEAN, OCEAN)]:
        art = Art(28, 28)
        art.box((1, 1, 27, 27), 7, rim)
        art.box((3, 3, 25, 25), 5, ABYSS)
        if tick:
            art.line([(8, 14.5), (12.5, 19), (20, 9.5)], 3.5, tick)
        frames.append(art.done())
    return sheet(frames)


def slider_track(paint):
    art = Art(240, 28)
    art.box((4, 9, 236, 19), 5, paint)
    return art.done()


def slider_knob():
    art = Art(28, 28)
    art.oval(around(14, 15, 11), ABYSS, alpha=0.6, blur=1)
    art.oval(around(14, 14, 11), ((255, 246, 214), GOLD))
    return art.done()


def panel(rim, face):
    """Three by three tiles, from which a dialog of any size is put together."""
    art = Art(60, 60)
    art.box((4, 4, 56, 56), 14, ABYSS, alpha=0.6, blur=1.5)
    art.box((5, 5, 55, 55), 14, rim)
    art.box((7, 7, 53, 53), 12, face)
    return art.done()


def plate():
    art = Art(170, 44)
    art.box((0, 0, 170, 44), 22, AQUA)
    art.box((2, 2, 168, 42), 20, NAVY)
    return art.done()


def rules_pictures():
    pages = [Art(460, 130) for _ in range(3)]
    for art in pages:
        art.box((0, 0, 460, 130), 12, (OCEAN, blend(OCEAN, NAVY, 0.6)))
    for x, y, radius in [(70, 84, 20), (130, 48, 28), (215, 66, 42), (395, 80, 26)]:
        bubble(pages[0], x, y, radius)
    pages[0].text(300, 65, "+1", 32, WHITE)
    pearl(pages[1], 85, 65, 40)
    pages[1].text(165, 65, "+5", 32, GOLD)
    urchin(pages[1], 295, 65, 42)
    pages[1].text(375, 65, "\N{MINUS SIGN}3", 32, blend(CORAL, WHITE, 0.3))
    pages[2].oval(around(165, 65, 44), FOAM)
    pages[2].polygon([(165, 65)] + [polar(165, 65, 37, step / 60 - 0.25) for step in range(21)], CORAL)
    pages[2].line([(165, 32), (165, 65), polar(165, 65, 26, 1 / 12)], 4, NAVY)
    pages[2].polygon([polar(295, 69, 21 if i % 2 else 48, i / 10 - 0.25) for i in range(10)], ((255, 236, 170), GOLD))
    return sheet([art.done() for art in pages])


def pointer(paint):
    art = Art(24, 30)
    outline = [(2, 2), (2, 23), (7.5, 18.5), (11.5, 27), (15, 25.5), (11.5, 17), (18.5, 17)]
    art.line(outline + outline[:1], 3, ABYSS)
    art.polygon(outline, paint)
    return art.done()


def spinner(frames=8):
    arts = [Art(28, 28) for _ in range(frames)]
    for index, art in enumerate(arts):
        for dot in range(frames):
            art.oval(around(*polar(14, 14, 10, (index + dot) / frames), 3), FOAM, alpha=(dot + 1) / frames)
    return sheet([art.done() for art in arts])


# Sounds: lists of samples from -1 to 1


def sample(wave, seconds):
    count = round(seconds * SAMPLE_RATE)
    return [wave(i / SAMPLE_RATE) * min(1, i / 60, (count - i) / 400) for i in range(count)]


def chirp(start, sweep, decay, seconds):
    return sample(lambda t: 0.6 * math.exp(-decay * t) * math.sin(math.tau * (start + sweep * t) * t), seconds)


def bell(note, seconds):
    """`note` counts semitones from middle C."""
    speed = math.tau * 261.63 * 2 ** (note / 12)
    decay = 5 / seconds
    return sample(lambda t: math.exp(-decay * t) * (math.sin(speed * t) + 0.2 * math.sin(2 * speed * t)), seconds)


def mix(notes, seconds):
    """Each note is (start, samples, volume). What sounds past the end wraps round, so that a loop has no seam."""
    result = [0.0] * round(seconds * SAMPLE_RATE)
    for start, samples, volume in notes:
        for i, value in enumerate(samples, round(start * SAMPLE_RATE)):
            result[i % len(result)] += volume * value
    return result


def arpeggio(notes, step):
    return mix([(i * step, bell(note, 0.5), 0.3) for i, note in enumerate(notes)], len(notes) * step + 0.5)


def tune(beat=0.3):
    chords = [(0, 4, 7, 11), (-3, 0, 4, 7), (-7, -3, 0, 4), (-5, -1, 2, 7)]
    melody = [(16, 19), (16, 12), (17, 21), (19, 14)]
    notes = []
    for bar, (chord, tops) in enumerate(zip(chords, melody)):
        start = bar * 8 * beat
        notes.append((start, bell(chord[0] - 12, 3), 0.25))
        notes += [(start + i * beat, bell(chord[n], 1), 0.13) for i, n in enumerate([0, 1, 2, 3, 2, 3, 2, 1])]
        notes += [(start + i * 3 * beat, bell(note, 2), 0.14) for i, note in enumerate(tops)]
    return mix(notes, len(chords) * 8 * beat)


def save_picture(name, picture):
    path = GAME / "images" / name
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.suffix == ".jpg":
        picture.convert("RGB").save(path, quality=92, subsampling=0, optimize=True)
    else:
        picture.save(path, optimize=True)


def save_sound(name, samples):
    (GAME / "sounds").mkdir(exist_ok=True)
    command = ["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={SAMPLE_RATE}", "--serial=1"]
    raw = struct.pack(f"<{len(samples)}h", *(round(32767 * value) for value in samples))
    subprocess.run(command + ["-o", GAME / "sounds" / name, "-"], input=raw, check=True)


def main():
    pictures = {
        "sea.jpg": sea(),
        "splash.jpg": splash(),
        "credits.jpg": credits_page(),
        "logo.png": logo(),
        "icon.png": single(pearl, 32),
        "fizz.png": single(bubble, 22),
        "fish.png": sheet([fish(frame / 6) for frame in range(6)]),
        "bubble.png": popping(bubble, FOAM),
        "pearl.png": popping(pearl, GOLD),
        "urchin.png": popping(urchin, blend(PLUM, WHITE, 0.3)),
        "plate.png": plate(),
        "rules.png": rules_pictures(),
        "panel.png": panel(AQUA, NAVY),
        "toppanel.png": panel(GOLD, blend(NAVY, OCEAN, 0.3)),
        "checkbox.png": check_box(),
        "track_full.png": slider_track((AQUA, LAGOON)),
        "track_empty.png": slider_track(ABYSS),
        "knob.png": slider_knob(),
        "cursor_arrow.png": pointer((WHITE, AQUA)),
        "cursor_hand.png": pointer((WHITE, GOLD)),
        "cursor_wait.png": spinner(),
        "buttons/play.png": button("Play", (260, 68), 30, CORAL),
        "buttons/up.png": arrow_button(-1),
        "buttons/down.png": arrow_button(1),
    }
    for caption in ["Rules", "Options", "Players", "Quit"]:
        pictures[f"buttons/{caption.lower()}.png"] = button(caption, (200, 48), 19)
    for caption in ["OK", "Yes", "Done", "Retry", "Send", "Resume", "Again", "Update"]:
        pictures[f"buttons/{caption.lower()}.png"] = button(caption, colour=CORAL)
    for caption in ["Cancel", "No", "New", "Delete", "Back", "Next", "Info", "Share", "Menu"]:
        pictures[f"buttons/{caption.lower()}.png"] = button(caption)
    for name, picture in pictures.items():
        save_picture(name, picture)

    save_sound("click.ogg", chirp(700, 1500, 60, 0.08))
    save_sound("pop.ogg", chirp(450, 3500, 35, 0.15))
    save_sound("ouch.ogg", chirp(220, -180, 9, 0.35))
    save_sound("volume.ogg", chirp(450, 3500, 35, 0.4))
    save_sound("pearl.ogg", arpeggio([19, 24, 28], 0.06))
    save_sound("timeup.ogg", arpeggio([7, 12, 16, 19, 24], 0.11))
    save_sound("music.ogg", tune())


if __name__ == "__main__":
    main()
