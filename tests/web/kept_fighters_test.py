"""Fighters passed on and kept: after "Load fighters", "Share fighters" makes
the #fighters= link that the program's --link makes of the same file; opened
in a fresh profile it plays with those fighters, and one whose file --check
refuses shows --check's lines (naming "the link") and plays with the shipped
ones. A reload keeps the mute choice and the loaded fighters; "Shipped
fighters" goes back to the game's own; a damaged kept file is dropped with a
message and the game plays."""

import base64
import hashlib
import os
import shutil
import subprocess
import tempfile
import zlib

import web_support as web
from selenium.webdriver.common.keys import Keys


def fighters_link(data):
    """A #fighters= link for any bytes, as the game makes one, whatever they hold."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    packed = packer.compress(data) + packer.flush()
    raw = bytes([1]) + hashlib.sha256(data).digest()[:6] + packed
    return '#fighters=' + base64.urlsafe_b64encode(raw).decode().rstrip('=')


def unpacked(link):
    raw = base64.urlsafe_b64decode(link[link.index('=') + 1:] + '==')
    return raw[:7], zlib.decompress(raw[7:], -15)


def first_fighter(page):
    """The first fighter's lines on the left of the selection screen."""
    page.wait_for('the selection screen', lambda: page.shows('Name:Random') and page.waiting() == 'timed')
    left = lambda: ' '.join(line[:40].rstrip() for line in page.text()[8:14])  # noqa: E731
    page.keys([Keys.ARROW_UP])
    page.wait_for('the first fighter', lambda: 'Name:Random' not in left())
    return left()


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    fixtures = os.path.join(os.path.abspath(source), 'tests', 'fixtures')
    game = os.path.join(os.path.dirname(os.path.abspath(null_screens)), 'brawlomatic')
    scratch = tempfile.mkdtemp(prefix='brawl-kept-')
    modded = os.path.join(scratch, 'modded.dat')
    with open(os.path.join(site, 'gameplay.dat'), encoding='utf-8') as shipped_file:
        lines = shipped_file.read().split('\n')
    gusk = next(at for at, line in enumerate(lines) if line.startswith('"Gusk",'))
    fields = lines[gusk].split(',')
    fields[1:4] = ['77', '6', '8']
    lines[gusk] = ','.join(fields)
    with open(modded, 'w', encoding='utf-8') as modded_file:
        modded_file.write('\n'.join(lines))
    native = subprocess.run([game, '--link', modded], capture_output=True, text=True).stdout.strip()
    loaded = lambda text: 'Life: 77' in text and 'Speed: 6' in text  # noqa: E731

    page = web.Page(site)
    link = ''
    try:
        page.open('?speed=1')
        shipped = first_fighter(page)
        checks.check(not loaded(shipped), 'the shipped first fighter differs from the modded one (%r)' % shipped)
        share_fighters = page.driver.find_element('id', 'share-fighters')
        back = page.driver.find_element('id', 'shipped')
        checks.check(not share_fighters.is_displayed() and not back.is_displayed(),
                     'with the shipped fighters there is nothing to share or go back to')
        chooser = page.driver.find_element('id', 'fighters')
        page.run('arguments[0].hidden = false', chooser)
        chooser.send_keys(modded)
        page.run('arguments[0].hidden = true', chooser)
        page.wait_for('a new game', lambda: not page.shows('Name:'))
        checks.check(loaded(first_fighter(page)), 'the loaded file is in play')
        page.wait_for('the Share fighters control', lambda: share_fighters.is_displayed())
        checks.check(back.is_displayed(), 'the Shipped fighters control is offered')
        share_fighters.send_keys(Keys.ENTER)
        field = page.driver.find_element('id', 'share-link')
        link = page.wait_for('the fighters link', lambda: field.get_attribute('value'), 30)
        fragment = link[link.index('#'):] if '#' in link else ''
        checks.check(link.startswith(page.base + '#fighters='), 'the link is the page\'s address and #fighters=')
        checks.check(native.startswith('#fighters=') and fragment == native,
                     'the page\'s link is --link\'s of the same file (%d and %d characters)'
                     % (len(fragment), len(native)))
        checks.check(unpacked(fragment)[1] == open(modded, 'rb').read(), 'the link holds the file whole')

        # The mute choice and the loaded fighters after a reload.
        mute = page.driver.find_element('id', 'mute')
        checks.check(mute.text == 'Sound on', 'the sound is on at first (%r)' % mute.text)
        mute.click()
        page.open('?speed=1')
        checks.check(loaded(first_fighter(page)), 'a reload plays with the loaded fighters')
        checks.check(page.driver.find_element('id', 'mute').text == 'Sound off', 'a reload keeps the mute choice')
        page.wait_for('the Shipped fighters control after a reload',
                      lambda: page.driver.find_element('id', 'shipped').is_displayed())
        page.driver.find_element('id', 'shipped').click()
        page.wait_for('the page again', lambda: page.run('return location.hash') == '' and
                      page.run('return !!window.brawlTest'))
        checks.check(first_fighter(page) == shipped, '"Shipped fighters" plays with the shipped ones')
        page.open('?speed=1')
        checks.check(first_fighter(page) == shipped, 'and so does the next visit')
        checks.check(not page.driver.find_element('id', 'shipped').is_displayed(),
                     'with the shipped fighters again, nothing to go back to')

        # A kept file that was damaged: dropped, said, and the game plays.
        page.run("localStorage.setItem('brawlomatic-fighters', arguments[0])", fragment[:-12])
        page.open('?speed=1')
        message = page.driver.find_element('id', 'message')
        page.wait_for('the damaged kept file\'s message', lambda: message.is_displayed())
        said = message.get_attribute('textContent')
        checks.check(said.startswith('brawlomatic: the kept fighters:') and 'are dropped' in said,
                     'a damaged kept file is said and dropped (%r)' % said)
        checks.check(first_fighter(page) == shipped, 'the game plays with the shipped fighters')
        checks.check(page.run("return localStorage.getItem('brawlomatic-fighters')") is None,
                     'the damaged file is no longer kept')
        checks.check(page.console_errors() == [], 'no errors (%r)' % page.console_errors())
    finally:
        page.close()

    # The link in a fresh profile, and one whose file --check refuses.
    bad = fighters_link(open(os.path.join(fixtures, 'bad_number.dat'), 'rb').read())
    expected = subprocess.run([game, '--check=bad_number.dat'], cwd=fixtures, capture_output=True, text=True)
    for given, good in ((native, True), (bad, False)):
        page = web.Page(site)
        try:
            page.open('?speed=1' + given)
            message = page.driver.find_element('id', 'message')
            if good:
                checks.check(loaded(first_fighter(page)), 'the link plays with its fighters')
                checks.check(not message.is_displayed(), 'and says nothing')
            else:
                page.wait_for('the refused link\'s message', lambda: message.is_displayed())
                checks.check(message.get_attribute('textContent') ==
                             expected.stdout.replace('bad_number.dat', 'the link'),
                             'a refused link shows what --check says (%r)' % message.get_attribute('textContent')[:80])
                checks.check(first_fighter(page) == shipped, 'and the game plays with the shipped fighters')
        finally:
            page.close()
    shutil.rmtree(scratch, ignore_errors=True)
    checks.finish()


if __name__ == '__main__':
    main()
