/*
 * GoogleTest finds these overloads by argument-dependent lookup when it prints a failed assertion,
 * so they must stay in the global namespace, where Qt's types live.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QUrl& url, std::ostream* out) {
    *out << url.toString().toStdString();
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[' << texts.join(", ").toStdString() << ']';
}
