"""What the web page's tests share: the built page on a local server, headless
Chromium driven through chromium-driver, and reading the page back (the test
hook's cells, the canvas' pixels).

A test script takes SITE NULL_SCREENS SOURCE and exits 77 (skipped) with a
message where Chromium, its driver, Selenium or the built page is missing."""

import atexit
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
COLUMNS = 80
ROWS = 25
GLYPH_WIDTH = 9
GLYPH_HEIGHT = 16
# The VGA text mode's sixteen colours, as a VGA card shows them.
VGA_PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
# Code page 437's printable ASCII is ASCII itself; the tests read text by it.
CHROMIUM = '/usr/bin/chromium'
DRIVER = '/usr/bin/chromedriver'
# Where user namespaces are refused (a container, a chroot), Chromium run by a
# user other than root sandboxes itself with this setuid helper.
CHROMIUM_SANDBOX = '/usr/lib/chromium/chrome-sandbox'


def skip(reason):
    print('SKIPPED: ' + reason)
    sys.exit(SKIP)


def arguments():
    if len(sys.argv) != 4:
        print('usage: %s SITE NULL_SCREENS SOURCE' % sys.argv[0], file=sys.stderr)
        sys.exit(2)
    site, null_screens, source = sys.argv[1:4]
    for program, package in ((CHROMIUM, 'chromium'), (DRIVER, 'chromium-driver')):
        if not os.access(program, os.X_OK):
            skip('%s is missing (Debian package %s)' % (program, package))
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip('Selenium for Python is missing (Debian package python3-selenium)')
    if not os.path.exists(os.path.join(site, 'brawlomatic.wasm')):
        if shutil.which('em++') is None:
            skip('Emscripten is missing (Debian package emscripten), so no web page is built')
        skip('the web page is not built in %s: run scripts/web.sh' % site)
    return site, null_screens, source


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page:
    """The site on a local server and a headless Chromium showing it."""

    def __init__(self, site, width=1000, height=800):
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service

        handler = functools.partial(QuietHandler, directory=site)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.profile = tempfile.mkdtemp(prefix='brawl-chromium-')
        options = Options()
        options.binary_location = CHROMIUM
        for flag in ('--headless', '--disable-gpu', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--disable-dev-shm-usage', '--user-data-dir=' + self.profile,
                     '--window-size=%d,%d' % (width, height),
                     '--autoplay-policy=no-user-gesture-required'):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')  # Chromium's sandbox refuses root
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        # The profile goes however the test ends, a failure or an exit included.
        atexit.register(shutil.rmtree, self.profile, ignore_errors=True)
        try:
            self.driver = webdriver.Chrome(service=Service(DRIVER), options=options)
        except Exception as error:  # Selenium's own, or the driver's start
            self.server.shutdown()
            shutil.rmtree(self.profile, ignore_errors=True)
            why = (str(getattr(error, 'msg', None) or error).strip().splitlines()
                   or [type(error).__name__])[0]
            if os.geteuid() != 0 and not os.path.exists(CHROMIUM_SANDBOX):
                skip('Chromium cannot start here (%s): as a user other than root it needs '
                     'a sandbox: install the Debian package chromium-sandbox' % why)
            skip('Chromium cannot start here (%s)' % why)
        self.base = 'http://127.0.0.1:%d/' % self.server.server_address[1]

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.shutdown()
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query=''):
        self.driver.get(self.base + query)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, what, condition, timeout=60):
        """Polls condition() until it is true; fails naming `what` after timeout seconds."""
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError('timed out waiting for ' + what)
            time.sleep(0.05)

    def cells(self):
        """The text screen the page showed last: (code, colour) per cell, row after row."""
        text = self.run('return brawlTest.screen()')
        return [(int(text[at:at + 2], 16), int(text[at + 2:at + 4], 16))
                for at in range(0, len(text), 4)]

    def text(self):
        cells = self.cells()
        return [''.join(chr(code) if 32 <= code < 127 else ' ' for code, _ in
                        cells[row * COLUMNS:(row + 1) * COLUMNS]) for row in range(ROWS)]

    def shows(self, words):
        return any(words in line for line in self.text())

    def waiting(self):
        return self.run('return brawlTest.waiting')

    def keys(self, keys):
        """Real key presses through the browser, as a player types them."""
        from selenium.webdriver.common.action_chains import ActionChains
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()

    def canvas_pixels(self):
        """The canvas' 720x400 RGBA pixels, read back from the page."""
        data = self.run('''
            const canvas = document.getElementById('screen');
            const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let at = 0; at < pixels.length; at += 4) {
              text += String.fromCharCode(pixels[at], pixels[at + 1], pixels[at + 2]);
            }
            return [canvas.width, canvas.height, btoa(text)];''')
        import base64
        width, height, packed = data
        return width, height, base64.b64decode(packed)

    def console_errors(self):
        return [entry['message'] for entry in self.driver.get_log('browser')
                if entry['level'] == 'SEVERE']


def read_glyphs(site):
    with open(os.path.join(site, 'vga-glyphs.bin'), 'rb') as atlas:
        data = atlas.read()
    return [[data[(code * GLYPH_HEIGHT + y) * 2] | data[(code * GLYPH_HEIGHT + y) * 2 + 1] << 8
             for y in range(GLYPH_HEIGHT)] for code in range(256)]


def null_screens(program, data, seed, keys, times=None):
    """The screens and notes of the same session on the null backend; the
    screens' times (nanoseconds) go to `times` when it is a list."""
    result = subprocess.run([program, data, str(seed)] + keys, capture_output=True, text=True,
                            check=True, timeout=600)
    return read_null_screens(result.stdout, times)


def read_null_screens(lines, times=None):
    """The screens and notes brawl_null_screens printed; the screens' times
    (nanoseconds) go to `times` when it is a list."""
    screens, notes = [], []
    for line in lines.splitlines():
        kind, _, rest = line.partition(' ')
        if kind == 'screen':
            screens.append(rest)
        elif kind == 'time' and times is not None:
            times.append(int(rest))
        elif kind == 'note':
            frequency, sounding, silent = rest.split()
            notes.append((float(frequency), int(sounding), int(silent)))
    return screens, notes


def drop(page, path):
    """Drops the file on the page as a browser does: a drop event carrying it."""
    with open(path, 'rb') as data:
        content = list(data.read())
    page.run('''
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(arguments[0])], arguments[1]));
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));''',
             content, os.path.basename(path))


class Checks:
    """Failures collected, so that one run reports every check that failed."""

    def __init__(self):
        self.failures = []

    def check(self, condition, message):
        if not condition:
            self.failures.append(message)
            print('FAIL: ' + message)
        else:
            print('ok: ' + message)
        return condition

    def finish(self):
        if self.failures:
            print('%d check(s) failed' % len(self.failures))
            sys.exit(1)
        print('all checks passed')
