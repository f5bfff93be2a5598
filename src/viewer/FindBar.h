#pragma once

#include <QTextCursor>
#include <QToolBar>

class QLabel;
class QLineEdit;
class QTextEdit;

/**
 * The viewer's find bar: a line under the document where the user types what
 * to look for. Each search starts after the current match (or at the caret),
 * wraps around the end of the document, selects the match and marks it so it
 * stays visible while the focus is in the find field. When nothing matches,
 * the bar says so and the caret and selection are as they were before the
 * search: a failed Next leaves them alone, and text typed into the field
 * that matches nothing puts back what they were before the typing began.
 */
class FindBar : public QToolBar
{
    Q_OBJECT

public:
    explicit FindBar(QTextEdit *editor, QWidget *parent = nullptr);

    /// Shows the bar with the focus in its field, the field's text selected.
    void activate();

    /// The text being looked for.
    QString text() const;
    void setText(const QString &text);

    /// The message the bar shows: empty, or "Not found".
    QString message() const;

public Q_SLOTS:
    /// Looks for the next match after the current one; false when there is none.
    bool findNext();
    bool findPrevious();
    /// Hides the bar, removes the mark and gives the focus back to the document.
    void dismiss();

private:
    bool find(bool backwards, int from);
    void mark(const QTextCursor &match);
    void restoreBeforeTyping();

    QTextEdit *m_editor;
    QLineEdit *m_field;
    QLabel *m_message;
    QTextCursor m_beforeTyping; // the editor's cursor when the typing began
    QTextCursor m_placed;       // the cursor the bar last gave the editor
    bool m_typing = false;      // the field's text is being typed, match by match
};
