/*
 * Maintains the change types in TAC067 and narrows their list to the bill kind chosen in a tree.
 * FormShow fills the tree once, loads the list if it is not yet open and switches the filter on; a
 * later change of node makes the filter run again. A new type takes its kind from LocateObject if
 * one was handed over, otherwise from the selected node. TTAC067Rule guards saving: it refuses
 * repeated codes and names, and the deletion of types that bills refer to.
 */
#include "modules/assets/changetypes/TTAC067Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>

namespace orvia::modules::assets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Its checks run before the base BeforeSave, so a refusal throws before the base step begins.
class TTAC067Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("ChangeTypeNo"); }

protected:
    void BeforeSave() override
    {
        TDataSet& type = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        const QString number = type.FieldByName(field("ChangeTypeNo")).AsString().trimmed();
        if (SaveMode == SaveModes::Delete) {
            // A type a bill uses stays.
            const struct {
                const char* table;
                const char* refusal;
            } users[] = {{"TCD010", "该资产变动类型已被资产原值变动单引用，不能删除！"},
                         {"TCD012", "该资产变动类型已被资产折旧变动单引用，不能删除！"},
                         {"TCD014", "该资产变动类型已被资产处置单引用，不能删除！"}};
            // The tables are asked in order and the first with a match throws its own message: a
            // type found in both TCD010 and TCD014 is refused with the text for TCD010.
            for (const auto& u : users) {
                auto used = bills::openRows(*Connection(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ChangeTypeNo = :No").arg(QLatin1String(u.table)),
                                            {{QStringLiteral("No"), Variant(number)}});
                if (used->Fields(0).AsInteger() > 0) throw EDatabaseError(QString::fromUtf8(u.refusal));
            }
        } else {
            // BlKindNo has no edit on the form; it is filled by InitNewRecord, and this check
            // catches a record that lacks it.
            checks::CheckRequiredFields(type, QStringLiteral("ChangeTypeCode,ChangeTypeName,BlKindNo"));
            const TField& id = type.FieldByName(field("ID"));
            const struct {
                const char* column;
                const char* refusal;
            } unique[] = {{"ChangeTypeCode", "变动类型助记码“%1”已存在，请使用另一个！"}, {"ChangeTypeName", "变动类型名称“%1”已存在，请使用另一个！"}};
            for (const auto& u : unique) {
                const QString value = type.FieldByName(QString::fromLatin1(u.column)).AsString().trimmed();
                // The record's own ID is left out, or saving it with an unchanged code would count
                // itself as a duplicate. If ID 7 holds code A, saving it again counts 0 other
                // rows, while a new record with code A counts 1 and is refused. A record without
                // an ID is compared as 0.
                auto taken = bills::openRows(*Connection(),
                                             QStringLiteral("SELECT COUNT(*) FROM TAC067 WHERE %1 = :Value AND ID <> :ID").arg(QLatin1String(u.column)),
                                             {{QStringLiteral("Value"), Variant(value)}, {QStringLiteral("ID"), Variant(id.IsNull() ? 0 : id.AsInteger())}});
                if (taken->Fields(0).AsInteger() > 0) throw EDatabaseError(QString::fromUtf8(u.refusal).arg(value));
            }
        }
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAC067Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAC067");
    d.KeyField = d.BillNoField = field("ChangeTypeNo");
    d.Master = {QStringLiteral("TAC067"), QStringLiteral("SELECT * FROM TAC067"),
                QStringLiteral("ChangeTypeNo,ChangeTypeCode,ChangeTypeName,SquareMark,BlKindNo"), field("ID")};
    // The list comes from VAC067, which must supply BlKindNo because the tree's filter reads it on
    // each row.
    d.Result = {QStringLiteral("TAC067RESULT"), QStringLiteral("SELECT * FROM VAC067"), {}, field("ChangeTypeCode")};
    return d;
}

TTAC067Form::TTAC067Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC067Form"));
    setWindowTitle(QStringLiteral("资产变动类型设置"));
    MasterEdit(field("ChangeTypeCode"), QStringLiteral("变动类型助记码:"));
    MasterEdit(field("ChangeTypeName"), QStringLiteral("变动类型名称:"));
    TConditionRows query = QueryPanelRows();
    QChangeTypeCode = query.Edit("QChangeTypeCode", "变动类型助记码:");
    QChangeTypeName = query.Edit("QChangeTypeName", "变动类型名称:");

    // The kinds beside the list.
    TDBGrid* list = ResultGrid();
    // The grid moves into a nested splitter that takes its old place, with the tree on its left.
    // Its index has to be read before addWidget takes the grid out of the outer splitter. If the
    // grid does not sit in a splitter, the tree is still created, since the methods below use it
    // without a null test.
    if (auto* outer = qobject_cast<QSplitter*>(list->parentWidget())) {
        auto* side = new QSplitter(Qt::Horizontal);
        outer->insertWidget(outer->indexOf(list), side);
        TreeView = new QTreeWidget(side);
        side->addWidget(list);
        side->setSizes({160, 500});
    } else {
        TreeView = new QTreeWidget(this);
    }
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] {
        // Switching the filter off and on makes the rows be judged against the new node; the count
        // comes afterwards so that it reflects the new selection.
        datasetResult.SetFiltered(false);
        datasetResult.SetFiltered(true);
        ShowRecordCount();
    });
    // With no node selected the kind is empty and every row is accepted.
    m_kindFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) {
        const QString kind = SelectedKind();
        accept = kind.isEmpty() || rows.FieldByName(field("BlKindNo")).AsString().trimmed() == kind;
    });
}

