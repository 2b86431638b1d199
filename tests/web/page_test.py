"""The game in headless Chromium, as a player meets it: the speed screen drawn
on the canvas in the VGA glyphs and colours, real key presses through the
browser, the selection screen, help with its hidden prompt, a match, Esc's
closing line and another game; a wrong address parameter's message."""

import os
import subprocess

import web_support as web
from selenium.webdriver.common.keys import Keys

CLOSING_LINE = "Don't take offense - It's only a game"


def render(cells, glyphs):
    """The 720x400 picture the cells must make: each glyph's pixels in the cell's VGA colour on black."""
    width = web.COLUMNS * web.GLYPH_WIDTH
    picture = bytearray(width * web.ROWS * web.GLYPH_HEIGHT * 3)
    for index, (code, color) in enumerate(cells):
        row, column = divmod(index, web.COLUMNS)
        ink = web.VGA_PALETTE[color & 15]
        for y in range(web.GLYPH_HEIGHT):
            bits = glyphs[code][y]
            at = ((row * web.GLYPH_HEIGHT + y) * width + column * web.GLYPH_WIDTH) * 3
            for x in range(web.GLYPH_WIDTH):
                if bits >> (web.GLYPH_WIDTH - 1 - x) & 1:
                    picture[at + 3 * x:at + 3 * x + 3] = bytes(ink)
    return bytes(picture)


def check_canvas(page, glyphs, checks, what):
    """The whole canvas against the cells the page showed, and one known cell on its own."""
    cells = page.cells()
    width, height, pixels = page.canvas_pixels()
    checks.check((width, height) == (720, 400), what + ': the canvas is 720x400 (%dx%d)' % (width, height))
    expected = render(cells, glyphs)
    wrong = sum(1 for at in range(0, len(expected), 3) if expected[at:at + 3] != pixels[at:at + 3])
    checks.check(wrong == 0, what + ': every pixel is its cell\'s glyph in its VGA colour (%d wrong)' % wrong)
    return cells, pixels


