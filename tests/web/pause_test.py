"""The page pauses while its tab is hidden: the game holds in its wait (no
beat is played unseen, no timer runs it) and goes on from the same screen
when the tab is shown again. The test hides the page as the browser does for
a background tab: document.hidden turns true and visibilitychange fires."""

import time

import web_support as web

HIDE = '''
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => arguments[0]});
    document.dispatchEvent(new Event('visibilitychange'));'''


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    page = web.Page(site)
    try:
        # The title's beats at "486": a frame every few hundred milliseconds.
        page.open('?speed=2')
        page.wait_for('the title', lambda: page.run('return brawlTest.presents') >= 3)
        page.run(HIDE, True)
        page.wait_for('the game to hold', lambda: page.waiting() == 'key')
        held = page.run('return [brawlTest.presents, brawlTest.waits, brawlTest.screen()]')
        time.sleep(3)
        later = page.run('return [brawlTest.presents, brawlTest.waits, brawlTest.screen()]')
        checks.check(later == held, 'nothing is shown and no wait ends while the page is hidden '
                     '(frames %d then %d, waits %d then %d)' % (held[0], later[0], held[1], later[1]))
        page.run(HIDE, False)
        page.wait_for('the game to go on', lambda: page.run('return brawlTest.presents') > held[0])
        frames = page.run('return brawlTest.presents')
        checks.check(frames > held[0], 'the game goes on once the page is shown again')
        page.wait_for('the selection screen', lambda: page.shows('Name:Random'), 120)
        print('reached: ' + 'the title plays to its end and the selection screen comes')
    finally:
        page.close()
    checks.finish()


if __name__ == '__main__':
    main()
