#!/usr/bin/env python3
"""A loopback relay between the client and zem-server that counts the hands the client is shown.

usage: hand_counter.py SERVER_PORT COUNT_FILE
Listens on a free 127.0.0.1 port (printed as "listening PORT") and relays every connection to
127.0.0.1:SERVER_PORT. The configuration the server sends names the zone's port; the relay puts
its own port there (the same length: both are five-digit loopback ports), so that the zone
connection comes through it too. It writes to COUNT_FILE how many end-of-hand replies (MG10) went
from the server to the client: the zone protocol is JSON text in unmasked WebSocket frames from
the server, so the reply codes can be read in the relayed bytes.
"""
import asyncio
import base64
import sys

server_port, count_file = int(sys.argv[1]), sys.argv[2]
hands = 0
MARK = b'"MG10"'


def port_attribute(port):
    return b'port="' + base64.b64encode(str(port).encode()) + b'"'


async def pipe(reader, writer, swap=None):
    """Copies one direction. From the server (swap given): the zone port swapped, hands counted."""
    global hands
    tail = b""
    try:
        while chunk := await reader.read(65536):
            if swap:
                # The configuration is one small reply; its port attribute comes in one read.
                chunk = chunk.replace(*swap)
                # A mark split over two reads is counted once: the tail is shorter than the mark.
                found = (tail + chunk).count(MARK)
                tail = chunk[-(len(MARK) - 1):]
                if found:
                    hands += found
                    with open(count_file, "w") as f:
                        f.write(f"{hands}\n")
            writer.write(chunk)
            await writer.drain()
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        writer.close()


async def main():
    with open(count_file, "w") as f:
        f.write("0\n")
    own = None

    async def relay(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_connection("127.0.0.1", server_port)
        except OSError:
            client_writer.close()
            return
        swap = (port_attribute(server_port), port_attribute(own))
        await asyncio.gather(pipe(client_reader, server_writer), pipe(server_reader, client_writer, swap))

    server = await asyncio.start_server(relay, "127.0.0.1", 0)
    own = server.sockets[0].getsockname()[1]
    if len(str(own)) != len(str(server_port)):
        sys.exit(f"hand_counter: ports {own} and {server_port} differ in length")
    print(f"listening {own}", flush=True)
    async with server:
        await server.serve_forever()


asyncio.run(main())
