/*
 * Sets up a code-table form for serial-number kinds: a descriptor names the tables, the key and
 * the search conditions, and the base form works from it. The constructor adds the name field and
 * two search edits. A search turns those edits into a condition through the descriptor, and saving
 * runs through the rule made here.
 */
#include "modules/products/serials/TTAF306Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/products/serials/TTAF306Rule.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::products {

TBillFormDescriptor TTAF306Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF306");
    d.KeyField = d.BillNoField = QStringLiteral("ListNo");
    d.Master = {QStringLiteral("TAF306"), QStringLiteral("SELECT * FROM TAF306"), QStringLiteral("ListNo,ListName"), QStringLiteral("ListNo")};
    // Records are written to the table, while the list reads from the view.
    d.Result = {QStringLiteral("VAF306"), QStringLiteral("SELECT * FROM VAF306"), {}, QStringLiteral("ListNo")};
    // The third entry of each condition is the object name of its edit in the query panel;
    // renaming one without the other breaks the link.
    d.QueryConditions = {{QStringLiteral("ListNo"), QStringLiteral("like"), QStringLiteral("QListNo")},
                         {QStringLiteral("ListName"), QStringLiteral("like"), QStringLiteral("QListName")}};
    return d;
}

TTAF306Form::TTAF306Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF306"), {{"ListNo", "种类编码"}, {"ListName", "种类名称"}, {"ID", "序号"}}, parent)
{
    setObjectName(QStringLiteral("TAF306Form"));
    setWindowTitle(QStringLiteral("序列号编码设置"));
    // Only the name gets an edit, as the code comes from the numbering.
    MasterEdit(QStringLiteral("ListName"), QStringLiteral("种类名称"));
    QFrame* host = panCondition();
    auto* panel = new QWidget(host);
    panel->setObjectName(QStringLiteral("panConditionEdits"));
    auto* form = new QFormLayout(panel);
    // A widget can hold only one layout, so an existing one is extended and a new one made only
    // when there is none.
    if (QLayout* outer = host->layout()) outer->addWidget(panel);
    else (new QVBoxLayout(host))->addWidget(panel);
    QListNo = new QLineEdit(panel);
    QListNo->setObjectName(QStringLiteral("QListNo"));
    form->addRow(QStringLiteral("种类编码:"), QListNo);
    QListName = new QLineEdit(panel);
    QListName->setObjectName(QStringLiteral("QListName"));
    form->addRow(QStringLiteral("种类名称:"), QListName);
}

std::unique_ptr<TRule> TTAF306Form::CreateRule()
{
    // Needs the data module to be set already. The rule works directly on the form's master and
    // list datasets.
    auto rule = std::make_unique<TTAF306Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    // The kinds are written as a part of the products' settings.
    rule->ObjectNo = Variant(DataModule()->GetObjectNoOfBillKind(QStringLiteral("TAF068")));
    return rule;
}

TSqlCondition TTAF306Form::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*panCondition(), Descriptor().QueryConditions);
}

} // namespace orvia::modules::products
