"""Keys typed while a match plays wait for the selection screen, in order, and
no more of them than the terminal and the window keep (4096): typed during a
match, 4095 keys of no meaning and Esc end the game afterwards; 4096 of them
and Esc do not, the Esc being one too many, and the game still takes keys."""

import time

import web_support as web

MOST_WAITING_KEYS = 4096
CLOSING_LINE = "Don't take offense - It's only a game"


def typed_during_match(page, filler):
    page.open('?speed=1&seed=5&mute')
    page.wait_for('the selection screen', lambda: page.shows('Name:Random') and page.waiting() == 'key')
    page.run("brawlTest.type([{key: 'Enter', code: 'Enter'}])")
    page.wait_for('the match', lambda: not page.shows('Name:'))
    page.run('brawlTest.type(Array(arguments[0]).fill({key: "x", code: "KeyX"})'
             '.concat([{key: "Escape", code: "Escape"}]))', filler)
    page.wait_for('the selection screen after the match',
                  lambda: page.text()[0].startswith(CLOSING_LINE) or page.shows('Wins: 1'), 300)

    def settled():
        # Every waiting key handed out: the game waits for the next key, or has ended.
        if page.text()[0].startswith(CLOSING_LINE):
            return True
        before = page.run('return brawlTest.presents')
        time.sleep(1.5)
        return page.waiting() == 'key' and page.run('return brawlTest.presents') - before <= 3

    page.wait_for('the waiting keys to be handed out', settled, 300)
    return page.text()[0].startswith(CLOSING_LINE)


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    page = web.Page(site)
    try:
        checks.check(typed_during_match(page, MOST_WAITING_KEYS - 1),
                     'with %d keys waiting, the last (Esc) ends the game' % MOST_WAITING_KEYS)
        ended = typed_during_match(page, MOST_WAITING_KEYS)
        checks.check(not ended, 'a key beyond %d waiting is not kept' % MOST_WAITING_KEYS)
        page.run("brawlTest.type([{key: 'Escape', code: 'Escape'}])")
        page.wait_for('the closing line', lambda: page.text()[0].startswith(CLOSING_LINE))
        print('reached: ' + 'the game takes keys again once they have been handed out')
    finally:
        page.close()
    checks.finish()


if __name__ == '__main__':
    main()
