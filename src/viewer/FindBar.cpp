/*
 * Runs a find bar for a QTextEdit. Typing searches as the text grows, Return and Next search
 * forward, Previous searches backward, and Escape or Close hides the bar. Each search goes through
 * find(), which wraps round the document's end, moves the editor's cursor onto the match and marks
 * it with an extra selection. Three members hold the typing state: m_typing says a typing run is
 * on, m_beforeTyping holds the cursor from before the run, and m_placed holds where the bar last
 * put the cursor, so a caret the user has moved starts a new run.
 */
#include "FindBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

FindBar::FindBar(QTextEdit *editor, QWidget *parent)
    : QToolBar(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("findBar"));
    setWindowTitle(tr("Find"));
    setMovable(false);
    setFloatable(false);

    auto *label = new QLabel(tr("&Find:"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("findText"));
    m_field->setAccessibleName(tr("Find text"));
    m_field->setClearButtonEnabled(true);
    label->setBuddy(m_field);
    addWidget(label);
    addWidget(m_field);

    QAction *previous = addAction(tr("Previous"), this, &FindBar::findPrevious);
    previous->setObjectName(QStringLiteral("findPreviousButton"));
    QAction *next = addAction(tr("Next"), this, &FindBar::findNext);
    next->setObjectName(QStringLiteral("findNextButton"));

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("findMessage"));
    addWidget(m_message);

    QAction *close = addAction(tr("Close"), this, &FindBar::dismiss);
    close->setObjectName(QStringLiteral("findCloseButton"));
    // Escape closes the bar only while the focus is in the bar or one of its children.
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // Typing searches from where the last search started, so the match grows
    // with the text instead of jumping ahead. What the caret and selection
    // were before the typing began is kept: when the text typed so far
    // matches nothing, they are put back, and no part of an earlier match
    // stays selected (Print would print it).
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        const QTextCursor now = m_editor->textCursor();
        // A new run starts when the last action was not typing, or when the caret is no longer
        // where the bar put it.
        if (!m_typing || now.position() != m_placed.position() || now.anchor() != m_placed.anchor()) {
            m_beforeTyping = m_editor->textCursor();
            m_typing = true;
        }
        if (m_field->text().isEmpty()) {
            m_message->clear();
            m_editor->setExtraSelections({});
            restoreBeforeTyping();
            return;
        }
        // Searching from the start of the current match lets the match grow. After "ca" matched at
        // 10, "cat" is looked for from 10 again.
        if (!find(false, m_editor->textCursor().selectionStart()))
            restoreBeforeTyping();
    });
    connect(m_field, &QLineEdit::returnPressed, this, &FindBar::findNext);
    // The bar starts hidden, and activate() shows it.
    hide();
}

void FindBar::activate()
{
    m_typing = false;
    show();
    // A word selected in the document is what the user wants to find.
    const QTextCursor cursor = m_editor->textCursor();
    if (cursor.hasSelection() && !cursor.selectedText().contains(QChar::ParagraphSeparator))
        m_field->setText(cursor.selectedText());
    m_field->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, the next keys replace it.
    m_field->selectAll();
}

QString FindBar::text() const
{
    return m_field->text();
}

void FindBar::setText(const QString &text)
{
    m_field->setText(text);
}

QString FindBar::message() const
{
    return m_message->text();
}

bool FindBar::findNext()
{
    m_typing = false;
    // Starting from the match's end skips the match that is selected now.
    return find(false, m_editor->textCursor().selectionEnd());
}

bool FindBar::findPrevious()
{
    m_typing = false;
    return find(true, m_editor->textCursor().selectionStart());
}

void FindBar::restoreBeforeTyping()
{
    // There is nothing to restore before the first run, and a cursor from a document the editor no
    // longer shows is not put back.
    if (m_beforeTyping.isNull() || m_beforeTyping.document() != m_editor->document())
        return;
    m_editor->setTextCursor(m_beforeTyping);
    // Updating m_placed keeps the next keystroke in the same run.
    m_placed = m_beforeTyping;
}

bool FindBar::find(bool backwards, int from)
{
    const QString wanted = m_field->text();
    if (wanted.isEmpty()) {
        // With nothing to find, the bar is shown and the field is focused instead.
        activate();
        return false;
    }
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor match = m_editor->document()->find(wanted, from, flags);
    if (match.isNull()) {
        // Round the end of the document to its other end.
        QTextCursor edge(m_editor->document());
        // A backward search wraps to the end, and a forward one wraps to the start.
        edge.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        match = m_editor->document()->find(wanted, edge, flags);
    }
    if (match.isNull()) {
        // With no match, the caret stays where it was and only the mark is cleared.
        m_message->setText(tr("Not found"));
        m_editor->setExtraSelections({});
        return false;
    }
    m_message->clear();
    m_editor->setTextCursor(match);
    m_placed = match;
    m_editor->ensureCursorVisible();
    mark(match);
    return true;
}

void FindBar::mark(const QTextCursor &match)
{
    QTextEdit::ExtraSelection selection;
    selection.cursor = match;
    // Active colours keep the match looking selected while the focus is in the find field.
    selection.format.setBackground(palette().color(QPalette::Active, QPalette::Highlight));
    selection.format.setForeground(palette().color(QPalette::Active, QPalette::HighlightedText));
    m_editor->setExtraSelections({selection});
}

void FindBar::dismiss()
{
    m_typing = false;
    m_editor->setExtraSelections({});
    m_message->clear();
    hide();
    // Focus returns to the editor, so typing goes on there.
    m_editor->setFocus(Qt::OtherFocusReason);
}
