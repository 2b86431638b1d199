"""The page's Share control: a seeded session played with keys, three matches
and the selection screen after them, then Esc; Share gives a link in the
#share-link field, with "Link copied" or the reason it could not be copied; the
link is at most 1,500 characters, and the program's --replay makes of it the
same cast as of the recording the null backend makes for the same seed and
keys. Opened in a fresh browser profile, the link replays the session with the
same screens in order, to the same closing screen, and then the page plays a
game of the visitor's own; a damaged link shows its reason as the program
says it, and the game plays."""

import os
import subprocess
import tempfile

import web_support as web
from selenium.webdriver.common.keys import Keys

SEED = 77
ENTER = ('enter', {'key': 'Enter', 'code': 'Enter'})
KEYS = [('1', {'key': '1', 'code': 'Digit1'}), ('up', {'key': 'ArrowUp', 'code': 'ArrowUp'}),
        ENTER, ('left', {'key': 'ArrowLeft', 'code': 'ArrowLeft'}), ENTER, ENTER,
        ('esc', {'key': 'Escape', 'code': 'Escape'})]


def cast(game, given, path):
    run = subprocess.run([game, '--replay', given, '--cast', path], capture_output=True, text=True,
                         stdin=subprocess.DEVNULL)
    return run.returncode, run.stderr


def matches_played(null_screens, data):
    """The matches the null backend's session for the seed and keys plays: the
    most wins its selection screens show, both sides together."""
    import re
    screens, _ = web.null_screens(null_screens, data, SEED, [name for name, _ in KEYS])
    most = 0
    for screen in screens:
        text = ''.join(chr(int(screen[at:at + 2], 16)) for at in range(0, len(screen), 4))
        counts = [int(count) for count in re.findall(r'Wins: *(\d+)', text)]
        most = max(most, sum(counts))
    return most


def dedupe(frames):
    return [frame for at, frame in enumerate(frames) if at == 0 or frames[at - 1] != frame]


def open_link(site, link, checks):
    """The link in a fresh profile: its screens, and what the page said."""
    page = web.Page(site)
    try:
        fragment = link[link.index('#'):]
        page.open('?record' + fragment)
        page.wait_for('the closing line of the replay', lambda: page.text()[0].startswith("Don't take offense"), 300)
        frames = dedupe(page.run('return brawlTest.frames'))
        again = page.driver.find_element('id', 'again')
        page.wait_for('another game offered', lambda: again.is_displayed(), 30)
        checks.check(again.text == 'Play yourself', 'after the link\'s replay the page offers "Play yourself" (%r)'
                     % again.text)
        again.click()
        page.wait_for('a game of the visitor\'s own', lambda: page.shows('Your computer speed is'), 60)
        checks.check(page.console_errors() == [], 'the link\'s replay logged no errors (%r)' % page.console_errors())
        page.keys([Keys.ENTER])
        page.wait_for('the visitor\'s own game past the speed screen', lambda: not page.shows('Your computer speed is'))
        page.keys([Keys.ESCAPE])
        page.wait_for('the closing line of the visitor\'s game', lambda: again.is_displayed(), 60)
        checks.check(again.text == 'Play again', 'after a game of the visitor\'s own, "Play again" (%r)' % again.text)
        return frames
    finally:
        page.close()


def open_damaged(site, link, expected, checks):
    page = web.Page(site)
    try:
        page.open(link[link.index('#'):])
        message = page.driver.find_element('id', 'message')
        page.wait_for('the damaged link\'s message', lambda: message.get_attribute('textContent'), 60)
        checks.check(message.get_attribute('textContent') == expected,
                     'a damaged link says what the program says (%r, %r)'
                     % (message.get_attribute('textContent'), expected))
        page.wait_for('the game after a damaged link', lambda: page.shows('Your computer speed is'), 60)
    finally:
        page.close()


