/*
 * Checks a voucher template before it is saved and refuses it by throwing. BeforeSave posts the
 * pending head and rows first, so that the checks read what was typed, then looks for another
 * template of the same kind and sub-item, then walks the rows. The inherited BeforeSave comes
 * last, so it runs for a save only when no check has thrown.
 */
#include "modules/ledger/posting/TTAC031Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QHash>

namespace orvia::modules::ledger {

namespace {

// The kinds whose alternative entries must agree on side and merge mark.
bool groupsAgree(const QString& kind)
{
    // The list is in upper case because the caller's kind is trimmed and upper-cased before the
    // lookup; " tca004 " therefore matches as well.
    static const QStringList kinds{QStringLiteral("TCA004"), QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_2"),
                                   QStringLiteral("TCB002_1"), QStringLiteral("TCB005")};
    return kinds.contains(kind.trimmed().toUpper());
}

} // namespace

void TTAC031Rule::BeforeSave()
{
    // A deletion skips the checks, so an incomplete template can still be removed.
    if (SaveMode == SaveModes::Delete) {
        TDescribedRule::BeforeSave();
        return;
    }
    TADODataSet& head = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    if (head.State() != dsBrowse) head.Post();
    checks::CheckRequiredFields(head, QStringLiteral("BlKindNo"));
    const QString kind = head.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    const QString field = head.FieldByName(QStringLiteral("BlField")).AsString().trimmed();
    // One template for a kind and sub-item.
    auto same = bills::openRows(*Connection(),
                                QStringLiteral("SELECT TemplateNo FROM TAC031 WHERE BlKindNo = :Kind AND COALESCE(BlField, '') = :Field "
                                               "AND COALESCE(FieldType, 0) = :Type"),
                                {{QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("Field"), Variant(field)},
                                 {QStringLiteral("Type"), Variant(head.FieldByName(QStringLiteral("FieldType")).AsInteger())}});
    // When appending, a single row found is a duplicate. When editing, the query also finds the
    // template being saved, which is recognised by its own number and passed over.
    const QString own = head.FieldByName(QStringLiteral("TemplateNo")).AsString().trimmed();
    for (same->First(); !same->Eof(); same->Next())
        if (SaveMode == SaveModes::Append || same->Fields(0).AsString().trimmed() != own)
            throw EDatabaseError(QStringLiteral("该单据种类的出账模板已经存在。"));

    TADODataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    if (rows.State() != dsBrowse) rows.Post();
    // Rows of TCB005 may leave the side blank; for the other kinds JDOrientation is required too.
    const bool oneSide = kind.compare(QStringLiteral("TCB005"), Qt::CaseInsensitive) == 0;
    const QString required = oneSide ? QStringLiteral("RowMark,AcctSubjectNo,SumOrigin") : QStringLiteral("RowMark,JDOrientation,AcctSubjectNo,SumOrigin");
    TDataSet clone;
    clone.Clone(rows);
    if (clone.IsEmpty()) throw EDatabaseError(QStringLiteral("凭证细表记录数不能为0。"));
    QHash<int, QString> groups; // group -> side and merge mark of its first row
    for (clone.First(); !clone.Eof(); clone.Next()) {
        checks::CheckRequiredFields(clone, required);
        if (!groupsAgree(kind)) continue;
        const int group = clone.FieldByName(QStringLiteral("RowMark")).AsInteger();
        // Side 1 with merging gives "1/1"; a later row of the same group with side 1 and no
        // merging gives "1/0", and the save is refused.
        const QString marks = QString::number(clone.FieldByName(QStringLiteral("JDOrientation")).AsInteger()) + u'/' +
                              QString::number(clone.FieldByName(QStringLiteral("UniteMark")).AsBoolean() ? 1 : 0);
        if (auto it = groups.find(group); it != groups.end() && *it != marks)
            throw EDatabaseError(QStringLiteral("备选分录中的借贷方向、合并标识不一致！"));
        // Reached only when the group is new or its marks are equal, so inserting again never
        // changes the first row's value.
        groups.insert(group, marks);
    }
    TDescribedRule::BeforeSave();
}

} // namespace orvia::modules::ledger
