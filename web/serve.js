#!/usr/bin/env node
// Serves the page's folder on this machine only (127.0.0.1), as a phone's browser would fetch it
// from a web server: the right types (a .wasm must come as application/wasm, the manifest as
// application/manifest+json), the build's brotli or gzip copy where the browser takes one
// (Content-Encoding, Vary), and caching that lets a new build through: every file is checked
// with the server before use (no-cache, answered 304 by its ETag when unchanged), so the
// offline worker, sw.js, is always seen fresh and the files it keeps are this build's.
// Usage: serve.js FOLDER [PORT]; port 0 picks a free one. Prints "serving http://..." when ready.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
};

// The encodings the browser accepts, best first, that the folder has a copy for.
const copies = [['br', '.br'], ['gzip', '.gz']];

function accepted(header, encoding) {
  return (header || '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.find((p) => p.trim().startsWith('q='));
    return name.trim() === encoding && !(q && Number(q.trim().slice(2)) === 0);
  });
}

function serve(folder, port, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let name;
    try {
      name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep) || file.endsWith('.gz') || file.endsWith('.br')) {
      response.writeHead(file.startsWith(root + path.sep) ? 404 : 403).end();
      return;
    }
    let encoding = null, body = null;
    for (const [coding, suffix] of copies) {
      if (!accepted(request.headers['accept-encoding'], coding)) continue;
      try {
        body = fs.readFileSync(file + suffix);
        encoding = coding;
        break;
      } catch {
        // no copy in this encoding
      }
    }
    try {
      if (!body) body = fs.readFileSync(file);
    } catch {
      response.writeHead(404).end('not found');
      return;
    }
    const tag = `"${crypto.createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': tag,
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve) => {
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2];
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: serve.js FOLDER [PORT] (FOLDER holds index.html: run make web)');
    process.exit(2);
  }
  serve(folder, Number(process.argv[3] || 8080)).then((server) => {
    console.log(`serving http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  });
}
