'use strict';
// The game's module fetched and compiled on a thread of its own: reading a
// module of 2.6 MB as it arrives, and finishing it, kept the page's thread
// busy for about 95 ms of a load at 6x CPU throttling, while the page's own
// script, styles and storage waited behind it. The page is told the bytes as
// they arrive, then handed the compiled module, which it makes with what the
// game's script gives it (beigebox_page.js).
const name = 'beigebox.wasm';

function tell(message) {
  self.postMessage(message);
}

async function countBytes(reader, expected) {
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return;
    received += value.byteLength;
    tell({ received, expected });
  }
}

async function compile() {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
  // A compressed answer's length is not the length of what it brings.
  const expected = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
  tell({ received: 0, expected });
  const counted = response.body ? countBytes(response.clone().body.getReader(), expected) : Promise.resolve();
  const [module] = await Promise.all([WebAssembly.compileStreaming(response), counted]);
  tell({ module });
}

compile().catch((error) => tell({ failed: error && error.message ? error.message : String(error) }));