def main():
    site, null_screens, _ = web.arguments()
    game = os.path.join(os.path.dirname(os.path.abspath(null_screens)), 'brawlomatic')
    checks = web.Checks()
    work = tempfile.mkdtemp(prefix='brawl-share-')
    page = web.Page(site)
    try:
        page.open('?seed=%d&record&mute' % SEED)
        page.wait_for('the speed screen', lambda: page.waiting() == 'key')
        share = page.driver.find_element('id', 'share')
        page.run('brawlTest.type(arguments[0])', [event for _, event in KEYS])
        page.wait_for('the closing line', lambda: page.text()[0].startswith("Don't take offense"), 300)
        session_frames = dedupe(page.run('return brawlTest.frames'))
        share.click()
        field = page.driver.find_element('id', 'share-link')
        link = page.wait_for('the link', lambda: field.get_attribute('value'), 30)
        said = page.driver.find_element('id', 'share-said').get_attribute('textContent')
        print('the link has %d characters; the page says: %s' % (len(link), said))
        checks.check(link.startswith(page.base + '#replay='), 'the link is the page\'s address and #replay=')
        checks.check(len(link) <= 1500, 'a link of three matches is at most 1,500 characters (%d)' % len(link))
        checks.check(said == 'Link copied' or said.startswith('The link could not be copied ('),
                     'the page says whether the link was copied (%r)' % said)
    finally:
        page.close()

    recording = os.path.join(work, 'session.rec')
    subprocess.run([null_screens, '--record', recording, os.path.join(site, 'gameplay.dat'), str(SEED)] +
                   [name for name, _ in KEYS], check=True, stdout=subprocess.DEVNULL)
    status, error = cast(game, recording, os.path.join(work, 'file.cast'))
    checks.check(status == 0, 'the null backend\'s recording replays (%s)' % error)
    status, error = cast(game, link, os.path.join(work, 'link.cast'))
    checks.check(status == 0, 'the page\'s link replays in the program (%s)' % error)
    if status == 0:
        with open(os.path.join(work, 'file.cast'), 'rb') as one, open(os.path.join(work, 'link.cast'), 'rb') as other:
            checks.check(one.read() == other.read(), 'the link makes the same cast as the recording')
        played = matches_played(null_screens, os.path.join(site, 'gameplay.dat'))
        checks.check(played == 3, 'the session holds three matches (%d)' % played)
    # A changed letter: refused with its reason, never replayed.
    at = len(link) - 40
    changed = link[:at] + ('A' if link[at] != 'A' else 'B') + link[at + 1:]
    status, error = cast(game, changed, os.path.join(work, 'changed.cast'))
    checks.check(status == 1 and error.startswith('brawlomatic: the link'),
                 'a changed link is refused (%d, %s)' % (status, error.strip()))

    replayed = open_link(site, link, checks)
    # The session played with ?seed ends with the page's seed line under the
    # closing line; a replay ends on the closing line, as --replay does.
    last = ''.join(chr(int(session_frames[-1][at:at + 2], 16)) for at in range(0, len(session_frames[-1]), 4))
    if 'Played with ?seed=%d' % SEED in last:
        session_frames = session_frames[:-1]
    checks.check(len(replayed) > 100 and replayed == session_frames,
                 'the link replays the same %d screens in order (%d replayed)' % (len(session_frames), len(replayed)))
    # The program's own link of the null backend's recording replays the same.
    native = subprocess.run([game, '--link', recording], capture_output=True, text=True).stdout.strip()
    checks.check(native.startswith('#replay='), '--link gives a fragment (%r)' % native[:40])
    checks.check(open_link(site, native, checks) == replayed, 'the program\'s link replays the same in the page')
    open_damaged(site, changed, error, checks)
    cut = link[:len(link) - 30]
    status, error = cast(game, cut, os.path.join(work, 'cut.cast'))
    checks.check(status == 1, 'a cut link is refused by the program (%s)' % error.strip())
    open_damaged(site, cut, error, checks)
    checks.finish()


if __name__ == '__main__':
    main()
