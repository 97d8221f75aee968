#!/usr/bin/env node
// Serves the page's folder on this machine only (127.0.0.1), as a phone's browser would fetch it
// from a web server: the right types (a .wasm must come as application/wasm), no caching.
// Usage: serve.js FOLDER [PORT]; port 0 picks a free one. Prints "serving http://..." when ready.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

function serve(folder, port, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end('not found');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    });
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
