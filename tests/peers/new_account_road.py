"""The new-account road of the game server: with a "new_account" section in
a road (login_road.py), the account has no role on the server until it
registers one.

    "new_account": {"no_role_result": "0x8003", "register_results": [21866, 0]}

Until a registration succeeds every login (0x2001) is answered with
no_role_result (0x8003 when absent). A registration (0x2004) is answered with
0x2005 carrying the next of "register_results" (0 once they are used up).
After a successful one the logins answer 0 and the player data (0x2006 to
0x2007) is that of the new role: the registered name, and the chosen role
kind as the main general.
"""

import threading

import wire


def _number(value):
    return int(value, 0) if isinstance(value, str) else int(value)


def registered_role(body):
    """(role kind, name) of a 0x2004 body: str[128] account; str[128] user id;
    str[128] pass text; str[36] channel id; u32 server id; str[36]; str[128];
    u32 guest flag; u32 role kind; str[36] role name; ..."""
    reader = wire.Reader(body)
    for capacity in (128, 128, 128, 36):
        reader.string(capacity)
    reader.u32()
    reader.string(36)
    reader.string(128)
    reader.u32()
    kind = reader.u32()
    return kind, reader.string(36).decode("utf-8", "replace")


class NewAccount:
    """The account's state on one game server, shared by its connections."""

    def __init__(self, section):
        self._no_role = _number(section.get("no_role_result", 0x8003))
        self._results = [_number(r) for r in section.get("register_results", [])]
        self._role = None  # (kind, name) once registered
        self._lock = threading.Lock()

    def register(self, body):
        """The result for a registration; a result 0 keeps the role."""
        with self._lock:
            result = self._results.pop(0) if self._results else 0
            if result == 0:
                self._role = registered_role(body)
            return result

    def login_result(self):
        """The no-role result until registered, then None (the road's own rule)."""
        with self._lock:
            return None if self._role else self._no_role

    def game(self, game):
        """The road's game section with the new role's name and kind."""
        with self._lock:
            if not self._role:
                return game
            kind, name = self._role
            return dict(game, name=name, role=kind)

    def rules(self, game, body):
        """The answers that replace the road's own: {id: () -> (answer id, body)}."""
        import login_road

        rules = {
            0x2004: lambda: (0x2005, login_road.register_answer(dict(game, register_result=self.register(body)))),
            0x2006: lambda: (0x2007, login_road.player_info(self.game(game), login_road.asked_uid(body))),
        }
        result = self.login_result()
        if result is not None:
            rules[0x2001] = lambda: (0x2002, login_road.login_answer(game, result,
                                                                     login_road.login_request_account(body)))
        return rules
