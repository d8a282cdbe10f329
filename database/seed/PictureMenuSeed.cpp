/*
 * Turns the button rows of the menu seed into TAS079 rows, finding each picture's bytes by exact
 * name in the pictures table.
 */
#include "database/seed/PictureMenuSeed.h"

#include "database/seed/MenuSeed.h"
#include "SeedPictures.h"
#include "platform/core/Exceptions.h"

namespace orvia::seed {

QByteArray seedPicture(const QString& name)
{
    for (const pictures::SeedPicture& p : pictures::all)
        if (name == QLatin1String(p.name)) return QByteArray(reinterpret_cast<const char*>(p.bytes), qsizetype(p.size));
    return {};
}

void seedPictureMenu(procedures::ProcSql& sql)
{
    for (const QStringList& b : menuSeed(QStringLiteral("button"))) {
        const QByteArray picture = seedPicture(b.value(2));
        // A row without a picture name is stored with a null picture. A name that finds no bytes
        // raises, after the earlier rows have already been inserted.
        if (!b.value(2).isEmpty() && picture.isEmpty())
            throw Exception(QStringLiteral("图形菜单的图片不存在：%1").arg(b.value(2)));
        sql.execute(QStringLiteral("INSERT INTO TAS079 (SysNo, PositionNo, ButtonType, IfListLable, ButtonPicture) "
                                   "VALUES (?, ?, 1, 1, ?)"),
                    {Variant(b[0]), Variant(b[1]), picture.isEmpty() ? Variant::null() : Variant(picture)});
    }
}

} // namespace orvia::seed
