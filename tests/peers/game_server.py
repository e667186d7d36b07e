#!/usr/bin/env python3
"""The game server of the networked tests: a scripted server (see
scripted_server.py for the command line, the script and the record format)."""

import sys

from scripted_server import main

if __name__ == "__main__":
    main("game", sys.argv[1:])
