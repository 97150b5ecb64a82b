// Plain static files of one folder on a free port of 127.0.0.1 (a secure
// context, so a service worker runs), as any host would serve them; nothing
// outside the folder. A file with a compressed copy beside it (FILE.br,
// FILE.gz) goes out as that copy to a browser that takes it, as hosts that
// serve such copies do; a copy older than its file is left alone, as one of
// an earlier build. Shared by the browser tests and the web benchmark.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.ttf': 'font/ttf',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// The copy the browser takes, best first, as [encoding, body]; the file itself last.
async function bodyFor(file, acceptEncoding) {
  const takes = (coding) => new RegExp(`(^|[ ,])${coding}($|[ ,;])`).test(acceptEncoding || '');
  const written = (await stat(file)).mtimeMs;
  for (const [coding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!takes(coding)) continue;
    try {
      if ((await stat(file + suffix)).mtimeMs >= written) return [coding, await readFile(file + suffix)];
    } catch {
      // No such copy: the next one.
    }
  }
  return [null, await readFile(file)];
}

// On `port`, or on a free one when it is 0.
export function serve(root, port = 0) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(normalize(root))) {
      response.writeHead(403).end();
      return;
    }
    try {
      const [coding, body] = await bodyFor(file, request.headers['accept-encoding']);
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', Vary: 'Accept-Encoding' };
      if (coding) headers['Content-Encoding'] = coding;
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}
