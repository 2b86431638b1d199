"""The picture is sharp at every size: in a 1000x800 window (between whole
scales) and a 640x480 one (below the screen's own size) a glyph's strokes keep
one weight across the closing line, read back from the browser's screenshot.
Each vertical stroke of the line's letters (a run of lit pixels with the same
run above and below it) is measured as the ink the screenshot shows for it,
from halfway to the stroke before it to halfway to the one after; divided by
the stroke's width in the screen's pixels, that is the same for every stroke
when every pixel column is drawn alike. A picture drawn at a scale that is not
a whole number with sharp pixels draws some columns twice as wide as others
(or drops them below 1x), and the test's own measure is shown to find that."""

import web_support as web

CLOSING_LINE = "Don't take offense - It's only a game"
# What sharp allows between the ink per pixel of two strokes: at 1x or more,
# and below it, where a pixel of the picture takes parts of two of the screen's
# columns and smooth reduction cannot keep every stroke's weight exactly.
# Uneven columns reach 1.5 (a column drawn 3 pixels wide beside ones 2 wide)
# and 2 (one dropped, or drawn twice as wide).
MOST_RATIO = 1.3
MOST_RATIO_BELOW_1X = 1.6
WIDTH = web.COLUMNS * web.GLYPH_WIDTH


def source_row(glyphs, codes, y):
    """The screen's pixel row y of a text row: lit or not, 720 of them."""
    lit = []
    for code in codes:
        bits = glyphs[code][y]
        lit.extend(bits >> (web.GLYPH_WIDTH - 1 - x) & 1 for x in range(web.GLYPH_WIDTH))
    return lit


def strokes(glyphs, codes):
    """(glyph row, first pixel, end, room before, room after) of each vertical stroke of the text row."""
    found = []
    for y in range(1, web.GLYPH_HEIGHT - 1):
        above, here, below = (source_row(glyphs, codes, y + d) for d in (-1, 0, 1))
        x = 0
        while x < WIDTH:
            if not here[x]:
                x += 1
                continue
            start = x
            while x < WIDTH and here[x]:
                x += 1
            before = start - next((at + 1 for at in range(start - 1, -1, -1) if here[at]), 0)
            after = next((at for at in range(x, WIDTH) if here[at]), WIDTH) - x
            # Only a stroke with the same pixels above and below it, over all its room.
            first, end = start - before // 2, x + after // 2
            if before >= 2 and after >= 2 and above[first:end] == here[first:end] == below[first:end]:
                found.append((y, start, x, before // 2 * 2, after // 2 * 2))
    return found


def ink_per_pixel(shot, picture, row, stroke):
    """The stroke's ink in the screenshot (green channel), per screen pixel of its width."""
    width, height, pixels = shot
    left, top, shown_width, shown_height = picture
    across = shown_width / WIDTH
    down = shown_height / (web.ROWS * web.GLYPH_HEIGHT)
    y, start, end, before, after = stroke
    x0 = left + (start - before / 2) * across
    x1 = left + (end + after / 2) * across
    y0 = round(top + (row * web.GLYPH_HEIGHT + y) * down)
    y1 = max(y0 + 1, round(top + (row * web.GLYPH_HEIGHT + y + 1) * down))
    ink = 0.0
    for x in range(int(x0), int(x1) + 1):
        part = min(x + 1, x1) - max(x, x0)  # the share of this screen column inside the stroke's room
        if part <= 0:
            continue
        ink += part * sum(pixels[(yy * width + x) * 3 + 1] for yy in range(y0, y1))
    return ink / ((end - start) * (y1 - y0))


def worst_ratio(shot, picture, glyphs, codes, row):
    """The largest ratio between two strokes' ink per pixel, comparing strokes of one glyph row only."""
    by_row = {}
    for stroke in strokes(glyphs, codes):
        by_row.setdefault(stroke[0], []).append(ink_per_pixel(shot, picture, row, stroke))
    worst = (1.0, None)
    for y, inks in by_row.items():
        if len(inks) >= 2 and max(inks) / max(1e-9, min(inks)) > worst[0]:
            worst = (max(inks) / max(1e-9, min(inks)), 'glyph row %d, %d strokes: %.0f to %.0f'
                     % (y, len(inks), min(inks), max(inks)))
    return worst


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    glyphs = web.read_glyphs(site)
    for width, height in ((1000, 800), (640, 480)):
        page = web.Page(site, width, height)
        try:
            page.open('?speed=1&mute')
            page.wait_for('the selection screen', lambda: page.shows('Name:') and page.waiting() == 'timed')
            page.keys(['\ue00c'])  # Esc
            page.wait_for('the closing line', lambda: page.text()[0].startswith(CLOSING_LINE))
            page.run("document.getElementById('again').blur()")
            picture = web.rect(page, '#picture')
            shot = web.screenshot(page)
            codes = [code for code, _ in page.cells()[:web.COLUMNS]]
            ratio, where = worst_ratio(shot, picture, glyphs, codes, 0)
            scale = picture[2] / 720
            most = MOST_RATIO if scale >= 1 else MOST_RATIO_BELOW_1X
            checks.check(ratio <= most,
                         '%dx%d window, picture at %.3fx: each letter of the closing line is drawn alike '
                         'wherever it stands (worst %.2f: %s)' % (width, height, scale, ratio, where))
            # The test's own measure tells a picture drawn with uneven columns: the screen
            # shown at the same size with sharp pixels and no whole-number enlargement.
            page.run('''const p = document.getElementById('picture');
                        p.width = 720; p.height = 400; p.style.imageRendering = 'pixelated';
                        p.getContext('2d').drawImage(document.getElementById('screen'), 0, 0);''')
            uneven, where = worst_ratio(web.screenshot(page), picture, glyphs, codes, 0)
            checks.check(uneven > most, '%dx%d window: the measure finds the uneven columns of a picture '
                         'scaled by %.3f with sharp pixels (worst %.2f: %s)' % (width, height, scale, uneven, where))
        finally:
            page.close()
    checks.finish()


if __name__ == '__main__':
    main()
