#pragma once
// Platform-internal: a QString as a std::string of UTF-8.

#include <QByteArray>
#include <QString>
#include <string>

// Built here rather than by QString::toStdString, which builds it inside Qt
// with libstdc++'s own copy of the string code: a part of libstdc++ that
// nothing else at start-up uses, brought into memory for the first date text.
inline std::string Utf8String(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}
