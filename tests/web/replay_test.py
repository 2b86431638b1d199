"""A recording replays in the page as --replay plays it: one made natively
(brawl_null_screens --record, which keeps the session as the game's --record
does) and given by ?replay=URL, or through the "Load fighters" control, shows
the screens and asks for the notes of the same recording replayed headless
(brawl_null_screens --replay), in order, whatever keys the player types but
Esc, which ends it with the closing line. A damaged recording, dropped on the
page or named by ?replay=, is refused with the command line's message and the
game goes on; one that cannot be fetched says why."""

import os
import shutil
import subprocess
import tempfile
import time

import web_support as web
from selenium.webdriver.common.keys import Keys

SEED = 4242
KEYS = ['1', 'up', 'up', 'left', 'enter', 'f1', 'esc', 'space', 'down', 'enter', 'esc']
CLOSING = "Don't take offense"


def same_notes(notes, expected):
    return len(notes) == len(expected) and all(
        abs(frequency - want[0]) <= 1e-3 * want[0] and int(sounding) == want[1] and int(silent) == want[2]
        for (frequency, sounding, silent), want in zip(notes, expected))


def first_difference(screens, expected):
    return next((at for at, (a, b) in enumerate(zip(screens, expected)) if a != b), None)


def message_text(page):
    message = page.driver.find_element('id', 'message')
    return message.get_attribute('textContent') if message.is_displayed() else ''


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    game = os.path.join(os.path.dirname(os.path.abspath(null_screens)), 'brawlomatic')
    scratch = tempfile.mkdtemp(prefix='brawl-replay-')
    page = None
    try:
        # The page's own files and the recordings beside them, as a site that serves both.
        served = os.path.join(scratch, 'site')
        os.mkdir(served)
        for name in os.listdir(site):
            os.symlink(os.path.join(os.path.abspath(site), name), os.path.join(served, name))
        recording = os.path.join(served, 'session.rec')
        made = subprocess.run([null_screens, '--record', recording, os.path.join(site, 'gameplay.dat'),
                               str(SEED)] + KEYS, capture_output=True, text=True, check=True, timeout=600)
        recorded_screens, recorded_notes = web.read_null_screens(made.stdout)
        replayed = subprocess.run([null_screens, '--replay', recording], capture_output=True, text=True,
                                  check=True, timeout=600)
        session_times = []
        expected_screens, expected_notes = web.read_null_screens(replayed.stdout, session_times)
        checks.check(len(expected_screens) > 50 and expected_screens == recorded_screens
                     and expected_notes == recorded_notes and len(expected_notes) > 10,
                     'the recording replays headless as it was recorded (%d screens, %d notes)'
                     % (len(expected_screens), len(expected_notes)))
        checks.check(expected_screens[-1] == recorded_screens[-1],
                     'the recorded session ends with the closing line')
        checked = subprocess.run([game, '--check=session.rec'], cwd=served, capture_output=True, text=True)
        checks.check(checked.returncode == 0 and 'it replays' in checked.stdout,
                     'the game\'s --check takes the recording (%r)' % checked.stdout)

        # A key line damaged, as the game refuses it on the command line.
        with open(recording, encoding='utf-8') as whole:
            lines = whole.read().split('\n')
        key_line = next(at for at, line in enumerate(lines) if line.startswith('key 3 '))
        original = lines[key_line]
        lines[key_line] = 'key 3 zz'
        with open(os.path.join(served, 'damaged.rec'), 'w', encoding='utf-8') as damaged:
            damaged.write('\n'.join(lines))
        # Cut after a key line, as a crash leaves it: it replays up to there.
        lines[key_line] = original
        with open(os.path.join(served, 'cut.rec'), 'w', encoding='utf-8') as cut:
            cut.write('\n'.join(lines[:key_line + 3]) + '\n')
        cut_screens, cut_notes = web.read_null_screens(subprocess.run(
            [null_screens, '--replay', os.path.join(served, 'cut.rec')], capture_output=True, text=True,
            check=True, timeout=600).stdout)
        checks.check(3 < len(cut_screens) < len(expected_screens)
                     and cut_screens == expected_screens[:len(cut_screens)],
                     'the cut recording replays headless up to its last key (%d screens)' % len(cut_screens))
        refused = subprocess.run([game, '--replay=damaged.rec'], cwd=served, capture_output=True,
                                 text=True, stdin=subprocess.DEVNULL)
        checks.check(refused.returncode == 1 and refused.stderr.startswith('brawlomatic: damaged.rec:%d: '
                                                                           % (key_line + 1)),
                     'the command line refuses the damaged recording at its line (%r)' % refused.stderr)

        page = web.Page(served)

        # ?replay=URL: the whole session, with keys other than Esc typed all along.
        page.open('?replay=session.rec&record')
        page.wait_for('the replay\'s first screen', lambda: page.run('return brawlTest.frames.length') > 0)
        ignored = [{'key': key, 'code': code} for key, code in
                   (('2', 'Digit2'), ('ArrowDown', 'ArrowDown'), ('Enter', 'Enter'),
                    ('F1', 'F1'), ('q', 'KeyQ'))]
        # Typed through the first half only: a key left waiting at the closing line would start another game.
        while page.run('return brawlTest.frames.length') < len(expected_screens) // 2:
            page.run('brawlTest.type(arguments[0])', ignored)
            time.sleep(0.1)
        page.wait_for('the closing line', lambda: page.text()[0].startswith(CLOSING), 300)
        screens = page.run('return brawlTest.frames')
        notes = page.run('return brawlTest.notes')
        shown_at = page.run('return brawlTest.frameTimes')
        checks.check(screens == expected_screens,
                     '?replay= shows the headless replay\'s %d screens in order, the keys typed ignored '
                     '(page %d, first difference at %r)'
                     % (len(expected_screens), len(screens), first_difference(screens, expected_screens)))
        checks.check(same_notes(notes, expected_notes),
                     '?replay= asks for the headless replay\'s %d notes (page %d)'
                     % (len(expected_notes), len(notes)))
        checks.check(message_text(page) == '', 'no message is shown for a recording that replays')
        # The waits are the session's: no screen comes sooner after the first than in the session.
        # The page's timers end a wait at its deadline or later; a beat that goes on from the last
        # deadline may start up to the game's beat slack (20 ms) before the frame shown after it.
        slack_ns = 21e6
        early = [at for at in range(len(screens)) if at < len(shown_at) and at < len(session_times)
                 and (shown_at[at] - shown_at[0]) * 1e6 < session_times[at] - session_times[0] - slack_ns]
        checks.check(len(shown_at) == len(screens) and early == [],
                     'every screen comes as late after the first as in the session, or later (early: %r)'
                     % early[:5])

        # A cut recording: its keys, then the closing line.
        page.open('?replay=cut.rec&record')
        page.wait_for('the cut replay\'s closing line', lambda: page.text()[0].startswith(CLOSING), 300)
        screens = page.run('return brawlTest.frames')
        checks.check(screens == cut_screens + [expected_screens[-1]]
                     and same_notes(page.run('return brawlTest.notes'), cut_notes),
                     'a cut recording replays up to its last key, then the closing line (page %d screens, '
                     'headless %d)' % (len(screens), len(cut_screens)))

        # ?replay= naming a damaged recording, one not there and one on another site: each is
        # said, and the game goes on.
        page.open('?replay=damaged.rec')
        page.wait_for('the refusal', lambda: message_text(page) != '')
        checks.check(message_text(page) == refused.stderr,
                     '?replay= shows the command line\'s message for a damaged recording (%r)'
                     % message_text(page))
        page.wait_for('the game with its own fighters',
                      lambda: page.shows('Your computer speed is') and page.waiting() == 'key')
        page.keys(['1'])
        page.wait_for('the game after the speed screen', lambda: not page.shows('Your computer speed is'))
        print('reached: ' + 'the game goes on after the refused recording, and takes keys')
        page.open('?replay=missing.rec')
        page.wait_for('the failed fetch', lambda: message_text(page) != '')
        checks.check(message_text(page).startswith('brawlomatic: missing.rec: 404'),
                     'a recording that is not there is said (%r)' % message_text(page))
        page.open('?replay=http%3A%2F%2Fexample.invalid%2Fsession.rec')
        page.wait_for('the refused address', lambda: message_text(page) != '')
        checks.check(message_text(page) == 'brawlomatic: http://example.invalid/session.rec: '
                     'not on this page\'s site\n',
                     'a recording on another site is not fetched (%r)' % message_text(page))

        # The control: a damaged recording is refused and the game plays on; a good one replays,
        # and Esc ends it with the closing line.
        page.open('?record')
        page.wait_for('the speed screen',
                      lambda: page.shows('Your computer speed is') and page.waiting() == 'key')
        web.drop(page, os.path.join(served, 'damaged.rec'))
        page.wait_for('the dropped refusal', lambda: message_text(page) != '')
        checks.check(message_text(page) == refused.stderr,
                     'a dropped damaged recording shows the command line\'s message (%r)' % message_text(page))
        checks.check(page.shows('Your computer speed is') and page.waiting() == 'key',
                     'the game still waits on its speed screen')
        page.run("document.getElementById('message').hidden = true")
        page.run('brawlTest.frames.length = 0; brawlTest.notes.length = 0;')
        chooser = page.driver.find_element('id', 'fighters')
        page.run('arguments[0].hidden = false', chooser)
        chooser.send_keys(recording)
        page.run('arguments[0].hidden = true', chooser)
        page.wait_for('the replay\'s match', lambda: page.run('return brawlTest.frames.length') > 40)
        page.keys([Keys.ESCAPE])
        page.wait_for('the closing line after Esc', lambda: page.text()[0].startswith(CLOSING), 300)
        screens = page.run('return brawlTest.frames')
        played = screens[:-1]
        checks.check(40 <= len(played) < len(expected_screens) - 1
                     and played == expected_screens[:len(played)],
                     'the loaded recording replays the headless replay\'s screens until Esc (%d of %d, first '
                     'difference at %r)' % (len(played), len(expected_screens),
                                            first_difference(played, expected_screens)))
        checks.check(screens[-1] == expected_screens[-1], 'Esc ends the replay with the closing line')
        errors = page.console_errors()
        checks.check(all('missing.rec' in error for error in errors),
                     'the page logged no errors but the missing file\'s (%r)' % errors)
    finally:
        if page is not None:
            page.close()
        shutil.rmtree(scratch, ignore_errors=True)
    checks.finish()


if __name__ == '__main__':
    main()
