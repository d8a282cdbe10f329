/*
 * Keeps SQL text and parameter values side by side, so that a value reaches the text only as a
 * ":name" mark. bind and bindList take their names from freshName, which compares with the values
 * gathered so far without regard to case. andWith uses the same check to rename clashing marks of
 * the joined condition before texts and values are merged. bind does not touch the text: its
 * caller places the returned mark.
 */
#include "framework/data/datamodules/SqlStatement.h"

#include <QRegularExpression>

namespace orvia {

namespace {

bool taken(const bills::SqlArgs& args, const QString& name)
{
    for (const auto& a : args)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString plainStem(const QString& stem)
{
    QString s = stem;
    s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    // The prefix keeps the name from being empty or starting with a digit: "2nd-key" becomes
    // "P2nd_key".
    return s.isEmpty() || s.at(0).isDigit() ? QStringLiteral("P") + s : s;
}

QString freshName(const bills::SqlArgs& args, const QString& stem)
{
    const QString base = plainStem(stem);
    if (!taken(args, base)) return base;
    for (int i = 1;; ++i)
        if (const QString n = base + QString::number(i); !taken(args, n)) return n;
}

} // namespace

QString SqlStatement::bind(const QString& stem, const Variant& value)
{
    const QString name = freshName(args, stem);
    args.emplace_back(name, value);
    return u':' + name;
}

QString SqlStatement::bindList(const QString& stem, const QStringList& values)
{
    if (values.isEmpty()) return bind(stem, Variant(QStringLiteral("\x01")));
    QStringList marks;
    for (const QString& v : values) marks << bind(stem, Variant(v));
    return marks.join(u',');
}

SqlStatement& SqlStatement::andWith(const SqlStatement& other)
{
    if (other.isEmpty()) return *this;
    QString theirs = other.text;
    bills::SqlArgs renamed;
    for (const auto& [name, value] : other.args) {
        QString mine = name;
        if (taken(args, name)) {
            mine = freshName(args, name);
            while (taken(other.args, mine) || taken(renamed, mine)) mine += u'_';
            // The word boundary keeps a rename of :No from changing the start of :No1.
            theirs.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(name)),
                                              QRegularExpression::CaseInsensitiveOption),
                           u':' + mine);
        }
        renamed.emplace_back(mine, value);
    }
    // The brackets keep an OR inside either condition from binding across the AND.
    text = isEmpty() ? theirs : QStringLiteral("(%1) AND (%2)").arg(text, theirs);
    for (auto& a : renamed) args.push_back(std::move(a));
    return *this;
}

} // namespace orvia
