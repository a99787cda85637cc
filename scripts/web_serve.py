#!/usr/bin/env python3
"""Serves a built web game: web_serve.py FOLDER HOST PORT

Plain HTTP from FOLDER with the types browsers insist on (application/wasm for streaming
compilation, the manifest's own type), and "no-cache" so that a rebuilt game, and its service
worker, are picked up by the next load. Prints the address to open; served on every address
(0.0.0.0), it prints the one a phone on the same network opens.
"""
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.js': 'text/javascript',
        '.mjs': 'text/javascript',
        '.webmanifest': 'application/manifest+json',
        '.data': 'application/octet-stream',
    }

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        pass  # one line per file of every load would bury the address


def network_address():
    """The address this machine has on its network (the one its default route leaves by)."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            probe.connect(('192.0.2.1', 9))  # a documentation address: nothing is sent
            return probe.getsockname()[0]
    except OSError:
        return None


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: web_serve.py FOLDER HOST PORT')
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(Handler, directory=folder)
    family = socket.AF_INET6 if ':' in host else socket.AF_INET

    class Server(http.server.ThreadingHTTPServer):
        address_family = family

    try:
        server = Server((host, port), handler)
    except OSError as e:
        sys.exit(f'web.sh: cannot serve on {host} port {port}: {e.strerror}')
    shown = f'[{host}]' if ':' in host else host
    if host in ('0.0.0.0', '::'):
        print(f'Serving on every address of this machine, port {port}:')
        print(f'  here:             http://127.0.0.1:{port}/')
        lan = network_address()
        if lan:
            print(f'  a phone on the same network opens  http://{lan}:{port}/')
        else:
            print('  (no network address found: is this machine on a network?)')
        print('  (over plain http from another machine the game plays, but is not installable')
        print('   and needs the network to start: browsers keep service workers to https)')
    else:
        print(f'Serving on http://{shown}:{port}/')
    print('Ctrl-C stops.', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
