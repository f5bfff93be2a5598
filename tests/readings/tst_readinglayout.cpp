// The readings on a 1920 x 1080 and a 1280 x 1024 screen (the two screens of
// two-screens.json, side by side), and what makes a reading easy to read
// there: the layout drawn at the size of the screen, text boxes that show
// whole lines at every scroll position, a card opened large with its whole
// text by a click or Enter, the whole reading on one page, and the Deciding
// Match's cards named by the side they speak for.

#include "CardImageView.h"
#include "CrossInterpretation.h"
#include "CrossWindow.h"
#include "Deck.h"
#include "Forms.h"
#include "Games.h"
#include "ProgramPaths.h"
#include "ProgramValues.h"
#include "Reading.h"
#include "Screenshot.h"
#include "SettingsStore.h"
#include "SpreadWindow.h"
#include "StepClock.h"
#include "TarotDatabase.h"
#include "Timing.h"
#include "WorkingCopy.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>

namespace {

const ReadingSpec &game(const QString &window)
{
    const ReadingSpec *spec = Games::byWindow(window);
    if (!spec)
        qFatal("no game %s", qPrintable(window));
    return *spec;
}

// Distinct cards for every position of the game.
QList<int> someCards(const ReadingSpec &spec, int first)
{
    QList<int> cards;
    for (int k = 0; k < spec.count(); ++k)
        cards << (first - 1 + 7 * k) % 78 + 1;
    return cards;
}

QScreen *screenOfSize(QSize size)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == size)
            return screen;
    }
    return nullptr;
}

// The text lines of a box that its visible area shows, whole or cut
// through at its upper or lower edge.
struct LinesInView
{
    int whole = 0;
    int cut = 0;
};

LinesInView linesInView(const QTextEdit *box)
{
    LinesInView seen;
    const QTextDocument *doc = box->document();
    doc->documentLayout()->documentSize(); // laid out to the end
    const qreal top = box->verticalScrollBar()->value();
    const qreal bottom = top + box->viewport()->height();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal lineTop = layout->position().y() + line.y();
            const qreal lineBottom = lineTop + line.height();
            if (lineBottom <= top || lineTop >= bottom)
                continue;
            if (lineTop >= top && lineBottom <= bottom)
                ++seen.whole;
            else
                ++seen.cut;
        }
    }
    return seen;
}

int lineCount(const QTextEdit *box)
{
    int lines = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// Where the scroll bar stands and what the box shows there, for a message.
QString describe(const QTextEdit *box, const LinesInView &seen)
{
    return QStringLiteral("%1 at %2 of %3: %4 whole lines, %5 cut")
        .arg(box->objectName())
        .arg(box->verticalScrollBar()->value())
        .arg(box->verticalScrollBar()->maximum())
        .arg(seen.whole)
        .arg(seen.cut);
}

// A page over the reading ("cardPage", "wholeReading") that is open.
QDialog *openPage(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<QDialog *>(w);
    }
    return nullptr;
}

QLabel *pageLabel(QDialog *page, int position, const char *name)
{
    QWidget *row = page->findChild<QWidget *>(QStringLiteral("position%1").arg(position));
    return row ? row->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
}

QString shownText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
    StepClock::settle();
}

} // namespace

class TestReadingLayout : public QObject
{
    Q_OBJECT

