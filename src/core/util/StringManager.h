#pragma once

#include <QString>

// Character rules for file names, apostrophes, backslash escapes and keyword search.
class StringManager {
public:
    StringManager() = delete;

    // Each of ~ % & \ ; : ' , < > ? # ", and each whitespace character, becomes the
    // replacement. Null and empty texts come back unchanged.
    static QString removeUnsafeCharacters(const QString& text, const QString& replacement = QString());
    // Each run of "'", each run of U+2019 and each run of U+2018 becomes one "'".
    // (The cache stores apostrophes doubled.) Null and empty texts come back unchanged.
    static QString removeMultipleSingleQoutes(const QString& text);
    // Removes a backslash standing directly before one of `chars`.
    static QString stripSlashes(const QString& text, const QString& chars = QStringLiteral("\""));
    // Both given and the text contains the keyword, ignoring case (an empty keyword is in
    // every text).
    static bool keywordExists(const QString& text, const QString& keyword);
};
