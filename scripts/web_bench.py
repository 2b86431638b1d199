"""The web page's figures, measured in headless Chromium (scripts/web_bench.sh):
  - what the page loads, in bytes before compression;
  - from the navigation's start to the complete speed screen on the canvas;
  - a match at "486": the main thread's busy share (Chromium's own TaskDuration)
    and the match's length against the null backend's (the terminal's waits)
    for the same seed;
  - idle on the selection screen: the game's wakeups a second (every timer the
    page sets is one of the game's waits; it sets no animation-frame callback);
  - the site with gzip -9 (goal: at most 160 KiB), and from the navigation's
    start to the complete speed screen at 1.6 Mbit/s down and 150 ms latency,
    served precompressed as scripts/web.sh writes it: on a first visit (goal:
    at most 1.5 s) and a second one, from the service worker (goal: 200 ms);
  - the processor all of Chromium's processes use (renderer, GPU, browser and
    the rest, from /proc), as a share of one core: over a match at "486"; idle
    on the selection screen against a blank page; and a match with the
    on-screen keys shown and #screen-text against the same match with both
    taken out of the page."""

import gzip
import os
import statistics
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, 'tests', 'web'))
import web_support as web  # noqa: E402

sys.path.insert(0, os.path.join(root, 'scripts'))
import web_serve  # noqa: E402

SEED = 2024
LOADS = 7
IDLE_SECONDS = 5
CPU_IDLE_SECONDS = 20
CPU_RUNS = 3


def chromium_seconds(page):
    """The processor time (user and system, seconds) of every process under the driver's: Chromium's."""
    parents = {}
    times = {}
    for name in os.listdir('/proc'):
        if not name.isdigit():
            continue
        try:
            with open('/proc/%s/stat' % name) as stat:
                fields = stat.read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        parents[int(name)] = int(fields[1])
        times[int(name)] = int(fields[11]) + int(fields[12])
    root = page.driver.service.process.pid
    total = 0
    for pid, ticks in times.items():
        at = pid
        while at in parents and at != root and at > 1:
            at = parents[at]
        if at == root and pid != root:
            total += ticks
    return total / os.sysconf('SC_CLK_TCK')


def match_cpu(page, prepare=''):
    """Chromium's share of a core over a match at "486" with the bench's seed, muted."""
    page.open('?seed=%d&mute' % SEED)
    page.wait_for('the speed screen', lambda: page.waiting() == 'key')
    if prepare:
        page.run(prepare)
    page.run("brawlTest.type([{key: '2', code: 'Digit2'}, {key: 'Enter', code: 'Enter'}])")
    page.wait_for('the match', lambda: not page.shows('Name:'), 120)
    start, began = chromium_seconds(page), time.monotonic()
    while not (page.shows('Wins: 1') and page.waiting() == 'timed'):
        time.sleep(1)
    return (chromium_seconds(page) - start) / (time.monotonic() - began)


def idle_cpu(page):
    start, began = chromium_seconds(page), time.monotonic()
    time.sleep(CPU_IDLE_SECONDS)
    return (chromium_seconds(page) - start) / (time.monotonic() - began)


def text_of(screen):
    return ''.join(chr(int(screen[at:at + 2], 16)) for at in range(0, len(screen), 4))


def match_span(screens, times):
    """From the first screen of the first match to the selection screen after it."""
    first = next(at for at, screen in enumerate(screens) if 'Name:' in text_of(screen))
    start = next(at for at in range(first, len(screens)) if 'Name:' not in text_of(screens[at]))
    end = next(at for at in range(start, len(screens)) if 'Name:' in text_of(screens[at]))
    return times[end] - times[start]


def metric(page, name):
    metrics = page.driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
    return next(entry['value'] for entry in metrics if entry['name'] == name)


class PrecompressedHandler(web_serve.PrecompressedHandler):
    """The site served precompressed (scripts/web_serve.py), quietly."""

    def log_message(self, *args):
        pass


def slow_network_visits(site):
    """The speed screen's time on a first and a second visit over a slow network."""
    plain_handler = web.QuietHandler
    web.QuietHandler = PrecompressedHandler
    page = web.Page(site)
    web.QuietHandler = plain_handler
    try:
        page.driver.execute_cdp_cmd('Network.enable', {})
        page.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': False, 'latency': 150, 'downloadThroughput': 1.6e6 / 8,
            'uploadThroughput': 1.6e6 / 8})
        page.open('?mute')
        page.wait_for('the speed screen', lambda: page.waiting() == 'key', 120)
        first = page.run('return brawlTest.firstScreenAt')
        page.wait_for('the service worker in charge',
                      lambda: page.run('return !!navigator.serviceWorker.controller'), 120)
        seconds = []
        for _ in range(3):
            page.open('?mute')
            page.wait_for('the speed screen', lambda: page.waiting() == 'key', 120)
            seconds.append(page.run('return brawlTest.firstScreenAt'))
        return first, statistics.median(seconds)
    finally:
        page.close()


