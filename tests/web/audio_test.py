"""The page's sound: every note the game asks for reaches Web Audio as a
square wave of the note's pitch, sounding for the note's length, once the
speed screen's key has let the page sound; with ?mute, or the mute control,
none does, and the game asks for the same notes."""

import web_support as web

# Wraps the browser's own oscillators (they still sound) to record what each was asked to play.
RECORD_OSCILLATORS = '''
  window.brawlOscillators = [];
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const wave = create.call(this);
    const start = wave.start.bind(wave);
    const stop = wave.stop.bind(wave);
    wave.start = (when) => { wave.startedAt = when; start(when); };
    wave.stop = (when) => {
      window.brawlOscillators.push([wave.type, wave.frequency.value, when - wave.startedAt]);
      stop(when);
    };
    return wave;
  };'''


def session(page, query, mute_button=False):
    page.open(query)
    page.wait_for('the speed screen', lambda: page.waiting() == 'key')
    if mute_button:
        page.driver.find_element('id', 'mute').click()
    page.keys(['1'])
    page.wait_for('the selection screen', lambda: page.shows('Name:Random') and page.waiting() == 'key', 120)
    return page.run('return brawlTest.notes'), page.run('return window.brawlOscillators')


def main():
    site, null_screens, source = web.arguments()
    checks = web.Checks()
    page = web.Page(site)
    try:
        page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': RECORD_OSCILLATORS})
        notes, waves = session(page, '')
        sounding = [(frequency, sounding_ns / 1e9) for frequency, sounding_ns, _ in notes
                    if frequency > 0 and sounding_ns > 0]
        checks.check(len(sounding) > 10, 'the title asked for its tune (%d notes)' % len(sounding))
        checks.check(len(waves) == len(sounding) and all(
            kind == 'square' and abs(frequency - note[0]) <= 1e-3 * note[0] and abs(seconds - note[1]) < 1e-6
            for (kind, frequency, seconds), note in zip(waves, sounding)),
            'each note became a square wave of its pitch and length (%d waves)' % len(waves))

        muted_notes, muted_waves = session(page, '?mute')
        checks.check(muted_waves == [] and muted_notes == notes,
                     '?mute: no wave sounds, and the game asks for the same notes')
        button_notes, button_waves = session(page, '', mute_button=True)
        checks.check(button_waves == [] and button_notes == notes, 'the mute control silences the page')
        checks.check(page.driver.find_element('id', 'mute').text == 'Sound off', 'the control says so')
    finally:
        page.close()
    checks.finish()


if __name__ == '__main__':
    main()
