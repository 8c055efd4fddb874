"""A small FTP server for the client tests: one account on a root folder, on 127.0.0.1 and a free
port, which it prints on its first line once it listens. Options make it misbehave the ways a real
server can: refuse data connections, run out of space, stall, answer oddly or list without end."""
import argparse
import errno
import logging
import os
import socket

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import ActiveDTP, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    # Folders below the root in which the account may look but not write.
    parser.add_argument("--read-only", action="append", default=[])
    # Folders below the root that the account sees listed but may not enter.
    parser.add_argument("--closed", action="append", default=[])
    # Refuse every data connection, active and passive, as a server behind a firewall that blocks them.
    parser.add_argument("--refuse-data", action="store_true")
    # Active data connections only: "refused" answers PORT and EPRT with 500 (a server that does not
    # allow them); "unreachable" takes them, then answers the transfer with 425, as a server that
    # cannot connect back to a client behind a router; "unanswered" takes them, then for the transfer
    # connects to a port that never accepts (as a router that drops the connection) and answers 425
    # only when that connect gives up after --connect-timeout seconds; "late" takes them, then answers
    # the transfer with 425 after --connect-timeout seconds whatever the client sends meanwhile, as a
    # server whose connection back arrives only when the client has stopped listening.
    parser.add_argument("--active", choices=["refused", "unreachable", "unanswered", "late"])
    parser.add_argument("--connect-timeout", type=float, default=30)
    # A control connection left idle this many seconds is closed with "421", as servers do; the
    # log then gets the line "<idle close>".
    parser.add_argument("--idle-timeout", type=float)
    # Every login is turned away at once with 421, as a server that is full.
    parser.add_argument("--busy", action="store_true")
    # Every command received, one a line (the password left out), appended to this file.
    parser.add_argument("--log")
    # A file's data beyond this many bytes is refused with "552", the data connection closed unread.
    parser.add_argument("--full-after", type=int)
    # The reply to the end of a file's data never comes.
    parser.add_argument("--withhold-stor-reply", action="store_true")
    # The data connection of a file stops being read after this many bytes.
    parser.add_argument("--stop-reading-after", type=int)
    # A listing (LIST or MLSD) is never answered.
    parser.add_argument("--silent-list", action="store_true")
    # MLSD is an unknown command, as on servers that list only in the long form.
    parser.add_argument("--no-mlsd", action="store_true")
    # PWD answers with the folder without its leading "/" ("." at the root), as some small and
    # embedded servers do.
    parser.add_argument("--relative-pwd", action="store_true")
    # The control connection is closed after each file's "226", as a server with a limit of one
    # file a connection.
    parser.add_argument("--close-after-file", action="store_true")
    # A listing (LIST or MLSD) of this many bytes of made-up entries, whatever the folder holds.
    parser.add_argument("--listing-bytes", type=int)
    # The data of a listing comes one byte a second, and never ends.
    parser.add_argument("--drip-listing", action="store_true")
    # A file's data is read at most this many bytes a second, as over a slow line.
    parser.add_argument("--read-limit", type=int, default=0)
    args = parser.parse_args()

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    for folder in args.read_only:
        authorizer.override_perm(args.user, os.path.join(args.root, folder), perm="elr", recursive=True)
    for folder in args.closed:
        authorizer.override_perm(args.user, os.path.join(args.root, folder), perm="l", recursive=True)

    class Data(ThrottledDTPHandler):
        read_limit = args.read_limit
        def handle_read(self):
            super().handle_read()
            received = self.tot_bytes_received
            if args.full_after is not None and received > args.full_after and not self._closed:
                self._resp = ("552 Requested file action aborted. Exceeded storage allocation.",
                              logging.info)
                self.close()
            elif args.stop_reading_after is not None and received > args.stop_reading_after:
                self.del_channel()

        handle_read_event = handle_read

        def send(self, data):
            if not args.drip_listing or self.receive:
                return super().send(data)
            sent = super().send(data[:1])
            # Asleep for a second, then the next byte.
            self.del_channel()
            self._drip = self.ioloop.call_later(1, lambda: self.add_channel(events=self.ioloop.WRITE),
                                                _errback=self.handle_error)
            return sent

        def close(self):
            drip = getattr(self, "_drip", None)
            if drip is not None and not drip.cancelled:
                drip.cancel()
            super().close()

    class Folders(AbstractedFS):
        # A change of folder is checked without moving the server process into the folder: pyftpdlib
        # moves it there and replies before it moves back, so a test that removes the folder as soon
        # as the reply came would leave the process in a folder that is gone, and every later CWD of
        # every session would fail.
        def chdir(self, path):
            if not os.path.isdir(path):
                raise OSError(errno.ENOENT, os.strerror(errno.ENOENT))
            self.cwd = self.fs2ftp(path)

    # A listening socket whose queue is full: the kernel drops every further connection attempt,
    # so a connect to it neither completes nor fails.
    hole = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    hole.bind(("127.0.0.1", 0))
    hole.listen(0)
    fillers = []
    if args.active == "unanswered":
        for _ in range(3):
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            filler.setblocking(False)
            filler.connect_ex(hole.getsockname())
            fillers.append(filler)

    class Unanswered(ActiveDTP):
        timeout = args.connect_timeout

        def handle_timeout(self):
            if self.cmd_channel.connected:
                self.cmd_channel.respond("425 Failed to establish connection.")
            self.close()

    class MadeUpListing:
        """Lines of a listing up to a number of bytes, in pieces as a producer gives them."""
        line = b"type=file;size=10;modify=20240101000000;perm=r; picture.jpg\r\n"

        def __init__(self, size):
            self.left = size

        def more(self):
            if self.left <= 0:
                return b""
            piece = self.line * (65536 // len(self.line))
            piece = piece[:self.left]
            self.left -= len(piece)
            return piece

    class Handler(FTPHandler):
        dtp_handler = Data
        abstracted_fs = Folders

        port_given = False

        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a", encoding="latin-1") as log:
                    log.write(cmd + "\n" if cmd == "PASS" else line + "\n")
            if args.idle_timeout is not None and self._idler is not None:
                # A new countdown for every command: the library's own restart of it may never
                # come due while the server waits for sockets.
                self._idler.cancel()
                self._idler = self.ioloop.call_later(self.timeout, self.handle_timeout,
                                                     _errback=self.handle_error)
            if args.active in ("unreachable", "unanswered", "late"):
                if cmd in ("PORT", "EPRT"):
                    self.port_given = True
                    self.respond("200 PORT command successful. Consider using PASV.")
                    return None
                if cmd in ("PASV", "EPSV"):
                    self.port_given = False
                elif cmd in ("LIST", "NLST", "MLSD", "STOR", "APPE", "RETR") and self.port_given:
                    self.port_given = False
                    if args.active == "unreachable":
                        self.respond("425 Failed to establish connection.")
                    elif args.active == "late":
                        def refuse_late():
                            if self.connected:
                                self.respond("425 Can't open data connection.")
                        self.ioloop.call_later(args.connect_timeout, refuse_late, _errback=self.handle_error)
                    else:
                        # The transfer waits for the connection back, which never comes.
                        self._dtp_connector = Unanswered("127.0.0.1", hole.getsockname()[1], self)
                    return None
            return super().pre_process_command(line, cmd, arg)

        def on_file_received(self, file):
            # The "226" is on its way; the close follows as soon as this transfer's handling ends.
            if args.close_after_file:
                self.ioloop.call_later(0, self.close, _errback=self.handle_error)

        def handle_timeout(self):
            # Written to the log as a line of its own, for tests that wait for the close.
            if args.log:
                with open(args.log, "a", encoding="latin-1") as log:
                    log.write("<idle close>\n")
            super().handle_timeout()

        def respond(self, resp, logfun=logging.debug):
            if args.withhold_stor_reply and resp.startswith("226"):
                return
            super().respond(resp, logfun)

    Handler.authorizer = authorizer
    # Refused logins answer at once, not after the usual pause against guessing.
    Handler.auth_failed_timeout = 0
    if args.idle_timeout is not None:
        Handler.timeout = args.idle_timeout
    if args.refuse_data:
        def refuse(self, line):
            self.respond("425 Can't open data connection.")
        Handler.ftp_PORT = refuse
        Handler.ftp_EPRT = refuse
        Handler.ftp_PASV = refuse
        Handler.ftp_EPSV = refuse
    if args.active == "refused":
        def refuse_active(self, line):
            self.respond("500 Illegal PORT command.")
        Handler.ftp_PORT = refuse_active
        Handler.ftp_EPRT = refuse_active
    if args.silent_list:
        Handler.ftp_LIST = lambda self, path: None
        Handler.ftp_MLSD = lambda self, path: None
    if args.relative_pwd:
        def relative_pwd(self, line):
            folder = self.fs.cwd.lstrip("/") or "."
            self.respond('257 "%s" is the current directory.' % folder.replace('"', '""'))
        Handler.ftp_PWD = relative_pwd
    if args.listing_bytes is not None:
        def made_up_listing(self, path):
            self.push_dtp_data(MadeUpListing(args.listing_bytes), isproducer=True, cmd="LIST")
        Handler.ftp_LIST = made_up_listing
        Handler.ftp_MLSD = made_up_listing
    if args.no_mlsd:
        Handler.proto_cmds = {name: entry for name, entry in FTPHandler.proto_cmds.items()
                              if name not in ("MLSD", "MLST")}

    server = FTPServer(("127.0.0.1", 0), Handler)
    if args.busy:
        # The listening socket counts: one connection more is too many.
        server.max_cons = 1
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
