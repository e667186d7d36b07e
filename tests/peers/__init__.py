# Test peers: servers that speak the wire format, for the networked tests.
