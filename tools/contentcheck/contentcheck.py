#!/usr/bin/env python3
"""Checks Mirelune's card texts for the faults a reader notices first.

  contentcheck.py [--content DIR] [--checks LIST] [--quiet] [TABLE ...]

Without TABLE every table listed in DIR/tables.txt is read; with TABLE (e.g. kelt6 kreuz2)
only those are reported, though the echo check still compares them with every other
position of their game.

Checks (name: what it finds):
  verdict   phrases that close a matter for the reader ("beyond repair", "cannot be saved")
  echo      two positions of one game whose texts for the same card share too much of
            their content words, or one counsel running through half of a large game's
            positions: the same advice whatever the position
  stock     stock metaphors taken from one deck's pictures ("juggling", "small hours")
  closing   a table whose texts end the same way too often: on an imperative, or on one
            repeated closing shape ("What helps is ...", "... is where change starts")
  keyword   a "Reversed:" keyword line that turns a hard card into relief

Prints every finding and a per-table summary; exits 1 when anything is found, 2 on a
broken content folder. Standard library only, so it runs wherever the build runs.
"""
import argparse
import collections
import itertools
import math
import os
import re
import sys

# --------------------------------------------------------------------------- tables

# The positions of each game. kelt6 and kelt6b are the same position upright and reversed;
# they are compared like two positions, since the two readings should not say the same.
GAMES = {
    'Daily Card': ['tag1', 'tag2', 'tag3'],
    'The Cross': ['kreuz1', 'kreuz2', 'kreuz3', 'kreuz4'],
    'The Celtic Cross': ['kelt1', 'kelt2', 'kelt3', 'kelt4', 'kelt5', 'kelt6', 'kelt6b',
                         'kelt7', 'kelt8', 'kelt9'],
    'The Relationship Game': ['bezi1', 'bezi2', 'bezi4'],
    'The Gypsy Oracle': ['zigspiel%d' % i for i in range(1, 8)],
    'The Deciding Match': ['entspielpro', 'entspielcontra', 'entspielent'],
}
GAME_OF = {t: g for g, ts in GAMES.items() for t in ts}
NAME_TABLES = {'karten'}             # card names only, nothing to read
KEYWORD_TABLE = 'stichworter'
KEYWORD_ROWS = 78                    # rows after these are the "About" texts
KEYWORD_LINE = re.compile(r'^(Upright|Reversed|Element):\s*(.*)$')


class ContentError(Exception):
    pass


class Row:
    def __init__(self, table, number, title, text, fields):
        self.table, self.number, self.title, self.text, self.fields = table, number, title, text, fields


def read_table(path, table):
    """Rows of one content file: '[N] title' opens a row, '#' lines are comments."""
    rows, cur = [], None
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('#'):
                continue
            m = re.match(r'^\[(\d+)\]\s*(.*)$', line)
            if m:
                cur = Row(table, int(m.group(1)), m.group(2), [], {})
                rows.append(cur)
                continue
            if cur is None:
                if line.strip():
                    raise ContentError('%s: text before the first row header' % path)
                continue
            k = KEYWORD_LINE.match(line)
            if k and table == KEYWORD_TABLE:
                cur.fields[k.group(1)] = k.group(2)
            elif line.strip():
                cur.text.append(line.strip())
    for r in rows:
        r.text = ' '.join(r.text)
    return rows