def check_known_cell(page, cells, pixels, glyphs, words, checks):
    """The first letter of `words` on the screen: its glyph's lit pixels in its colour, the rest black."""
    for row, line in enumerate(page.text()):
        column = line.find(words)
        if column >= 0:
            break
    else:
        checks.check(False, '"%s" is on the screen' % words)
        return
    code, color = cells[row * web.COLUMNS + column]
    ink = bytes(web.VGA_PALETTE[color & 15])
    lit = dark = 0
    for y in range(web.GLYPH_HEIGHT):
        for x in range(web.GLYPH_WIDTH):
            at = ((row * web.GLYPH_HEIGHT + y) * 720 + column * web.GLYPH_WIDTH + x) * 3
            if glyphs[code][y] >> (web.GLYPH_WIDTH - 1 - x) & 1:
                lit += pixels[at:at + 3] == ink
            else:
                dark += pixels[at:at + 3] == b'\0\0\0'
    total_lit = sum(bin(glyphs[code][y]).count('1') for y in range(web.GLYPH_HEIGHT))
    checks.check(total_lit > 0 and lit == total_lit and dark == 144 - total_lit,
                 '"%s" at row %d column %d: %d of %d glyph pixels in colour %d, the rest black'
                 % (words[0], row + 1, column + 1, lit, total_lit, color))


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    glyphs = web.read_glyphs(site)
    page = web.Page(site)
    try:
        page.open()
        page.wait_for('the speed screen', lambda: page.shows('Your computer speed is') and page.waiting() == 'key')
        cells, pixels = check_canvas(page, glyphs, checks, 'speed screen')
        check_known_cell(page, cells, pixels, glyphs, 'Your computer speed is', checks)
        shown = page.run('''const p = document.getElementById('picture');
                            const c = p.getBoundingClientRect();
                            return [c.width, c.height, c.left, c.top, innerWidth, innerHeight,
                                    getComputedStyle(p).imageRendering, p.width, p.height];''')
        checks.check(abs(shown[0] * 3 - shown[1] * 4) <= 4, 'the picture is shown at 4:3 (%r)' % shown[:2])
        # Sharp pixels: the screen enlarged by whole numbers with sharp pixels, at
        # least to the size shown, which the browser reduces smoothly.
        across, down = shown[7] / 720, shown[8] / 400
        checks.check(across == int(across) and down == int(down) and shown[7] >= shown[0] - 1
                     and shown[8] >= shown[1] - 1
                     and shown[6] == ('pixelated' if (shown[7], shown[8]) == tuple(shown[:2]) else 'auto'),
                     'the picture is the screen enlarged %gx%g, shown at %gx%g (%s)'
                     % (across, down, shown[0], shown[1], shown[6]))

        # The full-screen button shows the picture alone on the whole screen, and takes it back.
        full = page.driver.find_element('id', 'full')
        full.click()
        page.wait_for('full screen', lambda: page.run('return document.fullscreenElement?.id') == 'stage')
        def fitted():
            return page.run('''const c = document.getElementById('picture').getBoundingClientRect();
                               const stage = document.fullscreenElement;
                               return [c.width, c.height, stage.clientWidth, stage.clientHeight];''')

        def fills(shape):
            return abs(shape[0] * 3 - shape[1] * 4) <= 4 and (abs(shape[0] - shape[2]) <= 1
                                                              or abs(shape[1] - shape[3]) <= 1)

        # The page lays the picture out again on the resize that follows; on a
        # busy machine that may come a little after the full-screen change.
        try:
            page.wait_for('the picture laid out for full screen', lambda: fills(fitted()), timeout=10)
        except AssertionError:
            pass
        shape = fitted()
        checks.check(fills(shape), 'in full screen the picture fills the screen at 4:3 (%r)' % shape)
        page.run("document.exitFullscreen()")
        page.wait_for('the window again', lambda: page.run('return document.fullscreenElement') is None)
        checks.check(page.waiting() == 'key', 'the speed screen still waits for its key')

        page.keys(['1'])
        page.wait_for('the selection screen', lambda: page.shows('Name:Random') and page.waiting() == 'timed')
        cells, pixels = check_canvas(page, glyphs, checks, 'selection screen')
        check_known_cell(page, cells, pixels, glyphs, 'Name:Random', checks)
        checks.check(page.run('return brawlTest.notes.length') > 0, 'the title played its tune')

        # The cursor keys through the browser: Up steps the left fighter.
        before = page.text()
        page.keys([Keys.ARROW_UP])
        page.wait_for('the left fighter to change', lambda: page.text() != before)
        left = [line[:40] for line in page.text() if 'Name:' in line[:40]]
        checks.check(left and 'Name:Random' not in left[0], 'Up chose another left fighter (%r)' % left)

        # F1's help, Alt+F5's hidden prompt, six keys of a wrong answer, then back.
        page.keys([Keys.F1])
        page.wait_for('the help screen', lambda: page.text() != before and page.waiting() == 'timed')
        help_screen = page.text()
        page.run('''document.dispatchEvent(new KeyboardEvent('keydown',
                      {key: 'F5', code: 'F5', altKey: true, bubbles: true}));''')
        page.wait_for('the hidden prompt', lambda: page.shows('Happy'))
        print('reached: ' + 'Alt+F5 opens the hidden prompt')
        page.keys(['x'] * 6)
        page.wait_for('the prompt to close', lambda: not page.shows('Happy') and page.waiting() == 'timed')
        checks.check(page.text() == help_screen, 'a wrong answer leaves the help screen as it was')
        page.keys([Keys.ESCAPE])
        page.wait_for('the selection screen again', lambda: page.shows('Name:') and page.waiting() == 'timed')

        # A match: the screen changes, and the selection screen comes back with a win counted.
        page.keys([Keys.ENTER])
        page.wait_for('the match', lambda: not page.shows('Name:'))
        page.wait_for('the match to end', lambda: page.shows('Wins: 1') and page.waiting() == 'timed', 300)
        print('reached: ' + 'a match plays and a win is counted')

        page.keys([Keys.ESCAPE])
        page.wait_for('the closing line', lambda: page.text()[0].startswith(CLOSING_LINE))
        again = page.driver.find_element('id', 'again')
        page.wait_for('the offer of another game', lambda: again.is_displayed())
        print('reached: ' + 'Esc ends the game with the closing line and another game is offered')
        again.click()
        page.wait_for('the speed screen of another game', lambda: page.shows('Your computer speed is'))
        print('reached: ' + 'Play again starts another game')
        checks.check(page.console_errors() == [], 'the page logged no errors')

        # ?demo&speed=1: no speed screen, matches on their own, and Esc ends them with the closing line.
        page.open('?demo&speed=1&mute')
        page.wait_for('the selection screen', lambda: page.shows('Name:'))
        checks.check(not page.shows('Your computer speed is'), '?speed=1 skips the speed screen')
        page.wait_for('a match on its own', lambda: not page.shows('Name:'), 120)
        page.keys([Keys.ESCAPE])
        page.wait_for('the closing line after the demonstration',
                      lambda: page.text()[0].startswith(CLOSING_LINE), 300)
        print('reached: ' + '?demo plays matches on its own until Esc')

        # A wrong address parameter says what the command line says.
        game = os.path.join(os.path.dirname(os.path.abspath(null_screens)), 'brawlomatic')
        for query, option in (('?speed=7', '--speed=7'), ('?seed=x', '--seed=x'), ('?demo=1', '--demo=1'),
                              ('?seed=%1B%5B31m', '--seed=\x1b[31m'), ('?colour', '--colour')):
            expected = subprocess.run([game, option], capture_output=True, text=True).stderr
            page.open(query)
            message = page.driver.find_element('id', 'message')
            page.wait_for('the message for ' + query, lambda: message.is_displayed())
            checks.check(message.get_attribute('textContent') == expected,
                         query + ' gives the command line\'s message for ' + option)
    finally:
        page.close()
    checks.finish()


if __name__ == '__main__':
    main()