    SpreadWindow *showSpread(const QString &window, QScreen *screen = nullptr, int first = 5)
    {
        const ReadingSpec &spec = game(window);
        auto *w = new SpreadWindow(Reading::ofCards(spec, someCards(spec, first)));
        w->fillScreen(screen ? screen : QGuiApplication::primaryScreen());
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        StepClock::settle();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(screenOfSize({1920, 1080}) && screenOfSize({1280, 1024}), "two-screens.json was not read");
        gDatabasePath = ProgramPaths::userProgramFolder() + QStringLiteral("/tarot.db");
        QFile::remove(gDatabasePath);
        QString error;
        QVERIFY(WorkingCopy::ensure(ProgramPaths::programFile(QStringLiteral("tarot.db")), gDatabasePath, &error)
                != WorkingCopy::Result::Failed);
        QVERIFY2(gDatabase.open(gDatabasePath, SettingsStore().databasePassword(), TarotDatabase::Mode::ReadOnly),
                 qPrintable(gDatabase.errorString()));
        gDeckFolder = ProgramPaths::programFile(QStringLiteral("Bilder"));
        Timing::setManualClock(true);
    }

    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog *>(w))
                w->close();
        }
        StepClock::settle();
        for (const ReadingSpec *spec : Games::all())
            Forms::unload(QString::fromLatin1(spec->window));
        Forms::unload(QStringLiteral("deutf"));
        StepClock::settle();
    }

    // The layout at the size of the screen: every control keeps its place
    // and proportions at the screen's scale, the fonts grow with it, the
    // window and its background cover the usable screen, and no text box
    // cuts a line through at any scroll position.
    void layoutFillsTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("screen");
        for (const QSize size : {QSize(1920, 1080), QSize(1280, 1024)}) {
            for (const ReadingSpec *spec : Games::all()) {
                if (spec->windows != ReadingSpec::Windows::FullScreen)
                    continue;
                QTest::addRow("%s %dx%d", spec->window, size.width(), size.height())
                    << QString::fromLatin1(spec->window) << size;
            }
        }
    }

    void layoutFillsTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(QSize, screen);
        QScreen *onScreen = screenOfSize(screen);
        SpreadWindow *w = showSpread(window, onScreen);
        QVERIFY(w);
        Screenshot::save(w, QStringLiteral("%1-%2x%3").arg(window).arg(screen.width()).arg(screen.height()));
        QCOMPARE(w->geometry(), onScreen->availableGeometry());

        // The 800 x 600 layout at the largest size the screen takes, centred.
        const ReadingSpec &spec = w->spec();
        const qreal scale = qMin(screen.width() / 800.0, screen.height() / 600.0);
        const QPointF origin((screen.width() - 800 * scale) / 2, (screen.height() - 600 * scale) / 2);
        // Where a control lies against where the layout puts it; empty when in place.
        auto misplaced = [&](const ReadingSpec::Control &control) -> QString {
            QWidget *widget = w->findChild<QWidget *>(QString::fromLatin1(control.name));
            if (!widget)
                return QString::fromLatin1(control.name) + QStringLiteral(" is missing");
            const ReadingSpec::Rect &r = control.place;
            const QRectF want(origin.x() + r.x / 15.0 * scale, origin.y() + r.y / 15.0 * scale, r.width / 15.0 * scale,
                              r.height / 15.0 * scale);
            const QRect got = widget->geometry();
            if (qAbs(got.left() - want.left()) <= 1 && qAbs(got.top() - want.top()) <= 1
                && qAbs(got.width() - want.width()) <= 1.5 && qAbs(got.height() - want.height()) <= 1.5
                && w->rect().contains(got))
                return {};
            return QStringLiteral("%1 at %2,%3 %4x%5, not %6,%7 %8x%9")
                .arg(QString::fromLatin1(control.name))
                .arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height());
        };
        QList<const ReadingSpec::Control *> controls;
        for (const ReadingSpec::Position &p : spec.positions) {
            for (const ReadingSpec::Control *c : {&p.picture, &p.frame, &p.titleLabel, &p.textBox}) {
                if (c->exists())
                    controls << c;
            }
        }
        for (const ReadingSpec::Button &b : spec.buttons)
            controls << &b.control;
        if (spec.joinedText.box.exists())
            controls << &spec.joinedText.box;
        for (const ReadingSpec::Control *c : controls) {
            const QString problem = misplaced(*c);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }

        // The fonts grow with the layout.
        for (QPushButton *button : w->findChildren<QPushButton *>())
            QCOMPARE(qRound(button->font().pointSizeF() * 100), qRound(9.75 * scale * 100));
        QList<QTextEdit *> boxes = w->findChildren<QTextEdit *>();
        QVERIFY(!boxes.isEmpty());
        for (QTextEdit *box : boxes)
            QCOMPARE(qRound(box->font().pointSizeF() * 100), qRound(9.75 * scale * 100));

        // The background covers the window up to its corners.
        const QImage shot = w->grab().toImage();
        for (const QPoint corner : {QPoint(1, 1), QPoint(shot.width() - 2, shot.height() - 2)})
            QVERIFY(shot.pixelColor(corner) != QColor(Qt::black));

        // Every box shows whole lines only, scrolled by the line, by the
        // page, by the wheel and to the end.
        bool someScroll = false;
        for (QTextEdit *box : boxes) {
            QScrollBar *bar = box->verticalScrollBar();
            const int all = lineCount(box);
            QVERIFY(all > 0);
            // What is wrong with the lines in view; empty when all is well.
            auto cutLines = [&]() -> QString {
                const LinesInView seen = linesInView(box);
                return seen.cut == 0 && seen.whole >= qMin(all, 2) ? QString() : describe(box, seen);
            };
            bar->setValue(0);
            QVERIFY2(cutLines().isEmpty(), qPrintable(cutLines()));
            someScroll = someScroll || bar->maximum() > 0;
            for (int step = 0; step < 200 && bar->value() < bar->maximum(); ++step) {
                bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                QVERIFY2(cutLines().isEmpty(), qPrintable(cutLines()));
            }
            QCOMPARE(bar->value(), bar->maximum());
            bar->setValue(0);
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QVERIFY2(cutLines().isEmpty(), qPrintable(cutLines()));
            bar->setValue(0);
            const QPointF inside(box->viewport()->rect().center());
            QWheelEvent wheel(inside, box->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box->viewport(), &wheel);
            QVERIFY(bar->value() > 0 || bar->maximum() == 0);
            QVERIFY2(cutLines().isEmpty(), qPrintable(cutLines()));
            bar->setValue(bar->maximum() / 2);
            QVERIFY2(cutLines().isEmpty(), qPrintable(cutLines()));
        }
        QVERIFY2(someScroll, "no text of this reading is longer than its box");
    }

    // A click on a card or its text, or Enter on it, opens the card large
    // with its whole text; Escape closes it and leaves the reading open.
    void cardOpensLarge_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("how");
        QTest::newRow("daily card, picture clicked") << "deutTag" << 1 << "click picture";
        QTest::newRow("daily card, text clicked") << "deutTag" << 1 << "click text";
        QTest::newRow("gypsy oracle, Enter on a picture") << "Zig" << 3 << "enter picture";
        QTest::newRow("gypsy oracle, Space on a picture") << "Zig" << 7 << "space picture";
        QTest::newRow("deciding match, text clicked") << "ent" << 2 << "click text";
        QTest::newRow("relationship, Enter in a text") << "bezi" << 5 << "enter text";
        QTest::newRow("celtic cross, the crossing card clicked") << "DeutKelt" << 2 << "click picture";
        QTest::newRow("celtic cross, Enter on the tenth card") << "DeutKelt" << 10 << "enter picture";
    }

    void cardOpensLarge()
    {
        QFETCH(QString, window);
        QFETCH(int, position);
        QFETCH(QString, how);
        SpreadWindow *w = showSpread(window, nullptr, 31);
        QVERIFY(w);
        const Reading &r = w->reading();
        QWidget *target = how.endsWith(QLatin1String("picture")) ? static_cast<QWidget *>(w->picture(position))
                                                                  : static_cast<QWidget *>(w->textBox(position));
        QVERIFY(target);
        if (how.startsWith(QLatin1String("click"))) {
            QWidget *at = qobject_cast<QTextEdit *>(target) ? qobject_cast<QTextEdit *>(target)->viewport() : target;
            QTest::mouseClick(at, Qt::LeftButton, {}, at->rect().center());
        } else {
            target->setFocus(Qt::TabFocusReason);
            press(target, how.startsWith(QLatin1String("space")) ? Qt::Key_Space : Qt::Key_Return);
        }
        StepClock::settle();
        QDialog *page = openPage(QStringLiteral("cardPage"));
        QVERIFY(page);
        Screenshot::save(page, QStringLiteral("%1-card%2").arg(window).arg(position));
        QVERIFY(page->isModal());

        QCOMPARE(pageLabel(page, 1, "title")->text(), r.role(position));
        QString card = CardName(r.card(position));
        if (r.isReversed(position))
            card += QStringLiteral(", reversed");
        QCOMPARE(pageLabel(page, 1, "card")->text(), card);
        const QString text = w->textBox(position) ? w->textBox(position)->toPlainText() : shownText(r.text(position));
        QVERIFY(!text.isEmpty());
        QCOMPARE(pageLabel(page, 1, "text")->text(), text);
        // Larger than on the table, upright as in its slot, and all of its text at once.
        auto *picture = page->findChild<CardImageView *>();
        QVERIFY(picture);
        QCOMPARE(picture->picture(), r.slotPicture(position));
        QVERIFY(picture->height() > qMax(w->picture(position)->height(), w->picture(position)->width()));
        auto *scroll = page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QVERIFY(page->frameGeometry().intersects(w->screen()->availableGeometry()));
        QVERIFY(w->screen()->availableGeometry().contains(page->geometry()));

        // Escape closes the page only: the reading stays, its keyboard where it was.
        QPointer<QDialog> closing(page);
        press(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Escape);
        QVERIFY(!closing);
        QVERIFY(Forms::isLoaded(window));
        QVERIFY(w->isVisible());
    }

    // The box that takes the user's own words stays a box to type in: a
    // click and Enter edit it, and the card opened large shows the words.
    void typingBoxStaysForTyping()
    {
        SpreadWindow *w = showSpread(QStringLiteral("ent"));
        QVERIFY(w);
        QTextEdit *box = w->textBox(5);
        QVERIFY(!box->isReadOnly());
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->viewport()->rect().center());
        StepClock::settle();
        QVERIFY(!openPage(QStringLiteral("cardPage")));
        box->clear();
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, QStringLiteral("My reason"));
        press(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("against"));
        QVERIFY(!openPage(QStringLiteral("cardPage")));
        QCOMPARE(box->toPlainText(), QStringLiteral("My reason\nagainst"));

        w->picture(5)->setFocus(Qt::TabFocusReason);
        press(w->picture(5), Qt::Key_Return);
        QDialog *page = openPage(QStringLiteral("cardPage"));
        QVERIFY(page);
        QCOMPARE(pageLabel(page, 1, "text")->text(), QStringLiteral("My reason\nagainst"));
    }

    // "Whole reading" (the button or Alt+W) shows every position's title,
    // card and text on one page, in position order.
    void wholeReadingOnOnePage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        for (const ReadingSpec *spec : Games::all()) {
            const QString name = QString::fromLatin1(spec->window);
            QTest::addRow("%s, button", spec->window) << name << "button";
            QTest::addRow("%s, Alt+W", spec->window) << name << "Alt+W";
        }
        QTest::newRow("DeutKelt, the joined text clicked") << "DeutKelt" << "joined text";
    }

    void wholeReadingOnOnePage()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        const ReadingSpec &spec = game(window);
        const Reading reading = Reading::ofCards(spec, someCards(spec, 12), QList<bool>(spec.count(), true));
        QWidget *shown = nullptr;            // where the keys go
        QList<QString> titles;
        QList<QString> texts;
        if (spec.windows == ReadingSpec::Windows::CrossAndInterpretation) {
            auto *cross = new CrossWindow(reading);
            auto *deutf = new CrossInterpretation(cross);
            cross->show();
            deutf->show();
            QVERIFY(QTest::qWaitForWindowExposed(deutf));
            shown = deutf;
            for (int k = 1; k <= reading.count(); ++k) {
                titles << deutf->positionTitle(k);
                texts << deutf->textBox(k)->toPlainText();
            }
        } else {
            auto *w = new SpreadWindow(reading);
            w->fillScreen(QGuiApplication::primaryScreen());
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            StepClock::settle();
            shown = w;
            for (int k = 1; k <= reading.count(); ++k) {
                titles << reading.role(k);
                texts << (w->textBox(k) ? w->textBox(k)->toPlainText() : shownText(reading.text(k)));
            }
        }
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        if (how == QLatin1String("button")) {
            auto *button = shown->findChild<QPushButton *>(QStringLiteral("wholeReading"));
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (how == QLatin1String("Alt+W")) {
            press(QApplication::focusWidget() ? QApplication::focusWidget() : shown, Qt::Key_W, Qt::AltModifier);
        } else {
            auto *joined = shown->findChild<QTextEdit *>(QString::fromLatin1(spec.joinedText.box.name));
            QTest::mouseClick(joined->viewport(), Qt::LeftButton, {}, joined->viewport()->rect().center());
        }
        StepClock::settle();
        QDialog *page = openPage(QStringLiteral("wholeReading"));
        QVERIFY(page);
        Screenshot::save(page, window + QStringLiteral("-whole"));
        for (int k = 1; k <= reading.count(); ++k) {
            QVERIFY2(pageLabel(page, k, "text"), qPrintable(QStringLiteral("position %1 missing").arg(k)));
            QCOMPARE(pageLabel(page, k, "title")->text(), titles.at(k - 1));
            QVERIFY(pageLabel(page, k, "card")->text().startsWith(CardName(reading.card(k))));
            QCOMPARE(pageLabel(page, k, "card")->text().endsWith(QLatin1String(", reversed")), reading.isReversed(k));
            QCOMPARE(pageLabel(page, k, "text")->text(), texts.at(k - 1));
            // One below the other, in position order.
            if (k > 1)
                QVERIFY(pageLabel(page, k, "text")->mapTo(page, QPoint()).y()
                        > pageLabel(page, k - 1, "text")->mapTo(page, QPoint()).y());
        }
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("position%1").arg(reading.count() + 1)));
        press(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Escape);
        QVERIFY(!openPage(QStringLiteral("wholeReading")));
        QVERIFY(shown->isVisible());
    }

    // The Deciding Match shows no titles: its cards and boxes say which side
    // they are on, to a screen reader and in their tool tips.
    void decidingMatchSaysWhichSide_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("role");
        const char *const roles[] = {"The decision", "For 1", "For 2", "For 3", "Against 1", "Against 2", "Against 3"};
        for (int k = 1; k <= 7; ++k)
            QTest::addRow("position %d", k) << k << QString::fromLatin1(roles[k - 1]);
    }

    void decidingMatchSaysWhichSide()
    {
        QFETCH(int, position);
        QFETCH(QString, role);
        SpreadWindow *w = showSpread(QStringLiteral("ent"));
        QVERIFY(w);
        const int card = w->reading().card(position);
        CardImageView *picture = w->picture(position);
        QCOMPARE(picture->accessibleName(), role + QStringLiteral(": ") + CardName(card));
        QVERIFY2(picture->toolTip().startsWith(role + QLatin1Char(':')), qPrintable(picture->toolTip()));
        QCOMPARE(w->textBox(position)->accessibleName(), role);
        QCOMPARE(w->textBox(position)->toolTip(), role);
        // The side is what the whole reading calls the position too.
        QCOMPARE(w->reading().positionName(position), role);
    }
};

QTEST_MAIN(TestReadingLayout)
#include "tst_readinglayout.moc"
