// SPDX-License-Identifier: GPL-3.0-or-later
// Texts cross between the model (8-bit characters, as the program keeps them) and Qt as
// Latin-1; a character that Latin-1 lacks is typed in as '?'.
#pragma once

#include <QString>
#include <string>

inline QString qt_text(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string model_text(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
