#pragma once

#include <QHash>
#include <QString>

// Texts with placeholders ("That is how {first} sees {second}"). Each
// placeholder is replaced once, in one pass: what is put in is never read
// again, so a name that itself holds "{date}" or "{second}" stays as typed.
// Placeholders without a value stay as they are.
namespace TextTemplate {

QString fill(const QString &text, const QHash<QString, QString> &values);
bool mentions(const QString &text, const QString &placeholder);

} // namespace TextTemplate