std::unique_ptr<TRule> TTAC067Form::CreateRule()
{
    return std::make_unique<TTAC067Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAC067Form::fillKinds()
{
    // Signals are held back so that clearing and filling do not refilter the list at each step;
    // FormShow switches the filter on once the tree is ready.
    const QSignalBlocker quiet(TreeView);
    TreeView->clear();
    auto kinds = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ID, Name FROM VAC067_01 ORDER BY Sn"));
    for (; !kinds->Eof(); kinds->Next()) {
        auto* node = new QTreeWidgetItem(TreeView, {kinds->Fields(1).AsString().trimmed()});
        // The node shows the name but carries the ID, which SelectedKind returns and the filter
        // compares with BlKindNo.
        node->setData(0, Qt::UserRole, kinds->Fields(0).AsString().trimmed());
    }
    if (TreeView->topLevelItemCount() > 0) TreeView->setCurrentItem(TreeView->topLevelItem(0));
}

void TTAC067Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Showing the form again keeps the tree and its selected node.
    if (m_filled) return;
    m_filled = true;
    fillKinds();
    // The query loads all kinds and leaves the narrowing to the filter, so changing the node needs
    // no new query. A list that is already open is kept.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    datasetResult.SetFiltered(true);
}

QString TTAC067Form::SelectedKind() const
{
    const QTreeWidgetItem* node = TreeView->currentItem();
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

void TTAC067Form::SelectKind(const QString& blKindNo)
{
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        if (TreeView->topLevelItem(i)->data(0, Qt::UserRole).toString() == blKindNo) TreeView->setCurrentItem(TreeView->topLevelItem(i));
}

void TTAC067Form::LocateObject(const QString& name, const Variant& value)
{
    TvqBaseCustomizeTableForm::LocateObject(name, value);
    // An empty value drops a kind handed over earlier, and the selected node decides again.
    m_handedKind = value.isEmpty() ? QString() : value.toString().trimmed();
}

void TTAC067Form::DoAppend()
{
    // Refused before the base starts a record, because InitNewRecord would have no kind to give
    // it.
    if (m_handedKind.isEmpty() && SelectedKind().isEmpty()) {
        ShowMessage(QStringLiteral("非末级节点不能新增！"));
        return;
    }
    TvqBaseCustomizeTableForm::DoAppend();
}

void TTAC067Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("SquareMark")).SetValue(Variant(false));
    // A handed kind wins over the tree: with TCD010 handed over and TCD012 selected, the new type
    // belongs to TCD010.
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(Variant(m_handedKind.isEmpty() ? SelectedKind() : m_handedKind));
}

TSqlCondition TTAC067Form::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{field("ChangeTypeCode"), QStringLiteral("like"), QStringLiteral("QChangeTypeCode")},
                                                 {field("ChangeTypeName"), QStringLiteral("like"), QStringLiteral("QChangeTypeName")}});
}

} // namespace orvia::modules::assets
