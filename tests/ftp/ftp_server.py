"""A small FTP server for the client tests: one account on a root folder, on 127.0.0.1 and a free
port, which it prints on its first line once it listens. Options make it misbehave the ways a real
server can: refuse data connections, run out of space, or stall."""
import argparse
import logging
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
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
    # Refuse every data connection, as a server behind a firewall that blocks them.
    parser.add_argument("--refuse-data", action="store_true")
    # Every command received, one a line (the password left out), appended to this file.
    parser.add_argument("--log")
    # A file's data beyond this many bytes is refused with "552", the data connection closed unread.
    parser.add_argument("--full-after", type=int)
    # The reply to the end of a file's data never comes.
    parser.add_argument("--withhold-stor-reply", action="store_true")
    # The data connection of a file stops being read after this many bytes.
    parser.add_argument("--stop-reading-after", type=int)
    # LIST is never answered.
    parser.add_argument("--silent-list", action="store_true")
    args = parser.parse_args()

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    for folder in args.read_only:
        authorizer.override_perm(args.user, os.path.join(args.root, folder), perm="elr", recursive=True)
    for folder in args.closed:
        authorizer.override_perm(args.user, os.path.join(args.root, folder), perm="l", recursive=True)

    class Data(DTPHandler):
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

    class Handler(FTPHandler):
        dtp_handler = Data

        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a", encoding="latin-1") as log:
                    log.write(cmd + "\n" if cmd == "PASS" else line + "\n")
            return super().pre_process_command(line, cmd, arg)

        def respond(self, resp, logfun=logging.debug):
            if args.withhold_stor_reply and resp.startswith("226"):
                return
            super().respond(resp, logfun)

    Handler.authorizer = authorizer
    # Refused logins answer at once, not after the usual pause against guessing.
    Handler.auth_failed_timeout = 0
    if args.refuse_data:
        def refuse(self, line):
            self.respond("425 Can't open data connection.")
        Handler.ftp_PORT = refuse
        Handler.ftp_EPRT = refuse
    if args.silent_list:
        Handler.ftp_LIST = lambda self, path: None

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
