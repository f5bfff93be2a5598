#!/usr/bin/env python3
"""Tests of the content check on small made-up content folders, so that a change to a
pattern or a threshold cannot silently stop it from finding what it was written to find."""
import contextlib
import io
import itertools
import os
import string
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentcheck as cc  # noqa: E402


def filler(seed, count=30):
    """A text of made-up words no other filler text shares."""
    letters = string.ascii_lowercase
    return ' '.join('q' + ''.join(p) for p in itertools.islice(
        itertools.product(letters, repeat=3), seed * count, seed * count + count)) + '.'


class Folder:
    """A content folder on disk: tables.txt plus one file per table."""

    def __init__(self, tables):
        self.tmp = tempfile.TemporaryDirectory()
        self.path = self.tmp.name
        with open(os.path.join(self.path, 'tables.txt'), 'w', encoding='utf-8') as f:
            f.write('# name field rows\n')
            for name, rows in tables.items():
                f.write('%s %s %d\n' % (name, name, len(rows)))
        for name, rows in tables.items():
            with open(os.path.join(self.path, name + '.txt'), 'w', encoding='utf-8') as f:
                f.write('# Table "%s".\n\n' % name)
                for n, text in enumerate(rows, 1):
                    f.write('[%d] Card %d\n%s\n\n' % (n, n, text))

    def run(self, *args):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            code = cc.main(['--content', self.path] + list(args))
        return code, out.getvalue()

    def close(self):
        self.tmp.cleanup()


def row(table, number, text, fields=None):
    return cc.Row(table, number, 'Card %d' % number, text, fields or {})


class Verdicts(unittest.TestCase):
    CASES = [
        # (text, flagged)
        ('A plan that has failed beyond repair.', True),
        ('There is nothing left to rescue.', True),
        ('Nothing more can be saved there, and trying would only prolong it.', True),
        ('It may mean a painful ending, a defeat that must be accepted.', True),
        ('Stop waiting for something that was never coming.', True),
        ('Look at what you still hold that can no longer be saved.', True),
        ('The old chapter is over for good.', True),
        # a fear, a feeling or a belief may name the same thing
        ('Utter defeat, something ending beyond repair: that may be the fear.', False),
        ('You may feel that something is finished for good.', False),
        ('You keep thinking about why nothing can be saved.', False),
        # the words without the verdict
        ('Consequences follow, and they must be accepted in full.', False),
        ('Worry is loudest when nothing can be done about it.', False),
    ]

    def test_phrases(self):
        for text, flagged in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(bool(cc.check_verdicts([row('kelt1', 60, text)])), flagged)


class Imperatives(unittest.TestCase):
    CASES = [
        ('Choose with your whole self.', True),
        ('When the fear grows loud, remember that refusing is also a choice.', True),
        ('Then say it plainly, once.', True),
        ('Neither force nor giving in will serve; look for the calm courage between them.', True),
        ('Do not let a decision made by default take the place of one you make freely.', True),
        ('Trust grows slowly between people who keep their word.', False),
        ('Care and feeling marked the time just gone.', False),
        ('The scales have settled, and you now live with the outcome.', False),
        ('What would they hope the coming year holds?', False),
    ]

    def test_sentences(self):
        for sentence, imperative in self.CASES:
            with self.subTest(sentence=sentence):
                self.assertEqual(cc.is_imperative(sentence), imperative)


class Remedies(unittest.TestCase):
    CASES = [
        ('What helps is plain speech, and one small honest act.', True),
        ('It helps to ask honestly what is being held on to.', True),
        ('Naming the tie precisely is where any change has to start.', True),
        ('Admitting how much the ending cost is the first honest step.', True),
        ('Nothing about this is light, and cheerful advice would ring hollow.', False),
        ('Such a person needs to be asked what they actually intend.', False),
        ('Something new does want to begin.', False),
    ]

    def test_sentences(self):
        for sentence, remedy in self.CASES:
            with self.subTest(sentence=sentence):
                self.assertEqual(cc.is_remedy(sentence), remedy)


class StockMetaphors(unittest.TestCase):
    CASES = [
        # (card, text, flagged)
        (66, 'Juggling is the order of the day.', True),
        (12, 'You keep juggling other people\'s plans.', True),
        (59, 'Worry grows larger at night.', True),
        (12, 'The answer may come at night, in a dream.', False),
        (29, 'You hold the higher ground for now.', True),
        (29, 'You have climbed somewhere worth holding.', True),
        (56, 'The passage leads towards calmer waters.', True),
        (66, 'Choose the two things that truly must stay in the air.', True),
        (66, 'Balance is a rhythm rather than stillness.', False),
    ]

    def test_patterns(self):
        for card, text, flagged in self.CASES:
            with self.subTest(card=card, text=text):
                self.assertEqual(bool(cc.check_stock([row('tag1', card, text)])), flagged)


