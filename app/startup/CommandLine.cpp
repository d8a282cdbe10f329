/*
 * Turns the start arguments into login settings and writes such settings back as a command line
 * for a restart. CommandLineText joins the arguments into one text, ParseCommandLine splits that
 * text and fills the fields, and DecideLoginType works from the result. The quoting done when
 * writing mirrors what splitItems undoes when reading, so the two must change together.
 */
#include "app/startup/CommandLine.h"

#include <QtGlobal>
#include <cstdlib>

namespace orvia {

namespace {

// Items separated by commas or blanks; a quoted item runs to its closing quote
// (two quotes inside stand for one) and may hold both.
QStringList splitItems(const QString& text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text[i] == u',' || text[i].isSpace())) ++i;
        if (i >= n) break;
        QString item;
        // A quote opens a quoted item only as its first character; further inside an unquoted item
        // it is kept as plain text. A missing closing quote lets the item run to the end.
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i] != u',' && !text[i].isSpace()) item += text[i++];
        }
        items << item;
    }
    return items;
}

QString quoted(const QString& text) { return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

} // namespace

TCommandLine ParseCommandLine(const QString& commandLine)
{
    TCommandLine out;
    const struct {
        const char* key;
        QString TCommandLine::*field;
    } keys[] = {{"ASERVERNAME=", &TCommandLine::ServerName}, {"AHOSTNAME=", &TCommandLine::HostName},
                {"ASUITENAME=", &TCommandLine::SuiteName},   {"AUSERNAME=", &TCommandLine::UserName},
                {"APASSWORD=", &TCommandLine::Password},     {"AFROMSAAS=", &TCommandLine::FromSAAS},
                {"AEXTERIORID=", &TCommandLine::ExteriorID}, {"ALOGINTYPE=", &TCommandLine::LoginType}};
    // Upper-casing the whole text lets the keys match in any case, but the values come out in
    // upper case too.
    const QStringList items = splitItems(commandLine.toUpper());
    for (const QString& item : items) {
        // An item with an unknown key is ignored, and of a repeated key the last one wins.
        for (const auto& k : keys)
            if (item.startsWith(QLatin1String(k.key))) out.*(k.field) = item.sliced(qstrlen(k.key));
        if (item.startsWith(u"APARENTHANDLE=")) {
            bool ok = false;
            // 14 is the length of "APARENTHANDLE="; a value that is no number leaves the field as
            // it was.
            const long long handle = item.sliced(14).toLongLong(&ok);
            if (ok) out.ParentHandle = handle;
        }
    }
    return out;
}

QString CommandLineText(const QStringList& arguments)
{
    QStringList parts;
    for (const QString& a : arguments) parts << (a.contains(u' ') || a.contains(u',') ? quoted(a) : a);
    return parts.join(u' ');
}

QString DecideLoginType(const TCommandLine& line)
{
    // A login type given outright wins; otherwise "2" needs both server and suite, and one alone
    // gives "1".
    if (!line.LoginType.isEmpty()) return line.LoginType;
    return !line.ServerName.isEmpty() && !line.SuiteName.isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
}

QString BuildRestartCommandLine(const QString& programPath, const TCommandLine& v)
{
    // Key and value are quoted together, so a value with blanks or commas stays one item. The
    // password item stays empty, as TakeRestartPassword gets it from the environment.
    const QStringList items{quoted(programPath),
                            quoted(QStringLiteral("aServerName=") + v.ServerName),
                            quoted(QStringLiteral("aHostName=") + v.HostName),
                            quoted(QStringLiteral("aSuiteName=") + v.SuiteName),
                            quoted(QStringLiteral("aUserName=") + v.UserName),
                            quoted(QStringLiteral("aPassword=")),
                            quoted(QStringLiteral("aFromSAAS=") + v.FromSAAS),
                            quoted(QStringLiteral("aLoginType=") + v.LoginType),
                            quoted(QStringLiteral("aExteriorID=") + v.ExteriorID),
                            quoted(QStringLiteral("aParentHandle=") + QString::number(v.ParentHandle))};
    return items.join(u' ');
}

QString TakeRestartPassword()
{
    const QString password = qEnvironmentVariable(RestartPasswordVariable);
    // Removed once read, so a second call returns an empty text and processes started later do not
    // inherit it.
    qunsetenv(RestartPasswordVariable);
    return password;
}

} // namespace orvia
