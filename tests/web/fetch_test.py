"""What ?replay= says when the fetch goes wrong, each in its own words: a
redirect (not followed), a file the site does not have (404), a site that
breaks off without an answer; and a file far larger than a recording is read
no further than 1 MiB and a byte: the page stops the download there, says it
is larger than 1 MiB, and the game plays on. A file dropped on the page under
a name that is not a plain file name gets a plain message too."""

import functools
import http.server
import threading

import web_support as web

HUGE = 50 * 1024 * 1024
CHUNK = 64 * 1024


class Site(web.QuietHandler):
    """The page's files, and the addresses whose fetches go wrong."""
    sent = {'huge': 0}

    def do_GET(self):
        path = self.path.split('?')[0]
        if path == '/moved.rec':
            self.send_response(302)
            self.send_header('Location', '/elsewhere.rec')
            self.send_header('Content-Length', '0')
            self.end_headers()
        elif path == '/broken.rec':
            self.close_connection = True
            self.connection.shutdown(2)
        elif path == '/huge.rec':
            self.send_response(200)
            self.send_header('Content-Type', 'text/plain')
            self.send_header('Content-Length', str(HUGE))
            self.end_headers()
            chunk = b'x' * CHUNK
            try:
                while Site.sent['huge'] < HUGE:
                    self.wfile.write(chunk)
                    Site.sent['huge'] += CHUNK
            except (BrokenPipeError, ConnectionResetError):
                pass
        else:
            super().do_GET()


def message(page):
    return page.run("return document.getElementById('notice').hidden ? '' : "
                    "document.getElementById('message').textContent")


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Site, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    page = web.Page(site)
    page.base = 'http://127.0.0.1:%d/' % server.server_address[1]
    try:
        for name, words in (('moved.rec', 'brawlomatic: moved.rec: the site sends it elsewhere (a redirect), '
                                          'and the page follows none\n'),
                            ('missing.rec', 'brawlomatic: missing.rec: 404 File not found '
                                            '(no such file on this page\'s site)\n'),
                            ('broken.rec', 'brawlomatic: broken.rec: could not be fetched: the network or the '
                                           'site did not answer\n')):
            page.open('?replay=' + name)
            page.wait_for('the message for ' + name, lambda: message(page) != '')
            checks.check(message(page) == words, name + ': said in words (%r)' % message(page))
            page.wait_for('the game after ' + name, lambda: page.shows('Your computer speed is'))

        page.open('?replay=huge.rec')
        page.wait_for('the message for huge.rec', lambda: message(page) != '', 120)
        checks.check('larger than 1 MiB' in message(page) and 'not found' not in message(page).lower(),
                     'a huge file is said to be larger than 1 MiB (%r)' % message(page))
        page.wait_for('the game after huge.rec', lambda: page.shows('Your computer speed is'))
        sent = Site.sent['huge']
        checks.check(sent < HUGE // 4, 'the page stopped the download soon after 1 MiB (%.1f MiB of %d sent)'
                     % (sent / 1048576, HUGE // 1048576))

        for name in ('.', '..', 'a\x01b', ''):
            page.run("document.getElementById('notice').hidden = true")
            page.run('''const transfer = new DataTransfer();
                transfer.items.add(new File([new Uint8Array([65])], arguments[0]));
                document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));''', name)
            page.wait_for('the message for %r' % name, lambda: message(page) != '', 10)
            checks.check(message(page) == 'brawlomatic: the file\'s name is not a plain file name; give it one '
                         'such as gameplay.dat\n', 'a file named %r gets a plain message (%r)' % (name, message(page)))
        checks.check(page.waiting() is not None and page.shows('Your computer speed is'), 'and the game plays on')
        checks.check(page.console_errors() == [] or all('.rec' in error for error in page.console_errors()),
                     'the page logged no errors but the failed fetches\' (%r)' % page.console_errors())
    finally:
        page.close()
        server.shutdown()
    checks.finish()


if __name__ == '__main__':
    main()
