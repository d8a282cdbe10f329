#pragma once
// Reads the statement corpus and the stand-in tables it needs.
//
// Corpus format: entries separated by "#: <where the text comes from>" lines; the
// lines that follow, up to the next entry, are the statement. A "#! <reason>" line
// inside an entry marks a text the translator must refuse. Other "#" lines are
// comments.

#include "database/schema/Schema.h"
#include "database/schema/SchemaText.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::sql::testing {

struct CorpusEntry {
    QString source;
    QString text;
    QString refusal; // why the text cannot be translated; empty when it must translate
};

inline QString readTestFile(const QString& name)
{
    QFile f(QStringLiteral(ORVIA_TEST_DATA "/sql/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

inline std::vector<CorpusEntry> readCorpus()
{
    std::vector<CorpusEntry> out;
    CorpusEntry* current = nullptr;
    for (const QString& line : readTestFile(QStringLiteral("corpus.sql")).split(u'\n')) {
        if (line.startsWith(QLatin1String("#:"))) {
            out.push_back({line.mid(2).trimmed(), {}, {}});
            current = &out.back();
        } else if (line.startsWith(QLatin1String("#!"))) {
            if (current)
                current->refusal = line.mid(2).trimmed();
        } else if (!line.startsWith(u'#') && current) {
            current->text += line + u'\n';
        }
    }
    for (CorpusEntry& e : out)
        e.text = e.text.trimmed();
    return out;
}

// The account set's description with the corpus's stand-in tables added, the extra
// columns of "extend" blocks placed into the described tables, and the types of
// "retype TABLE.COLUMN type" lines put in place of the described ones. A stand-in
// table the description has come to hold is merged into it the same way, so that
// the corpus keeps working while the description grows.
inline schema::Schema corpusSchema()
{
    QString text = QString::fromUtf8(schema::accountSetSchemaText());
    const schema::Schema described = schema::Schema::parse(text);
    QString added;
    QString extendTable;
    QStringList extendLines;
    bool inAdded = false;
    auto flush = [&] {
        if (!extendTable.isEmpty() && !extendLines.isEmpty()) {
            const QRegularExpression header(QStringLiteral("(^|\\n)table %1\\b[^\\n]*\\n").arg(extendTable));
            const QRegularExpressionMatch m = header.match(text);
            if (m.hasMatch())
                text.insert(m.capturedEnd(), extendLines.join(u'\n') + u'\n');
        }
        extendTable.clear();
        extendLines.clear();
    };
    for (const QString& line : readTestFile(QStringLiteral("corpus-tables.txt")).split(u'\n')) {
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("retype "))) {
            flush();
            inAdded = false;
            const QStringList parts = line.mid(7).simplified().split(u' ');
            const QStringList names = parts.value(0).split(u'.');
            const QRegularExpression header(QStringLiteral("(^|\\n)table %1\\b").arg(names.value(0)));
            const QRegularExpressionMatch m = header.match(text);
            if (m.hasMatch()) {
                const QRegularExpression column(QStringLiteral("\\n  %1 +[^\\n]*").arg(names.value(1)));
                const QRegularExpressionMatch c = column.match(text, m.capturedEnd());
                if (c.hasMatch())
                    text.replace(c.capturedStart(), c.capturedLength(),
                                 QStringLiteral("\n  %1 %2").arg(names.value(1), parts.mid(1).join(u' ')));
            }
            continue;
        }
        const bool extend = line.startsWith(QLatin1String("extend "));
        if (extend || line.startsWith(QLatin1String("table "))) {
            flush();
            const QString name = line.mid(extend ? 7 : 6).simplified().section(u' ', 0, 0);
            if (extend || described.table(name)) {
                extendTable = name;
                inAdded = false;
                continue;
            }
            inAdded = true;
        }
        if (!extendTable.isEmpty()) {
            const QString column = line.simplified().section(u' ', 0, 0);
            const schema::Table* t = described.table(extendTable);
            if (!column.isEmpty() && (!t || !t->column(column)))
                extendLines << line;
        } else if (inAdded) {
            added += line + u'\n';
        }
    }
    flush();
    return schema::Schema::parse(text + u'\n' + added);
}

} // namespace orvia::sql::testing
