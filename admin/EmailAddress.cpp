/*
 * Checks an e-mail address by its allowed characters and a few rules about its shape, and turns
 * homepage text into an address a browser can open.
 */
#include "admin/EmailAddress.h"

bool IsValidEmail(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                        u == '.' || u == '_' || u == '@';
        if (!ok) return false;
    }
    const int at = static_cast<int>(text.indexOf(QLatin1Char('@')));
    // An index of 0 (text starting with "@") and -1 (no "@") both fail.
    if (at <= 0 || text.contains(QLatin1String(".."))) return false;
    const QString domain = text.mid(at + 1);
    if (domain.size() < 4) return false;
    const int dot = static_cast<int>(domain.indexOf(QLatin1Char('.')));
    return dot >= 0 && domain.size() - dot - 1 >= 3;
}

QString HomepageUrl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // "http:\\" (as older data has it) is no address a browser on this system opens.
    if (t.contains(QLatin1String("http:"), Qt::CaseInsensitive) || t.contains(QLatin1String("https:"), Qt::CaseInsensitive)) {
        QString url = t;
        // A scheme written with two backslashes, as in "http:\\host", gets forward slashes; other
        // text is left as typed.
        url.replace(QLatin1String("http:\\\\"), QLatin1String("http://"), Qt::CaseInsensitive);
        return url;
    }
    return QStringLiteral("http://") + t;
}
