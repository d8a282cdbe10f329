/*
 * Edits the credit limit and the account days of customers, with a tree of customer classes that
 * narrows the list. Describe joins customers to their classes, so one customer can fill several
 * rows. A choice in the tree goes through ChooseClass, which stores the path of the class, to
 * ApplyResultFilter, whose record filter compares that path with each row. FormShow fills the tree
 * and runs the first query, and AfterPost copies saved values to the other rows of the same
 * customer.
 */
#include "modules/customers/credit/TTAF071CreditFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::customers {

TBillFormDescriptor TTAF071CreditFrm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TAF071_4");
    d.SequenceKey = QStringLiteral("TAF071");
    d.KeyField = d.BillNoField = QStringLiteral("CAUnitNo");
    // The two credit values and nothing else: the unit's number, name and short name are only shown.
    d.Master = {QStringLiteral("TAF071"), QStringLiteral("SELECT * FROM TAF071"), QStringLiteral("CreditSumLimit,AccountDt"),
                QStringLiteral("CAUnitNo")};
    // Inner joins leave out customers that belong to no class. ClsNoPath is selected because the
    // record filter in ApplyResultFilter needs it on the row.
    d.Result = {QStringLiteral("TAF071"),
                QStringLiteral("SELECT U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, U.CreditSumLimit, U.AccountDt, L.CustClsNo, C.ParentClsNo, C.ClsNoPath "
                               "FROM TAF071 U INNER JOIN TAD010 L ON U.CAUnitNo = L.CustNo INNER JOIN TAD011 C ON L.CustClsNo = C.CustClsNo"),
                {},
                QStringLiteral("CAUnitNo")};
    return d;
}

TTAF071CreditFrm::TTAF071CreditFrm(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF071CreditFrm"));
    setWindowTitle(QStringLiteral("客户信誉设置"));
    const std::pair<const char*, const char*> shown[] = {{"CAUnitNo", "客户编码"}, {"CAUnitNm", "客户名称"}, {"CAUnitCode", "客户简称"}};
    for (const auto& [field, caption] : shown) MasterEdit(QLatin1String(field), QString::fromUtf8(caption))->setEnabled(false);
    TDBEdit* limit = MasterEdit(QStringLiteral("CreditSumLimit"), QStringLiteral("信用额度"));
    limit->setMaxLength(14);
    KeepTwoDecimals(*limit);
    MasterEdit(QStringLiteral("AccountDt"), QStringLiteral("帐期"))->setMaxLength(9);

    QFormLayout* conditions = AddConditionEdits(*this, {{"wwDBEdit10", "客户编码"}, {"wwDBEdit9", "客户名称"}, {"wwDBEdit8", "客户简称"},
                                                        {"wwDBEdit7", "信用额度"}, {"wwDBEdit6", "帐期"}});
    QWidget* host = conditions->parentWidget();
    // The edits are found by object name, so these names must match the ones passed to
    // AddConditionEdits. A name that differs leaves its pointer null, and the lines below use the
    // pointers unchecked.
    for (const auto& [edit, name] : {std::pair{&wwDBEdit10, "wwDBEdit10"}, {&wwDBEdit9, "wwDBEdit9"}, {&wwDBEdit8, "wwDBEdit8"},
                                     {&wwDBEdit7, "wwDBEdit7"}, {&wwDBEdit6, "wwDBEdit6"}})
        *edit = host->findChild<QLineEdit*>(QLatin1String(name));
    wwDBEdit7->setMaxLength(16);
    wwDBEdit6->setMaxLength(9);
    KeepTwoDecimals(*wwDBEdit7);
    // The number takes part once the first query ran.
    wwDBEdit10->setEnabled(false);

    // The customer classes left of the list.
    if (auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) {
        auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
        sides->setObjectName(QStringLiteral("Splitter1"));
        TreeView = new QTreeWidget(sides);
        TreeView->setObjectName(QStringLiteral("TreeView"));
        TreeView->setHeaderHidden(true);
        auto* outer = static_cast<QVBoxLayout*>(ClientArea()->layout());
        // replaceWidget hands back the layout item of the widget taken out, which the caller must
        // delete. The splitter itself lives on and is placed beside the tree.
        delete outer->replaceWidget(split, sides);
        outer->setStretchFactor(sides, 1);
        sides->addWidget(TreeView);
        sides->addWidget(split);
        sides->setSizes({200, 600});
        // Without a current item an empty class number is passed, which ChooseClass takes as no
        // restriction.
        connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            ChooseClass(item ? item->data(0, Qt::UserRole).toString() : QString());
        });
    }
    if (TAction* query = Action(QStringLiteral("actQuery"))) {
        // The former handler is kept and runs first, so the inherited query still happens before
        // the number edit opens.
        auto inherited = query->OnExecute;
        query->OnExecute = [this, inherited](TAction* a) {
            if (inherited) inherited(a);
            wwDBEdit10->setEnabled(true);
        };
    }
}

// For 12.345 the point is at 2 and three digits follow it, so left(5) leaves 12.34. setText raises
// textChanged once more, but two decimals pass the test and the chain ends there. The edit is also
// the context object, so the connection and its captured reference end with it.
void TTAF071CreditFrm::KeepTwoDecimals(QLineEdit& edit)
{
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit](const QString& text) {
        const int point = text.indexOf(u'.');
        if (point >= 0 && text.size() - point - 1 > 2) edit.setText(text.left(point + 3));
    });
}

