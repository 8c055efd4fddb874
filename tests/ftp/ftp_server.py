"""A small FTP server for the client tests: one account on a root folder, on 127.0.0.1 and a free
port, which it prints on its first line once it listens."""
import argparse
import logging
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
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
    args = parser.parse_args()

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    for folder in args.read_only:
        authorizer.override_perm(args.user, os.path.join(args.root, folder), perm="elr", recursive=True)
    for folder in args.closed:
        authorizer.override_perm(args.user, os.path.join(args.root, folder), perm="l", recursive=True)

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a", encoding="latin-1") as log:
                    log.write(cmd + "\n" if cmd == "PASS" else line + "\n")
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    # Refused logins answer at once, not after the usual pause against guessing.
    Handler.auth_failed_timeout = 0
    if args.refuse_data:
        def refuse(self, line):
            self.respond("425 Can't open data connection.")
        Handler.ftp_PORT = refuse
        Handler.ftp_EPRT = refuse

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
