"""The page for the keyboard alone and for screen readers, and a link that is
wrong: the game's keys act while the picture has the focus; Tab reaches every
control in order with a visible focus ring, each answers Enter and Space, and
Shift+Tab and Esc come back to the picture; #screen-text holds the null
backend's screens for the same seed and keys; a wrong parameter is said and
the game plays without it; ?help lists the page's own parameters; a message's
close control takes it away and the picture under it is whole; opened as a
file, the page says it must be served."""

import os

import web_support as web
from page_test import check_canvas
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

SEED = 4242
CLOSING_LINE = "Don't take offense - It's only a game"


def active(page):
    return page.run('const e = document.activeElement; return e.id || e.dataset.key || e.tagName')


def press(page, *keys):
    """Keys pressed at the element with the focus, as a keyboard user does."""
    actions = ActionChains(page.driver)
    for key in keys:
        actions.send_keys(key)
    actions.perform()


def shift_tab(page):
    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()


def screen_text(page):
    return page.run("return document.getElementById('screen-text').textContent")


def check_screen_text(page, checks, expected_screens, what):
    """#screen-text, once the screen holds still, is the screen shown, and that screen is the null backend's."""
    shown = page.run('return brawlTest.screen()')
    try:
        page.wait_for('the text of ' + what, lambda: screen_text(page) == web.unicode_text(shown), timeout=10)
    except AssertionError:
        pass
    text = screen_text(page)
    checks.check(shown in expected_screens and text == web.unicode_text(shown),
                 what + ': #screen-text is the null backend\'s screen, 25 lines of Unicode (%r...)'
                 % text.split('\n')[10:12])


