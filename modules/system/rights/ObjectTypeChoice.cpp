/*
 * Fills a combo box with the object types found in VAS030_01, each labelled with its number and
 * name and carrying the number as item data.
 */
#include "modules/system/rights/ObjectTypeChoice.h"

#include "modules/system/rights/FormQueries.h"

#include <QComboBox>

namespace orvia::modules::system {

namespace {

QString typeName(int type)
{
    switch (type) {
    case 1: return QStringLiteral("事务处理");
    case 2: return QStringLiteral("统计报表");
    case 3: return QStringLiteral("基础设置");
    default: return {};
    }
}

} // namespace

void FillObjectTypes(QComboBox& box, TvqDM* dataModule)
{
    box.clear();
    box.addItem(QStringLiteral("全部对象类型"), 0);
    TADODataSet types;
    OpenCondition(types, dataModule,
                  TSqlCondition(QStringLiteral("T")).sql(QStringLiteral(
                      "SELECT DISTINCT ObjectTypeNo FROM VAS030_01 WHERE ObjectTypeNo IS NOT NULL ORDER BY ObjectTypeNo")));
    for (types.First(); !types.Eof(); types.Next()) {
        const int type = types.FieldByName(QStringLiteral("ObjectTypeNo")).AsInteger();
        // Type 2 gives "2 统计报表"; a number typeName has no text for, say 9, gives "9 ", which
        // trimmed cuts to "9".
        box.addItem(QStringLiteral("%1 %2").arg(type).arg(typeName(type)).trimmed(), type);
    }
}

} // namespace orvia::modules::system
