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
import signal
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
        # The profile goes however the test ends, a failure, an exit or a
        # SIGTERM (CTest's time limit) included.
        atexit.register(shutil.rmtree, self.profile, ignore_errors=True)
        if signal.getsignal(signal.SIGTERM) == signal.SIG_DFL:
            signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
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


# Code page 437's glyphs as Unicode: the control codes' pictures, then Python's own table.
_LOW_GLYPHS = ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼'


def unicode_text(screen):
    """A screen as brawl_null_screens prints it (hex code and colour per cell), as 25 lines of Unicode."""
    characters = []
    for at in range(0, len(screen), 4):
        code = int(screen[at:at + 2], 16)
        if code < 32:
            characters.append(_LOW_GLYPHS[code])
        elif code == 127:
            characters.append('⌂')
        else:
            characters.append(bytes([code]).decode('cp437'))
    return '\n'.join(''.join(characters[row * COLUMNS:(row + 1) * COLUMNS]) for row in range(ROWS))


def emulate_phone(page, width, height):
    """The page on a phone: its viewport, a coarse pointer and touch events."""
    page.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': True})
    page.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
    page.driver.execute_cdp_cmd('Emulation.setEmitTouchEventsForMouse', {'enabled': True, 'configuration': 'mobile'})


def touch(page, points):
    """One finger along the points (CSS pixels), as the phone's touch screen gives it."""
    first = points[0]
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
        'type': 'touchStart', 'touchPoints': [{'x': first[0], 'y': first[1]}]})
    for x, y in points[1:]:
        page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': 'touchMove', 'touchPoints': [{'x': x, 'y': y}]})
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def rect(page, selector):
    """An element's box on the page: left, top, width, height in CSS pixels."""
    return page.run('''const box = document.querySelector(arguments[0]).getBoundingClientRect();
                       return [box.left, box.top, box.width, box.height];''', selector)


def tap_key(page, name):
    """A tap in the middle of the on-screen key named `name` (its data-key)."""
    left, top, width, height = rect(page, 'button[data-key="%s"]' % name)
    touch(page, [(left + width / 2, top + height / 2)])


def screenshot(page):
    """What the browser shows, as (width, height, RGB bytes): its PNG screenshot, decoded here."""
    import struct
    import zlib
    png = page.driver.get_screenshot_as_png()
    at = 8
    data = b''
    while at < len(png):
        length, kind = struct.unpack('>I4s', png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, color, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and color in (2, 6) and interlace == 0, 'an unexpected PNG'
        elif kind == b'IDAT':
            data += body
        at += 12 + length
    raw = zlib.decompress(data)
    channels = 3 if color == 2 else 4
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, b''.join(rows)
