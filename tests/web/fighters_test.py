"""A modder's fighter file given to the page: one the game accepts, through
the "Load fighters" control, starts a new game with its fighters (the
selection screen's names and numbers change); one it refuses, dropped on the
page, shows the lines --check writes for it and leaves the game playing with
the fighters it had."""

import os
import shutil
import subprocess
import tempfile

import web_support as web
from selenium.webdriver.common.keys import Keys


def left_preview(page):
    return [line[:40].rstrip() for line in page.text()[8:14]]


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    fixtures = os.path.join(os.path.abspath(source), 'tests', 'fixtures')
    game = os.path.join(os.path.dirname(os.path.abspath(null_screens)), 'brawlomatic')
    page = web.Page(site)
    scratch = None
    selection = lambda: page.shows('Name:') and page.waiting() == 'timed'  # noqa: E731
    try:
        page.open('?speed=1')
        page.wait_for('the selection screen', selection)
        page.keys([Keys.ARROW_UP])
        page.wait_for('the first fighter', lambda: 'Name:Random' not in ' '.join(left_preview(page)))
        shipped = left_preview(page)

        # The control opens the browser's file chooser; the test hands the file straight to it.
        chooser = page.driver.find_element('id', 'fighters')
        page.run('arguments[0].hidden = false', chooser)
        # The shipped file with one fighter's numbers changed, as a modder would.
        scratch = tempfile.mkdtemp(prefix='brawl-fighters-')
        modded = os.path.join(scratch, 'modded.dat')
        with open(os.path.join(site, 'gameplay.dat'), encoding='utf-8') as shipped_file:
            lines = shipped_file.read().split('\n')
        gusk = next(at for at, line in enumerate(lines) if line.startswith('"Gusk",'))
        fields = lines[gusk].split(',')
        fields[1:4] = ['77', '6', '8']
        lines[gusk] = ','.join(fields)
        with open(modded, 'w', encoding='utf-8') as modded_file:
            modded_file.write('\n'.join(lines))
        chooser.send_keys(modded)
        page.run('arguments[0].hidden = true', chooser)
        page.wait_for('a new game\'s title', lambda: not page.shows('Name:'))
        page.wait_for('a new game with the loaded fighters',
                      lambda: page.shows('Name:Random') and page.waiting() == 'timed')
        page.keys([Keys.ARROW_UP])
        page.wait_for('the loaded first fighter', lambda: 'Name:Random' not in ' '.join(left_preview(page)))
        loaded = left_preview(page)
        checks.check(any('Life: 77' in line for line in loaded) and any('Speed: 6' in line for line in loaded)
                     and any('Damage: 8' in line for line in loaded) and loaded != shipped,
                     'the loaded file\'s first fighter is on the selection screen (%r, shipped %r)'
                     % (loaded, shipped))

        # A file far larger than a fighter file is read no further than the game reads it.
        with open(os.path.join(scratch, 'huge.dat'), 'wb') as huge:
            huge.write(b'"Random",1,1,1,"a","b","c",7,"????"\n' * 60000)
        for folder, refused in ((fixtures, 'bad_number.dat'), (fixtures, 'cut_short.dat'),
                                (scratch, 'huge.dat')):
            expected = subprocess.run([game, '--check=' + refused], cwd=folder, capture_output=True,
                                      text=True)
            web.drop(page, os.path.join(folder, refused))
            message = page.driver.find_element('id', 'message')
            page.wait_for('the refusal of ' + refused, lambda: message.is_displayed())
            if refused == 'huge.dat':
                # The page says what is wrong with it, not that it is missing.
                expected = subprocess.CompletedProcess([], 1, 'brawlomatic: huge.dat: larger than 1 MiB; '
                                                       'a fighter file or a recording is a few kilobytes\n')
            checks.check(expected.returncode == 1 and message.get_attribute('textContent') == expected.stdout,
                         refused + ': the page shows what --check says of it (%d lines)' % expected.stdout.count('\n'))
            page.run("document.getElementById('message').hidden = true")
        checks.check(left_preview(page) == loaded, 'the refused files left the screen as it was')
        kept = page.run('''return FS.readdir('/loaded').filter((name) => !name.startsWith('.'))
            .flatMap((folder) => FS.readdir('/loaded/' + folder).filter((name) => !name.startsWith('.')));''')
        checks.check(kept == ['modded.dat'], 'the page keeps the file in use and no refused one (%r)' % kept)
        page.keys([Keys.ARROW_UP])
        page.wait_for('the next fighter', lambda: left_preview(page) != loaded)
        checks.check(left_preview(page) != shipped and 'Name:Random' not in ' '.join(left_preview(page)),
                     'the game plays on and takes keys (%r)' % left_preview(page))
        page.keys([Keys.ARROW_DOWN])
        page.wait_for('the loaded fighter again', lambda: left_preview(page) == loaded)
        print('reached: ' + 'the loaded fighters are still in play')
        checks.check(page.console_errors() == [], 'the page logged no errors')
    finally:
        page.close()
        if scratch:
            shutil.rmtree(scratch, ignore_errors=True)
    checks.finish()


if __name__ == '__main__':
    main()