def focus_ring(page):
    return page.run('''const style = getComputedStyle(document.activeElement);
                       return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;''')


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    expected_screens, _ = web.null_screens(null_screens, os.path.join(site, 'gameplay.dat'), SEED,
                                           ['1', 'up', 'f1', 'esc', 'esc'])
    glyphs = web.read_glyphs(site)
    page = web.Page(site)
    try:
        page.open('?seed=%d' % SEED)
        page.wait_for('the speed screen', lambda: page.shows('Your computer speed is') and page.waiting() == 'key')
        checks.check(active(page) == 'picture', 'the picture has the focus on load (%s)' % active(page))
        checks.check(page.run("return document.querySelector('[role=alert]') !== null"),
                     'the page\'s messages are in a live region')
        check_screen_text(page, checks, expected_screens, 'the speed screen')
        press(page, '1')
        page.wait_for('the selection screen', lambda: page.shows('Name:Random') and page.waiting() == 'timed')
        check_screen_text(page, checks, expected_screens, 'the selection screen')

        # Tab through the controls: each reached in order, each with its focus ring.
        order = []
        rings = True
        for _ in range(3):
            press(page, Keys.TAB)
            order.append(active(page))
            rings = rings and focus_ring(page)
        checks.check(order == ['load', 'mute', 'full'], 'Tab reaches the controls in order (%r)' % order)
        checks.check(rings, 'each control shows its focus')
        shift_tab(page)
        shift_tab(page)
        shift_tab(page)
        checks.check(active(page) == 'picture', 'Shift+Tab from the first control is back on the picture (%s)'
                     % active(page))

        # Each control answers Enter and Space; the game's keys stay with the picture meanwhile.
        before = page.text()
        press(page, Keys.TAB, Keys.TAB)
        press(page, Keys.ENTER)
        checks.check(page.run("return document.getElementById('mute').textContent") == 'Sound off'
                     and active(page) == 'mute', 'Enter on "Sound on" turns the sound off and keeps the focus')
        press(page, ' ')
        checks.check(page.run("return document.getElementById('mute').textContent") == 'Sound on',
                     'Space on "Sound off" turns it back on')
        press(page, Keys.ARROW_UP)
        checks.check(page.text() == before, 'a game key on a control does not reach the game')
        page.run('''window.chosen = 0;
                    document.getElementById('fighters').addEventListener('click', (e) => { chosen += 1; e.preventDefault(); });''')
        shift_tab(page)
        press(page, Keys.ENTER)
        checks.check(page.run('return window.chosen') == 1, 'Enter on "Load fighters" opens the file chooser')
        press(page, Keys.TAB, Keys.TAB, Keys.ENTER)
        page.wait_for('full screen', lambda: page.run('return document.fullscreenElement?.id') == 'stage', 10)
        print('reached: Enter on "Full screen" goes full screen')
        page.run('document.exitFullscreen()')
        page.wait_for('the window again', lambda: page.run('return document.fullscreenElement') is None)
        page.run("document.getElementById('full').focus()")
        press(page, Keys.ESCAPE)
        checks.check(active(page) == 'picture', 'Esc on a control is back on the picture (%s)' % active(page))
        press(page, Keys.ARROW_UP)
        page.wait_for('the left fighter to change', lambda: page.text() != before)
        check_screen_text(page, checks, expected_screens, 'the selection screen after Up')
        press(page, Keys.F1)
        page.wait_for('the help screen', lambda: not page.shows('Name:') and page.waiting() == 'timed')
        check_screen_text(page, checks, expected_screens, 'the help screen')
        press(page, Keys.ESCAPE)
        page.wait_for('the selection screen again', lambda: page.shows('Name:') and page.waiting() == 'timed')
        press(page, Keys.ESCAPE)
        page.wait_for('the closing line', lambda: page.text()[0].startswith(CLOSING_LINE))
        page.wait_for('the offer of another game', lambda: page.run(
            "return !document.getElementById('again').hidden"))
        lines = screen_text(page).split('\n')
        expected = web.unicode_text(expected_screens[-1]).split('\n')
        expected[1] = ('Played with ?seed=%d' % SEED).ljust(web.COLUMNS)
        checks.check(lines == expected, 'the closing screen\'s text is the closing line and the seed\'s line (%r)'
                     % lines[:2])
        link = page.run("const a = document.getElementById('seed'); return [a.hidden, a.textContent, a.href];")
        checks.check(not link[0] and link[1] == 'Played with ?seed=%d' % SEED and link[2].endswith('?seed=%d' % SEED),
                     'the seed\'s line is a link that plays the same session (%r)' % link)
        press(page, Keys.TAB)
        checks.check(active(page) == 'again', 'Tab reaches "Play again" first (%s)' % active(page))
        press(page, Keys.TAB)
        checks.check(active(page) == 'seed', 'and then the seed\'s link (%s)' % active(page))
        shift_tab(page)
        press(page, Keys.ENTER)
        page.wait_for('another game', lambda: page.shows('Your computer speed is'))
        print('reached: Enter on "Play again" starts another game')

        # Wrong parameters: each said, and the game plays without it.
        for query, words, screen in (('?speed=9', "--speed", 'Your computer speed is'),
                                     ('?foo&speed=1', "unknown option '--foo'", 'Name:'),
                                     ('?seed=abc&speed=1', '--seed', 'Name:'),
                                     ('?window&speed=1', "?window is the command line's", 'Name:')):
            page.open(query)
            page.wait_for('the game under ' + query, lambda: page.shows(screen) and page.waiting() is not None)
            message = page.run("return document.getElementById('notice').hidden ? null : "
                               "document.getElementById('message').textContent")
            checks.check(message is not None and words in message,
                         query + ': the message says what is wrong and the game plays (%r)' % message)
        # The message beside the picture, never over it; closed, the picture is whole.
        picture = web.rect(page, '#picture')
        notice = web.rect(page, '#notice')
        apart = (notice[0] >= picture[0] + picture[2] or notice[1] >= picture[1] + picture[3]
                 or notice[0] + notice[2] <= picture[0] or notice[1] + notice[3] <= picture[1])
        checks.check(apart, 'the message lies beside the picture (%r, picture %r)' % (notice, picture))
        page.driver.find_element('id', 'close').click()
        checks.check(page.run("return document.getElementById('notice').hidden") and active(page) == 'picture',
                     'the close control takes the message away and gives the picture the focus')
        check_canvas(page, glyphs, checks, 'after the message')
        checks.check(web.rect(page, '#picture') == picture, 'the picture keeps its place and size')
        page.open('?seed=abc&speed=1')
        page.wait_for('the message', lambda: not page.run("return document.getElementById('notice').hidden"))
        page.run("document.getElementById('close').focus()")
        press(page, Keys.ESCAPE)
        checks.check(page.run("return document.getElementById('notice').hidden") and active(page) == 'picture',
                     'Esc on the message closes it')

        page.open('?help')
        page.wait_for('the speed screen under ?help', lambda: page.shows('Your computer speed is'))
        message = page.run("return document.getElementById('message').textContent")
        checks.check(all(words in message for words in ('?speed=1|2|3', '?seed=S', '?demo', '?mute', '?replay=FILE'))
                     and '--window' not in message and '-d FILE' not in message,
                     '?help lists the page\'s own parameters, not the command line\'s (%r)' % message[:60])
        checks.check(page.console_errors() == [], 'the page logged no errors')

        page.driver.get('file://' + os.path.abspath(os.path.join(site, 'index.html')))
        page.wait_for('the file message', lambda: not page.run("return document.getElementById('notice').hidden"), 10)
        message = page.run("return document.getElementById('message').textContent")
        checks.check('must be served' in message and 'bash scripts/web.sh serve' in message
                     and 'web server' in message, 'opened as a file, the page says how to serve it')
        checks.check(page.console_errors() == [], 'opened as a file, the page logged no errors (%r)'
                     % page.console_errors())
    finally:
        page.close()
    checks.finish()


if __name__ == '__main__':
    main()
