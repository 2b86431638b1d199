"""The page plays the same game as the other front ends: with ?seed=S and the
same keys, typed ahead while the speed screen waits, the sequence of screens
the page presents and the notes it is asked to play equal those of the null
backend (brawl_null_screens) for that seed and those keys."""

import os

import web_support as web

SEED = 1987
# The keys as the null backend takes them, and as the page's keyboard events give them.
KEYS = [('1', {'key': '1', 'code': 'Digit1'}),
        ('up', {'key': 'ArrowUp', 'code': 'ArrowUp'}),
        ('up', {'key': 'ArrowUp', 'code': 'ArrowUp'}),
        ('left', {'key': 'ArrowLeft', 'code': 'ArrowLeft'}),
        ('enter', {'key': 'Enter', 'code': 'Enter'}),
        ('f1', {'key': 'F1', 'code': 'F1'}),
        ('esc', {'key': 'Escape', 'code': 'Escape'}),
        ('space', {'key': ' ', 'code': 'Space'}),
        ('down', {'key': 'ArrowDown', 'code': 'ArrowDown'}),
        ('enter', {'key': 'Enter', 'code': 'Enter'}),
        ('esc', {'key': 'Escape', 'code': 'Escape'})]


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    expected_screens, expected_notes = web.null_screens(
        null_screens, os.path.join(site, 'gameplay.dat'), SEED, [name for name, _ in KEYS])
    page = web.Page(site)
    try:
        page.open('?seed=%d&record' % SEED)
        page.wait_for('the speed screen', lambda: page.shows('Your computer speed is') and page.waiting() == 'key')
        page.run('brawlTest.type(arguments[0])', [event for _, event in KEYS])
        page.wait_for('the closing line', lambda: page.text()[0].startswith("Don't take offense"), 300)
        screens = page.run('return brawlTest.frames')
        notes = page.run('return brawlTest.notes')
    finally:
        page.close()

    checks.check(len(expected_screens) > 50, 'the null backend showed a whole session (%d screens)'
                 % len(expected_screens))
    # Then, as the terminal prints it after the game, the seed's line under the closing line.
    seeded = screens[len(expected_screens):]
    screens = screens[:len(expected_screens)]
    first_difference = next((at for at, (a, b) in enumerate(zip(screens, expected_screens)) if a != b), None)
    checks.check(len(screens) == len(expected_screens) and first_difference is None,
                 'the page showed the null backend\'s %d screens in order (page %d, first difference at %r)'
                 % (len(expected_screens), len(screens), first_difference))
    closing = web.unicode_text(expected_screens[-1]).split('\n')
    closing[1] = ('Played with ?seed=%d' % SEED).ljust(web.COLUMNS)
    checks.check(len(seeded) == 1 and web.unicode_text(seeded[0]).split('\n') == closing,
                 'the closing screen gains the line "Played with ?seed=%d" under the closing line' % SEED)
    same_notes = len(notes) == len(expected_notes) and all(
        abs(frequency - expected[0]) <= 1e-3 * expected[0] and int(sounding) == expected[1]
        and int(silent) == expected[2] for (frequency, sounding, silent), expected in zip(notes, expected_notes))
    checks.check(len(expected_notes) > 10 and same_notes,
                 'the page was asked for the null backend\'s %d notes, pitch for pitch and nanosecond for '
                 'nanosecond (page %d)' % (len(expected_notes), len(notes)))
    checks.finish()


if __name__ == '__main__':
    main()
