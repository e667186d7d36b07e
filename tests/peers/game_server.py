#!/usr/bin/env python3
"""The game server of the networked tests: a scripted server (see
scripted_server.py for the command line, the script and the record format)
that with --road FILE also plays the game server of the login road (see
login_road.py)."""

import sys

from login_road import main

if __name__ == "__main__":
    main("game", sys.argv[1:])
