"""A replay steered on the page, on an emulated phone: its controls appear
while it replays, a tap on Pause holds the screen still and another goes
on, + shows the pace for a moment in the message area, Next match skips
to the next selection screen without showing the play in between, and
every screen the page shows is one of the headless replay's, in order."""

import os
import shutil
import subprocess
import tempfile
import time

import web_support as web
from selenium.webdriver.common.keys import Keys

CLOSING = "Don't take offense"


def replay_buttons(page):
    return page.run("return [...document.querySelectorAll('#controls button.replay')]"
                    ".filter((b) => !b.hidden).map((b) => b.textContent)")


def tap(page, button):
    """A finger's tap on the button, as a phone's touch screen gives it."""
    box = page.run('const r = arguments[0].getBoundingClientRect();'
                   'return [r.left + r.width / 2, r.top + r.height / 2];', button)
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
        'type': 'touchStart', 'touchPoints': [{'x': box[0], 'y': box[1]}]})
    time.sleep(0.1)
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def is_subsequence(shown, expected):
    at = 0
    for screen in shown:
        while at < len(expected) and expected[at] != screen:
            at += 1
        if at == len(expected):
            return False
        at += 1
    return True


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    game = os.path.join(os.path.dirname(os.path.abspath(null_screens)), 'brawlomatic')
    scratch = tempfile.mkdtemp(prefix='brawl-steer-')
    page = None
    try:
        served = os.path.join(scratch, 'site')
        os.mkdir(served)
        for name in os.listdir(site):
            os.symlink(os.path.join(os.path.abspath(site), name), os.path.join(served, name))
        version = subprocess.run([game, '--version'], capture_output=True, text=True,
                                 check=True).stdout.split()[1]
        with open(os.path.join(site, 'gameplay.dat'), 'rb') as data:
            fighters = data.read()
        recording = os.path.join(served, 'demo.rec')
        with open(recording, 'wb') as out:
            out.write(b'brawlomatic recording 1\ngame %s\nseed 77\nspeed 1\ndemo 1\nfighters %d\n'
                      % (version.encode(), len(fighters)) + fighters + b'\nkey 14 001b\n')
        expected, _ = web.read_null_screens(subprocess.run(
            [null_screens, '--replay', recording], capture_output=True, text=True, check=True,
            timeout=600).stdout)
        checks.check(len(expected) > 200, 'the demonstration replays headless (%d screens)' % len(expected))

        page = web.Page(served, 400, 860)
        page.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 390, 'height': 844, 'deviceScaleFactor': 3, 'mobile': True})
        page.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True})
        page.open('?replay=demo.rec&record')
        page.wait_for('the replay\'s controls', lambda: replay_buttons(page) == ['Pause', '\u2212', '+',
                                                                               'Next match'])
        page.wait_for('the replay under way', lambda: page.run('return brawlTest.frames.length') > 30, 120)
        print('reached: the replay shows Pause, \u2212, + and Next match')

        pause = page.driver.find_element('css selector', '#controls button.replay[data-key=" "]')
        tap(page, pause)
        page.wait_for('the button to say Resume', lambda: pause.text == 'Resume')
        time.sleep(0.5)
        held = page.run('return brawlTest.frames.length')
        time.sleep(2)
        checks.check(page.run('return brawlTest.frames.length') == held,
                     'a tap on Pause holds the screen still for two seconds')
        tap(page, pause)
        page.wait_for('the replay to go on', lambda: page.run('return brawlTest.frames.length') > held + 5)
        checks.check(pause.text == 'Pause', 'another tap resumes it')

        faster = page.driver.find_element('css selector', '#controls button.replay[data-key="+"]')
        faster.click()
        faster.click()
        notice = page.driver.find_element('id', 'pace')
        page.wait_for('the pace in the message area', lambda: notice.is_displayed()
                      and notice.get_attribute('textContent') == 'Replay pace: \u00d74')
        page.wait_for('the notice to go', lambda: not notice.is_displayed(), 10)
        print('reached: the pace shows for a moment in the message area')

        # Next match, during a match: the next selection screen, the rest of the match unseen.
        page.wait_for('a match', lambda: not page.shows('Wins:'), 120)
        before = page.run('return brawlTest.frames.length')
        page.driver.find_element('css selector', '#controls button.replay[data-key="n"]').click()
        page.wait_for('the selection screen after Next match', lambda: page.shows('Wins:'), 30)
        shown = page.run('return brawlTest.frames')
        last_before = expected.index(shown[before - 1]) if shown[before - 1] in expected else -1
        reached = expected.index(shown[-1], last_before + 1) if shown[-1] in expected[last_before + 1:] else -1
        checks.check(last_before >= 0 and reached - last_before > len(shown) - before + 10,
                     'Next match reaches the selection screen, skipping %d screens unseen'
                     % (reached - last_before - (len(shown) - before)))

        page.keys([Keys.ESCAPE])
        page.wait_for('the closing line', lambda: page.text()[0].startswith(CLOSING), 60)
        page.wait_for('the controls to go', lambda: replay_buttons(page) == [])
        screens = page.run('return brawlTest.frames')
        text = page.text()
        checks.check(text[0].startswith(CLOSING) and all(line.strip() == '' for line in text[1:]),
                     'Esc ends the replay with the closing line alone')
        checks.check(is_subsequence(screens[:-1], expected),
                     'every screen shown is the headless replay\'s, in order (%d of %d)'
                     % (len(screens) - 1, len(expected)))
        errors = page.console_errors()
        checks.check(errors == [], 'the page logged no errors (%r)' % errors)
    finally:
        if page is not None:
            page.close()
        shutil.rmtree(scratch, ignore_errors=True)
    checks.finish()


if __name__ == '__main__':
    main()