std::unique_ptr<TRule> TTAF071CreditFrm::CreateRule()
{
    return std::make_unique<TDescribedRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAF071CreditFrm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Rows are changed here, not added or deleted. This loop disables actAppend without hiding it.
    for (const char* hidden : {"actAppendButton", "actAppend", "actDelete"})
        if (TAction* a = Action(QLatin1String(hidden))) {
            a->setEnabled(false);
            if (QLatin1String(hidden) != u"actAppend") a->setVisible(false);
        }
    fillTree();
    // Every classified customer is listed at once.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) Query(QStringLiteral("1=1"));
}

void TTAF071CreditFrm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VAF071"));
}

// One pass is enough as long as parents are read before their children, which the order by
// ClsNoPath gives when a child's path begins with its parent's. A class whose parent has not been
// read yet becomes a top-level node.
void TTAF071CreditFrm::fillTree()
{
    if (!TreeView || !DataModule()) return;
    TreeView->clear();
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CustClsNo, CustClsName, ParentClsNo, ClsNoPath FROM TAD011 ORDER BY ClsNoPath"));
    QHash<QString, QTreeWidgetItem*> items;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = fieldText(*rows, QStringLiteral("CustClsNo"));
        QTreeWidgetItem* parent = items.value(fieldText(*rows, QStringLiteral("ParentClsNo")));
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
        item->setText(0, fieldText(*rows, QStringLiteral("CustClsName")));
        item->setData(0, Qt::UserRole, no);
        item->setData(0, Qt::UserRole + 1, fieldText(*rows, QStringLiteral("ClsNoPath")));
        items.insert(no, item);
    }
}

// m_classChosen is kept beside the path so that two cases stay apart: no class chosen lists
// everyone, while a chosen class without a path lists nobody. The path is read from the database
// at each choice, not taken from the tree node.
void TTAF071CreditFrm::ChooseClass(const QString& classNo)
{
    m_classChosen = !classNo.isEmpty();
    m_classPath.clear();
    if (m_classChosen && DataModule()) {
        auto path = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ClsNoPath FROM TAD011 WHERE CustClsNo = :Cls"),
                                    {{QStringLiteral("Cls"), Variant(classNo)}});
        // A class that is gone lists nothing.
        m_classPath = path->Eof() ? QString() : path->Fields(0).AsString().trimmed();
    }
    ApplyResultFilter();
    if (datasetResult.Active()) datasetResult.First();
}

void TTAF071CreditFrm::ApplyResultFilter()
{
    TvqBaseCustomizeTableForm::ApplyResultFilter();
    // The handler is added once. It reads m_classChosen and m_classPath anew for each record, so a
    // later choice needs no second handler.
    if (!m_filterHooked) {
        // The class and its sub-classes, by their paths.
        datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
            // A row refused by an earlier handler stays refused. With the path 01 chosen, rows
            // with 01 and 0102 pass and a row with 02 does not.
            if (accept && m_classChosen)
                accept = !m_classPath.isEmpty() && fieldText(row, QStringLiteral("ClsNoPath")).startsWith(m_classPath);
        });
        m_filterHooked = true;
    }
    if (datasetResult.Active()) {
        // The filter text does not change with the class, so filtering is switched off and on to
        // have the rows tested again.
        datasetResult.SetFiltered(false);
        datasetResult.SetFiltered(true);
    }
}

void TTAF071CreditFrm::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    // A customer listed under two classes shows the saved values on both rows.
    if (!datasetResult.Active()) return;
    const QString unit = fieldText(datasetMaster, QStringLiteral("CAUnitNo"));
    const Variant limit = datasetMaster.FieldByName(QStringLiteral("CreditSumLimit")).Value();
    const Variant days = datasetMaster.FieldByName(QStringLiteral("AccountDt")).Value();
    // The scroll handlers rest while the loop walks through the list, and start again when this
    // object goes out of scope.
    auto quiet = datasetResult.AfterScroll.suspend();
    const bool filtered = datasetResult.Filtered();
    // Unfiltered, the loop also reaches rows of the customer that the chosen class hides. The
    // former state comes back before Locate, so the search runs on the rows the user sees.
    datasetResult.SetFiltered(false);
    for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
        if (fieldText(datasetResult, QStringLiteral("CAUnitNo")) != unit) continue;
        datasetResult.Edit();
        datasetResult.FieldByName(QStringLiteral("CreditSumLimit")).SetValue(limit);
        datasetResult.FieldByName(QStringLiteral("AccountDt")).SetValue(days);
        datasetResult.Post();
    }
    datasetResult.SetFiltered(filtered);
    datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(unit));
}

// Starting with 1=1 lets the other parts begin with "and". With 30 in wwDBEdit6 the condition
// begins 1=1 and AccountDt = 30, the 30 being passed as a value and not as text. An empty days or
// limit edit adds nothing.
TSqlCondition TTAF071CreditFrm::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (const QString days = wwDBEdit6->text().trimmed(); !days.isEmpty()) c.sql(QStringLiteral(" and AccountDt = ")).value(Variant(days.toInt()));
    if (const QString limit = wwDBEdit7->text().trimmed(); !limit.isEmpty())
        c.sql(QStringLiteral(" and CreditSumLimit = ")).value(Variant(limit.toDouble()));
    appendContains(c, QStringLiteral("CAUnitCode"), wwDBEdit8->text());
    appendContains(c, QStringLiteral("CAUnitNm"), wwDBEdit9->text());
    appendContains(c, QStringLiteral("CAUnitNo"), wwDBEdit10->text());
    return c;
}

} // namespace orvia::modules::customers
