"""The page as a link preview, an installed app and an offline copy: the
preview card's tags name files of the sizes they state; the manifest's icons
exist at their sizes; a .gz beside each file holds the same bytes; after one
visit the service worker keeps the build's files, the page plays with the
network gone, and a new build's worker replaces the old copy; opened from a
file, the page asks for no manifest and no worker."""

import gzip
import html.parser
import json
import os
import shutil
import struct
import subprocess
import tempfile

import web_support as web


class HeadTags(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.meta = {}
        self.links = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == 'meta':
            self.meta[attrs.get('property') or attrs.get('name')] = attrs.get('content')
        if tag == 'link':
            self.links.append(attrs)


def png_size(path):
    with open(path, 'rb') as picture:
        head = picture.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


def check_files(site, checks):
    tags = HeadTags()
    with open(os.path.join(site, 'index.html'), encoding='utf-8') as page:
        tags.feed(page.read())
    meta = tags.meta
    for name in ('description', 'og:title', 'og:description', 'og:image', 'twitter:card',
                 'twitter:title', 'twitter:image'):
        checks.check(bool(meta.get(name)), 'the page has a %s tag' % name)
    card = os.path.join(site, meta.get('og:image') or 'missing')
    size = (int(meta.get('og:image:width') or 0), int(meta.get('og:image:height') or 0))
    checks.check(size == (1200, 630), 'og:image is stated as 1200x630 (%r)' % (size,))
    checks.check(os.path.exists(card) and png_size(card) == size,
                 'og:image %s is a PNG of the stated size (%r)' % (card, os.path.exists(card) and png_size(card)))
    checks.check(meta.get('twitter:image') == meta.get('og:image'), 'the Twitter card shows the same picture')
    checks.check(meta.get('twitter:card') == 'summary_large_image', 'the Twitter card is a large picture')
    for link in tags.links:
        if link.get('rel') in ('icon', 'apple-touch-icon'):
            path = os.path.join(site, link['href'])
            checks.check(os.path.exists(path), 'the %s %s exists' % (link['rel'], link['href']))
            if link.get('sizes') and os.path.exists(path):
                width, height = map(int, link['sizes'].split('x'))
                checks.check(png_size(path) == (width, height),
                             '%s is %s (%r)' % (link['href'], link['sizes'], png_size(path)))

    with open(os.path.join(site, 'manifest.webmanifest'), encoding='utf-8') as text:
        manifest = json.load(text)
    checks.check(manifest.get('name') == 'Brawlomatic', 'the manifest names the game')
    checks.check(manifest.get('display') in ('standalone', 'fullscreen'), 'the app opens without the browser\'s bars')
    checks.check(manifest.get('theme_color') == '#000000' and manifest.get('background_color') == '#000000',
                 'the app\'s theme is black')
    sizes = set()
    for icon in manifest.get('icons', []):
        path = os.path.join(site, icon['src'])
        width, height = map(int, icon['sizes'].split('x'))
        checks.check(png_size(path) == (width, height), 'the manifest\'s icon %s is %s' % (icon['src'], icon['sizes']))
        sizes.add(width)
    checks.check({192, 512} <= sizes, 'the manifest has icons of 192 and 512 px (%r)' % sorted(sizes))

    for name in os.listdir(site):
        if name.endswith('.gz') or name.endswith('.png'):
            continue
        packed = os.path.join(site, name + '.gz')
        with open(os.path.join(site, name), 'rb') as plain:
            same = os.path.exists(packed) and gzip.open(packed).read() == plain.read()
        checks.check(same, '%s.gz beside %s holds its bytes' % (name, name))


def cache_names(page):
    return page.driver.execute_async_script(
        'const done = arguments[arguments.length - 1]; caches.keys().then(done, () => done(null));')


def main():
    site, null_screens, _ = web.arguments()
    checks = web.Checks()
    check_files(site, checks)
    # A short session's link, made by the program from the null backend's recording.
    game = os.path.join(os.path.dirname(os.path.abspath(null_screens)), 'brawlomatic')
    recording = os.path.join(tempfile.mkdtemp(prefix='brawl-offline-'), 'session.rec')
    subprocess.run([null_screens, '--record', recording, os.path.join(site, 'gameplay.dat'), '5', '1', 'enter',
                    'enter', 'esc'], check=True, stdout=subprocess.DEVNULL)
    link = subprocess.run([game, '--link', recording], capture_output=True, text=True, check=True).stdout.strip()

    # A copy of the site, so that a new build can be made of it below.
    folder = tempfile.mkdtemp(prefix='brawl-site-')
    copy = os.path.join(folder, 'site')
    shutil.copytree(site, copy)
    page = web.Page(copy)
    try:
        page.open('?mute')
        page.wait_for('the speed screen', lambda: page.waiting() == 'key')
        page.wait_for('the service worker in charge',
                      lambda: page.run('return !!navigator.serviceWorker.controller'), 60)
        names = cache_names(page)
        checks.check(names is not None and len(names) == 1 and names[0].startswith('brawlomatic-'),
                     'one copy of the site is kept, under the build\'s name (%r)' % names)
        print('reached: the service worker keeps the site')

        # The network gone: the page and its files come from the copy.
        page.driver.execute_cdp_cmd('Network.enable', {})
        page.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        page.open('?seed=5&mute')
        page.wait_for('the speed screen offline', lambda: page.waiting() == 'key' and page.shows('Your computer speed is'))
        checks.check(page.run("return performance.getEntriesByType('navigation')[0].workerStart > 0"),
                     'offline, the page came from the service worker')
        page.keys(['1'])
        page.wait_for('the title offline', lambda: not page.shows('Your computer speed is'), 60)
        print('reached: the page plays offline')
        # A share link opened offline replays: the program's link of a recording.
        page.open('?record&mute' + link)
        page.wait_for('the link\'s replay offline', lambda: page.shows("Don't take offense"), 120)
        replayed = page.run('return brawlTest.frames.length')
        checks.check(replayed > 10 and page.run("return document.getElementById('notice').hidden"),
                     'offline, a share link replays (%d screens)' % replayed)
        print('reached: a share link replays offline')
        page.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})

        # A new build: its worker keeps its own copy and drops the old one.
        with open(os.path.join(copy, 'sw.js'), encoding='utf-8') as worker:
            text = worker.read()
        old = names[0][len('brawlomatic-'):] if names else ''
        checks.check(old and old in text, 'the worker holds the build\'s name')
        with open(os.path.join(copy, 'sw.js'), 'w', encoding='utf-8') as worker:
            worker.write(text.replace(old, 'a-new-build'))
        page.run('navigator.serviceWorker.getRegistration().then((r) => r && r.update())')
        page.wait_for('the new build\'s copy alone',
                      lambda: cache_names(page) == ['brawlomatic-a-new-build'], 60)
        print('reached: a new build replaces the copy')
        checks.check(page.console_errors() == [], 'no errors (%r)' % page.console_errors())

        # From a file: no manifest, no worker, nothing that fails to load.
        page.driver.get('file://' + os.path.join(copy, 'index.html'))
        page.wait_for('the page from a file', lambda: page.run('return document.readyState') == 'complete')
        checks.check(page.run('return document.querySelector("link[rel=manifest]") === null'),
                     'opened from a file, the page asks for no manifest')
        errors = [entry for entry in page.console_errors() if 'sw.js' in entry or 'manifest' in entry]
        checks.check(errors == [], 'opened from a file, nothing of the offline copy fails (%r)' % errors)
    finally:
        page.close()
        shutil.rmtree(folder, ignore_errors=True)
    checks.finish()


if __name__ == '__main__':
    main()
