// A loopback analytics endpoint for the browser: takes the game's batches (POST /events, JSON
// {"device": ..., "events": [{"seq": ..., "name": ...}, ...]}) and answers CORS, so that a page
// from another origin (another port, or a file) may post them with its project-key header.
import http from 'node:http';

export async function startCollector() {
  const batches = [];
  const waiters = [];
  const server = http.createServer((req, res) => {
    res.setHeader('Access-Control-Allow-Origin', '*');
    res.setHeader('Access-Control-Allow-Methods', 'POST, OPTIONS');
    res.setHeader('Access-Control-Allow-Headers', 'Content-Type, X-Project-Key');
    res.setHeader('Access-Control-Max-Age', '600');
    if (req.method === 'OPTIONS') {
      res.writeHead(204).end();
      return;
    }
    if (req.method !== 'POST' || !req.url.startsWith('/events')) {
      res.writeHead(404).end();
      return;
    }
    let text = '';
    req.on('data', (chunk) => (text += chunk));
    req.on('end', () => {
      let body = null;
      try {
        body = JSON.parse(text);
      } catch (e) {
        // counted as damaged below
      }
      if (!body || typeof body.device !== 'string' || !Array.isArray(body.events)) {
        res.writeHead(400).end();
        return;
      }
      batches.push({ device: body.device, key: req.headers['x-project-key'] || '',
                     events: body.events, answer: collector.status, at: Date.now() });
      res.writeHead(collector.status, { 'Content-Type': 'application/json' }).end('{}');
      for (const w of waiters.splice(0)) w();
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const collector = {
    status: 200,  // the answer to every batch
    url: `http://127.0.0.1:${server.address().port}/events`,
    batches,
    // The events of the batches answered 2xx.
    events: () => batches.filter((b) => b.answer >= 200 && b.answer < 300)
      .flatMap((b) => b.events.map((e) => ({ ...e, device: b.device }))),
    // Resolves once some event satisfies `test`, or rejects after `ms`.
    waitFor: (test, ms) => new Promise((resolve, reject) => {
      const check = () => {
        const hit = collector.events().find(test);
        if (hit) {
          clearTimeout(timer);
          resolve(hit);
          return true;
        }
        return false;
      };
      const again = () => { if (!check()) waiters.push(again); };
      const timer = setTimeout(() => reject(new Error(`no such event in ${ms} ms`)), ms);
      again();
    }),
    stop: () => new Promise((resolve) => server.close(() => resolve())),
  };
  return collector;
}