def main():
    site, null_screens = sys.argv[1], sys.argv[2]
    packed = sum(len(gzip.compress(open(os.path.join(site, name), 'rb').read(), 9))
                 for name in os.listdir(site) if not name.endswith('.gz'))
    print('the site with gzip -9: %d bytes (%.1f KiB; goal at most 160 KiB)' % (packed, packed / 1024))
    first, second = slow_network_visits(site)
    print('at 1.6 Mbit/s and 150 ms: the speed screen %.0f ms after navigation on a first visit '
          '(goal 1500 ms), %.0f ms on a second, from the service worker (goal 200 ms)' % (first, second))
    page = web.Page(site, int(os.environ.get("BRAWL_BENCH_WIDTH", "1000")), int(os.environ.get("BRAWL_BENCH_HEIGHT", "800")))
    try:
        # What the page loads, and how soon the speed screen is whole.
        firsts = []
        for _ in range(LOADS):
            page.open('?mute')
            page.wait_for('the speed screen', lambda: page.waiting() == 'key')
            firsts.append(page.run('return brawlTest.firstScreenAt'))
        loaded = page.run('''return [performance.getEntriesByType('navigation')[0].decodedBodySize]
            .concat(performance.getEntriesByType('resource').map((entry) => entry.decodedBodySize));''')
        on_disk = sum(os.path.getsize(os.path.join(site, name)) for name in os.listdir(site))
        print('page loads %d files; the site holds %d bytes (%.2f MiB) before compression'
              % (len(loaded), on_disk, on_disk / 1048576))
        print('navigation to the complete speed screen: median %.0f ms, slowest %.0f ms of %d loads'
              % (statistics.median(firsts), max(firsts), LOADS))

        # A match at "486", keys typed ahead as in the null backend's session;
        # the page as a player has it (no screens recorded), polled seldom.
        page.open('?seed=%d&mute' % SEED)
        page.wait_for('the speed screen', lambda: page.waiting() == 'key')
        page.driver.execute_cdp_cmd('Performance.enable', {})
        page.run("brawlTest.type([{key: '2', code: 'Digit2'}, {key: 'Enter', code: 'Enter'}])")
        page.wait_for('the match', lambda: not page.shows('Name:') and page.run('return brawlTest.presents') > 40, 120)
        busy, wall = metric(page, 'TaskDuration'), metric(page, 'Timestamp')
        script = metric(page, 'ScriptDuration')
        while not (page.shows('Wins: 1') and page.waiting() == 'timed'):
            time.sleep(1)
        busy, wall = metric(page, 'TaskDuration') - busy, metric(page, 'Timestamp') - wall
        script = metric(page, 'ScriptDuration') - script
        print('match at "486": main thread busy %.2f %% of %.1f s (scripts %.2f %%)'
              % (100 * busy / wall, wall, 100 * script / wall))

        waits = page.run('return brawlTest.waits')
        time.sleep(IDLE_SECONDS)
        waits = page.run('return brawlTest.waits') - waits
        print('idle on the selection screen: %.1f wakeups a second' % (waits / IDLE_SECONDS))

        # Chromium's processes, all of them, as a share of one core.
        # Taken in turns, CPU_RUNS times each, so that the machine's other work falls on both alike.
        shown, bare = [], []
        for _ in range(CPU_RUNS):
            shown.append(match_cpu(page, "document.getElementById('keys').hidden = false;"))
            bare.append(match_cpu(page, "document.getElementById('keys').remove(); "
                                        "document.getElementById('screen-text').remove();"))
        shown, bare = statistics.median(shown), statistics.median(bare)
        print('match at "486" with the on-screen keys and #screen-text: Chromium\'s processes %.2f %% '
              'of a core, median of %d (goal: at most 1 %%)' % (100 * shown, CPU_RUNS))
        print('the same match without them: %.2f %% of a core; with / without %.3f (goal: at most 1.10)'
              % (100 * bare, shown / bare))
        idle = idle_cpu(page)
        page.driver.get('data:text/html,<title>blank</title>')
        time.sleep(2)
        blank = idle_cpu(page)
        print('idle on the selection screen: %.3f %% of a core; a blank page %.3f %%; difference %.3f %% '
              '(goal: at most 0.1 %%)' % (100 * idle, 100 * blank, 100 * (idle - blank)))

        # The same match with its screens recorded, for its length.
        page.open('?seed=%d&record&mute' % SEED)
        page.wait_for('the speed screen', lambda: page.waiting() == 'key')
        page.run("brawlTest.type([{key: '2', code: 'Digit2'}, {key: 'Enter', code: 'Enter'}, "
                 "{key: 'Escape', code: 'Escape'}])")
        page.wait_for('the closing line', lambda: page.text()[0].startswith("Don't"), 600)
        page_span = match_span(page.run('return brawlTest.frames'), page.run('return brawlTest.frameTimes')) / 1e3
    finally:
        page.close()

    times = []
    screens, _ = web.null_screens(null_screens, os.path.join(site, 'gameplay.dat'), SEED,
                                  ['2', 'enter', 'esc'], times)
    null_span = match_span(screens, times) / 1e9
    print('match length: page %.3f s, null backend %.3f s, page / null %.4f'
          % (page_span, null_span, page_span / null_span))


if __name__ == '__main__':
    main()
