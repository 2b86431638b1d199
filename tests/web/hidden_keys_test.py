"""Keys typed while the tab is hidden wake the page, but the game holds in its
wait all the same: no beat of the title is played unseen for them, and it goes
on from the same screen once the tab is shown again. The test hides the page
as the browser does for a background tab (document.hidden turns true and
visibilitychange fires), then types."""

import time

import web_support as web

HIDE = '''
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => arguments[0]});
    document.dispatchEvent(new Event('visibilitychange'));'''
SEEN = 'return [brawlTest.presents, brawlTest.screen()]'


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    page = web.Page(site)
    try:
        # The title's beats at "486": a frame every few hundred milliseconds,
        # and no key is read until the selection screen.
        page.open('?speed=2')
        page.wait_for('the title', lambda: page.run('return brawlTest.presents') >= 3)
        page.run(HIDE, True)
        page.wait_for('the game to hold', lambda: page.waiting() == 'key')
        held = page.run(SEEN)
        # Each key ends the page's wait; the beat's own deadline has long
        # passed by the second one.
        for _ in range(3):
            page.keys('x')
            time.sleep(1)
        later = page.run(SEEN)
        checks.check(later == held, 'keys typed while the page is hidden play no beat '
                     '(frames %d then %d)' % (held[0], later[0]))
        checks.check(page.waiting() == 'key', 'the game holds on in its wait without a deadline '
                     '(waiting: %s)' % page.waiting())
        page.run(HIDE, False)
        page.wait_for('the game to go on', lambda: page.run('return brawlTest.presents') > held[0])
        print('reached: the title goes on once the page is shown again')
    finally:
        page.close()
    checks.finish()


if __name__ == '__main__':
    main()
