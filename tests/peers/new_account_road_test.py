"""The new-account road: the registration body read from bytes written by
hand from the layout, and the answers before and after a registration."""

import unittest

import login_road
import new_account_road


def hex_bytes(text):
    return bytes.fromhex("".join(text.replace("|", " ").split()))


# A 0x2004 body: account "a_t", user id "a", pass "", channel "t", server 1,
# two empty texts, guest flag 1, role kind 14003 (0x36b3), name "Guan Yu",
# device text "", no names.
REGISTRATION = hex_bytes(
    "0004 615f7400 | 0002 6100 | 0000 | 0002 7400 | 00000001 | 0000 | 0000 | 00000001 | 000036b3"
    "| 0008 4775616e20597500 | 0000 | 0000")


class NewAccountTest(unittest.TestCase):
    def test_the_registration_names_the_kind_and_the_name(self):
        self.assertEqual(new_account_road.registered_role(REGISTRATION), (0x36b3, "Guan Yu"))

    def test_logins_have_no_role_until_a_registration_succeeds(self):
        account = new_account_road.NewAccount({"register_results": ["21866"]})
        game = {"uid": 7, "name": "", "level": 1}
        login = login_road.login_answer(game, 0, "a_t")[:4]
        rules = account.rules(game, hex_bytes("0004 615f7400"))
        self.assertEqual(rules[0x2001]()[1][:4], hex_bytes("00008003"))
        self.assertEqual(account.rules(game, REGISTRATION)[0x2004](), (0x2005, login_road.register_answer(
            dict(game, register_result=21866))))
        self.assertIn(0x2001, account.rules(game, b""), "a refused registration keeps the account without a role")
        self.assertEqual(account.rules(game, REGISTRATION)[0x2004]()[1][:4], hex_bytes("00000000"))
        self.assertNotIn(0x2001, account.rules(game, b""), "the road's own login rule again")
        self.assertEqual(login, hex_bytes("00000000"))
        info = account.rules(game, hex_bytes("00000007 80ffffff"))[0x2006]()
        self.assertEqual(info, (0x2007, login_road.player_info(dict(game, name="Guan Yu", role=0x36b3), 7)))


if __name__ == "__main__":
    unittest.main()
