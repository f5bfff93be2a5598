/*
 * Replaces braced keys in one left-to-right scan; mentions only tests whether "{placeholder}"
 * occurs anywhere in the text.
 */
#include "TextTemplate.h"

namespace TextTemplate {

QString fill(const QString &text, const QHash<QString, QString> &values)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('{')) {
            // The key ends at the first '}' after the brace; with none, indexOf gives -1 and the
            // brace is copied. For "{x{a}" with only a known, "{x" is copied and "{a}" replaced.
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close > i) {
                const QString key = text.mid(i + 1, close - i - 1);
                const auto it = values.constFind(key);
                if (it != values.constEnd()) {
                    out += *it;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text.at(i);
        ++i;
    }
    return out;
}

bool mentions(const QString &text, const QString &placeholder)
{
    return text.contains(QLatin1Char('{') + placeholder + QLatin1Char('}'));
}

} // namespace TextTemplate
