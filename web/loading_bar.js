'use strict';
// The loading screen: a bar and the bytes fetched so far of the game's
// module and its fonts, and, when one of them cannot be fetched, which one
// and why, with a button to try again.
window.beigeboxLoading = (function () {
  const text = document.getElementById('loading-text');
  const bar = document.getElementById('loading-done');
  const failedBox = document.getElementById('loading-failed');
  const files = new Map();  // name -> { received, expected (0: not told) }
  let failed = false;

  const megabytes = (bytes) => (bytes / 1e6).toFixed(1);

  function show() {
    let received = 0;
    let expected = 0;
    let allTold = true;
    for (const file of files.values()) {
      received += file.received;
      expected += file.expected;
      if (!file.expected) allTold = false;
    }
    text.textContent = allTold && expected > 0
      ? `Loading Beigebox… ${megabytes(received)} of ${megabytes(expected)} MB`
      : `Loading Beigebox… ${megabytes(received)} MB`;
    bar.style.width = allTold && expected > 0 ? `${Math.min(100, 100 * received / expected)}%` : '';
  }

  function fail(name, error) {
    if (failed) return;
    failed = true;
    text.textContent = 'Beigebox could not be loaded';
    document.getElementById('loading-why').textContent =
      `The file ${name} could not be fetched (${error && error.message ? error.message : error}). ` +
      'Check the connection, then try again.';
    failedBox.hidden = false;
  }
  document.getElementById('loading-retry').addEventListener('click', () => window.location.reload());

  // The file's response, its bytes counted as they arrive. A compressed
  // answer's length is not the length of what it brings: then only the bytes
  // so far are told. The bytes are counted on a copy of the answer: the
  // answer itself goes on untouched, so that the module's compiler reads it
  // as it arrives even while the page's script is busy.
  async function counted(name) {
    let response;
    try {
      response = await fetch(name);
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
    } catch (error) {
      fail(name, error);
      throw error;
    }
    const length = Number(response.headers.get('Content-Length')) || 0;
    const file = { received: 0, expected: response.headers.get('Content-Encoding') ? 0 : length };
    files.set(name, file);
    show();
    if (response.body) count(name, file, response.clone().body.getReader());
    return response;
  }

  async function count(name, file, reader) {
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) return;
        file.received += value.byteLength;
        show();
      }
    } catch (error) {
      fail(name, error);
    }
  }

  // Bytes of a file fetched elsewhere (the module's compiler), as told from there.
  function told(name, received, expected) {
    files.set(name, { received, expected });
    show();
  }

  return {
    response: counted,
    told,
    bytes: (name) => counted(name).then((response) => response.arrayBuffer()).catch((error) => {
      fail(name, error);
      throw error;
    }),
    fail,
  };
})();
