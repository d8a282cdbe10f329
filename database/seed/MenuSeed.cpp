/*
 * Fills the menu tables from a text built into the program. The text is parsed once into rows of a
 * kind and its fields; the other functions pick rows by kind and read the fields by position.
 * Seeding writes the systems with their paths, then the objects, functions, catalogues and
 * catalogue entries, and last the picture menu. A malformed line throws before any row is written.
 */
#include "database/seed/MenuSeed.h"
#include "database/seed/PictureMenuSeed.h"

#include "MenuSeedData.h"
#include "platform/core/Exceptions.h"

namespace orvia::seed {

namespace {

// Fields each kind of row carries.
int fieldCount(const QString& kind)
{
    // These counts guard the positions read further down: a kind that gains a field needs its
    // count here and its insert changed together. An unknown kind gives -1, which no row can
    // match.
    if (kind == u"system") return 5;
    if (kind == u"object" || kind == u"entry" || kind == u"button") return 3;
    if (kind == u"function" || kind == u"catalogue") return 4;
    return -1;
}

std::vector<MenuSeedRow> parse(const QString& text)
{
    std::vector<MenuSeedRow> out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // The first blank ends the kind and the rest is split at "|", so "object 12|01|3" gives
        // the kind object and the fields 12, 01 and 3. Empty fields are kept and counted.
        const qsizetype blank = line.indexOf(u' ');
        const QString kind = line.left(blank);
        MenuSeedRow row{kind, {}};
        for (const QString& f : line.mid(blank + 1).split(u'|')) row.fields << f.trimmed();
        // A line without a blank is refused here, and so is an unknown kind. The line number in
        // the message counts blank and comment lines too.
        if (blank < 0 || row.fields.size() != fieldCount(kind))
            throw Exception(QStringLiteral("menu.txt 第%1行格式不正确：%2").arg(i + 1).arg(line));
        out.push_back(std::move(row));
    }
    return out;
}

// Used for parent numbers, so that a top-level row stores null and not an empty text.
Variant textOrNull(const QString& s) { return s.isEmpty() ? Variant::null() : Variant(s); }

} // namespace

const std::vector<MenuSeedRow>& menuSeedRows()
{
    // Parsed on first use and kept. If parsing throws, nothing is kept and the next call parses
    // again.
    static const std::vector<MenuSeedRow> rows = parse(QString::fromUtf8(menuSeedText()));
    return rows;
}

std::vector<QStringList> menuSeed(const QString& kind)
{
    std::vector<QStringList> out;
    for (const MenuSeedRow& r : menuSeedRows())
        if (r.kind == kind) out.push_back(r.fields);
    return out;
}

QString seededSystemList()
{
    QStringList out;
    // Joins the system numbers in the order of the text, for example "01,02".
    for (const QStringList& s : menuSeed(QStringLiteral("system"))) out << s[0];
    return out.join(u',');
}

// Inserts without checking for existing rows, so it is meant to run once, on tables that do not
// hold these rows yet.
void seedMenus(procedures::ProcSql& sql)
{
    // Paths from the top down, each system number between slashes.
    std::vector<QStringList> systems = menuSeed(QStringLiteral("system"));
    const auto pathOf = [&](const QString& no) -> QString {
        QString path = no + u'/';
        QString parent;
        for (const QStringList& s : systems)
            if (s[0] == no) parent = s[3];
        // Climbs from parent to parent, putting each in front: 0102 under 01 gives "/01/0102/".
        // The limit of 32 steps ends the climb if the parents form a circle.
        for (int guard = 0; !parent.isEmpty() && guard < 32; ++guard) {
            path = parent + u'/' + path;
            QString next;
            for (const QStringList& s : systems)
                if (s[0] == parent) next = s[3];
            parent = next;
        }
        return u'/' + path;
    };
    for (const QStringList& s : systems)
        sql.execute(QStringLiteral("INSERT INTO TAF201 (SysNo, SysCode, SysName, ParentSysNo, NoPath, ListSn, StopUseState, "
                                   "IfDisplayInMenu) VALUES (?, ?, ?, ?, ?, ?, 1, 1)"),
                    {Variant(s[0]), Variant(s[1]), Variant(s[2]), textOrNull(s[3]), Variant(pathOf(s[0])), Variant(s[4].toInt())});
    for (const QStringList& o : menuSeed(QStringLiteral("object")))
        sql.execute(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (?, ?, ?)"), {o[0].toInt(), o[1], o[2].toInt()});
    for (const QStringList& f : menuSeed(QStringLiteral("function")))
        sql.execute(QStringLiteral("INSERT INTO TAS066 (SysObjectMark, SysObjectName, SuperUserPopeMark, SysObjectCode, "
                                   "StopUseState, IfDisplayInMenu) VALUES (?, ?, ?, ?, 1, 1)"),
                    {f[0], f[1], f[2].toInt(), f[3]});
    // The catalogue's number serves as its code as well, hence c[0] twice.
    for (const QStringList& c : menuSeed(QStringLiteral("catalogue")))
        sql.execute(QStringLiteral("INSERT INTO TAF226 (CatalogNo, CatalogCode, CatalogName, CatalogParentNo, StopUseState, "
                                   "IfDisplay, ListSn) VALUES (?, ?, ?, ?, 1, 1, ?)"),
                    {Variant(c[0]), Variant(c[0]), Variant(c[1]), textOrNull(c[2]), Variant(c[3].toInt())});
    for (const QStringList& e : menuSeed(QStringLiteral("entry")))
        sql.execute(QStringLiteral("INSERT INTO TAF227 (CatalogNo, SysObjectMark, ListSn) VALUES (?, ?, ?)"),
                    {e[0], e[1], e[2].toInt()});
    seedPictureMenu(sql);
}

} // namespace orvia::seed
