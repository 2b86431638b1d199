"""Draws the README's picture of the web page (docs/web.png) in headless
Chromium: the page as a player sees it, a match at "32bis" with a fixed seed,
the game paused (the tab as if hidden) at a chosen frame so the picture shows
that frame. Run by scripts/web_picture.sh once the page is built."""

import os
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, 'tests', 'web'))
import web_support as web  # noqa: E402

SEED = 4000
FRAMES_INTO_MATCH = 14
HIDE = '''
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    document.dispatchEvent(new Event('visibilitychange'));'''


def main():
    site, out = sys.argv[1], sys.argv[2]
    page = web.Page(site, 960, 620)
    try:
        page.open('?seed=%d&mute' % SEED)
        page.wait_for('the speed screen', lambda: page.waiting() == 'key')
        page.keys(['3'])
        page.wait_for('the selection screen', lambda: page.shows('Name:Random') and page.waiting() == 'key', 120)
        start = page.run('return brawlTest.presents')
        page.run("brawlTest.type([{key: 'Enter', code: 'Enter'}])")
        page.wait_for('the match', lambda: page.run('return brawlTest.presents') >= start + FRAMES_INTO_MATCH, 120)
        page.run(HIDE)
        page.wait_for('the game to hold', lambda: page.waiting() == 'key')
        time.sleep(0.2)
        page.driver.save_screenshot(out)
    finally:
        page.close()


if __name__ == '__main__':
    main()