class Keywords(unittest.TestCase):
    CASES = [
        # (card, reversed line, flagged)
        (15, 'release, breaking free, reclaiming your power', True),
        (15, 'a bond grown quieter but no looser, blindness, pettiness', False),
        (60, 'recovery, regeneration, slow improvement', True),
        (69, 'help arriving, hardship easing', True),
        (69, 'disorder, chaos in your affairs, discord', False),
        (1, 'release of talent, a fresh start', False),   # not a card whose reversal stays hard
    ]

    def test_reversed_lines(self):
        for card, line, flagged in self.CASES:
            with self.subTest(card=card, line=line):
                r = row(cc.KEYWORD_TABLE, card, 'Text.', {'Upright': 'x', 'Reversed': line})
                self.assertEqual(bool(cc.check_keywords([r])), flagged)

    def test_missing_reversed_line(self):
        self.assertTrue(cc.check_keywords([row(cc.KEYWORD_TABLE, 15, 'Text.', {'Upright': 'x'})]))


class Closings(unittest.TestCase):
    def texts(self, endings):
        return [row('kelt6', n, 'Something happens here. ' + e) for n, e in enumerate(endings, 1)]

    def test_uniform_imperatives(self):
        rows = self.texts(['Choose one thing to keep.'] * 8 + ['The rest will follow.'] * 2)
        findings, figures = cc.check_closings(rows, 'kelt6')
        self.assertAlmostEqual(figures['imperative'], 0.8)
        self.assertTrue(any('imperative' in f.message for f in findings))

    def test_uniform_remedies(self):
        rows = self.texts(['What helps is a plain word.', 'Naming it is where change starts.'] * 3 +
                          ['The rest will follow.', 'Nobody knows yet.', 'Is it worth it?', 'Time will tell.'])
        findings, figures = cc.check_closings(rows, 'bezi4')
        self.assertAlmostEqual(figures['remedy'], 0.6)
        self.assertTrue(any('remedy' in f.message for f in findings))

    def test_varied_closings_pass(self):
        rows = self.texts(['Choose one thing to keep.', 'The rest will follow.', 'Is it worth the cost?',
                           'If it holds, so will you.', 'Trust the slow part.', 'Much depends on timing.',
                           'Nobody can say yet.', 'Let it rest a day.', 'Such is the shape of it.',
                           'Patience pays here.'])
        self.assertEqual(cc.check_closings(rows, 'kelt6')[0], [])


class Echoes(unittest.TestCase):
    SAME = ('Look for the option in which desire and conscience agree. Choose with heart and values '
            'pointing the same way, because a bond chosen like that will last.')

    def game(self, texts, spare=25):
        """One table per text, each with card 1 set and `spare` filler cards after it."""
        seeds = itertools.count(1)
        return {name: [text] + [filler(next(seeds)) for _ in range(spare)] for name, text in texts.items()}

    def test_two_positions_with_one_counsel(self):
        folder = Folder(self.game({'tag1': self.SAME, 'tag2': self.SAME.replace('last', 'hold'),
                                   'tag3': filler(999)}))
        self.addCleanup(folder.close)
        code, out = folder.run('--checks', 'echo')
        self.assertEqual(code, 1)
        self.assertIn('tag1 row 1', out)
        self.assertIn('tag2 row 1', out)
        self.assertNotIn('tag3 row 1', out)

    def test_one_counsel_through_half_the_positions(self):
        texts = {'zigspiel%d' % i: filler(900 + i) + ' Choose carefully whom you trust.' for i in range(1, 5)}
        texts.update({'zigspiel%d' % i: filler(900 + i) for i in range(5, 8)})
        folder = Folder(self.game(texts))
        self.addCleanup(folder.close)
        code, out = folder.run('--checks', 'echo')
        self.assertEqual(code, 1)
        self.assertIn('4 of 7 positions', out)
        self.assertNotIn('zigspiel5 row 1', out)

    def test_distinct_positions_pass(self):
        folder = Folder(self.game({'tag1': filler(500), 'tag2': filler(501), 'tag3': filler(502)}))
        self.addCleanup(folder.close)
        self.assertEqual(folder.run('--checks', 'echo')[0], 0)


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.folder = Folder({'tag1': ['There is nothing left to rescue.', filler(1)],
                              'tag2': [filler(2), filler(3)]})
        self.addCleanup(self.folder.close)

    def test_exit_codes_and_subsets(self):
        cases = [
            # (arguments, exit code, text expected in the output)
            ((), 1, 'tag1 row 1'),
            (('tag2',), 0, '0 findings in 0 of 1 table'),
            (('tag2.txt', '--checks', 'verdict'), 0, 'tag2'),
            (('tag1', '--checks', 'stock'), 0, '0 findings'),
            (('tag1', '-q'), 1, '1 finding in 1 of 1 table'),
            (('nosuchtable',), 2, ''),
        ]
        for args, code, text in cases:
            with self.subTest(args=args):
                got, out = self.folder.run(*args)
                self.assertEqual(got, code)
                self.assertIn(text, out)

    def test_broken_folder(self):
        os.remove(os.path.join(self.folder.path, 'tag2.txt'))
        self.assertEqual(self.folder.run()[0], 2)


if __name__ == '__main__':
    unittest.main()
