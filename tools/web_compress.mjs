// Writes the compressed copies of the page's files that static hosts send
// as they are (FILE.gz, and FILE.br where brotli is smaller than gzip), at
// the strongest settings, which a host compressing on the fly cannot afford.
// A copy is made again only when its file is newer; a .br left from an
// earlier build that brotli no longer wins is removed.
//
//   node tools/web_compress.mjs DIST
import { readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const compressible = /\.(html|js|wasm|ttf|webmanifest|json)$/;

function newerThan(file, copy) {
  try {
    return statSync(file).mtimeMs > statSync(copy).mtimeMs;
  } catch {
    return true;
  }
}

function compress(file) {
  const gz = `${file}.gz`;
  const br = `${file}.br`;
  if (!newerThan(file, gz)) return;
  const body = readFileSync(file);
  const gzipped = gzipSync(body, { level: 9 });
  const brotli = brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  });
  if (brotli.length < gzipped.length) writeFileSync(br, brotli);
  else rmSync(br, { force: true });
  writeFileSync(gz, gzipped);
}

const dist = process.argv[2];
if (!dist) {
  console.error('usage: node tools/web_compress.mjs DIST');
  process.exit(2);
}
for (const name of readdirSync(dist)) {
  if (compressible.test(name) && statSync(join(dist, name)).isFile()) compress(join(dist, name));
}
