"""The page's Simulate control: reached by Tab and pressed with Enter while
the demonstration plays, it shows the win matrix as a heat map beside the
picture (never over it), with the shipped roster's 23 x 23 cells; the page's
timers fire while it runs; the picture is the very
SVG that `brawlomatic --simulate N --seed S --svg FILE` draws for the same
matches and seed. The close control hides it, and is at least 44 x 44 CSS px."""

import os
import re
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

import web_support as web

SEED = 7


def native_svg(game, data, matches):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'map.svg')
        run = subprocess.run([game, '--simulate', str(matches), '--seed', str(SEED), '--svg', path,
                              '--data', data],
                             capture_output=True, text=True, stdin=subprocess.DEVNULL)
        if run.returncode != 0:
            return None, run.stderr
        with open(path, encoding='utf-8') as svg:
            return svg.read(), ''


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def main():
    site, null_screens, source = web.arguments()
    game = os.path.join(os.path.dirname(os.path.abspath(null_screens)), 'brawlomatic')
    checks = web.Checks()
    page = web.Page(site)
    try:
        page.open('?demo&speed=2&record&seed=%d' % SEED)
        page.wait_for('the demonstration', lambda: page.run('return window.brawlTest.frames.length > 3'))
        # Tab moves the focus from the picture through the controls to Simulate.
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        for _ in range(20):
            if page.run('return document.activeElement.id') == 'simulate':
                break
            ActionChains(page.driver).send_keys(Keys.TAB).perform()
        checks.check(page.run('return document.activeElement.id') == 'simulate',
                     'Tab reaches the Simulate control')
        # While the simulation runs (Simulate is disabled meanwhile) the page's
        # own timers keep firing: a run on the page's thread would hold them
        # until it ended.
        page.run('''window.simulating = {ticks: 0};
            window.simulating.timer = setInterval(() => {
              if (!document.getElementById('simulate').disabled) return;
              const s = window.simulating;
              s.ticks += 1;
            }, 5);''')
        ActionChains(page.driver).send_keys(Keys.ENTER).perform()
        checks.check(not page.run('return document.getElementById("heat").hidden'),
                     'Enter on Simulate opens the heat map\'s region at once')
        page.wait_for('the heat map', lambda: page.run(
            'const i = document.querySelector("#heat img"); return !i.hidden && i.complete && i.naturalWidth > 0'),
            timeout=300)
        running = page.run('clearInterval(window.simulating.timer); return window.simulating')
        checks.check(running['ticks'] >= 3,
                     'the page\'s own timers fired while the simulation ran (%s)' % running)
        source_url = page.run('return document.querySelector("#heat img").src')
        checks.check(source_url.startswith('blob:'), 'the picture is an image of its own (a blob: address)')
        svg = page.driver.execute_async_script(
            'const done = arguments[0]; fetch(document.querySelector("#heat img").src)'
            '.then((r) => r.blob()).then((b) => b.text().then((t) => done([b.type, t])))')
        checks.check(svg[0] == 'image/svg+xml', 'the picture is typed image/svg+xml (%s)' % svg[0])
        tree = ElementTree.fromstring(svg[1])
        cells = [e for e in tree.iter() if e.tag.endswith('rect') and e.get('class') == 'cell']
        checks.check(len(cells) == 23 * 23, 'the heat map has 23 x 23 cells (%d)' % len(cells))
        caption = page.run('return document.querySelector("#heat p").textContent')
        matches = re.search(r'--simulate (\d+) --seed (\d+)', caption)
        checks.check(matches is not None and int(matches.group(2)) == SEED,
                     'the caption names the run, with the page\'s seed: %r' % caption)
        if matches is not None:
            native, error = native_svg(game, os.path.join(source, 'data', 'gameplay.dat'),
                                       int(matches.group(1)))
            checks.check(native is not None, 'the program draws its heat map %s' % error)
            checks.check(native == svg[1], 'the page\'s picture is the program\'s, byte for byte')
        heat = web.rect(page, '#heat img')
        picture = web.rect(page, '#picture')
        checks.check(not overlaps(heat, picture), 'the heat map %s is beside the picture %s' % (heat, picture))
        web.screenshot_file = os.path.join(tempfile.gettempdir(), 'brawl-simulate.png')
        page.driver.save_screenshot(web.screenshot_file)
        print('screenshot: ' + web.screenshot_file)
        close = web.rect(page, '#heat .close-heat')
        checks.check(close[2] >= 44 and close[3] >= 44, 'the close control is at least 44 x 44 (%s)' % close)
        page.run('document.querySelector("#heat .close-heat").click()')
        checks.check(page.run('return document.getElementById("heat").hidden'), 'the close control hides it')

        # A visitor's own fighters (Gusk made far stronger): the picture is of them.
        with open(os.path.join(source, 'data', 'gameplay.dat'), 'rb') as shipped:
            data = shipped.read()
        strong = data.replace(b'"Gusk",60,4,9,', b'"Gusk",99,40,20,', 1)
        checks.check(strong != data, 'the fixture changes Gusk')
        with tempfile.TemporaryDirectory() as folder:
            mine = os.path.join(folder, 'strong.dat')
            with open(mine, 'wb') as out:
                out.write(strong)
            web.drop(page, mine)
            page.wait_for('the loaded fighters in use', lambda: page.run(
                'return (window.brawlFightersInUse || "").endsWith("/strong.dat")'))
            shown = page.run('return document.querySelector("#heat img").src')
            page.run('document.getElementById("simulate").click()')
            page.wait_for('the heat map of the loaded fighters', lambda: page.run(
                'const i = document.querySelector("#heat img");'
                'return !i.hidden && i.src !== arguments[0] && i.complete && i.naturalWidth > 0', shown),
                timeout=300)
            svg = page.driver.execute_async_script(
                'const done = arguments[0]; fetch(document.querySelector("#heat img").src)'
                '.then((r) => r.text()).then(done)')
            native, error = native_svg(game, mine, int(matches.group(1)) if matches else 1000)
            checks.check(native is not None and native == svg,
                         'the picture of the loaded fighters is the program\'s for that file %s' % error)
            checks.check(native is not None and native != native_svg(
                game, os.path.join(source, 'data', 'gameplay.dat'), int(matches.group(1)) if matches else 1000)[0],
                'and differs from the shipped fighters\' picture')
        checks.check(not page.console_errors(), 'no errors in the console: %s' % page.console_errors())
    finally:
        page.close()
    checks.finish()


if __name__ == '__main__':
    main()