def read_content(folder):
    listing = os.path.join(folder, 'tables.txt')
    if not os.path.isfile(listing):
        raise ContentError('no tables.txt in %s' % folder)
    tables = {}
    with open(listing, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            name = line.split()[0]
            path = os.path.join(folder, name + '.txt')
            if not os.path.isfile(path):
                raise ContentError('%s is listed but %s is missing' % (name, path))
            tables[name] = read_table(path, name)
    return tables


def reading_rows(tables, name):
    """The rows of a table that are prose read by the user."""
    if name in NAME_TABLES:
        return []
    rows = tables[name]
    if name == KEYWORD_TABLE:
        rows = [r for r in rows if r.number <= KEYWORD_ROWS]
    return rows


def sentences(text):
    return [s for s in re.split(r'(?<=[.!?])["\u201d]?\s+', text.strip()) if s]


def words(text):
    return re.findall(r"[a-z]+(?:'[a-z]+)?", text.lower().replace('\u2019', "'"))


class Finding:
    def __init__(self, check, table, row, message):
        self.check, self.table, self.row, self.message = check, table, row, message

    def __str__(self):
        where = self.table if self.row is None else '%s row %d' % (self.table, self.row)
        return '%-8s %s: %s' % (self.check, where, self.message)


def excerpt(text, start, end, pad=40):
    a, b = max(0, start - pad), min(len(text), end + pad)
    return ('...' if a else '') + text[a:b] + ('...' if b < len(text) else '')


# ------------------------------------------------------------------- verdict phrases

# Phrases that pronounce a matter closed. A sentence that names them as a fear, a feeling
# or a belief ("that may be the fear", "you may feel that ...") is describing the reader's
# state of mind, which a reading may do, so such a sentence is let through.
VERDICTS = [
    r'beyond (repair|saving|rescue|help|hope)',
    r'nothing (left|more) to (rescue|save|salvage)',
    r'nothing (more )?(can|could) be (saved|rescued|salvaged)',
    r"(cannot|can ?not|can't|can no longer|could not) be (saved|rescued|salvaged|repaired|mended|recovered)",
    r'(defeat|loss|failure|ending)\b[^.;:]{0,30}\bmust (simply )?be accepted',
    r'(accept|admit) (the |your )?defeat',
    r'never coming',
    r'(was|is|were) never going to (come|happen|work|last|change)',
    r'\b(lost cause|all is lost|doomed|no way back|point of no return|no going back)\b',
    r"\b(it is|it's|now) too late\b",
    r'\bno point (in )?(prolonging|hoping|trying|fighting)',
    r'\b(finished|over|gone|lost|ended|broken) for good\b',
    r'\bnothing (can|will) (ever )?(change|help|come of)',
    r'\bwill never (recover|return|come back|change|heal)',
]
VERDICT_RE = [re.compile(p, re.I) for p in VERDICTS]
STATE_OF_MIND = re.compile(r'\b(fear|fears|feared|afraid|dread|dreads|worry|worries|worried|'
                           r'feel|feels|felt|feeling|seem|seems|seemed|as if|as though|'
                           r'belief|believe|believes|think|thinks|thinking|tell yourself|told yourself|convinced)\b', re.I)


def check_verdicts(rows):
    out = []
    for r in rows:
        for s in sentences(r.text):
            if STATE_OF_MIND.search(s):
                continue
            for rx in VERDICT_RE:
                m = rx.search(s)
                if m:
                    out.append(Finding('verdict', r.table, r.number,
                                       'verdict "%s": %s' % (m.group(0), excerpt(s, m.start(), m.end()))))
                    break
    return out


# --------------------------------------------------------------------- stock metaphors

# Metaphors read off one deck's pictures rather than the card's meaning. A card number
# limits a pattern to that card where the words are ordinary elsewhere ("at night").
STOCK = [
    (r'\bjuggl\w*', None, 'the Two of Pentacles picture'),
    (r'\bbalancing act\b', None, 'the Two of Pentacles picture'),
    (r'\b(spinning plates|plates spinning|plates in the air)\b', None, 'the Two of Pentacles picture'),
    (r'\bsmall hours\b', None, 'the Nine of Swords picture'),
    (r'\b(three|four|two) in the morning\b', None, 'the Nine of Swords picture'),
    (r'\bsleepless\b', None, 'the Nine of Swords picture'),
    (r'\b(at night|midnight|the nights?|in bed|lying awake|wakes? you)\b', 59, 'the Nine of Swords picture'),
    (r'\bhigher ground\b|\bthe high ground\b', None, 'the Seven of Wands picture'),
    (r'\bclimb\w*', 29, 'the Seven of Wands picture'),
    (r'\b(keep|keeps|kept|keeping|stay|stays|must stay) [a-z ]{0,25}in the air\b', 66, 'the Two of Pentacles picture'),
    (r'\b(rough|troubled|calm|calmer|still) waters?\b|\b(stroke|oars?|rowing|boat)\b', 56,
     'the Six of Swords picture'),
    (r'\b(heavy load|arms full|in your arms)\b', 32, 'the Ten of Wands picture'),
    (r'\b(spilled|spilt|overturned) (cups?|milk)\b|\bnot everything spilled\b', None,
     'the Five of Cups picture'),
    (r'\bblindfold\w*', None, 'the Two and Eight of Swords pictures'),
    (r'\b(stepping|steps?|walking) off (a|the) (cliff|edge)\b', None, 'the Fool picture'),
]
STOCK_RE = [(re.compile(p, re.I), card, source) for p, card, source in STOCK]


def check_stock(rows):
    out = []
    for r in rows:
        for rx, card, source in STOCK_RE:
            if card is not None and r.number != card:
                continue
            m = rx.search(r.text)
            if m:
                out.append(Finding('stock', r.table, r.number, 'stock metaphor "%s" (from %s): %s'
                                   % (m.group(0), source, excerpt(r.text, m.start(), m.end()))))
    return out


# -------------------------------------------------------------------------- echoes

STOP = set("""
a about above across after again against all almost alone along already also although always am
among an and another any anyone anything are around as at away back be because become becomes
been before behind being below beside best better between both but by can cannot could did do
does doing done down during each either else enough even ever every everything far few first for
from further get gets getting give given gives go goes going gone good got great had has have
having he her here hers herself him himself his how however i if in instead into is it its
itself just keep keeps kept know known last least less let lets like little long made make makes
making many may maybe me might mine more most much must my myself need needs neither never new
no nobody none nor not nothing now of off often on once one ones only onto or other others
otherwise our ours ourselves out over own part perhaps place put quite rather really right same
say says see seem seems seen several shall she should show shows simply since so some someone
something sometimes soon still such take takes taken than that the their theirs them themselves
then there these they thing things this those though through thus till time to together too
towards under until up upon us very want wants was way ways we well were what whatever when
where whether which while who whom whose why will with within without would yet you your yours
yourself yourselves
""".split())

# A few irregular forms folded onto one stem so that "chose", "choice" and "choosing" meet.
IRREGULAR = {'chose': 'choos', 'chosen': 'choos', 'choice': 'choos', 'choices': 'choos',
             'felt': 'feel', 'feeling': 'feel', 'feelings': 'feel', 'lost': 'lose', 'loss': 'lose',
             'losses': 'lose', 'held': 'hold', 'told': 'tell', 'sought': 'seek', 'thought': 'think',
             'thoughts': 'think', 'gave': 'give', 'left': 'leave', 'understood': 'understand',
             'began': 'begin', 'begun': 'begin', 'beginning': 'begin', 'beginnings': 'begin',
             'hearts': 'heart', 'lives': 'life', 'selves': 'self', 'built': 'build',
             'footing': 'footing'}

# Words that carry the same counsel under different names, folded onto one concept so that
# "choose where desire and conscience agree" meets "let heart and values point one way".
CONCEPTS = {
    'CHOOSE': 'choos',
    'VALUES': 'valu belief believ conscienc principl integriti',
    'AGREE': 'agre match align accord',
    'DESIRE': 'desir wish long attract passion',
    'WHOLE': 'whole entir',
    'SELF-KEEPING': 'boundari limit line protect shelter guard receiv refill replenish footing',
    'ACCEPT': 'accept allow surrend',
    'ENDING': 'end ending finish chapter',
    'BUILD': 'rebuild build foundation ground solid sound',
    'HELP': 'help support aid',
    'PRIDE': 'pride proud ego',
}
CONCEPT_OF = {s: c for c, stems in CONCEPTS.items() for s in stems.split()}


def stem(w):
    w = w.replace("'", '')
    if w in IRREGULAR:
        return IRREGULAR[w]
    for suf in ('ingly', 'edly', 'ities', 'ness', 'ments', 'ment', 'ings', 'ing', 'ies', 'ied',
                'ity', 'ers', 'er', 'ed', 'ly', 'es', 's', 'e'):
        if w.endswith(suf) and len(w) - len(suf) >= 4:
            w = w[:-len(suf)]
            if suf in ('ies', 'ied', 'ities', 'ity'):
                w += 'i'
            break
    if len(w) > 4 and w[-1] == w[-2] and w[-1] not in 'ls':
        w = w[:-1]                   # "stopp" -> "stop"
    if len(w) > 4 and w[-1] == 'y':
        w = w[:-1] + 'i'             # "boundary" meets "boundaries"
    return w


def content_stems(text):
    """The set of content-word stems of a text, synonyms of one counsel folded together."""
    out = set()
    for w in words(text):
        if w not in STOP and len(w) > 2:
            s = stem(w)
            out.add(CONCEPT_OF.get(s, s))
    return out


def counsel(text):
    """The part of a text that advises: its last two sentences."""
    return ' '.join(sentences(text)[-2:])


# Two positions echo each other when the overlap of their whole texts plus the overlap of
# their counsels reaches ECHO_PAIR (each a weighted Jaccard, so 0 to 2 in all); about one
# pair in a hundred did on the first texts. In the games with many positions a card's
# counsel converges when one concept stands in the counsels of at least half of them; with
# three or four positions that would be the card's own vocabulary, so only pairs count there.
ECHO_PAIR = 0.36
THEME_SHARE = 0.5
THEME_POSITIONS = 7
THEME_MIN_WEIGHT = 2.5      # ignore words found in more than about one text in four
# Words frequent in counsel of every kind; sharing them says nothing about the advice.
THEME_GENERIC = set('matt feel real peopl work look turn step next small kind mind hold move open come '
                    'sens situation life thing quiet slow rest calm fear heart'.split())


def weighted_overlap(a, b, idf):
    """Weighted Jaccard of two stem sets: rare words count more than common ones."""
    union = sum(idf[w] for w in a | b)
    return sum(idf[w] for w in a & b) / union if union else 0.0


def inverse_frequencies(tables):
    docs = [content_stems(r.text) for name in tables for r in reading_rows(tables, name)]
    df = collections.Counter(w for d in docs for w in d)
    n = len(docs)
    return collections.defaultdict(lambda: math.log(n + 1) + 1,
                                   {w: math.log((n + 1) / (c + 1)) + 1 for w, c in df.items()})


def check_echoes(tables, selected):
    idf = inverse_frequencies(tables)
    out = []
    for game, names in GAMES.items():
        present = [t for t in names if t in tables]
        if not any(t in selected for t in present):
            continue
        by_card = collections.defaultdict(dict)
        for t in present:
            for r in tables[t]:
                by_card[r.number][t] = r
        for card, rows in sorted(by_card.items()):
            here = [t for t in present if t in rows]
            whole = {t: content_stems(rows[t].text) for t in here}
            advice = {t: content_stems(counsel(rows[t].text)) for t in here}
            title = rows[here[0]].title
            for t1, t2 in itertools.combinations(here, 2):
                if t1 not in selected and t2 not in selected:
                    continue
                w = weighted_overlap(whole[t1], whole[t2], idf)
                c = weighted_overlap(advice[t1], advice[t2], idf)
                if w + c < ECHO_PAIR:
                    continue
                shared = sorted(whole[t1] & whole[t2], key=lambda x: -idf[x])[:8]
                for t, other in ((t1, t2), (t2, t1)):
                    if t in selected:
                        out.append(Finding('echo', t, card, '%s: says the same as %s (texts %.2f + counsel %.2f'
                                           ' = %.2f, limit %.2f); shared: %s'
                                           % (title, other, w, c, w + c, ECHO_PAIR, ', '.join(shared))))
            if len(here) < THEME_POSITIONS:
                continue
            need = math.ceil(THEME_SHARE * len(here))
            spread = collections.defaultdict(list)
            for t in here:
                for x in advice[t]:
                    if idf[x] >= THEME_MIN_WEIGHT and x not in THEME_GENERIC:
                        spread[x].append(t)
            for x, ts in sorted(spread.items()):
                if len(ts) < need:
                    continue
                for t in ts:
                    if t in selected:
                        out.append(Finding('echo', t, card, '%s: the counsels of %d of %d positions of %s turn on'
                                           ' "%s" (%s)' % (title, len(ts), len(here), game, x.lower(),
                                                           ', '.join(ts))))
    return out


# -------------------------------------------------------------------------- closings

# Verbs that open a closing imperative; an opening clause ("When it grows loud, remember")
# and a leading adverb ("Then say it") are looked through.
IMPERATIVE = set("""
accept acknowledge act add admit allow answer apply appreciate ask assume avoid be begin believe
bless borrow break breathe bring build call calm care carry catch celebrate challenge change check
choose claim clarify clean clear close come commit compare concentrate confide consider continue
count cross cultivate cut dare decide declare defend delegate deliver develop do draw drop earn ease
eat embrace enjoy enter examine expect explore face fall feed feel fight find finish fix focus follow
forgive free gather get give go grant greet grow guard hand handle have head hear help hold honour
imagine include invest invite join judge keep lay lead lean learn leave lend let lift limit listen
live look loosen lose make mark match meet mend mind move name narrow note notice observe offer open
pace pause pay pick place plan plant play practise prepare protect prove pull push put question
raise reach read reassess receive reckon recognise reconsider record reduce refuse relax release
remember remind remove renew repair replace respect respond rest return review reward risk save
say search secure see seek sell send separate serve set settle shake share shift show sing sit
sleep slow smile sort speak spend stand start stay step stop study suggest surrender take talk
teach tell tend test thank think tidy touch track treat trust try turn use value wait wake walk
want watch weigh welcome work write
""".split())
NOT_AFTER_VERB = set("""
is was are were has had and or of can will may might must should would could becomes
comes matters counts grows helps means needs does seems shows belongs lies stays remains works
""".split())
LEADING = re.compile(r"^(?:(?:then|so|and|but|now|simply|just|first|above all|instead|today|"
                     r"for now|meanwhile|please|again|gently|quietly|meanwhile|for today),?\s+)+", re.I)
CLAUSE = re.compile(r'^(when|whenever|if|where|wherever|once|before|after|as|while|whatever|'
                    r'until|rather than|instead of|even if|even when|since|for|in|at|with|'
                    r'between|whether|by|from|without|on|whichever|however)\b[^,;:]*,\s*', re.I)


def opens_imperative(clause):
    s = LEADING.sub('', clause.strip().strip('"\u201c\u201d'))
    m = CLAUSE.match(s)
    if m:
        s = LEADING.sub('', s[m.end():])
    w = words(s)
    if not w:
        return False
    if w[0] in ("don't", 'never') or w[:2] == ['do', 'not']:
        return True
    return w[0] in IMPERATIVE and not (len(w) > 1 and w[1] in NOT_AFTER_VERB)


def is_imperative(sentence):
    """True if the sentence, or its last clause after a semicolon, tells the reader to act."""
    parts = [p for p in re.split(r'[;:]\s+', sentence) if p.strip()]
    return bool(parts) and (opens_imperative(parts[0]) or opens_imperative(parts[-1]))


# The other closing move that, repeated, makes a table read like a form: a remedy named in
# the third person, "What helps is ...", "Naming the tie is where change starts", "Asking
# for help restores their footing". A last sentence led by a gerund is this move nearly
# always; the few gerunds that are plain nouns are listed.
REMEDY = re.compile(r"\b(what (really |most )?helps|it helps|helps (more|most)|would help|is what helps|"
                    r"would do (them|you|him|her) (more |most |a lot of )?good|would suit (them|you)|"
                    r"is (where|how) [a-z ]{0,30}(start|starts|begin|begins|returns?)|"
                    r"is the (place|point|way) to (begin|start)|is the (first|only) (honest )?step|"
                    r"the beginning of (repair|change|healing)|is what is needed)\b", re.I)
GERUND_NOUNS = {'nothing', 'something', 'anything', 'everything', 'being', 'feeling', 'feelings',
                'morning', 'evening', 'spring', 'thing', 'king', 'during', 'meaning', 'beginning',
                'beginnings', 'ending', 'endings', 'longing', 'understanding', 'blessing', 'building',
                'wedding', 'darling', 'suffering', 'bring', 'sing', 'ring', 'wing', 'sibling'}


def is_remedy(sentence):
    w = words(sentence)
    if not w:
        return False
    if REMEDY.search(sentence):
        return True
    return w[0].endswith('ing') and len(w[0]) > 5 and w[0] not in GERUND_NOUNS


CLOSING_IMPERATIVE = 0.70   # more than this share of a table ending on an imperative fails
CLOSING_REMEDY = 0.40       # ... on a remedy named in the third person
CLOSING_OPENING = 0.20      # ... on a last sentence opening with the same two words


def check_closings(rows, table):
    """One finding per closing move a table overuses; figures for the summary."""
    if len(rows) < 10:
        return [], {}
    last = [sentences(r.text)[-1] if r.text else '' for r in rows]
    n = len(last)
    out, figures = [], {}

    def share(kind, count, limit, what):
        figures[kind] = count / n
        if count / n > limit:
            out.append(Finding('closing', table, None, '%d of %d texts (%d %%) end %s, more than %d %%'
                               % (count, n, round(100 * count / n), what, round(100 * limit))))

    share('imperative', sum(1 for s in last if is_imperative(s)), CLOSING_IMPERATIVE, 'on an imperative')
    share('remedy', sum(1 for s in last if is_remedy(s)), CLOSING_REMEDY,
          'on a remedy named in the third person ("What helps is", "Naming ... is where change starts")')
    openings = collections.Counter(' '.join(words(s)[:2]) for s in last if len(words(s)) >= 2)
    if openings:
        top, count = openings.most_common(1)[0]
        share('opening', count, CLOSING_OPENING, 'on a last sentence opening "%s"' % top)
    return out, figures


# --------------------------------------------------------------------------- keywords

# Cards whose reversed meaning in Waite's tradition stays hard: their "Reversed:" keywords
# must not read as relief. Each entry says why, so a later editor can weigh an exception.
HARD_REVERSED = {
    13: 'Death: inertia, sleep, lethargy, hope destroyed; the change resisted, not undone',
    15: 'The Devil: the bond and its weakness persist, pettiness, blindness',
    16: 'The Tower: the same upheaval in a lesser degree, or held off at a cost',
    18: 'The Moon: instability, deception and confusion, in a lesser degree',
    27: 'Five of Wands: trickery, contradiction, the quarrel turned underhand',
    31: 'Nine of Wands: obstacles, adversity, calamity',
    32: 'Ten of Wands: contrariety, difficulty, intrigue, duplicity',
    53: 'Three of Swords: distraction, disorder, error, the grief not worked through',
    55: 'Five of Swords: burial, loss, the defeat and its aftermath remain',
    58: 'Eight of Swords: disquiet, difficulty, opposition, treachery',
    59: 'Nine of Swords: imprisonment, suspicion, doubt, shame well founded',
    60: 'Ten of Swords: advantage and profit only for a time, power that does not last',
    69: 'Five of Pentacles: disorder, chaos, ruin, discord',
}
RELIEF = re.compile(r"\b(release[sd]?|releasing|breaking free|break free|freedom|freed|liberat\w*|"
                    r"healing|heals?|healed|reconciliation|reconcil\w*|recovery|recover\w*|"
                    r"relief|relieved|lifting|lifts|lifted|easing|eases|eased|resolution|"
                    r"agreement|making peace|truce|hope returning|renewal|the worst is over|"
                    r"turning the corner|better days|moving on|clarity|delegating|"
                    r"help arriving|improvement|improving|rescue[sd]?|new start|fresh start|"
                    r"reclaiming|regaining|restored|restoration|forgiveness|loosening|"
                    r"new beginning|survival|surviving|escape|escaping|rebirth)\b", re.I)


def check_keywords(rows):
    out = []
    for r in rows:
        if r.number not in HARD_REVERSED:
            continue
        line = r.fields.get('Reversed')
        if line is None:
            out.append(Finding('keyword', r.table, r.number, 'no "Reversed:" line'))
            continue
        found = sorted({m.group(0).lower() for m in RELIEF.finditer(line)})
        if found:
            out.append(Finding('keyword', r.table, r.number, 'relief words on a card whose reversal stays hard'
                               ' (%s): %s' % (HARD_REVERSED[r.number], ', '.join(found))))
    return out


# ------------------------------------------------------------------------------ main

CHECKS = ['verdict', 'echo', 'stock', 'closing', 'keyword']


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--content', default=os.path.normpath(os.path.join(here, '..', '..', 'content')),
                    help='the content folder holding tables.txt (default: the project\'s)')
    ap.add_argument('--checks', default=','.join(CHECKS),
                    help='comma-separated checks to run (default: all): ' + ', '.join(CHECKS))
    ap.add_argument('-q', '--quiet', action='store_true', help='print the summary only')
    ap.add_argument('tables', nargs='*', help='tables to report, by name or file (default: all)')
    a = ap.parse_args(argv)
    checks = [c.strip() for c in a.checks.split(',') if c.strip()]
    unknown = [c for c in checks if c not in CHECKS]
    if unknown:
        ap.error('unknown check: ' + ', '.join(unknown))
    try:
        tables = read_content(a.content)
    except (ContentError, OSError, UnicodeDecodeError) as e:
        print('contentcheck: ' + str(e), file=sys.stderr)
        return 2
    selected = []
    for t in a.tables:
        name = os.path.basename(t)
        name = name[:-4] if name.endswith('.txt') else name
        if name not in tables:
            print('contentcheck: no table named %s in %s' % (name, a.content), file=sys.stderr)
            return 2
        if name not in selected:
            selected.append(name)
    selected = selected or list(tables)

    findings, figures = [], {}
    for t in selected:
        rows = reading_rows(tables, t)
        if 'verdict' in checks:
            findings += check_verdicts(rows)
        if 'stock' in checks:
            findings += check_stock(rows)
        if 'closing' in checks and t in GAME_OF:
            f, figures[t] = check_closings(rows, t)
            findings += f
        if 'keyword' in checks and t == KEYWORD_TABLE:
            findings += check_keywords(rows)
    if 'echo' in checks:
        findings += check_echoes(tables, set(selected))

    order = {t: i for i, t in enumerate(selected)}
    if not a.quiet:
        for f in sorted(findings, key=lambda f: (order[f.table], CHECKS.index(f.check), f.row or 0)):
            print(f)
        if findings:
            print()
    count = collections.Counter((f.table, f.check) for f in findings)
    print('%-15s%s   last sentences: imperative / remedy / top opening'
          % ('table', ''.join('%9s' % c for c in CHECKS)))
    for t in selected:
        fig = figures.get(t)
        figtext = ('%3d%% / %3d%% / %3d%%' % tuple(round(100 * fig[k]) for k in ('imperative', 'remedy', 'opening'))
                   if fig else '')
        print('%-15s%s   %s' % (t, ''.join('%9d' % count[(t, c)] if c in checks else '%9s' % '-'
                                           for c in CHECKS), figtext))
    bad = len({f.table for f in findings})
    print('%d finding%s in %d of %d table%s' % (len(findings), '' if len(findings) == 1 else 's', bad,
                                                len(selected), '' if len(selected) == 1 else 's'))
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main())
