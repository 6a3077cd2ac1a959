"""tools/consent/translate.py: every shipped copy of the consent flows and the privacy page is up to date
with its English source and its language's table, and each copy is what the game can use."""
import io
import os
import sys
import unittest
from contextlib import redirect_stderr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "consent"))
import translate  # noqa: E402

# The privacy page's shortest real text, in characters (PrivacyPage::MIN_TEXT_LEN).
MIN_PAGE_CHARACTERS = 3000


class ConsentTranslations(unittest.TestCase):
    def test_every_copy_is_up_to_date_and_every_text_translated(self):
        err = io.StringIO()
        with redirect_stderr(err):
            status = translate.main(["--check"])
        self.assertEqual(status, 0, err.getvalue())

    def test_every_language_of_the_game_has_its_flows(self):
        self.assertEqual(len(translate.CODES), 25)
        for flow in translate.flows():
            for code in translate.CODES:
                self.assertTrue(translate.copy_path(flow, code).exists(), f"{flow.name} in {code}")

    def test_each_page_is_long_enough_to_count_as_a_page(self):
        for code in translate.CODES:
            page = translate.copy_path(translate.PAGE, code)
            if code in translate.PAGE_PENDING:
                self.assertFalse(page.exists(), page.name)
                continue
            self.assertGreaterEqual(len(page.read_text(encoding="utf-8")), MIN_PAGE_CHARACTERS, page.name)

    def test_a_flow_translation_that_would_break_the_script_is_refused(self):
        missing = set()
        out = translate.translated(translate.flows()[0], "txt_a:{ text:'Close'}", {"Close": "l'ami"}, missing)
        self.assertEqual(out, "txt_a:{ text:'Close'}")
        self.assertEqual(len(missing), 1)


if __name__ == "__main__":
    unittest.main()
