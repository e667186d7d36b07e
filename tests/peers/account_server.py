#!/usr/bin/env python3
"""The account server of the networked tests: a scripted server (see
scripted_server.py for the command line, the script and the record format)
that with --road FILE also plays the account server of the login road (see
login_road.py)."""

import sys

from login_road import main

if __name__ == "__main__":
    main("account", sys.argv[1:])
