"""The page on a phone, by touch alone (headless Chromium with mobile emulation
and the touch screen's events): the on-screen keys appear, each at least 44x44
CSS px and outside the picture (below it held upright, beside it turned
sideways); a sideways swipe over the game leaves the page where it is; taps
play from the speed screen through the selection screen (both players choose),
help, a match and the selection screen after it, to Esc's closing line; the
first tap starts the sound."""

import web_support as web

CLOSING_LINE = "Don't take offense - It's only a game"
KEY_NAMES = ['1', '2', '3', 'Up', 'Down', 'Left', 'Right', 'Space', 'Enter', 'F1', 'Esc']


def check_layout(page, checks, what, beside):
    """Every on-screen key shown, at least 44x44, clear of the picture, below it or beside it."""
    picture = web.rect(page, '#picture')
    boxes = page.run('''return [...document.querySelectorAll('#keys button, #controls button:not([hidden])')]
        .map((b) => { const r = b.getBoundingClientRect();
                      return [b.dataset.key || b.id, r.left, r.top, r.width, r.height]; });''')
    names = [name for name, *_ in boxes]
    checks.check(all(name in names for name in KEY_NAMES), what + ': a key for each of the game\'s keys (%r)' % names)
    small = [(name, round(w), round(h)) for name, _, _, w, h in boxes if w < 44 or h < 44]
    checks.check(not small, what + ': every key and control is at least 44x44 CSS px (%r)' % small)
    p_left, p_top, p_width, p_height = picture
    over = [name for name, left, top, w, h in boxes
            if left < p_left + p_width and left + w > p_left and top < p_top + p_height and top + h > p_top]
    checks.check(not over, what + ': no key lies over the picture (%r)' % over)
    view = page.run('return [innerWidth, innerHeight]')
    outside = [name for name, left, top, w, h in boxes
               if left < 0 or top < 0 or left + w > view[0] + 0.5 or top + h > view[1] + 0.5]
    if beside:
        placed = all(left >= p_left + p_width - 0.5 for _, left, _, _, _ in boxes)
    else:
        placed = all(top >= p_top + p_height - 0.5 for _, _, top, _, _ in boxes)
    checks.check(placed and not outside, what + ': the keys are %s the picture, on the screen (%r off it)'
                 % ('beside' if beside else 'below', outside))
    checks.check(p_width >= view[0] * 0.55 if beside else abs(p_width - view[0]) <= 1,
                 what + ': the picture is %gx%g of the %dx%d screen' % (p_width, p_height, view[0], view[1]))


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    page = web.Page(site, 390, 844)
    try:
        web.emulate_phone(page, 390, 844)
        page.open()
        page.wait_for('the speed screen', lambda: page.shows('Your computer speed is') and page.waiting() == 'key')
        page.wait_for('the on-screen keys', lambda: page.run("return !document.getElementById('keys').hidden"))
        check_layout(page, checks, 'phone upright', beside=False)

        checks.check(page.run('return brawlTest.audio()') == 'none', 'no sound before a touch')
        # A sideways swipe (and a pull down) over the picture: no going back, no reload, no scrolling.
        address = page.run('return location.href')
        history = page.run('return history.length')
        left, top, width, height = web.rect(page, '#picture')
        middle = top + height / 2
        web.touch(page, [(left + width - 5 - step * (width - 10) / 10, middle) for step in range(11)])
        web.touch(page, [(left + width / 2, top + 5 + step * 40) for step in range(10)])
        styles = page.run('''const style = getComputedStyle(document.body);
            return [style.touchAction, style.overscrollBehaviorX, style.overscrollBehaviorY,
                    getComputedStyle(document.getElementById('picture')).touchAction, scrollX, scrollY];''')
        checks.check(page.run('return location.href') == address and page.run('return history.length') == history
                     and page.shows('Your computer speed is'),
                     'a swipe over the game leaves the page and the game where they are')
        checks.check(styles == ['none', 'none', 'none', 'none', 0, 0],
                     'the browser has no gesture of its own over the game (%r)' % styles)

        # Taps alone: "1) 286", the title, the selection screen.
        checks.check(page.waiting() == 'key', 'the speed screen still waits for its key after the swipes')
        web.tap_key(page, '1')
        page.wait_for('the selection screen', lambda: page.shows('Name:Random') and page.waiting() == 'timed')
        checks.check(page.run('return brawlTest.audio()') == 'running', 'the first tap started the sound (%s)'
                     % page.run('return brawlTest.audio()'))
        before = page.text()
        web.tap_key(page, 'Up')
        page.wait_for('the left player\'s choice', lambda: 'Name:Random' not in page.text()[before.index(
            next(line for line in before if 'Name:' in line))][:40])
        chosen = page.text()
        web.tap_key(page, 'Left')
        page.wait_for('the right player\'s choice', lambda: page.text() != chosen)
        rows = [line for line in page.text() if 'Name:' in line]
        checks.check(rows and 'Name:Random' not in rows[0][:40] and 'Name:Random' not in rows[0][40:],
                     'both players chose by touch (%r)' % rows)
        chosen = page.text()

        # Help and back.
        web.tap_key(page, 'F1')
        page.wait_for('the help screen', lambda: page.text() != chosen and page.waiting() == 'timed')
        web.tap_key(page, 'Esc')
        page.wait_for('the selection screen again', lambda: page.text() == chosen and page.waiting() == 'timed')
        print('reached: F1 and Esc by touch open and leave help')

        # A match, and the selection screen after it.
        web.tap_key(page, 'Enter')
        page.wait_for('the match', lambda: not page.shows('Name:'))
        page.wait_for('the match to end', lambda: page.shows('Wins: 1') and page.waiting() == 'timed', 300)
        print('reached: Fight by touch plays a match and a win is counted')
        web.tap_key(page, 'Esc')
        page.wait_for('the closing line', lambda: page.text()[0].startswith(CLOSING_LINE))
        print('reached: Esc by touch ends the game with the closing line')
        checks.check(page.console_errors() == [], 'the page logged no errors')

        # Turned sideways: the keys beside the picture.
        web.emulate_phone(page, 844, 390)
        page.open('?speed=2&mute')
        page.wait_for('the selection screen', lambda: page.shows('Name:') and page.waiting() == 'timed')
        page.wait_for('the layout', lambda: web.rect(page, '#picture')[2] > 400, timeout=10)
        check_layout(page, checks, 'phone sideways', beside=True)
        web.tap_key(page, 'Up')
        page.wait_for('a choice by touch sideways', lambda: not page.text()[
            next(at for at, line in enumerate(page.text()) if 'Name:' in line)][:40].count('Name:Random'))
        print('reached: the keys act sideways too')

        # A tablet turned sideways.
        web.emulate_phone(page, 1180, 820)
        page.open('?speed=2&mute')
        page.wait_for('the selection screen', lambda: page.shows('Name:') and page.waiting() == 'timed')
        check_layout(page, checks, 'tablet sideways', beside=True)
    finally:
        page.close()
    checks.finish()


if __name__ == '__main__':
    main()
