#include "modules/stock-receipts/common/StockInQueryTerms.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace orvia::modules::stock_receipts {

namespace {

const char* const SourceKinds[] = {"TBC001", "TBC001_3", "TBC003_2", "TBC003_5", "TBC005", "TBC009_2", "TBC009_4", "TBC007",
                                   "TBC011",  "TEC005",   "TEC001_1", "TBC005_3", "TBC009_6", "TBC028_1", "TBC034", "TBC036"};

} // namespace

QButtonGroup* AddRadioRow(QFormLayout& rows, const QString& caption, const QString& name, const QStringList& items)
{
    auto* box = new QWidget(rows.parentWidget());
    box->setObjectName(name);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setObjectName(name + QString::number(i));
        group->addButton(b, i);
        line->addWidget(b);
    }
    group->button(0)->setChecked(true);
    rows.addRow(caption, box);
    return group;
}

TvqLookUpComboBox2* AddSourceKindRow(QFormLayout& rows, const QString& name)
{
    TvqLookUpComboBox2* kinds = purchasing::AddLookupRow(rows, QStringLiteral("转入种类:"), name, QStringLiteral("TAS030"));
    QStringList offered;
    for (const char* k : SourceKinds) offered << QStringLiteral("ID='%1'").arg(QLatin1String(k));
    kinds->setFilter(u'(' + offered.join(QStringLiteral(" or ")) + u')');
    kinds->setFiltered(true);
    return kinds;
}

QString SourceBillTable(const QString& kind)
{
    static const std::pair<const char*, const char*> tables[] = {
        {"TBC001", "TBC001"},   {"TBC001_3", "TBC001"}, {"TBC003_2", "TBC003"}, {"TBC003_5", "TBC003"}, {"TBC005", "TBC005"},
        {"TBC005_3", "TBC005"}, {"TBC007", "TBC007"},   {"TBC009_2", "TBC009"}, {"TBC009_4", "TBC009"}, {"TBC009_6", "TBC009"},
        {"TBC011", "TBC011"},   {"TBC028_1", "TBC028"}, {"TEC001_1", "TEC001"}};
    for (const auto& [k, t] : tables)
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return QString::fromLatin1(t);
    return {};
}

void LinkSourceOperationTypes(QObject& owner, TvqLookUpComboBox2& kinds, TvqLookUpComboBox2& types)
{
    types.setEnabled(false);
    QObject::connect(&kinds, &TvqLookUpComboBox2::VQOnChange, &owner, [&kinds, &types] {
        types.SetValue(QString());
        const QStringList chosen = purchasing::ChosenLookupKeys(&kinds);
        const bool one = chosen.size() == 1 && chosen.first().compare(u"TEC005", Qt::CaseInsensitive) != 0;
        types.setEnabled(one);
        types.setFilter(one ? QStringLiteral("BlKindNo = '%1'").arg(chosen.first().toUpper().remove(u'\'')) : QString());
        types.setFiltered(one);
    });
}

void AddSourceOperationTypeTerm(TSqlCondition& c, const TvqLookUpComboBox2* kinds, const TvqLookUpComboBox2* types)
{
    const QStringList chosen = purchasing::ChosenLookupKeys(kinds);
    if (chosen.size() != 1) return;
    const QString table = SourceBillTable(chosen.first());
    if (table.isEmpty()) return;
    if (const QStringList wanted = purchasing::ChosenLookupKeys(types); !wanted.isEmpty())
        c.sql(QStringLiteral(" AND ShiftToBN IN (SELECT BlNo FROM %1 WHERE OperationTypeNo IN ").arg(table)).valueList(wanted).sql(QStringLiteral(")"));
}

void OfferPartiesOfKind(TvqLookUpComboBox2& parties, int kind)
{
    parties.SetValue(QString());
    parties.setEnabled(kind != 0);
    parties.setFilter(kind == 1   ? QStringLiteral("(CAUnitTypeNo = 1) or (CAUnitTypeNo = 3)")
                      : kind == 2 ? QStringLiteral("(CAUnitTypeNo = 2) or (CAUnitTypeNo = 3)")
                                  : QStringLiteral("(SquareManTypeNo = 'GS')"));
    parties.setFiltered(kind != 0);
}

void AddPartyTerms(TSqlCondition& c, int kind, const TvqLookUpComboBox2* parties)
{
    if (kind == 1 || kind == 2) c.sql(QStringLiteral(" AND SquareManTypeNo = 'WLDW'"));
    else if (kind == 3) c.sql(QStringLiteral(" AND SquareManTypeNo = 'GS'"));
    if (const QStringList chosen = purchasing::ChosenLookupKeys(parties); !chosen.isEmpty())
        c.sql(QStringLiteral(" AND CAUnitNo IN ")).valueList(chosen);
    else if (kind == 1 || kind == 2)
        c.sql(QStringLiteral(" AND CAUnitNo IN (SELECT CAUnitNo FROM TAF071 WHERE (CAUnitTypeNo = "))
            .value(kind)
            .sql(QStringLiteral(" OR CAUnitTypeNo = 3) AND StopUseState = 1)"));
}

void AddAffirmStateTerm(TSqlCondition& c, int choice)
{
    if (choice == 1) c.sql(QStringLiteral(" AND (AffirmState = 0 OR AffirmState IS NULL)"));
    else if (choice == 2) c.sql(QStringLiteral(" AND AffirmState = 1"));
}

} // namespace orvia::modules::stock_receipts
